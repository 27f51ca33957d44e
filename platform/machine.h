#pragma once
// The PC the programs believe they run on: one struct for all of its state.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/video.h"

namespace platform {

struct KeyboardState {
  std::deque<InputEvent> pending;  // what the console delivered, not yet read
  // Alt emulation
  enum class AltPhase { None, Held, KeyTaken } altPhase = AltPhase::None;
  std::string altKey;           // NUL + scan, "" for a lone Alt
  bool lastCallWasFlags = false;
  int emptyPolls = 0;           // consecutive polls that found nothing
};

struct MouseState {
  bool installed = false;
  int counter = -1;          // driver's show/hide counter; shown at 0
  int x = 0, y = 0;          // pixels
  int buttons = 0;           // bit 0 left, bit 1 right
  int minX = 0, maxX = 639, minY = 0, maxY = 199;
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
  int beeps = 0;
  std::string startDir;  // drive C:, where the program was started
};

Machine& TheMachine();

// Installs a backend and clock; resets page, keyboard, mouse and timer.
void InstallMachine(std::unique_ptr<Console> console, std::unique_ptr<Clock> clock);

// Shows the page and takes whatever input is waiting (waiting at most timeoutMs).
void PumpInput(int timeoutMs);

}  // namespace platform
