#pragma once
// A port whose far end answers each write through a peer function, with
// arrivals timed on the fake clock, and conditions that can be injected.
#include <deque>
#include <string>
#include <vector>

#include "alignment/alignment_port.h"
#include "platform/clock.h"
#include "platform/condition.h"
#include "tests/support/scripted_far_end.h"

namespace alignment_test {

using testsupport::Arrival;

// A line as written, without its SOH and CR: "21006E0", "51", ...
inline std::string Strip(std::string t) {
  if (!t.empty() && t.front() == '\x01') t.erase(0, 1);
  if (!t.empty() && t.back() == '\r') t.pop_back();
  return t;
}

class FakePort : public alignment::AlignmentPort, protected testsupport::ScriptedFarEnd {
 public:
  using ScriptedFarEnd::peer;
  // Conditions the next writes or receives throw, in order (0 = succeed).
  std::deque<int> writeFailures, receiveFailures;

  void Write(const std::string& bytes) override {
    if (Fail(writeFailures)) return;
    writes.push_back(bytes);
    Answer(bytes);
  }
  void WriteAtOnce(const std::string& bytes) noexcept override {
    writes.push_back(bytes);
    Answer(bytes);
  }
  std::string Receive(int64_t deadlineMs) override {
    if (Fail(receiveFailures)) return "";
    if (!WaitForBytes(deadlineMs)) return "";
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
};

}  // namespace alignment_test
