#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

class RadioConfigurationScreen : public ProgramSession {
 protected:
  void SetUp() override {
    ProgramSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Start()->Started());
  }

  // Data > Radio Configuration by the menu's access letters.
  void Open() {
    t_->SendKeys({"M-d"});
    ASSERT_TRUE(t_->WaitForText("Radio Configuration", 5000)) << t_->CaptureText();
    t_->SendText("r");
    ASSERT_TRUE(WaitFor(4, 28, " Radio Configuration ")) << t_->CaptureText();
  }
  // The window's interior starts at screen row 5, column 10: system s on
  // row s + 8, its type from column 26, its count from column 54.
  std::string Type(int s) { return At(s + 8, 26, 16); }
  std::string Count(int s) { return At(s + 8, 54, 3); }
};

TEST_F(RadioConfigurationScreen, LaysOutTheSystemsAndTheDataFileKeepsThem) {
  Open();
  EXPECT_EQ(At(6, 28, 37), "System Type        Number Of Group(s)");
  EXPECT_TRUE(WaitFor(18, 54, "0  ")) << t_->CaptureText();
  EXPECT_EQ(Type(1), " MOTOROLA TRUNK.");

  // System 1 conventional with 3 groups, system 3 LTR with 2, system 2 left
  // empty: refused.
  t_->SendKeys({"-", "Tab"});
  t_->SendText("3");
  t_->SendKeys({"Tab", "Tab", "Tab", "+"});
  ASSERT_TRUE(WaitFor(11, 26, " LTR TRUNK.     ")) << t_->CaptureText();
  t_->SendKeys({"Tab"});
  t_->SendText("2");
  for (int i = 0; i < 8; ++i) t_->SendKeys({"Enter"});  // fields 14..20, then the OK button
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(t_->WaitForText("System 2 is not allowed to be blank", 5000)) << t_->CaptureText();
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("is not allowed to be blank")) << t_->CaptureText();

  // Focus is back on field 1 after the refusal: down to system 2's count.
  t_->SendKeys({"Down", "Right"});
  t_->SendText("1");
  for (int i = 0; i < 10; ++i) t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone(" Radio Configuration ")) << t_->CaptureText();
  // The status line: 3 systems, 6 groups, 110 - 6 - 1 - 2 - 4 free units.
  EXPECT_TRUE(WaitFor(2, 22, " 3 ")) << t_->CaptureText();
  EXPECT_EQ(At(2, 51, 3), " 6 ");
  EXPECT_EQ(At(2, 75, 4), " 97 ");

  Open();
  EXPECT_TRUE(WaitFor(11, 54, "2  ")) << t_->CaptureText();
  EXPECT_EQ(Type(1), " CONVENTIONAL   ");
  EXPECT_EQ(Count(1), "3  ");
  EXPECT_EQ(Count(2), "1  ");
  EXPECT_EQ(Type(3), " LTR TRUNK.     ");
  EXPECT_EQ(Count(3), "2  ");
  // F1 does nothing here; Escape leaves everything as it was.
  t_->SendKeys({"F1", "Escape"});
  ASSERT_TRUE(WaitGone(" Radio Configuration ")) << t_->CaptureText();
  EXPECT_FALSE(Shows("HELP FILE"));

  // A data file saved with F2 holds the counts and the ranges.
  t_->SendKeys({"F2"});
  ASSERT_TRUE(t_->WaitForText("SAVE DATA FILE", 5000)) << t_->CaptureText();
  t_->SendText("LAYOUT");
  t_->SendKeys({"Enter", "Enter"});
  std::vector<std::string> lines;
  for (int i = 0; i < 500 && lines.size() < 3046; ++i, Pause(20))
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().rfind("LAYOUT.", 0) == 0) lines = CrLfLines(ReadFile(e.path().filename()));
  ASSERT_EQ(lines.size(), 3046u) << t_->CaptureText();
  EXPECT_EQ(lines[1], " 3 ") << "systems";
  EXPECT_EQ(lines[2], " 6 ") << "groups";
  EXPECT_EQ(lines[3], " 97 ") << "free units";
  const std::vector<std::string> ranges = {" 1 ", " 4 ", " 5 ", " 0 "};
  const std::vector<std::string> lasts = {" 3 ", " 4 ", " 6 ", " 0 "};
  for (size_t s = 0; s < ranges.size(); ++s) {
    EXPECT_EQ(lines[4 + s], ranges[s]) << "first slot of system " << s + 1;
    EXPECT_EQ(lines[14 + s], lasts[s]) << "last slot of system " << s + 1;
  }
  ASSERT_TRUE(WaitGone("Saving")) << t_->CaptureText();
  ExitWithOk();
}

TEST_F(RadioConfigurationScreen, OneSystemOf109GroupsIsOutOfMemory) {
  Open();
  t_->SendKeys({"Tab"});
  t_->SendText("109");
  for (int i = 0; i < 11; ++i) t_->SendKeys({"Enter"});  // fields 12..20, the OK button, OK
  ASSERT_TRUE(t_->WaitForText("Out Of Memory", 5000)) << t_->CaptureText();
  EXPECT_TRUE(Shows(" This configuration requires 111 memories")) << t_->CaptureText();
  t_->SendKeys({"Enter", "Escape"});
  ASSERT_TRUE(WaitGone(" Radio Configuration ")) << t_->CaptureText();
  EXPECT_EQ(At(2, 51, 3), " 0 ");
  ExitWithOk();
}

TEST_F(RadioConfigurationScreen, TheFccCodeList) {
  t_->SendKeys({"M-d"});
  ASSERT_TRUE(t_->WaitForText("Display FCC code on monitor", 5000)) << t_->CaptureText();
  t_->SendText("d");
  ASSERT_TRUE(t_->WaitForText("***** FCC Codes *****", 5000)) << t_->CaptureText();
  // The list's interior starts at screen row 4, column 2: entries from row 7.
  EXPECT_TRUE(WaitFor(7, 8, "001   851.0125   806.0125")) << t_->CaptureText();
  EXPECT_EQ(At(7, 46, 25), "302   858.5375   813.5375");
  t_->SendKeys({"End"});
  ASSERT_TRUE(WaitFor(7, 8, "289")) << t_->CaptureText();
  EXPECT_EQ(At(19, 46, 25), "602   866.0375   821.0375");
  EXPECT_EQ(At(20, 8, 25), "621   866.5125   821.5125");
  EXPECT_EQ(At(21, 46, 25), "681   868.0125   823.0125");
  t_->SendKeys({"PgUp"});
  ASSERT_TRUE(WaitFor(7, 8, "276")) << t_->CaptureText();
  EXPECT_EQ(At(20, 8, 25), std::string(25, ' '));
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("FCC Codes")) << t_->CaptureText();
  ExitWithOk();
}

}  // namespace
