#pragma once
// 472TUNE run headless against the simulated radio in its adjustment mode:
// the radio answers in-process on the fake clock, keys are scripted, and a
// scratch directory stands in for drive C: (where INI472R.DAT lies).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "alignment/alignment_state.h"
#include "alignment/alignment_utility.h"
#include "fake_port.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tools/adjustment_mode.h"
#include "tools/radio_sim.h"

namespace alignment_test {

namespace key = platform::key;
using Keys = std::vector<std::string>;

inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Keys Times(const std::string& k, int n) { return Keys(n, k); }

// What the page shows at (row, col) over as many cells as `like` has characters.
inline std::string ShownAt(int row, int col, const std::string& like) {
  int cells = 0;
  for (unsigned char c : like) cells += (c & 0xC0) != 0x80;
  return platform::headless::Text(row, col, cells);
}
#define EXPECT_SHOWN(row, col, text) EXPECT_EQ(alignment_test::ShownAt(row, col, text), std::string(text))

class UtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qv-align-XXXXXX";
    dir_ = mkdtemp(tmpl) ? tmpl : "";
    platform::headless::Install();
    savedStartDir_ = platform::TheMachine().startDir;
    platform::TheMachine().startDir = dir_;
    alignment::ResetState();
  }
  void TearDown() override {
    alignment::ResetState();
    platform::TheMachine().startDir = savedStartDir_;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }

  // Start-up answers: colour monitor, COM1, Enter after the instructions.
  static std::vector<std::string> StartKeys() { return {"C", "1", key::Enter}; }

  // Runs the utility with these keys; a script that runs out ends the run.
  alignment::UtilityOutcome Run(const std::vector<std::string>& keys) {
    platform::headless::PushKeys(keys);
    alignment::UtilityOutcome outcome;
    try {
      outcome = alignment::RunAlignmentUtility([this](const std::string& settings) {
        settings_ = settings;
        auto p = std::make_unique<FakePort>();
        p->peer = [this](const std::string& bytes) { return Radio(bytes); };
        port = p.get();
        return std::unique_ptr<alignment::AlignmentPort>(std::move(p));
      });
      finished = true;
    } catch (const platform::headless::ScriptEnded&) {
      finished = false;
    }
    return outcome;
  }

  // The lines the radio received, without SOH and CR.
  std::vector<std::string> Frames() const {
    std::vector<std::string> out;
    for (const auto& f : radio.frames) out.push_back(Strip(f));
    return out;
  }
  // The WriteByte lines ("11" + address + value) in order.
  std::vector<std::string> ByteWrites() const {
    std::vector<std::string> out;
    for (const auto& f : Frames())
      if (f.rfind("11", 0) == 0) out.push_back(f.substr(2));
    return out;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& f : Frames()) n += f == line;
    return n;
  }
  // Sets band block bytes: band 1..3, byte 0..15.
  void SetBandByte(int band, int byte, int value) { radio.SetByte((band - 1) * 0x10 + byte, value); }

  // A radio fresh from the factory, switched on in its adjustment mode.
  void FreshRadio() {
    mode.reset();
    radio = tools::RadioSim{};
    mode = std::make_unique<tools::AdjustmentMode>(radio);
  }

  tools::RadioSim radio;
  std::unique_ptr<tools::AdjustmentMode> mode = std::make_unique<tools::AdjustmentMode>(radio);
  bool silent = false;  // the radio is off
  // Called with each line the radio received (after it answered).
  std::function<void(const std::string& line)> onLine;
  FakePort* port = nullptr;  // valid while the utility has the port open
  bool finished = false;
  std::string settings_;

 private:
  std::vector<Arrival> Radio(const std::string& bytes) {
    if (silent) return {};
    std::vector<Arrival> out = testsupport::ArrivalsOf(radio.Receive(bytes));
    if (onLine) onLine(Strip(bytes));
    return out;
  }

  std::string dir_;
  std::string savedStartDir_;
};

}  // namespace alignment_test
