/*
 * Supplies millisecond time, sleeping and one periodic timer. The free functions use the clock in
 * TheMachine() when one is set, so a replacement clock governs sleeps and timer alike; otherwise
 * they use the host's steady clock.
 */
#include "platform/clock.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/machine.h"

namespace platform {

namespace {

class RealClock : public Clock {
 public:
  int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  bool WaitReadable(int fd, int64_t deadlineMs) override {
    for (;;) {
      int64_t left = deadlineMs - NowMs();
      // A negative timeout would make poll wait without end; 0 checks once and returns.
      if (left < 0) left = 0;
      if (fd < 0) {
        if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(left));
        return false;
      }
      pollfd p{fd, POLLIN, 0};
      int r = poll(&p, 1, static_cast<int>(left));
      if (r > 0) return true;
      // A signal only restarts the wait, with the time left worked out anew from the fixed
      // deadline.
      if (r == 0 || errno != EINTR) return false;
    }
  }
};

}  // namespace

std::unique_ptr<Clock> MakeRealClock() { return std::make_unique<RealClock>(); }

int64_t NowMs() {
  Machine& m = TheMachine();
  if (m.clock) return m.clock->NowMs();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SleepMs(int ms) {
  Machine& m = TheMachine();
  if (m.clock)
    m.clock->WaitReadable(-1, m.clock->NowMs() + ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Does not start the timer; TimerOn takes the first due time from this interval.
void SetTimer(int intervalMs, std::function<void()> handler) {
  TimerState& t = TheMachine().timer;
  t.intervalMs = intervalMs;
  t.handler = std::move(handler);
}

void TimerOn() {
  TimerState& t = TheMachine().timer;
  t.on = true;
  t.nextMs = NowMs() + t.intervalMs;
}

void TimerOff() { TheMachine().timer.on = false; }

void RunDueTimer() {
  TimerState& t = TheMachine().timer;
  if (!t.on || t.running || !t.handler) return;
  int64_t now = NowMs();
  if (now < t.nextMs) return;
  // Counted from now, so missed periods are dropped: interval 1000, due at 5000, polled at 7300
  // runs once and is next due at 8300.
  t.nextMs = now + t.intervalMs;
  t.running = true;  // a handler that polls must not re-enter itself
  t.handler();
  t.running = false;
}

}  // namespace platform
