#pragma once
// A port whose far end answers each write through a peer function, with
// arrivals timed on the fake clock, and conditions that can be injected.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "alignment/alignment_port.h"
#include "platform/clock.h"
#include "platform/condition.h"
#include "platform/headless.h"

namespace alignment_test {

struct Arrival {
  int64_t afterMs;  // after the write that caused it
  std::string bytes;
};

class FakePort : public alignment::AlignmentPort {
 public:
  std::function<std::vector<Arrival>(const std::string&)> peer;
  // Conditions the next writes or receives throw, in order (0 = succeed).
  std::deque<int> writeFailures, receiveFailures;

  void Write(const std::string& bytes) override {
    if (Fail(writeFailures)) return;
    writes.push_back(bytes);
    if (peer)
      for (const Arrival& a : peer(bytes)) Schedule(platform::NowMs() + a.afterMs, a.bytes);
  }
  void WriteAtOnce(const std::string& bytes) noexcept override {
    writes.push_back(bytes);
    if (peer)
      for (const Arrival& a : peer(bytes)) Schedule(platform::NowMs() + a.afterMs, a.bytes);
  }
  std::string Receive(int64_t deadlineMs) override {
    if (Fail(receiveFailures)) return "";
    int64_t now = platform::NowMs();
    Deliver(now);
    if (rx_.empty() && !pending_.empty() && pending_.front().afterMs <= deadlineMs) {
      platform::headless::AdvanceClock(pending_.front().afterMs - now);
      Deliver(platform::NowMs());
    }
    if (rx_.empty()) {
      if (deadlineMs > now) platform::headless::AdvanceClock(deadlineMs - now);
      return "";
    }
    std::string out;
    out.swap(rx_);
    return out;
  }
  void Discard() override {
    Deliver(platform::NowMs());
    ++discards;
    rx_.clear();
  }
  void Close() override { closed = true; }

  std::vector<std::string> writes;
  int discards = 0;
  bool closed = false;

 private:
  bool Fail(std::deque<int>& failures) {
    if (failures.empty()) return false;
    int n = failures.front();
    failures.pop_front();
    if (n != 0) throw platform::Condition(n, "fake port");
    return false;
  }
  void Schedule(int64_t atMs, const std::string& bytes) {
    auto it = pending_.begin();
    while (it != pending_.end() && it->afterMs <= atMs) ++it;
    pending_.insert(it, Arrival{atMs, bytes});
  }
  void Deliver(int64_t now) {
    while (!pending_.empty() && pending_.front().afterMs <= now) {
      rx_ += pending_.front().bytes;
      pending_.pop_front();
    }
  }
  std::deque<Arrival> pending_;
  std::string rx_;
};

}  // namespace alignment_test
