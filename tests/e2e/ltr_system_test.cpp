// An LTR system built in the running program: the type change, the repeater
// channel list, a talk group, the checks on OK, and the data file saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

class LtrSystem : public ProgramSession {
 protected:
  void SetUp() override {
    ProgramSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Start()->Started());
  }

  // F8 on a fresh configuration shows a Motorola system; "+" makes it LTR.
  void OpenLtrSystem() {
    t_->SendKeys({"F8"});
    ASSERT_TRUE(t_->WaitForText(" System 1 : Trunking MOTOROLA ", 5000)) << t_->CaptureText();
    t_->SendKeys({"+"});
    ASSERT_TRUE(t_->WaitForText(" System 1 : Trunking LTR ", 5000)) << t_->CaptureText();
  }
  void Keys(const std::string& key, int n) { t_->SendKeys(std::vector<std::string>(n, key)); }
  // The status line: systems, groups, free memory.
  std::string Status() { return At(2, 23, 2) + "/" + At(2, 52, 2) + "/" + At(2, 76, 3); }
};

// The system screen's interior starts at screen row 5, column 2 (item k on
// row k + 5); the repeater list's at row 6, column 8; the group screen's at
// row 9, column 2.
TEST_F(LtrSystem, ARepeaterAndAGroupStoredAndSaved) {
  OpenLtrSystem();
  EXPECT_EQ(At(10, 9, 17), "Repeater Channels");

  // OK without a repeater channel is refused.
  t_->SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(t_->WaitForText("Blank system is not allowed", 5000)) << t_->CaptureText();
  EXPECT_TRUE(Shows("Please enter Repeater channel"));
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("Blank system is not allowed")) << t_->CaptureText();

  // Repeater Channels, item 5: channel 1 gets 100, F7 marks it (N) and
  // takes the mark off again; Enter through the channels to OK.
  t_->SendKeys({"Down", "Down", "Down", "Down", "Right"});
  ASSERT_TRUE(t_->WaitForText("Please enter the Repeater FCC code for:", 5000)) << t_->CaptureText();
  t_->SendText("603");
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(t_->WaitForText("Invalid Repeater ID, Repeater ID range: 1-602", 5000)) << t_->CaptureText();
  t_->SendKeys({"Enter", "DC", "DC", "DC"});
  ASSERT_TRUE(WaitGone("Invalid Repeater ID")) << t_->CaptureText();
  t_->SendText("100");
  t_->SendKeys({"F7"});
  EXPECT_TRUE(WaitFor(9, 20, "(N)")) << t_->CaptureText();
  t_->SendKeys({"F6"});
  ASSERT_TRUE(t_->WaitForText("Please enter Interconnect ID before", 5000)) << t_->CaptureText();
  t_->SendKeys({"Enter", "F7"});
  EXPECT_TRUE(WaitFor(9, 20, "   ")) << t_->CaptureText();
  Keys("Enter", 21);
  ASSERT_TRUE(WaitGone("Please enter the Repeater FCC code for:")) << t_->CaptureText();

  // Group Information, item 10: home channel 1, RX 1 ID 10.
  t_->SendKeys({"Down", "Down", "Down", "Down", "Down", "Right"});
  ASSERT_TRUE(t_->WaitForText(" Group 1 Of System 1 ", 5000)) << t_->CaptureText();
  t_->SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(t_->WaitForText("At least one RX ID must be entered.", 5000)) << t_->CaptureText();
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("At least one RX ID must be entered.")) << t_->CaptureText();
  t_->SendKeys({"Down", "+"});
  EXPECT_TRUE(WaitFor(12, 54, "1 ")) << t_->CaptureText();
  t_->SendKeys({"Down", "Down"});
  t_->SendText("10");
  t_->SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(WaitGone(" Group 1 Of System 1 ")) << t_->CaptureText();
  EXPECT_TRUE(WaitFor(2, 52, "1 ")) << t_->CaptureText();

  // System OK: counted, with its four units and the group's one.
  t_->SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(WaitGone(" System 1 : ")) << t_->CaptureText();
  EXPECT_TRUE(WaitFor(2, 76, "105")) << t_->CaptureText();
  EXPECT_EQ(Status(), "1 /1 /105");

  t_->SendKeys({"F2"});
  ASSERT_TRUE(t_->WaitForText("SAVE DATA FILE", 5000)) << t_->CaptureText();
  t_->SendText("LTR");
  t_->SendKeys({"Enter", "Enter"});
  std::vector<std::string> lines;
  for (int i = 0; i < 500 && lines.size() < 3046; ++i, Pause(20))
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().rfind("LTR.", 0) == 0) lines = CrLfLines(ReadFile(e.path().filename()));
  ASSERT_EQ(lines.size(), 3046u) << t_->CaptureText();
  EXPECT_EQ(lines[1], " 1 ") << "systems";
  EXPECT_EQ(lines[2], " 1 ") << "groups";
  EXPECT_EQ(lines[3], " 105 ") << "free units";
  // System 1 from line 58: its type, tag and channel 1 with its mark.
  EXPECT_EQ(lines[57], " 2 ");
  EXPECT_EQ(lines[58], "SYS 1   ");
  EXPECT_EQ(lines[80], " 100 ");
  EXPECT_EQ(lines[81], " 1 ");
  // Group 1 from line 758: owner, tag, RX 1 ID and home channel.
  EXPECT_EQ(lines[757], " 1 ");
  EXPECT_EQ(lines[758], "GRP 1   ");
  EXPECT_EQ(lines[759], " 10 ");
  EXPECT_EQ(lines[762], " 1 ");
  ASSERT_TRUE(WaitGone("Saving")) << t_->CaptureText();
  ExitWithOk();
}

// The advanced features' interior starts at screen row 7, column 23: item k
// on row k + 9, its value from column 64.
TEST_F(LtrSystem, TheAdvancedFeaturesRevealTheDataRate) {
  OpenLtrSystem();
  t_->SendKeys({"Up", "Right"});
  ASSERT_TRUE(t_->WaitForText("LTR SYSTEM'S ADVANCED FEATURES", 5000)) << t_->CaptureText();
  EXPECT_FALSE(Shows("Data Rate"));
  t_->SendKeys({"C-F10"});
  ASSERT_TRUE(t_->WaitForText("Data Rate", 5000)) << t_->CaptureText();
  EXPECT_TRUE(WaitFor(18, 64, " 0 ")) << t_->CaptureText();
  t_->SendKeys({"Up", "-"});
  EXPECT_TRUE(WaitFor(18, 64, " -1 ")) << t_->CaptureText();
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("LTR SYSTEM'S ADVANCED FEATURES")) << t_->CaptureText();
  // Opened again, it is hidden again.
  t_->SendKeys({"Right"});
  ASSERT_TRUE(t_->WaitForText("LTR SYSTEM'S ADVANCED FEATURES", 5000)) << t_->CaptureText();
  EXPECT_FALSE(Shows("Data Rate"));
  t_->SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(WaitGone(" System 1 : ")) << t_->CaptureText();
  ExitWithOk();
}

}  // namespace
