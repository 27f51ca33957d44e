#pragma once
// A link port whose far end is a script of timed arrivals on the fake clock,
// optionally answering each write through a peer function.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/condition.h"
#include "platform/headless.h"
#include "transfer/programming_link.h"

namespace transfer_test {

struct Arrival {
  int64_t afterMs;  // after the script starts, or after the write for a peer's answer
  std::string bytes;
};

class ScriptedPort : public transfer::LinkPort {
 public:
  ScriptedPort() : startMs_(platform::NowMs()) {}

  // Arrivals relative to the moment the port was made.
  void Arrive(int64_t afterMs, const std::string& bytes) { Schedule(startMs_ + afterMs, bytes); }
  // The poll that starts at or after afterMs throws this condition.
  void FailAt(int64_t afterMs, int condition) { failAtMs_ = startMs_ + afterMs; failWith_ = condition; }
  // Called for every write; its arrivals count from the write.
  std::function<std::vector<Arrival>(const std::string&)> peer;

  std::string PollSegment(int64_t deadlineMs) override {
    ++polls;
    int64_t now = platform::NowMs();
    if (deadlineMs <= now) ++lookOnlyPolls;
    if (failAtMs_ && now >= *failAtMs_) {
      failAtMs_.reset();
      throw platform::Condition(failWith_, "scripted port");
    }
    Deliver(now);
    if (rx_.empty() && !pending_.empty() && pending_.front().afterMs <= deadlineMs) {
      platform::headless::AdvanceClock(pending_.front().afterMs - now);
      Deliver(platform::NowMs());
    }
    if (rx_.empty()) {
      if (deadlineMs > now) platform::headless::AdvanceClock(deadlineMs - now);
      return "";
    }
    size_t cr = rx_.find('\r');
    size_t n = cr == std::string::npos ? rx_.size() : cr + 1;
    std::string out = rx_.substr(0, n);
    rx_.erase(0, n);
    return out;
  }
  void Write(const std::string& bytes) override {
    writes.push_back(bytes);
    if (peer)
      for (const Arrival& a : peer(bytes)) Schedule(platform::NowMs() + a.afterMs, a.bytes);
  }
  void Flush() override { rx_.clear(); }

  int64_t ElapsedMs() const { return platform::NowMs() - startMs_; }

  std::vector<std::string> writes;
  int polls = 0;
  int lookOnlyPolls = 0;

 private:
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

  int64_t startMs_;
  std::deque<Arrival> pending_;  // absolute times here
  std::string rx_;
  std::optional<int64_t> failAtMs_;
  int failWith_ = 0;
};

}  // namespace transfer_test
