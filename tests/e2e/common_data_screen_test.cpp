#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

class CommonDataScreen : public ProgramSession {
 protected:
  void SetUp() override {
    ProgramSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Start()->Started());
  }

  void OpenCommonData() {
    t_->SendKeys({"F9"});
    ASSERT_TRUE(WaitFor(5, 28, " COMMON DATA ")) << t_->CaptureText();
  }
};

// The window's interior starts at screen row 6, column 3: Home System's value
// at (7, 50), the Home Group field at (8, 51).
TEST_F(CommonDataScreen, F9EditsTheCommonDataAndOkKeepsIt) {
  OpenCommonData();
  EXPECT_EQ(At(5, 2, 69),
            "┌───────────────────────── COMMON DATA ─────────────────────────────┐");
  EXPECT_EQ(At(7, 5, 11), "Home System");
  EXPECT_EQ(At(7, 50, 6), " NONE ");

  t_->SendKeys({"-"});
  EXPECT_TRUE(WaitFor(7, 50, " 10   ")) << t_->CaptureText();
  t_->SendKeys({"+"});
  EXPECT_TRUE(WaitFor(7, 50, " NONE ")) << t_->CaptureText();

  t_->SendKeys({"+", "+", "+", "Down"});
  EXPECT_TRUE(WaitFor(8, 51, "1  ")) << t_->CaptureText();
  EXPECT_EQ(At(7, 50, 6), " 3    ");

  t_->SendText("110");
  t_->SendKeys({"Tab"});
  ASSERT_TRUE(t_->WaitForText("Invalid Home Group Number", 5000)) << t_->CaptureText();
  EXPECT_NE(t_->CaptureText().find("Home Group must be in the range [1..109]"), std::string::npos);
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("Invalid Home Group Number")) << t_->CaptureText();
  // The focus stayed on Home Group: what is typed goes into its field.
  t_->SendKeys({"DC", "DC", "DC"});
  t_->SendText("2");
  EXPECT_TRUE(WaitFor(8, 51, "2  ")) << t_->CaptureText();
  t_->SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(WaitGone("COMMON DATA")) << t_->CaptureText();

  // Escape leaves what OK stored.
  OpenCommonData();
  EXPECT_EQ(At(7, 50, 6), " 3    ");
  EXPECT_EQ(At(8, 51, 3), "2  ");
  t_->SendKeys({"+", "Escape"});
  ASSERT_TRUE(WaitGone("COMMON DATA")) << t_->CaptureText();
  OpenCommonData();
  EXPECT_EQ(At(7, 50, 6), " 3    ");
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("COMMON DATA")) << t_->CaptureText();

  // The common data written out as the default start with home system and group.
  t_->SendKeys({"M-s"});
  ASSERT_TRUE(t_->WaitForText("Default data path", 5000)) << t_->CaptureText();
  t_->SendText("s");
  for (int i = 0; i < 250 && ReadFile("default.def").size() < 8; ++i) Pause(20);
  EXPECT_EQ(ReadFile("default.def").substr(0, 10), " 3 \r\n 2 \r\n");

  // And in a data file saved with F2: its common data from line 25.
  t_->SendKeys({"F2"});
  ASSERT_TRUE(t_->WaitForText("SAVE DATA FILE", 5000)) << t_->CaptureText();
  t_->SendText("COMMON");
  t_->SendKeys({"Enter", "Enter"});
  std::vector<std::string> lines;
  for (int i = 0; i < 500 && lines.size() < 3046; ++i, Pause(20))
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().rfind("COMMON.", 0) == 0) lines = CrLfLines(ReadFile(e.path().filename()));
  ASSERT_EQ(lines.size(), 3046u) << t_->CaptureText();
  EXPECT_EQ(lines[0], "QV472RB20");
  EXPECT_EQ(lines[24], " 3 ") << "home system";
  EXPECT_EQ(lines[25], " 2 ") << "home group";
  ASSERT_TRUE(WaitGone("Saving")) << t_->CaptureText();
  ExitWithOk();
}

TEST_F(CommonDataScreen, DtmfAndScanScreens) {
  OpenCommonData();
  // DTMF Information is the last item: Up wraps to it, Right opens the screen.
  t_->SendKeys({"Up", "Right"});
  ASSERT_TRUE(t_->WaitForText("Memory 1  [16-digit", 5000)) << t_->CaptureText();
  EXPECT_EQ(At(4, 46, 6), " DTMF ");
  t_->SendText("12A");
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(t_->WaitForText("Invalid Memory", 5000)) << t_->CaptureText();
  EXPECT_NE(t_->CaptureText().find("Memory should only contain 0-9, *, #, P"), std::string::npos);
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("Invalid Memory")) << t_->CaptureText();
  t_->SendKeys({"Right", "Right", "DC", "Enter"});  // 12 is a good memory; on to Memory 2
  // First Digit Delay is item 11; the default 0.5 s goes down to 0, then wraps to 127.5.
  for (int i = 0; i < 9; ++i) t_->SendKeys({"Down"});
  t_->SendKeys({"-", "-"});
  // The DTMF window's interior starts at row 5, column 20: the delay at (17, 56).
  EXPECT_TRUE(WaitFor(17, 56, " 127.5 ")) << t_->CaptureText();
  EXPECT_EQ(At(17, 66, 4), "sec.");
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("[16-digit")) << t_->CaptureText();

  // SCAN opens only while Scan is on.
  t_->SendKeys({"Up", "Right"});
  Pause(300);
  EXPECT_EQ(t_->CaptureText().find("SCAN ENABLE"), std::string::npos);
  t_->SendKeys({"Space", "Right"});
  ASSERT_TRUE(t_->WaitForText("SCAN ENABLE", 5000)) << t_->CaptureText();
  // Scan timing for conventional systems is item 5, at (13, 58) on the screen.
  for (int i = 0; i < 4; ++i) t_->SendKeys({"Down"});
  t_->SendKeys({"-", "-", "-", "-", "-"});
  EXPECT_TRUE(WaitFor(13, 58, " 255 ")) << t_->CaptureText();
  t_->SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(WaitGone("COMMON DATA")) << t_->CaptureText();
  ExitWithOk();
}

}  // namespace
