#pragma once
// A console backend: where the page is shown and where input comes from.
// Two exist: the terminal (ncurses) and a headless one for tests.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/video.h"

namespace platform {

struct InputEvent {
  enum Kind { Key, AltKey, Mouse } kind = Key;
  std::string key;      // Key: the DOS key string
  int scan = 0;         // AltKey: the Alt scan code
  int row0 = 0, col0 = 0;  // Mouse: pointer cell, 0-based
  bool left = false, right = false;  // Mouse: button state after the event
};

class Console {
 public:
  virtual ~Console() = default;
  // Shows the page (only what changed needs to reach the screen).
  virtual void Present(const VideoPage& page) = 0;
  // Waits at most timeoutMs for input and appends what arrived. A negative
  // timeoutMs waits until input comes, the terminal is resized or a signal
  // arrives; either way the console keeps to its own deadlines (a lone Esc,
  // a click held back for the poller).
  virtual void PollInput(int timeoutMs, std::deque<InputEvent>& out) = 0;
  virtual void Bell() = 0;
  virtual bool HasMouse() const = 0;
  // Leaves the terminal as it was found; safe to call twice and from a signal path.
  virtual void Restore() = 0;
};

}  // namespace platform
