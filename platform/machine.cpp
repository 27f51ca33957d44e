/*
 * Keeps the single machine shared by the platform code and moves data through its console. The
 * page goes out; arriving events are sorted into mouse and keyboard queues. Without a console,
 * presenting and polling do nothing.
 */
#include "platform/machine.h"

#include <unistd.h>

#include <climits>

namespace platform {

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

void InstallMachine(std::unique_ptr<Console> console, std::unique_ptr<Clock> clock) {
  Machine& m = TheMachine();
  // Must come before the assignment below, which destroys the old console.
  if (m.console) m.console->Restore();
  m.console = std::move(console);
  m.clock = std::move(clock);
  m.page = VideoPage{};
  for (int i = 0; i < kPageBytes; i += 2) {
    m.page.bytes[i] = ' ';
    m.page.bytes[i + 1] = 0x07;
  }
  m.keyboard = KeyboardState{};
  m.mouse = MouseState{};
  m.mouse.installed = m.console && m.console->HasMouse();
  m.timer = TimerState{};
  m.beeps = 0;
  m.tones.clear();
  // Set only while empty, so a later install keeps the first directory found.
  if (m.startDir.empty()) {
    char buf[PATH_MAX];
    if (getcwd(buf, sizeof buf)) m.startDir = buf;
  }
}

void PresentPage() {
  Machine& m = TheMachine();
  if (m.console) m.console->Present(m.page);
}

void PumpInput(int timeoutMs) {
  PresentPage();
  TakeInput(timeoutMs);
}

void TakeInput(int timeoutMs) {
  Machine& m = TheMachine();
  if (!m.console) return;
  std::deque<InputEvent> arrived;
  m.console->PollInput(timeoutMs, arrived);
  for (auto& e : arrived) {
    // Order is kept within each queue, not between keys and mouse reports.
    if (e.kind == InputEvent::Mouse)
      m.mouse.transitions.push_back(std::move(e));
    else
      m.keyboard.pending.push_back(std::move(e));
  }
}

}  // namespace platform
