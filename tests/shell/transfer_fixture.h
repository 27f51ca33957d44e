#pragma once
// The transfer commands end to end: the program's configuration and screens
// on a headless PC, its COM1 a pseudo-terminal with the simulated radio at the
// far end. Keys are given on cue: each waits until its text shows on the
// screen, so that the link's looks at the keyboard between blocks do not eat
// the answers meant for the alerts.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/fresh_program.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"
#include "tools/pty_line.h"
#include "tools/radio_sim.h"

namespace shell_test {

// One key, given once its cue shows (an empty cue: at once), and not before
// afterMs of machine time have passed since the key before it.
struct Cue {
  std::string text;
  std::string key;
  int64_t afterMs = 0;
};

class CuedConsole : public platform::Console {
 public:
  // Keeps each screen as the terminal was given it, when it changed.
  void Present(const platform::VideoPage&) override {
    std::string screen = platform::headless::Dump();
    if (presented.empty() || presented.back().screen != screen)
      presented.push_back({std::move(screen), platform::headless::ClockMs()});
  }
  void PollInput(int timeoutMs, std::deque<platform::InputEvent>& out) override {
    if (!script.empty()) {
      const Cue& next = script.front();
      if (platform::headless::ClockMs() >= lastGivenMs + next.afterMs &&
          (next.text.empty() || platform::headless::Dump().find(next.text) != std::string::npos)) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Key;
        e.key = next.key;
        out.push_back(e);
        given.push_back({next.text, platform::headless::ClockMs()});
        screens.push_back(platform::headless::Dump());
        lastGivenMs = platform::headless::ClockMs();
        script.pop_front();
        idlePolls = 0;
        return;
      }
    }
    // Nothing to give: time passes; a long wait for a cue that never shows
    // ends the test rather than hang it.
    if (idlePolls++ == 0) idleSinceMs = platform::headless::ClockMs();
    platform::headless::AdvanceClock(std::max(timeoutMs, 1));
    if (idlePolls > 20000 && platform::headless::ClockMs() - idleSinceMs > 120000) {
      idlePolls = 0;
      throw platform::headless::ScriptEnded{};
    }
  }
  void Bell() override {}
  bool HasMouse() const override { return true; }
  void Restore() override {}

  std::deque<Cue> script;
  struct Given {
    std::string cue;
    int64_t atMs;
  };
  std::vector<Given> given;          // the cues met, with the machine time
  std::vector<std::string> screens;  // the screen as each key was given
  struct Shown {
    std::string screen;
    int64_t atMs;
  };
  std::vector<Shown> presented;  // the screens the terminal showed, when they changed
  int64_t lastGivenMs = 0;

 private:
  int idlePolls = 0;
  int64_t idleSinceMs = 0;
};

inline const std::string kMonitorPrompt = "Press Enter to continue";
// The read-protection question for a radio without protection; Escape
// leaves the radio as it is.
inline const std::string kInquiry = "Would you like password protection?";
inline const Cue kNoProtection = {kInquiry, platform::key::Escape};

class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::TheMachine().console = std::make_unique<CuedConsole>();
    test_support::FreshProgram({.keepMachine = true});
  }
  void TearDown() override {
    line_.reset();
    model::Config() = model::Configuration{};
  }

  CuedConsole& Keys() { return static_cast<CuedConsole&>(*platform::TheMachine().console); }
  void Give(std::vector<Cue> cues) {
    Keys().script.assign(cues.begin(), cues.end());
    Keys().given.clear();
    Keys().screens.clear();
    Keys().presented.clear();
    Keys().lastGivenMs = platform::headless::ClockMs();
  }

  // The radio on COM1; set its memory and handlers before Connect.
  tools::RadioSim& Radio(tools::RadioSimOptions options = {}) {
    if (!radio_) radio_ = std::make_unique<tools::RadioSim>(options);
    return *radio_;
  }
  // A new radio in place of the one there was.
  tools::RadioSim& NewRadio(tools::RadioSimOptions options = {}) {
    line_.reset();
    radio_ = std::make_unique<tools::RadioSim>(options);
    return *radio_;
  }
  void Connect() {
    Radio();
    line_ = std::make_unique<tools::PtyLine>(*radio_);
    ASSERT_TRUE(line_->LinkAs(dir_ / "COM1"));
    line_->Start();
  }
  // Stops the radio so that the test may look at it.
  void StopRadio() {
    if (line_) line_->Stop();
  }

  // Runs a command; false when it waited for a key the script did not give.
  template <typename Command>
  bool Run(Command command) {
    try {
      command();
      return true;
    } catch (const platform::headless::ScriptEnded&) {
      ADD_FAILURE() << "waiting for a key; the screen:\n" << platform::headless::Dump();
      return false;
    }
  }

  // A command refused before the port says a word: its alert, then Escape on
  // the screen it opens; the radio heard nothing and the Monitor prompt
  // never showed.
  template <typename Command>
  void ExpectRefusedBeforeAnythingIsSent(Command command, const std::string& alert, const std::string& opens) {
    NewRadio();
    Connect();
    Give({{alert, platform::key::Enter}, {opens, platform::key::Escape}});
    ASSERT_TRUE(Run(command));
    EXPECT_TRUE(Keys().script.empty());
    StopRadio();
    EXPECT_TRUE(radio_->frames.empty());
    for (const std::string& screen : Keys().screens) EXPECT_EQ(screen.find(kMonitorPrompt), std::string::npos);
  }

  // The cues met, in order.
  std::vector<std::string> CuesMet() {
    std::vector<std::string> out;
    for (const auto& g : Keys().given) out.push_back(g.cue);
    return out;
  }

  // Frames the radio received, by their first three characters ("\x01" "13"...).
  int FramesWith(const std::string& start) const {
    int n = 0;
    for (const auto& f : radio_->frames) n += f.rfind(start, 0) == 0;
    return n;
  }
  // The block numbers of the WriteBlocks, in order.
  std::vector<int> WrittenBlocks() const {
    std::vector<int> out;
    for (const auto& f : radio_->frames)
      if (f.rfind("\x01" "13", 0) == 0) out.push_back((std::stoi(f.substr(3, 4), nullptr, 16) - 0x40) / 16 + 1);
    return out;
  }

  testdir::ScratchDir dir_;
  std::unique_ptr<tools::RadioSim> radio_;
  std::unique_ptr<tools::PtyLine> line_;
};

// Configurations built as the record operations leave them.
inline model::SystemRecord& AddSystem(model::Integer type) {
  model::Configuration& c = model::Config();
  const int s = ++c.SystemCount;
  c.SystemTable[s] = model::SystemRecord{};
  c.SystemTable[s].systemType = type;
  c.SystemTable[s].systemTag = "SYS " + std::to_string(s);
  // Values the radio gives back as they were written.
  c.SystemTable[s].txTimeOutEnabled = 1;
  if (type == model::SystemType::Conventional) c.SystemTable[s].monitor() = 1;
  if (type == model::SystemType::MotorolaTrunking) c.SystemTable[s].channelCodes[1] = 10;
  if (type == model::SystemType::LtrTrunking) {
    c.SystemTable[s].channelCodes[1] = 20;
    c.SystemTable[s].channelMarks[1] = model::ChannelMark::Programmed;
  }
  return c.SystemTable[s];
}
// A group of the last system, complete for its type.
inline model::GroupRecord& AddGroup() {
  model::Configuration& c = model::Config();
  const int slot = ++c.GroupCount;
  model::GroupRecord& g = c.GroupTable[slot];
  g = model::GroupRecord{};
  g.ownerSystem = c.SystemCount;
  g.groupTag = "GRP " + std::to_string(slot);
  switch (c.SystemTable[c.SystemCount].systemType) {
    case model::SystemType::Conventional: g.fccChannel() = static_cast<model::Integer>(slot); break;
    case model::SystemType::MotorolaTrunking:
      g.sizeCode = 4;
      g.fleetNumber = "000";
      g.subfleet = "1";
      g.unitNumber = "123";
      break;
    default: g.rx1Id() = static_cast<model::Integer>(slot); break;
  }
  model::RebuildGroupRanges();
  return g;
}
inline void AddSystems(model::Integer type, int systems, int groupsEach) {
  for (int s = 0; s < systems; ++s) {
    AddSystem(type);
    for (int g = 0; g < groupsEach; ++g) AddGroup();
  }
  model::RebuildGroupRanges();
}

}  // namespace shell_test
