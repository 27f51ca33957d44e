#pragma once
// The far end of a fake serial port: bytes that arrive at set times on the
// fake clock, and a peer that answers each write with more of them. The fake
// ports of the tests build their own receive on top of it.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless.h"

namespace testsupport {

struct Arrival {
  int64_t afterMs;  // after the moment it is counted from (for a peer's answer, the write)
  std::string bytes;
};

// A simulated radio's emissions (each delayUs after the one before) as
// arrivals counted from the write that caused them.
template <class Emissions>
std::vector<Arrival> ArrivalsOf(const Emissions& emissions) {
  std::vector<Arrival> out;
  int64_t us = 0;
  for (const auto& e : emissions) {
    us += e.delayUs;
    out.push_back({us / 1000, e.bytes});
  }
  return out;
}

class ScriptedFarEnd {
 public:
  // Called for every write; its arrivals count from the write.
  std::function<std::vector<Arrival>(const std::string&)> peer;

 protected:
  // Bytes that arrive at atMs on the machine clock.
  void Schedule(int64_t atMs, const std::string& bytes) {
    auto it = pending_.begin();
    while (it != pending_.end() && it->afterMs <= atMs) ++it;
    pending_.insert(it, Arrival{atMs, bytes});
  }
  // Hands a write to the peer.
  void Answer(const std::string& written) {
    if (peer)
      for (const Arrival& a : peer(written)) Schedule(platform::NowMs() + a.afterMs, a.bytes);
  }
  // Moves what has arrived by now into the received bytes.
  void Deliver(int64_t now) {
    while (!pending_.empty() && pending_.front().afterMs <= now) {
      rx_ += pending_.front().bytes;
      pending_.pop_front();
    }
  }
  // As a port's poll waits: until a byte has arrived or deadlineMs has passed,
  // moving the fake clock; false when nothing has been received.
  bool WaitForBytes(int64_t deadlineMs) {
    const int64_t now = platform::NowMs();
    Deliver(now);
    if (rx_.empty() && !pending_.empty() && pending_.front().afterMs <= deadlineMs) {
      platform::headless::AdvanceClock(pending_.front().afterMs - now);
      Deliver(platform::NowMs());
    }
    if (rx_.empty()) {
      if (deadlineMs > now) platform::headless::AdvanceClock(deadlineMs - now);
      return false;
    }
    return true;
  }

  std::string rx_;  // received, not yet taken

 private:
  std::deque<Arrival> pending_;  // arrival times on the machine clock
};

}  // namespace testsupport
