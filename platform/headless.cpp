#include "platform/headless.h"

#include <poll.h>

#include <algorithm>

#include "platform/cp437.h"
#include "platform/input_decoder.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/presenter.h"

namespace platform::headless {

namespace {

// A poll that finds the script empty this many times, over this much fake
// time, means the program waits for input the test never gives.
constexpr int kIdlePollsBeforeEnd = 10000;
constexpr int64_t kIdleMsBeforeEnd = 60000;
// A wait with no limit lets this much fake time pass a poll: nothing but the
// script can end it.
constexpr int kOpenWaitStepMs = 5;

class FakeClock : public Clock {
 public:
  int64_t NowMs() override { return now_; }
  bool WaitReadable(int fd, int64_t deadlineMs) override {
    if (fd >= 0) {
      // Give a peer in another thread or process a moment of real time.
      int64_t left = std::clamp<int64_t>(deadlineMs - now_, 0, 20);
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) > 0) return true;
    }
    now_ = std::max(now_, deadlineMs);
    return false;
  }
  void Advance(int64_t ms) { now_ += ms; }

 private:
  int64_t now_ = 1000000;
};

class HeadlessConsole : public Console {
 public:
  explicit HeadlessConsole(bool mouse) : mouse_(mouse) {}
  // Counts the frames a terminal would be sent, skipping as it does.
  void Present(const VideoPage& page) override {
    if (shown_ && page.writes == shownWrites_) return;
    shown_ = true;
    shownWrites_ = page.writes;
    Frame f = presenter_.Update(page);
    if (!f.Empty()) ++frames_;
  }
  void PollInput(int timeoutMs, std::deque<InputEvent>& out) override {
    FakeClock& clock = Clock();
    lastWaitMs_ = timeoutMs;
    decoder_.Tick(clock.NowMs(), out);
    if (!script_.empty() && !Overtakes(script_.front())) {
      // One event a poll, and none before the program has taken the earlier
      // ones of the other device: keys and mouse reports keep the order scripted.
      keyGapDue_ = script_.front().kind == InputEvent::Mouse;
      out.push_back(std::move(script_.front()));
      script_.pop_front();
      together_.pop_front();
      idlePolls_ = 0;
      return;
    }
    if (!out.empty()) return;
    if (idlePolls_ == 0) idleSince_ = clock.NowMs();
    ++idlePolls_;
    clock.Advance(std::max(timeoutMs < 0 ? kOpenWaitStepMs : timeoutMs, decoder_.HasPartial() ? 1 : 0));
    if (idlePolls_ > kIdlePollsBeforeEnd && clock.NowMs() - idleSince_ > kIdleMsBeforeEnd) {
      idlePolls_ = 0;
      throw ScriptEnded{};
    }
  }
  void Bell() override {}
  bool HasMouse() const override { return mouse_; }
  void Restore() override {}

  // A key scripted after a mouse report comes one poll after the program has
  // seen that report: typed by a hand, it could not come in the same pass.
  bool Overtakes(const InputEvent& e) {
    const Machine& m = TheMachine();
    if (e.kind == InputEvent::Mouse) return !m.keyboard.pending.empty();
    if (!m.mouse.transitions.empty()) return true;
    if (keyGapDue_ && !together_.front()) {
      keyGapDue_ = false;
      return true;
    }
    return false;
  }

  static FakeClock& Clock() { return static_cast<FakeClock&>(*TheMachine().clock); }

  void Script(InputEvent e, bool together = false) {
    script_.push_back(std::move(e));
    together_.push_back(together);
  }

  std::deque<InputEvent> script_;
  std::deque<bool> together_;  // beside script_: comes with the report before it
  InputDecoder decoder_;
  int lastWaitMs_ = 0;
  int frames_ = 0;

 private:
  bool mouse_;
  Presenter presenter_;
  bool shown_ = false;
  uint64_t shownWrites_ = 0;
  int idlePolls_ = 0;
  bool keyGapDue_ = false;
  int64_t idleSince_ = 0;
};

HeadlessConsole& Console() { return static_cast<HeadlessConsole&>(*TheMachine().console); }

}  // namespace

void Install(bool withMouse) {
  InstallMachine(std::make_unique<HeadlessConsole>(withMouse), std::make_unique<FakeClock>());
}

void PushKey(const std::string& dosKey) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = dosKey;
  Console().Script(e);
}

void PushKeyTogether(const std::string& dosKey) {
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = dosKey;
  Console().Script(e, true);
}

void PushKeys(const std::vector<std::string>& dosKeys) {
  for (const auto& k : dosKeys) PushKey(k);
}

void PushText(const std::string& text) {
  for (char c : text) PushKey(std::string(1, c));
}

void PushAlt(char c) {
  std::string k = key::Alt(c);
  if (k.empty()) return;
  InputEvent e;
  e.kind = InputEvent::AltKey;
  e.scan = static_cast<uint8_t>(k[1]);
  Console().Script(e);
}

void PushRaw(const std::string& bytes) {
  std::deque<InputEvent> decoded;
  Console().decoder_.Feed(bytes, HeadlessConsole::Clock().NowMs(), decoded);
  for (auto& e : decoded) Console().Script(std::move(e));
}

void PushMouse(int row, int col, bool left, bool right) {
  InputEvent e;
  e.kind = InputEvent::Mouse;
  e.row0 = row - 1;
  e.col0 = col - 1;
  e.left = left;
  e.right = right;
  Console().Script(e);
}

void PushClick(int row, int col) {
  PushMouse(row, col, true);
  PushMouse(row, col, false);
}

size_t PendingInput() {
  Machine& m = TheMachine();
  return Console().script_.size() + m.keyboard.pending.size() + m.mouse.transitions.size();
}

std::string Text(int row, int col, int length) {
  std::string out;
  if (row < 1 || row > kScreenRows) return out;
  for (int c = col; c < col + length && c <= kScreenCols; ++c) {
    if (c < 1) continue;
    out += Cp437ToUtf8(Char(row, c));
  }
  return out;
}

std::string Row(int row) { return Text(row, 1, kScreenCols); }

std::vector<std::string> Screen() {
  std::vector<std::string> rows;
  for (int r = 1; r <= kScreenRows; ++r) rows.push_back(Row(r));
  return rows;
}

std::string Dump() {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) out += Row(r) + "\n";
  return out;
}

uint8_t Char(int row, int col) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return 0;
  return Page().bytes[(row - 1) * 160 + (col - 1) * 2];
}

uint8_t Attr(int row, int col) {
  if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return 0;
  return Page().bytes[(row - 1) * 160 + (col - 1) * 2 + 1];
}

int LastPollWaitMs() { return Console().lastWaitMs_; }

int FramesShown() { return Console().frames_; }

int Beeps() { return TheMachine().beeps; }

std::vector<std::pair<int, int>> Tones() { return TheMachine().tones; }

void AdvanceClock(int64_t ms) { HeadlessConsole::Clock().Advance(ms); }

int64_t ClockMs() { return HeadlessConsole::Clock().NowMs(); }

}  // namespace platform::headless
