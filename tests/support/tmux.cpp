/*
 * Drives a tmux server of its own by running the tmux client once for each request. Run puts the
 * private socket in front of the arguments, and Capture forks the client and collects what it
 * prints. The constructor opens a detached session whose pane outlives its command, so the exit
 * state can still be asked for afterwards. started_ records whether the session came up, and the
 * exit queries look at it first. Waiting is done by polling against a steady clock.
 */
#include "tests/support/tmux.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

// One fixed name is enough, because every object talks to a server on its own socket.
constexpr const char* kSession = "e2e";

// Runs argv without a shell; its standard output, and its wait status.
std::string Capture(const std::vector<std::string>& argv, int* status) {
  int fds[2];
  if (pipe(fds) != 0) {
    if (status) *status = -1;
    return "";
  }
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    if (status) *status = -1;
    return "";
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDERR_FILENO);
    }
    unsetenv("TMUX");  // started from inside tmux: still our own server
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit leaves out the exit handlers and buffered output copied from the parent; 127 reports
    // that the command could not be run.
    _exit(127);
  }
  // While the parent held this end open, the read below would never see the end of the output.
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  // Reads to the end before waiting: a child blocked on a full pipe would never exit.
  while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  if (status) *status = st;
  return out;
}

std::string TrimLineEnds(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::vector<std::string> UnderJobControlShell(const std::string& program) {
  // "set -m" makes the program a job that can be stopped and resumed with fg. On Linux a stop
  // shows as 128 plus the signal: 147 for SIGSTOP (19), 148 for SIGTSTP (20). Each stop clears the
  // screen, waits for Enter and resumes; any other status ends the loop.
  return {"sh", "-c",
          "set -m; \"$0\"; s=$?; "
          "while [ $s -eq 147 ] || [ $s -eq 148 ]; do "
          "printf '\\033[H\\033[2J[stopped]\\n'; stty sane; read x; fg >/dev/null; s=$?; done; "
          "echo \"exit status $s\"; read x",
          program};
}

std::string LineSettings(const std::string& tty) { return Capture({"stty", "-F", tty, "-a"}, nullptr); }

bool Tmux::Available() {
  // Asked once per process; a missing tmux gives 127 from Capture and so false.
  static const bool available = [] {
    int status = 0;
    Capture({"tmux", "-V"}, &status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }();
  return available;
}

Tmux::Tmux(const std::vector<std::string>& command, const std::string& dir, int cols, int rows)
    : rows_(rows) {
  char tmpl[] = "/tmp/qv-tmux-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  dir_ = tmpl;
  socket_ = dir_ + "/socket";

  std::vector<std::string> args = {"new-session", "-d", "-s", kSession,
                                   "-x", std::to_string(cols), "-y", std::to_string(rows)};
  if (!dir.empty()) {
    args.push_back("-c");
    args.push_back(dir);
  }
  // Several words: tmux runs them without a shell.
  for (const char* w : {"--", "env", "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"})
    args.push_back(w);
  for (const auto& c : command) args.push_back(c);
  // In the same command list, so the options hold before the program can end.
  for (const char* w : {";", "set-option", "-t", kSession, "remain-on-exit", "on",
                        ";", "set-option", "-t", kSession, "status", "off"})
    args.push_back(w);
  int status = 0;
  Run(args, &status);
  // This is the client's status: it tells that the session was created, not how the command fares.
  started_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Tmux::~Tmux() {
  Kill();
  if (!dir_.empty()) {
    // rmdir takes only an empty directory, so the socket goes first.
    unlink(socket_.c_str());
    rmdir(dir_.c_str());
  }
}

std::string Tmux::Run(const std::vector<std::string>& args, int* status) {
  // "-f /dev/null" keeps the user's own tmux configuration from changing the results.
  std::vector<std::string> argv = {"tmux", "-u", "-f", "/dev/null", "-S", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  return Capture(argv, status);
}

void Tmux::SendText(const std::string& text) {
  // "-l" types the text literally: "Enter" arrives as five letters here, but as the key through
  // SendKeys.
  if (!text.empty()) Run({"send-keys", "-t", kSession, "-l", "--", text});
}

void Tmux::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", kSession};
  args.insert(args.end(), keys.begin(), keys.end());
  Run(args);
}

void Tmux::SendBytes(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", kSession, "-H"};
  char hex[4];
  // Unsigned, so that 0xE2 prints as "e2" and not sign-extended, which would overflow the two
  // digits hex has room for.
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    args.push_back(hex);
  }
  if (!bytes.empty()) Run(args);
}

void Tmux::Click(int row, int col, bool right) {
  int button = right ? 2 : 0;
  // An SGR mouse report puts the column before the row: a left click at row 5, column 10 is
  // "0;10;5", sent with M for the press and m for the release.
  std::string at = std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row);
  SendBytes("\x1b[<" + at + "M\x1b[<" + at + "m");
}

std::vector<std::string> Tmux::CaptureScreen() {
  std::vector<std::string> rows;
  std::istringstream in(Run({"capture-pane", "-p", "-t", kSession}));
  std::string line;
  while (std::getline(in, line) && static_cast<int>(rows.size()) < rows_) rows.push_back(line);
  // Pads a short capture, so callers get exactly rows_ rows.
  rows.resize(static_cast<size_t>(rows_));
  return rows;
}

std::string Tmux::CaptureText() {
  std::string out;
  for (const auto& r : CaptureScreen()) out += r + "\n";
  return out;
}

std::string Tmux::CaptureWithColours() { return Run({"capture-pane", "-p", "-e", "-t", kSession}); }

bool Tmux::WaitForText(const std::string& text, int timeoutMs) {
  int64_t end = Now() + timeoutMs;
  for (;;) {
    // Rows are joined by newlines, so text that wraps onto the next row is not found. The look
    // comes before the deadline check, so a zero timeout still looks once.
    if (CaptureText().find(text) != std::string::npos) return true;
    if (Now() >= end) return false;
    Sleep(20);
  }
}

std::string Tmux::Query(const std::string& format) {
  return TrimLineEnds(Run({"display-message", "-p", "-t", kSession, format}));
}

bool Tmux::IsRunning() { return started_ && Query("#{pane_dead}") == "0"; }

bool Tmux::WaitForExit(int timeoutMs) {
  int64_t end = Now() + timeoutMs;
  for (;;) {
    // A session that never started returns false at once rather than using up the timeout.
    if (!started_ || Query("#{pane_dead}") == "1") return started_;
    if (Now() >= end) return false;
    Sleep(20);
  }
}

int Tmux::ExitStatus() {
  if (!started_ || Query("#{pane_dead}") != "1") return -1;
  // tmux can mark the pane dead a moment before it has the status.
  int64_t end = Now() + 2000;
  std::string s = Query("#{pane_dead_status}");
  // A program ended by a signal has no exit status, so a signal also stops the wait, and the
  // result is -1.
  while (s.empty() && Query("#{pane_dead_signal}").empty() && Now() < end) {
    Sleep(20);
    s = Query("#{pane_dead_status}");
  }
  return s.empty() ? -1 : std::atoi(s.c_str());
}

int Tmux::ExitSignal() {
  if (!started_ || Query("#{pane_dead}") != "1") return 0;
  // An ordinary exit leaves the signal empty, which atoi turns into 0.
  return std::atoi(Query("#{pane_dead_signal}").c_str());
}

int Tmux::Pid() { return std::atoi(Query("#{pane_pid}").c_str()); }

void Tmux::Resize(int cols, int rows) {
  Run({"resize-window", "-t", kSession, "-x", std::to_string(cols), "-y", std::to_string(rows)});
  // CaptureScreen cuts and pads to rows_, so it has to follow the new height.
  rows_ = rows;
}

void Tmux::Kill() {
  if (!started_) return;
  Run({"kill-server"});
  // Makes a second call, such as the destructor's after an explicit Kill, do nothing.
  started_ = false;
}

}  // namespace testsupport
