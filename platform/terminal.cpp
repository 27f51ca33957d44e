#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/colour_map.h"
#include "platform/cp437.h"
#include "platform/input_decoder.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/presenter.h"
#include "platform/program.h"

// Last: curses defines macros with common names.
#include <curses.h>

namespace platform {

namespace {

// xterm mouse reporting: button presses, releases and drags (1002) in the
// SGR form (1006), which has no 223-column limit and tells releases apart.
constexpr char kMouseOn[] = "\x1b[?1002h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1002l";
// The terminal's own cursor shape, and the cursor shown.
constexpr char kCursorReset[] = "\x1b[0 q\x1b[?25h";
// Steady shapes only: nothing ever blinks.
constexpr char kCursorBlock[] = "\x1b[2 q";
constexpr char kCursorUnderline[] = "\x1b[4 q";

// The input wait also watches a pipe that signal handlers write to, so that
// a signal ends the wait whichever thread it reached and however close to
// the wait it came.
int wakeWrite = -1;
void WakeTheWait() {
  int saved = errno;
  if (wakeWrite >= 0 && write(wakeWrite, "", 1) < 0) {
  }  // a full pipe already wakes the wait
  errno = saved;
}

volatile sig_atomic_t resized = 0;
void OnWindowChange(int) {
  resized = 1;
  WakeTheWait();
}

// A suspend is taken at the next key poll, where the program may still talk
// to its devices (472TUNE unkeys the radio first); a continue, wherever the
// program was stopped, puts the terminal back into the program's mode.
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t continued = 0;
void OnSuspendSignal(int) {
  suspendAsked = 1;
  WakeTheWait();
}
void OnContinue(int) {
  continued = 1;
  WakeTheWait();
}

void Handle(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);  // no SA_RESTART: the signal ends the wait for input
}

// Raw output that works from a signal handler too.
void WriteAll(const char* s) {
  size_t left = std::strlen(s);
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, s, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    s += n;
    left -= static_cast<size_t>(n);
  }
}

// The locale only decides how characters are encoded; numbers and the rest
// stay "C" so that nothing else in the program changes.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
}

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(TerminalOptions options) {
    UseUtf8Characters();
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      std::fputs("This program needs a terminal.\n", stderr);
      std::exit(1);
    }
    // Where the shell ignores SIGTSTP (no job control) a suspend stays ignored.
    struct sigaction tstp {};
    sigaction(SIGTSTP, nullptr, &tstp);
    const bool jobControl = tstp.sa_handler != SIG_IGN;
    const char* term = std::getenv("TERM");
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) {
      std::fprintf(stderr, "The terminal type \"%s\" is not known here.\n", term ? term : "");
      std::exit(1);
    }
    set_term(screen_);
    // Without cursor addressing nothing of the page would be seen, while the
    // keys would act on it all the same.
    if (!CanPlaceCursor()) {
      endwin();
      delscreen(screen_);
      std::fprintf(stderr, "The terminal type \"%s\" cannot place the cursor, which this program needs.\n",
                   term ? term : "");
      std::exit(1);
    }
    active_ = true;
    raw();  // Ctrl-S, Ctrl-X and Ctrl-C reach the program as keys
    noecho();
    nonl();
    if (options.signalKeys || options.suspendKey) UseSignalKeys(options.signalKeys);
    keypad(stdscr, FALSE);  // the decoder reads the raw sequences itself
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);

    if (has_colors()) {
      start_color();
      colours_ = COLORS >= 16 ? 16 : 8;
    }
    pairs_.fill(-1);
    LearnKeys();

    if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) == 0) wakeWrite = wake_[1];
    Handle(SIGWINCH, OnWindowChange);
    if (jobControl) Handle(SIGTSTP, OnSuspendSignal);  // in place of curses' own
    Handle(SIGCONT, OnContinue);

    erase();
    refresh();
    WriteAll(kMouseOn);
  }

  ~TerminalConsole() override { Restore(); }

  void Present(const VideoPage& page) override {
    // An end is held: nobody is there to look, and maybe no terminal.
    if (!active_ || gone_ || EndPending()) return;
    if (continued) ComeBack();
    // Nothing written since the last frame: nothing to compare or send.
    if (!resized && shown_ && page.writes == shownWrites_) return;
    shown_ = true;
    shownWrites_ = page.writes;
    FollowResize();
    if (LINES < kScreenRows || COLS < kScreenCols) {
      ShowNotice();
      return;
    }
    noticeShown_ = false;
    Frame f = presenter_.Update(page);
    if (f.Empty()) return;
    for (const CellRun& run : f.runs) Draw(run);
    if (f.cursorChanged) ShowCursor(f.cursor);
    if (f.cursor.visible) move(f.cursor.row0, f.cursor.col0);
    refresh();
  }

  void PollInput(int timeoutMs, std::deque<InputEvent>& out) override {
    if (!active_) return;
    TakeSignals();
    const size_t before = out.size();
    int64_t now = NowMs();
    decoder_.Tick(now, out);
    int64_t wait = timeoutMs < 0 ? INT_MAX : timeoutMs;
    if (decoder_.HasPartial()) wait = std::clamp<int64_t>(decoder_.DueMs() - now, 0, wait);
    if (!out.empty() || resized || continued || suspendAsked) wait = 0;
    pollfd p[2] = {{gone_ ? -1 : STDIN_FILENO, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    int r = poll(p, wake_[0] >= 0 ? 2 : 1, wait >= INT_MAX ? -1 : static_cast<int>(wait));
    if (r > 0 && (p[1].revents & POLLIN)) {
      char drop[64];
      while (read(wake_[0], drop, sizeof drop) > 0) {
      }
    }
    if (r > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buf[4096];
      ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n > 0) {
        decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), NowMs(), out);
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        TerminalGone();
      }
    }
    decoder_.Tick(NowMs(), out);
    TakeSignals();
    // Keys typed at the enlarge notice would act on a screen nobody sees.
    if (noticeShown_) out.erase(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
  }

  void Bell() override {
    if (active_ && !gone_) beep();
  }

  bool HasMouse() const override { return true; }

  void Restore() override {
    if (!active_.exchange(false)) return;
    WriteAll(kMouseOff);
    WriteAll(kCursorReset);
    endwin();
  }

 private:
  static bool CanPlaceCursor() {
    char* cup = tigetstr(const_cast<char*>("cup"));
    return cup != nullptr && cup != reinterpret_cast<char*>(-1);
  }

  // Raw mode but for the suspend key and, when asked, the interrupt key;
  // Ctrl-\ stays a key.
  void UseSignalKeys(bool interrupt) {
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) != 0) return;
    t.c_lflag |= ISIG;
    t.c_cc[VINTR] = interrupt ? 0x03 : _POSIX_VDISABLE;
    t.c_cc[VSUSP] = 0x1A;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    def_prog_mode();  // what curses puts back after a suspend
  }

  void TakeSignals() {
    if (suspendAsked) {
      suspendAsked = 0;
      if (!SuspendsAreIgnored()) Suspend();
    }
    if (continued) {
      ComeBack();
      Present(TheMachine().page);
    }
  }

  // Gives the terminal back and stops; returns once continued.
  void Suspend() {
    RunSuspendHooks();
    WriteAll(kMouseOff);
    WriteAll(kCursorReset);
    endwin();
    Handle(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    Handle(SIGTSTP, OnSuspendSignal);
    suspendAsked = 0;  // a second Ctrl-Z while the radio was unkeyed asked the same
    continued = 1;
  }

  // Continued, after our own suspend or a SIGSTOP from outside, where the
  // shell has put its own mode back: the program's mode, the mouse, and the
  // whole page drawn again.
  void ComeBack() {
    continued = 0;
    reset_prog_mode();
    WriteAll(kMouseOn);
    shapeKnown_ = false;
    resized = 1;  // the size may have changed meanwhile; it repaints everything
  }

  void LearnKeys() {
    struct Cap {
      const char* name;
      std::string key;
    };
    const Cap caps[] = {
        {"kf1", key::F(1)},    {"kf2", key::F(2)},      {"kf3", key::F(3)},     {"kf4", key::F(4)},
        {"kf5", key::F(5)},    {"kf6", key::F(6)},      {"kf7", key::F(7)},     {"kf8", key::F(8)},
        {"kf9", key::F(9)},    {"kf10", key::F(10)},    {"kcuu1", key::Up},     {"kcud1", key::Down},
        {"kcub1", key::Left},  {"kcuf1", key::Right},   {"khome", key::Home},   {"kend", key::End},
        {"kich1", key::Insert}, {"kdch1", key::Delete}, {"knp", key::PageDown}, {"kpp", key::PageUp},
        {"kcbt", key::ShiftTab},
    };
    for (const auto& cap : caps) {
      char* s = tigetstr(const_cast<char*>(cap.name));
      if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
      decoder_.AddSequence(s, cap.key);
    }
  }

  void FollowResize() {
    if (!resized) return;
    resized = 0;
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
      resizeterm(ws.ws_row, ws.ws_col);
    clear();  // the terminal may have garbled what it showed: repaint all
    presenter_.Invalidate();
    noticeShown_ = false;
  }

  void ShowNotice() {
    if (noticeShown_) return;
    noticeShown_ = true;
    presenter_.Invalidate();
    attrset(A_NORMAL);
    erase();
    curs_set(0);
    char size[64];
    std::snprintf(size, sizeof size, "(now %d x %d)", COLS, LINES);
    const std::string notice[] = {"Please enlarge the terminal", "to 80 x 25", size};
    int top = std::max(0, LINES / 2 - 1);
    for (int i = 0; i < 3 && top + i < LINES; ++i) {
      int col = std::max(0, (COLS - static_cast<int>(notice[i].size())) / 2);
      mvaddnstr(top + i, col, notice[i].c_str(), std::max(0, COLS - col));
    }
    refresh();
  }

  short PairFor(int fg, int bg) {
    int index = fg * 16 + bg;
    if (pairs_[index] >= 0) return pairs_[index];
    short pair = 0;
    if (nextPair_ < COLOR_PAIRS && nextPair_ < 32767) {
      pair = static_cast<short>(nextPair_++);
      init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
    }
    pairs_[index] = pair;
    return pair;
  }

  void Draw(const CellRun& run) {
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (colours_ > 0) {
      TerminalColours c = MapAttribute(run.attr, colours_);
      pair = PairFor(c.foreground, c.background);
      if (c.bold) attrs |= A_BOLD;
    } else {
      // No colours at all: the monochrome adapter's ways.
      if (run.attr & 0x08) attrs |= A_BOLD;
      if (run.attr & 0x70) attrs |= A_REVERSE;
    }
    for (size_t i = 0; i < run.chars.size(); ++i) {
      wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(run.chars[i]))), 0};
      cchar_t cell;
      setcchar(&cell, text, attrs, pair, nullptr);
      // The last cell of the screen reports an error (the cursor cannot
      // move past it) but is drawn.
      mvadd_wch(run.row0, run.col0 + static_cast<int>(i), &cell);
    }
  }

  void ShowCursor(const CursorState& c) {
    curs_set(c.visible ? 1 : 0);
    if (c.visible && (!shapeKnown_ || c.block != block_)) {
      shapeKnown_ = true;
      block_ = c.block;
      // What ncurses holds goes out before the shape, the cursor already in
      // its place: else the refresh leaves it after the last cell drawn and
      // the frame's own refresh moves it again.
      move(c.row0, c.col0);
      refresh();
      WriteAll(c.block ? kCursorBlock : kCursorUnderline);
    }
  }

  // The terminal closed under us: end as on a hang-up, or once the work that
  // holds the end is done, reading and drawing nothing meanwhile.
  void TerminalGone() {
    raise(SIGHUP);
    if (HoldEndForLostTerminal()) {
      gone_ = true;
      return;
    }
    ExitProgram(1);  // when hang-ups are ignored
  }

  SCREEN* screen_ = nullptr;
  std::atomic<bool> active_{false};
  InputDecoder decoder_;
  Presenter presenter_;
  int colours_ = 0;
  std::array<short, 256> pairs_{};
  int nextPair_ = 1;
  bool noticeShown_ = false;
  bool gone_ = false;  // the terminal closed while an end was held
  bool shapeKnown_ = false;
  bool block_ = false;
  bool shown_ = false;         // a frame has been shown...
  uint64_t shownWrites_ = 0;   // ... of the page at this write count
  int wake_[2] = {-1, -1};     // the pipe the signal handlers wake the wait with
};

}  // namespace

void InstallTerminal(TerminalOptions options) {
  InstallMachine(std::make_unique<TerminalConsole>(options), MakeRealClock());
  InstallRestoreHandlers();
}

}  // namespace platform
