// The group screens in the running program, as the user sees them: a click
// on a tone code that leaving the tone type takes away, and a group type
// that changes to a shorter text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

// The group window's interior starts at screen row 9, column 2: item k's
// label on row k + 10, from column 3 (conventional) or 13 (LTR).
class EditingScreens : public ProgramSession {
 protected:
  void SetUp() override {
    ProgramSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Start()->Started());
  }
  // F8 shows a fresh (Motorola) system 1; "-" makes it conventional, "+" LTR.
  void OpenGroups(const std::string& typeKey, const std::string& title, const std::vector<std::string>& toGroups) {
    t_->SendKeys({"F8"});
    ASSERT_TRUE(t_->WaitForText(" System 1 : Trunking MOTOROLA ", 5000)) << t_->CaptureText();
    t_->SendKeys({typeKey});
    ASSERT_TRUE(t_->WaitForText(title, 5000)) << t_->CaptureText();
    t_->SendKeys(toGroups);
    ASSERT_TRUE(t_->WaitForText(" Group 1 Of System 1 ", 5000)) << t_->CaptureText();
  }
  // Polls until the cell has the background; false after timeoutMs.
  bool WaitBack(int row, int col, int back, int timeoutMs = 5000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      if (BackAt(row, col) == back) return true;
      Pause(20);
    }
    return false;
  }
  static constexpr int kInverse = 40;  // black behind: highlighted
};

TEST_F(EditingScreens, AClickOnATxCodeThatLeavingRxTakesAwayKeepsTheFocusOnRx) {
  OpenGroups("-", " System 1 : CONVENTIONAL ", {"Home"});
  // RX Tone Type (item 4, screen row 14) to CTCSS; leaving it brings TX
  // (row 15) to CTCSS too, its code label from column 54.
  t_->SendKeys({"Down", "Down", "Down", "+", "Down"});
  ASSERT_TRUE(WaitFor(15, 54, "TX Tone  [+/-] :")) << t_->CaptureText();
  // Back on RX, three "+" to NO TONE, and a click on TX's code.
  t_->SendKeys({"Up", "+", "+", "+"});
  ASSERT_TRUE(WaitFor(14, 40, "NO TONE")) << t_->CaptureText();
  t_->Click(15, 70);
  ASSERT_TRUE(WaitFor(15, 54, std::string(24, ' '))) << "leaving RX took TX's code away\n" << t_->CaptureText();
  EXPECT_TRUE(WaitBack(14, 3, kInverse)) << "RX Tone Type still has the focus\n" << t_->CaptureText();
  EXPECT_NE(BackAt(15, 3), kInverse);
  // "+" steps RX, which has the focus; TX stays without a tone.
  t_->SendKeys({"+"});
  EXPECT_TRUE(WaitFor(14, 40, "CTCSS ")) << t_->CaptureText();
  EXPECT_EQ(At(15, 40, 7), "NO TONE");
  EXPECT_EQ(At(15, 54, 24), std::string(24, ' '));
}

TEST_F(EditingScreens, GroupTypeNetworkLeavesNoHighlightedCellOfDispatch) {
  // Group Information is item 10 of the LTR system screen.
  OpenGroups("+", " System 1 : Trunking LTR ", {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
                                                "Right"});
  // Up from item 1 wraps to Group Type (item 9), on screen row 19; its value
  // from column 53.
  t_->SendKeys({"Up"});
  ASSERT_TRUE(WaitBack(19, 13, kInverse)) << t_->CaptureText();
  EXPECT_EQ(At(19, 53, 10), " DISPATCH ");
  EXPECT_EQ(BackAt(19, 62), kInverse);
  t_->SendKeys({"Space"});
  ASSERT_TRUE(WaitFor(19, 53, " NETWORK  ")) << t_->CaptureText();
  EXPECT_EQ(BackAt(19, 61), kInverse);
  EXPECT_NE(BackAt(19, 62), kInverse) << "nothing of \" DISPATCH \" is left";
  t_->SendKeys({"Up"});
  ASSERT_TRUE(WaitBack(18, 13, kInverse)) << t_->CaptureText();
  for (int col = 13; col <= 66; ++col) EXPECT_NE(BackAt(19, col), kInverse) << "column " << col;
}

}  // namespace
