#pragma once
// The time base: a monotonic millisecond clock (faked in tests) and the
// periodic timer event whose handler runs at the program's next poll.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() = 0;
  // Waits until fd is readable or the deadline passes; true when readable.
  // A negative fd just waits for the deadline.
  virtual bool WaitReadable(int fd, int64_t deadlineMs) = 0;
};

// The steady clock of the host; WaitReadable polls the descriptor.
std::unique_ptr<Clock> MakeRealClock();

int64_t NowMs();
void SleepMs(int ms);

// The one periodic timer (ON TIMER). The handler runs from RunDueTimer(),
// which every platform poll calls, never in the middle of a statement.
void SetTimer(int intervalMs, std::function<void()> handler);
void TimerOn();
void TimerOff();
void RunDueTimer();

}  // namespace platform
