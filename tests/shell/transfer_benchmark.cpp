// Not a timed test: a program and a read of a maximal configuration against
// the radio paced at 9600 baud, each run's time beside the line's lower
// bound. Run it with
//   build/tests/shell_tests --gtest_also_run_disabled_tests --gtest_filter='*TransferBenchmark*'
#include <chrono>
#include <cstdio>

#include "shell/transfer_commands.h"
#include "tests/shell/transfer_fixture.h"

namespace shell_test {
namespace {

// Bytes each way for the frames the radio received: every line is echoed,
// then answered by its command's answer.
struct WireBytes {
  long toRadio = 0, fromRadio = 0;
};
WireBytes Count(const std::vector<std::string>& frames) {
  WireBytes w;
  for (const std::string& f : frames) {
    w.toRadio += static_cast<long>(f.size());
    if (f == "\x18") {
      w.fromRadio += 1;  // ACK
      continue;
    }
    const std::string code = f.substr(1, 2);
    w.fromRadio += static_cast<long>(f.size()) + (code == "12" ? 6 : code == "13" ? 1 : code == "14" ? 36 : 0);
  }
  return w;
}

TEST_F(TransferTest, DISABLED_TransferBenchmark) {
  // 110 units: one conventional system and 109 groups.
  AddSystems(model::SystemType::Conventional, 1, 109);
  ASSERT_EQ(model::Config().FreeUnits, 0);
  tools::RadioSimOptions paced;
  paced.pace = true;
  NewRadio(paced);
  Connect();
  for (const bool reading : {false, true}) {
    if (reading)
      Give({{kMonitorPrompt, platform::key::Enter}, {"Successfully read from", platform::key::Enter}});
    else
      Give({{kMonitorPrompt, platform::key::Enter}, kNoProtection, {"QV472R radio is programmed", platform::key::Enter}});
    const size_t framesBefore = radio_->frames.size();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run(reading ? shell::RunReadCommand : shell::RunProgramCommand));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(Keys().script.empty());
    // The radio is only looked at between runs; its frames grow behind.
    line_->Stop();
    const std::vector<std::string> frames(radio_->frames.begin() + static_cast<long>(framesBefore),
                                          radio_->frames.end());
    line_->Start();
    const WireBytes w = Count(frames);
    // The line carries both ways at once: the busier way bounds the run.
    const double bound = static_cast<double>(std::max(w.toRadio, w.fromRadio)) / 960.0;
    std::printf("%-8s %4zu frames, %6ld bytes to the radio, %6ld from it: %.3f s, lower bound %.3f s (+%.1f%%)\n",
                reading ? "read" : "program", frames.size(), w.toRadio, w.fromRadio, seconds, bound,
                100.0 * (seconds - bound) / bound);
  }
}

}  // namespace
}  // namespace shell_test
