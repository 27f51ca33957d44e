#pragma once
// The PC the programs believe they run on: one struct for all of its state.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/video.h"

namespace platform {

struct KeyboardState {
  std::deque<InputEvent> pending;  // keys the console delivered, not yet read
  // Alt emulation, see keyboard.cpp
  enum class AltPhase { None, FirstFlags, KeyReady, LastFlags, LoneFlags } altPhase = AltPhase::None;
  std::string altKey;              // NUL + Alt scan code of the combination
  bool lastCallWasFlags = false;   // the previous keyboard call read the shift flags
  bool releasePending = false;     // Alt must be seen released before the next key
  int emptyPolls = 0;              // consecutive rapid key and mouse polls that found nothing
  int64_t lastPollMs = 0;
  uint64_t ioSeen = 0;             // Machine::ioActivity at the last key poll
};

struct MouseState {
  bool installed = false;
  int counter = -1;          // driver's show/hide counter; shown at 0
  int x = 0, y = 0;          // pixels
  int buttonBits = 0;        // bit 0 left, bit 1 right
  int minX = 0, maxX = 639, minY = 0, maxY = 199;
  std::deque<InputEvent> transitions;  // mouse reports not yet seen by a poll
  bool polled = false;       // the mouse was polled since the last key poll
};

struct TimerState {
  int intervalMs = 1000;
  bool on = false;
  int64_t nextMs = 0;
  std::function<void()> handler;
  bool running = false;
};

struct Machine {
  VideoPage page;
  std::unique_ptr<Console> console;
  std::unique_ptr<Clock> clock;
  KeyboardState keyboard;
  MouseState mouse;
  TimerState timer;
  uint64_t ioActivity = 0;  // file, printer and serial work done; see NoteIoActivity
  int beeps = 0;
  std::vector<std::pair<int, int>> tones;  // (hz, ticks), newest last
  std::string startDir;  // drive C:, where the program was started
};

Machine& TheMachine();

// Installs a backend and clock; resets page, keyboard, mouse and timer.
void InstallMachine(std::unique_ptr<Console> console, std::unique_ptr<Clock> clock);

// Key polls between pieces of file, printer or serial work are no idle loop
// (an Esc check per line saved or printed): such work marks itself here.
inline void NoteIoActivity() { ++TheMachine().ioActivity; }

// Shows the page now (only what changed reaches the terminal). Key polls do it
// anyway; a program about to wait on the radio does it first.
void PresentPage();

// Shows the page and takes whatever input is waiting (waiting at most
// timeoutMs; a negative one waits until input comes).
void PumpInput(int timeoutMs);
// The same without showing the page.
void TakeInput(int timeoutMs);

// A key or mouse poll that found nothing queued: shows the page and takes
// what arrived, waiting for it only while the program is idle; see keyboard.cpp.
enum class Poller { Keys, Mouse };
void PumpForPoll(Poller poller);

}  // namespace platform
