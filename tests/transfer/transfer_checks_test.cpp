// The checks before programming and the Monitor-button prompt, on a headless
// PC: which alert comes first and which system and group it points at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config_builder.h"
#include "model/configuration.h"
#include "model/reset_tables.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "tests/support/fresh_program.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"
#include "transfer/transfer_checks.h"

namespace {

using model::SystemType;
using transfer_test::ConfigBuilder;

// Fixture for checks that read the global configuration and stop at an alert. AlertOf installs a
// built configuration and runs the check twice: once without input to capture the alert, once with
// an Enter to get past it.
class TransferChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
  }
  // The configuration is global, so it is emptied here to keep one test's systems out of the next
  // test.
  void TearDown() override { model::Config() = model::Configuration{}; }

  // Runs the check in the configuration built; the screen of its alert (""
  // when it showed none) and its result after an Enter.
  static std::string AlertOf(const ConfigBuilder& b, int& result) {
    // Replaces the whole global configuration; anything a case needs there must therefore be in
    // the builder's copy.
    model::Config() = b.c;
    std::string screen;
    // With no key waiting, an alert runs out of input and throws ScriptEnded while it is still on
    // the screen, which is what lets Dump see its text. A check that passes returns normally and
    // its result is final.
    try {
      result = transfer::CheckDataBeforeProgramming();
      return "";
    } catch (const platform::headless::ScriptEnded&) {
      screen = platform::headless::Dump();
    }
    // The exception left the toolkit in the middle of a dialog, so it is reset before the second
    // run. The machine is kept, and with it the Enter just pushed, which answers the same alert
    // this time and lets the check return its result.
    platform::headless::PushKey(platform::key::Enter);
    test_support::FreshToolkit({.keepMachine = true});
    result = transfer::CheckDataBeforeProgramming();
    return screen;
  }
};

// Complete systems and groups of each type.
model::SystemRecord& Motorola(ConfigBuilder& b, int groups) {
  auto& s = b.AddSystem(SystemType::MotorolaTrunking);
  // Channel 10 is the last one that counts as a control channel, so each complete system also
  // tests the upper end of that range.
  s.channelCodes[10] = 5;
  // SystemCount is the number of the system just added, so the groups go to it. A size code is
  // enough to make a Motorola group count as filled.
  for (int g = 0; g < groups; ++g) b.AddGroup(b.c.SystemCount).sizeCode = 1;
  return s;
}
model::SystemRecord& Ltr(ConfigBuilder& b, int groups) {
  auto& s = b.AddSystem(SystemType::LtrTrunking);
  // The last of the 20 repeater channels, and below it just one of the RX IDs: the least an LTR
  // system needs to pass.
  s.channelCodes[20] = 5;
  for (int g = 0; g < groups; ++g) b.AddGroup(b.c.SystemCount).rx3Id() = 7;
  return s;
}
model::SystemRecord& Conventional(ConfigBuilder& b, int groups) {
  auto& s = b.AddSystem(SystemType::Conventional);
  // A conventional group counts as blank while its FCC channel is 0.
  for (int g = 0; g < groups; ++g) b.AddGroup(b.c.SystemCount).fccChannel() = 1;
  return s;
}

TEST_F(TransferChecksTest, OneAlertForTheFirstFailureInPassOrder) {
  struct Case {
    const char* name;
    std::function<void(ConfigBuilder&)> build;
    std::string alert;  // "" when the configuration passes
    int system, group;  // CurrentSystem and CurrentGroup afterwards
  };
  const Case cases[] = {
      {"complete systems of all three types",
       [](ConfigBuilder& b) {
         Conventional(b, 1);
         Motorola(b, 1);
         Ltr(b, 2);
       },
       "", 1, 1},
      {"a Motorola system without control channels comes before a blank group",
       [](ConfigBuilder& b) {
         // Both faults are present: system 1 has a blank group, system 2 no control channel. The
         // alert for system 2 shows that the channels of all systems are checked before the groups
         // of any.
         Conventional(b, 1);
         b.c.GroupTable[1].fccChannel() = 0;
         Motorola(b, 1).channelCodes[10] = 0;
       },
       "Please enter CTRL channel", 2, 1},
      {"control channels 11 and up do not count",
       [](ConfigBuilder& b) {
         auto& s = Motorola(b, 1);
         // Channel 10 is cleared again and channel 11 set instead, which leaves channels 1 to 10
         // empty.
         s.channelCodes[10] = 0;
         s.channelCodes[11] = 9;
       },
       "Please enter CTRL channel", 1, 1},
      {"an LTR system without repeater channels",
       [](ConfigBuilder& b) { Ltr(b, 1).channelCodes[20] = 0; },
       "Please enter Repeater channel", 1, 1},
      {"a conventional group on FCC channel 0",
       [](ConfigBuilder& b) {
         Motorola(b, 1);
         Conventional(b, 3);
         // The group expected in CurrentGroup is this index in GroupTable, which also counts the
         // entry of the Motorola system.
         b.c.GroupTable[3].fccChannel() = 0;
       },
       "System 2 cannot contain blank group", 2, 3},
      {"a Motorola group without a size code",
       [](ConfigBuilder& b) { Motorola(b, 2); b.c.GroupTable[2].sizeCode = 0; },
       "System 1 cannot contain blank group", 1, 2},
      {"an LTR group without RX IDs",
       [](ConfigBuilder& b) { Ltr(b, 1); b.c.GroupTable[1].rx3Id() = 0; },
       "System 1 cannot contain blank group", 1, 1},
      {"a Motorola group with a size code and no fleet passes",
       [](ConfigBuilder& b) { Motorola(b, 1); },
       "", 1, 1},
      {"a system without groups",
       [](ConfigBuilder& b) {
         Conventional(b, 1);
         Ltr(b, 0);
       },
       "System 2 does not have any group", 2, 1},
      // The last pass: each item as its screen checks it on leaving.
      {"an RX tone code past the CTCSS tones",
       [](ConfigBuilder& b) {
         Conventional(b, 2);
         b.c.GroupTable[2].rxToneType() = model::ToneType::Ctcss;
         b.c.GroupTable[2].rxToneCode() = 300;
       },
       "Invalid RX Tone Code in Group 2 of System 1", 1, 2},
      {"a System ID whose last two digits pass 3F",
       [](ConfigBuilder& b) {
         Conventional(b, 1);
         Motorola(b, 1).systemId() = "7F";
       },
       "2-last-digit must be in the range [00..3F]", 2, 1},
      {"a fleet past its size code",
       [](ConfigBuilder& b) {
         // InitRadioData fills the global configuration, but AlertOf replaces that with the
         // builder's copy. The table has to be copied over or the size code would have no text to
         // be checked against.
         model::InitRadioData();  // the size code's text
         b.c.SizeCodeTable = model::Config().SizeCodeTable;
         Motorola(b, 3);
         b.c.GroupTable[3].fleetNumber = "F35";
       },
       "In Motorola Group, with fleet type A :", 1, 3},
      {"an Interconnect ID past 250",
       [](ConfigBuilder& b) { Ltr(b, 1).interconnectId() = "300"; },
       "Range of interconnect ID is [1-250]", 1, 1},
      {"a floating group past its system's groups",
       [](ConfigBuilder& b) {
         // The float points at group 3 of system 2, which has just two groups. The reference is
         // used after a second system was added, so it has to stay valid across AddSystem.
         auto& s = Ltr(b, 1);
         Motorola(b, 2);
         s.floatingSystem = 2;
         s.floatingGroup = 3;
       },
       "Float Group cannot have more groups", 1, 1},
      {"a floating system past the systems configured",
       [](ConfigBuilder& b) { Ltr(b, 1).floatingSystem = 2; },
       "Only 1 systems are now available", 1, 1},
      {"a system type none of the three",
       [](ConfigBuilder& b) {
         Conventional(b, 1);
         // Changed after the group is complete, so that the type is the one thing wrong with this
         // system.
         Conventional(b, 1).systemType = 3;
       },
       "Invalid System Type in System 2", 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // googletest calls SetUp once for the whole test, so each case calls it again to start from a
    // fresh program.
    SetUp();
    ConfigBuilder b;
    k.build(b);
    // A value the check is not expected to return, so a result that was never set fails the
    // comparison below.
    int result = -1;
    const std::string screen = AlertOf(b, result);
    EXPECT_EQ(result, k.alert.empty() ? 0 : 1) << screen;
    if (!k.alert.empty()) {
      EXPECT_NE(screen.find(k.alert), std::string::npos) << screen;
    }
    // For a failure these are the values left by the second run, after the Enter: the place where
    // the user would go on editing.
    EXPECT_EQ(model::Config().CurrentSystem, k.system);
    EXPECT_EQ(model::Config().CurrentGroup, k.group);
    EXPECT_EQ(toolkit::GetCurrentWindow(), 0) << "every window closed again";
  }
}

// A common data item out of its screen's range: its alert, and 2 so that
// COMMON DATA opens instead of a system.
TEST_F(TransferChecksTest, ACommonDataItemOutOfRange) {
  ConfigBuilder b;
  Conventional(b, 1);
  // The one system is complete, so nothing but this item can raise the alert.
  b.c.CommonData.dialSpeed = 9;
  int result = -1;
  const std::string screen = AlertOf(b, result);
  EXPECT_NE(screen.find("Invalid Dial Speed in Common Data"), std::string::npos) << screen;
  EXPECT_EQ(result, 2);
}

TEST_F(TransferChecksTest, TheMonitorButtonPrompt) {
  struct Case {
    std::vector<std::string> keys;
    int answer;
  };
  // Answer 1 goes on, 2 backs out. Tab moves from the default button to the other one before
  // Enter; Escape gives the same answer as that button.
  const Case cases[] = {
      {{platform::key::Enter}, 1},
      {{platform::key::Tab, platform::key::Enter}, 2},
      {{platform::key::Escape}, 2},
  };
  for (const Case& k : cases) {
    platform::headless::PushKeys(k.keys);
    EXPECT_EQ(transfer::AskMonitorButtonStart(), k.answer);
  }
  // This call comes last because it is left unanswered: the exception leaves the prompt on the
  // screen for the text comparisons that follow.
  try {
    transfer::AskMonitorButtonStart();
    FAIL() << "no key given";
  } catch (const platform::headless::ScriptEnded&) {
  }
  // Left-aligned in the window from column 15, leading blanks kept.
  EXPECT_EQ(platform::headless::Text(8, 15, 42), "   1. Press the Monitor button down while ");
  EXPECT_EQ(platform::headless::Text(9, 15, 37), "      turning the QV472 radio on.    ");
  EXPECT_EQ(platform::headless::Text(10, 15, 33), "   2. Press Enter to continue.   ");
}

}  // namespace
