// The system editor in the running program: F8, the command bar, the TX
// time-out timer and the way a failed check before programming leads to it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

const std::string kMotorola1 = " System 1 : Trunking MOTOROLA ";

class SystemEditor : public ProgramSession {
 protected:
  void SetUp() override {
    ProgramSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Start()->Started());
  }

  void OpenSystemData() {
    t_->SendKeys({"F8"});
    ASSERT_TRUE(t_->WaitForText(" System 1 : ", 5000)) << t_->CaptureText();
  }
  // OK: Tab from item 1 gives OK the focus, Enter performs it.
  void Ok() {
    t_->SendKeys({"Tab", "Enter"});
    ASSERT_TRUE(WaitGone(" System ")) << t_->CaptureText();
  }
  // Control channel 1 := 45 from the Motorola screen's item 1: a Motorola
  // system is stored only with a control channel.
  void ControlChannel45() {
    t_->SendKeys({"Down", "Down", "Down", "Right"});
    ASSERT_TRUE(t_->WaitForText("Please enter the Control FCC code for:", 5000)) << t_->CaptureText();
    t_->SendKeys({"4", "5", "Up", "Enter", "Enter"});
    ASSERT_TRUE(WaitGone("Please enter the Control FCC code for:")) << t_->CaptureText();
  }
  // The status line's system count, at screen row 2.
  std::string Systems() { return At(2, 23, 2); }
};

// The window's interior starts at screen row 5, column 2: System Tag's text
// at (7, 50).
TEST_F(SystemEditor, F8InsertAndDeleteOnTheCommandBar) {
  OpenSystemData();
  EXPECT_TRUE(Shows(kMotorola1)) << t_->CaptureText();
  EXPECT_EQ(At(7, 50, 5), "SYS 1");
  EXPECT_EQ(At(19, 6, 6), "< OK >");
  ControlChannel45();
  Ok();
  EXPECT_TRUE(WaitFor(2, 23, "1 ")) << t_->CaptureText();

  OpenSystemData();
  t_->SendKeys({"IC"});
  ASSERT_TRUE(t_->WaitForText(" System 2 : Trunking MOTOROLA ", 5000)) << t_->CaptureText();
  EXPECT_EQ(At(7, 50, 5), "SYS 2");
  EXPECT_TRUE(WaitFor(2, 23, "2 ")) << t_->CaptureText();

  t_->SendKeys({"F3"});
  ASSERT_TRUE(t_->WaitForText("Delete this system ???", 5000)) << t_->CaptureText();
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(t_->WaitForText(kMotorola1, 5000)) << t_->CaptureText();
  EXPECT_TRUE(WaitFor(2, 23, "1 ")) << t_->CaptureText();
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone(" System ")) << t_->CaptureText();
  EXPECT_EQ(Systems(), "1 ");
  ExitWithOk();
}

// The TX time-out timer's interior starts at screen row 13, column 4: the
// timer's value at (16, 36), the time at (16, 65).
TEST_F(SystemEditor, TheTxTimeOutTimerOfAConventionalSystem) {
  OpenSystemData();
  t_->SendKeys({"-"});  // Motorola to conventional
  ASSERT_TRUE(t_->WaitForText(" System 1 : CONVENTIONAL ", 5000)) << t_->CaptureText();
  // TX Time-out Timer is item 5: Up wraps to item 9 and goes on to 5.
  t_->SendKeys({"Up", "Up", "Up", "Up", "Up", "Right"});
  ASSERT_TRUE(t_->WaitForText("TX TIME-OUT TIMER", 5000)) << t_->CaptureText();
  EXPECT_EQ(At(16, 36, 9), " DISABLE ");
  EXPECT_FALSE(Shows("min."));
  t_->SendKeys({"Space"});
  EXPECT_TRUE(WaitFor(16, 65, " 1.0 ")) << t_->CaptureText();
  EXPECT_EQ(At(16, 72, 4), "min.");
  EXPECT_EQ(At(16, 36, 9), " ENABLE  ");
  t_->SendKeys({"Right", "-"});
  EXPECT_TRUE(WaitFor(16, 65, " 0.5 ")) << t_->CaptureText();
  t_->SendKeys({"-"});
  EXPECT_TRUE(WaitFor(16, 65, " 127.5 ")) << t_->CaptureText();

  // Escape stores nothing: opened again, the timer is off.
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("TX TIME-OUT TIMER")) << t_->CaptureText();
  t_->SendKeys({"Right"});
  ASSERT_TRUE(t_->WaitForText("TX TIME-OUT TIMER", 5000)) << t_->CaptureText();
  EXPECT_EQ(At(16, 36, 9), " DISABLE ");
  EXPECT_FALSE(Shows("min."));
  t_->SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(WaitGone(" System ")) << t_->CaptureText();
  ExitWithOk();
}

TEST_F(SystemEditor, AFailedCheckBeforeProgrammingOpensTheFailingSystem) {
  // A Motorola system without groups, counted by OK.
  OpenSystemData();
  ControlChannel45();
  Ok();
  t_->SendKeys({"F6"});
  ASSERT_TRUE(t_->WaitForText("System 1 does not have any group", 5000)) << t_->CaptureText();
  EXPECT_FALSE(Shows(" System 1 : "));
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(t_->WaitForText(kMotorola1, 5000)) << t_->CaptureText();
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone(" System ")) << t_->CaptureText();
  EXPECT_FALSE(Shows("Monitor button")) << "no transfer follows";
  ExitWithOk();
}

}  // namespace
