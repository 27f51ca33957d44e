#include "platform/keyboard.h"

#include <algorithm>
#include <climits>

#include "platform/clock.h"
#include "platform/fixed_text.h"
#include "platform/machine.h"

// Alt emulation. The menu bar polls the BIOS shift flags (bit 3, Alt held)
// right before it reads a key; dialogs read keys without looking at the flags.
// So a key read that directly follows a shift-flag read is taken to come from
// a menu poller, and only there an Alt combination or F10 is played as the
// states a real Alt key would show:
//   combination: key read "" -> flags held -> key read NUL+scan -> flags held -> released
//   F10 (a lone Alt press and release): key read "" -> flags held once -> released
// After a sequence the flags show Alt released once before the next key is
// given out, as a real key press would. Any other reader gets the key itself
// (an Alt combination as NUL + its scan code).

namespace platform {

namespace key {
std::string Alt(char c) {
  static const char kChars[] = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM-=";
  static const int kScans[] = {0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81,
                               0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
                               0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26,
                               0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x82, 0x83};
  c = Upper(c);
  for (int i = 0; kChars[i]; ++i)
    if (kChars[i] == c) return Extended(kScans[i]);
  return "";
}
}  // namespace key

namespace {

using Phase = KeyboardState::AltPhase;

// Polls that come this close together, finding nothing, are a loop waiting
// for input; polls between pieces of file, printer or serial work are not
// (an Esc check per line saved or sent), nor are polls far apart.
constexpr int kRapidPollMs = 2;
constexpr int kPollsBeforeIdle = 100;

// Until the timer is due, or no limit.
int IdleWaitMs() {
  const TimerState& t = TheMachine().timer;
  if (!t.on || t.running || !t.handler) return -1;
  return static_cast<int>(std::clamp<int64_t>(t.nextMs - NowMs(), 0, INT_MAX));
}

// The Alt emulation has begun a sequence that the menu bar's next polls
// play out; the shift flags still show Alt held.
bool AltSequenceUnderway(const KeyboardState& kb) { return kb.altPhase != Phase::None || kb.releasePending; }

// What the next poll gives without new input: a key read but not taken, a
// step of the Alt emulation, or a mouse report behind the one a mouse poller
// took. Keys wait for the key reader, not for a mouse poll: a loop that polls
// only the mouse (a button held) leaves them queued, and its polls wait.
bool InputQueued(Poller poller) {
  const Machine& m = TheMachine();
  const KeyboardState& kb = m.keyboard;
  if (poller == Poller::Keys && (!kb.pending.empty() || AltSequenceUnderway(kb))) return true;
  return m.mouse.polled && !m.mouse.transitions.empty();
}

void PumpForKeys() {
  PumpForPoll(Poller::Keys);
  TheMachine().mouse.polled = false;
}

// Abandons an Alt sequence when someone other than the menu bar reads keys;
// the key it stood for, when not given out yet, goes to that reader.
std::string DropAltSequence(KeyboardState& kb) {
  std::string k;
  if (kb.altPhase == Phase::FirstFlags || kb.altPhase == Phase::KeyReady) k = kb.altKey;
  if (kb.altPhase == Phase::LoneFlags) k = key::F(10);
  kb.altPhase = Phase::None;
  kb.altKey.clear();
  return k;
}

}  // namespace

// The wait costs nothing: the console blocks until input comes (or a resize,
// a signal, or its own Esc and click deadlines), or until the timer is due.
// Between the steps of an Alt sequence the menu bar is drawn only in part (the
// bar before its pull-down): a mouse poll there shows no frame, unless the
// button is held and the mouse drives, or the wait is long.
void PumpForPoll(Poller poller) {
  Machine& m = TheMachine();
  KeyboardState& kb = m.keyboard;
  int64_t now = NowMs();
  if (now - kb.lastPollMs > kRapidPollMs || m.ioActivity != kb.ioSeen) kb.emptyPolls = 0;
  kb.ioSeen = m.ioActivity;
  bool idle = kb.emptyPolls >= kPollsBeforeIdle && !InputQueued(poller);
  size_t before = kb.pending.size() + m.mouse.transitions.size();
  if (!idle && poller == Poller::Mouse && AltSequenceUnderway(kb) && m.mouse.buttonBits == 0)
    TakeInput(0);
  else
    PumpInput(idle ? IdleWaitMs() : 0);
  if (kb.pending.size() + m.mouse.transitions.size() == before)
    ++kb.emptyPolls;
  else
    kb.emptyPolls = 0;
  kb.lastPollMs = NowMs();
}

std::string ReadKey() {
  KeyboardState& kb = TheMachine().keyboard;
  bool menuPoller = kb.lastCallWasFlags;
  kb.lastCallWasFlags = false;
  RunDueTimer();

  if (kb.altPhase != Phase::None) {
    if (!menuPoller) {
      std::string k = DropAltSequence(kb);
      if (!k.empty()) return k;
    } else if (kb.altPhase == Phase::KeyReady) {
      kb.altPhase = Phase::LastFlags;
      return kb.altKey;
    } else {
      return "";
    }
  }

  if (kb.releasePending) {
    if (menuPoller) return "";
    kb.releasePending = false;
  }

  if (kb.pending.empty()) PumpForKeys();
  if (kb.pending.empty()) return "";
  InputEvent e = std::move(kb.pending.front());
  kb.pending.pop_front();
  if (e.kind == InputEvent::AltKey) {
    std::string k = key::Extended(e.scan);
    if (!menuPoller) return k;
    kb.altPhase = Phase::FirstFlags;
    kb.altKey = k;
    return "";
  }
  if (e.key == key::F(10) && menuPoller) {
    kb.altPhase = Phase::LoneFlags;
    return "";
  }
  return e.key;
}

int ShiftFlags() {
  KeyboardState& kb = TheMachine().keyboard;
  kb.lastCallWasFlags = true;
  RunDueTimer();
  switch (kb.altPhase) {
    case Phase::None:
      kb.releasePending = false;
      return 0;
    case Phase::FirstFlags:
      kb.altPhase = Phase::KeyReady;
      return kShiftAlt;
    case Phase::KeyReady:
      return kShiftAlt;
    case Phase::LastFlags:
    case Phase::LoneFlags:
      kb.altPhase = Phase::None;
      kb.altKey.clear();
      kb.releasePending = true;
      return kShiftAlt;
  }
  return 0;
}

std::string WaitKey() {
  KeyboardState& kb = TheMachine().keyboard;
  for (;;) {
    kb.lastCallWasFlags = false;
    std::string k = ReadKey();
    if (!k.empty()) return k;
    RunDueTimer();
    PumpInput(InputQueued(Poller::Keys) ? 0 : IdleWaitMs());
  }
}

void FlushKeys() {
  KeyboardState& kb = TheMachine().keyboard;
  PumpInput(0);
  kb.pending.clear();
  kb.altPhase = Phase::None;
  kb.altKey.clear();
  kb.releasePending = false;
}

}  // namespace platform
