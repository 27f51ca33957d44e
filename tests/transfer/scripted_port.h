#pragma once
// A link port whose far end is a script of timed arrivals on the fake clock,
// optionally answering each write through a peer function.
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/condition.h"
#include "tests/support/scripted_far_end.h"
#include "transfer/programming_link.h"

namespace transfer_test {

using testsupport::Arrival;

class ScriptedPort : public transfer::LinkPort, protected testsupport::ScriptedFarEnd {
 public:
  ScriptedPort() : startMs_(platform::NowMs()) {}

  // Arrivals relative to the moment the port was made.
  void Arrive(int64_t afterMs, const std::string& bytes) { Schedule(startMs_ + afterMs, bytes); }
  // The poll that starts at or after afterMs throws this condition.
  void FailAt(int64_t afterMs, int condition) { failAtMs_ = startMs_ + afterMs; failWith_ = condition; }
  using ScriptedFarEnd::peer;

  std::string PollSegment(int64_t deadlineMs) override {
    ++polls;
    int64_t now = platform::NowMs();
    if (deadlineMs <= now) ++lookOnlyPolls;
    if (failAtMs_ && now >= *failAtMs_) {
      failAtMs_.reset();
      throw platform::Condition(failWith_, "scripted port");
    }
    if (!WaitForBytes(deadlineMs)) return "";
    size_t cr = rx_.find('\r');
    size_t n = cr == std::string::npos ? rx_.size() : cr + 1;
    std::string out = rx_.substr(0, n);
    rx_.erase(0, n);
    return out;
  }
  void Write(const std::string& bytes) override {
    writes.push_back(bytes);
    Answer(bytes);
  }
  void Flush() override { rx_.clear(); }

  int64_t ElapsedMs() const { return platform::NowMs() - startMs_; }

  std::vector<std::string> writes;
  int polls = 0;
  int lookOnlyPolls = 0;

 private:
  int64_t startMs_;
  std::optional<int64_t> failAtMs_;
  int failWith_ = 0;
};

}  // namespace transfer_test
