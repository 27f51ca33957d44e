#include "platform/mouse.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/machine.h"

namespace platform {

namespace {

int Buttons(const InputEvent& e) { return (e.left ? 1 : 0) | (e.right ? 2 : 0); }

// One queued report a poll, so that every poll sees at most one change: a
// press and a release that arrived in one read show as down, then up, and
// every step of a drag is seen.
void TakeOneReport(MouseState& ms) {
  if (ms.transitions.empty()) return;
  InputEvent e = ms.transitions.front();
  ms.transitions.pop_front();
  ms.x = std::clamp(e.col0 * 8, ms.minX, ms.maxX);
  ms.y = std::clamp(e.row0 * 8, ms.minY, ms.maxY);
  ms.buttonBits = Buttons(e);
}

}  // namespace

bool MouseDriverInstalled() { return TheMachine().mouse.installed; }

int MousePointerCounter() { return TheMachine().mouse.counter; }

void MouseInterrupt(int& ax, int& bx, int& cx, int& dx) {
  MouseState& ms = TheMachine().mouse;
  if (!ms.installed) return;  // nothing answers on the vector
  switch (ax) {
    case 0:
      ms.counter = -1;
      ms.buttonBits = 0;
      ms.minX = 0, ms.maxX = 639, ms.minY = 0, ms.maxY = 199;
      ms.transitions.clear();
      ax = -1;  // FFFFh: a driver is installed
      bx = 2;
      break;
    case 1:
      if (ms.counter < 0) ++ms.counter;
      break;
    case 2:
      --ms.counter;
      break;
    case 3:
      RunDueTimer();
      ms.polled = true;
      if (ms.transitions.empty()) PumpForPoll(Poller::Mouse);
      TakeOneReport(ms);
      bx = ms.buttonBits;
      cx = ms.x;
      dx = ms.y;
      break;
    case 7:
      ms.minX = std::min(cx, dx);
      ms.maxX = std::max(cx, dx);
      ms.x = std::clamp(ms.x, ms.minX, ms.maxX);
      break;
    case 8:
      ms.minY = std::min(cx, dx);
      ms.maxY = std::max(cx, dx);
      ms.y = std::clamp(ms.y, ms.minY, ms.maxY);
      break;
    default:
      break;
  }
}

}  // namespace platform
