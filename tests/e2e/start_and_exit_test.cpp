#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_session.h"

namespace {

using testsupport::ProgramSession;
using testsupport::Tmux;

// A scratch directory per test: the program keeps its files where it starts.
class StartAndExit : public ProgramSession {
 protected:
  // Runs the program under a shell that, once it has ended, shows the line
  // settings it left behind and its exit status, and waits for Enter: the
  // terminal stays as the program left it while the test looks.
  static std::vector<std::string> UnderShell() {
    return {"sh", "-c", "\"$0\"; s=$?; stty -a; echo \"exit status $s\"; read x; exit $s", Program()};
  }

  // What the running program has set up in the terminal.
  static void ExpectProgramModes(Tmux& t) {
    EXPECT_EQ(t.Query("#{alternate_on}"), "1");
    EXPECT_EQ(t.Query("#{mouse_button_flag}"), "1");  // 1002: presses and drags
    EXPECT_EQ(t.Query("#{mouse_sgr_flag}"), "1");     // 1006
  }

  // Waits for the program to end under UnderShell(); checks that the terminal
  // is as the shell had it and returns the exit status the shell saw.
  static int ExpectTerminalGivenBack(Tmux& t) {
    if (!t.WaitForText("exit status", 10000)) {
      ADD_FAILURE() << "the program did not end:\n" << t.CaptureText();
      return -1;
    }
    EXPECT_EQ(t.Query("#{alternate_on}"), "0");
    EXPECT_EQ(t.Query("#{mouse_any_flag}"), "0");
    EXPECT_EQ(t.Query("#{mouse_button_flag}"), "0");
    EXPECT_EQ(t.Query("#{mouse_sgr_flag}"), "0");
    EXPECT_EQ(t.Query("#{cursor_flag}"), "1");
    std::string text = t.CaptureText();
    EXPECT_NE(text.find("icanon"), std::string::npos) << text;
    EXPECT_EQ(text.find("-icanon"), std::string::npos) << text;
    EXPECT_EQ(text.find("-echo "), std::string::npos) << text;
    EXPECT_EQ(text.find("-icrnl"), std::string::npos) << text;
    EXPECT_EQ(text.find("-isig"), std::string::npos) << text;
    size_t at = text.find("exit status ");
    int status = std::atoi(text.c_str() + at + 12);
    t.SendKeys({"Enter"});
    EXPECT_TRUE(t.WaitForExit(5000)) << t.CaptureText();
    return status;
  }

  static bool WaitGoneFrom(Tmux& t, const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (t.CaptureText().find(text) == std::string::npos) return true;
      testsupport::Pause(50);
    }
    return false;
  }
};

// Leaving asks first; "OK" (Enter) ends the program.
void ConfirmExit(Tmux& t) {
  ASSERT_TRUE(t.WaitForText("Do you really want to go back to DOS ?", 5000)) << t.CaptureText();
  t.SendKeys({"Enter"});
}

TEST_F(StartAndExit, FirstScreenThenLeavesTheTerminalSane) {
  // Ctrl-X, or File (Alt+F) and its Exit item by its access letter.
  for (const auto& leave : {std::vector<std::string>{"C-x"}, std::vector<std::string>{"M-f", "x"}}) {
    SCOPED_TRACE(leave.front());
    // A colour monitor chosen at an earlier run.
    std::ofstream(dir_ + "/display.cfg", std::ios::binary) << "-1 \r\n 1 \r\n\r\n";
    Tmux t(UnderShell(), dir_);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("QV472R  Version 2.9", 10000)) << t.CaptureText();
    std::vector<std::string> screen = t.CaptureScreen();
    EXPECT_NE(screen[19].find("KELDARA"), std::string::npos) << t.CaptureText();
    EXPECT_NE(screen[20].find("QV472R  Version 2.9"), std::string::npos) << t.CaptureText();
    ExpectProgramModes(t);
    // DOS red (4) behind the title, DOS blue (1) around it: ANSI 41 and 44.
    std::string colours = t.CaptureWithColours();
    EXPECT_NE(colours.find("44m"), std::string::npos) << colours;
    EXPECT_NE(colours.find("41m"), std::string::npos) << colours;

    for (const std::string& key : leave) {
      t.SendKeys({key});
      if (key == "M-f") {
        ASSERT_TRUE(t.WaitForText("Exit      Ctrl-X", 5000)) << t.CaptureText();
      }
    }
    ConfirmExit(t);
    // The status as the shell saw it: tmux now and then loses a dead pane's.
    EXPECT_EQ(ExpectTerminalGivenBack(t), 0);
  }
}

// tmux delivers a click's press and release in one read: the menu bar must
// still see the button held on the title, and the items and buttons clicked.
TEST_F(StartAndExit, ClicksOnTheMenuAndTheExitQuestion) {
  Tmux t(UnderShell(), dir_);
  ASSERT_TRUE(t.Started());
  ASSERT_TRUE(t.WaitForText("QV472R  Version 2.9", 10000)) << t.CaptureText();
  t.Click(1, 4);  // "File"
  ASSERT_TRUE(t.WaitForText("Exit      Ctrl-X", 5000)) << t.CaptureText();
  std::vector<std::string> screen = t.CaptureScreen();
  int exitRow = 0;
  for (int r = 0; r < static_cast<int>(screen.size()); ++r)
    if (screen[static_cast<size_t>(r)].find("Exit      Ctrl-X") != std::string::npos) exitRow = r + 1;
  t.Click(exitRow, 5);
  ASSERT_TRUE(t.WaitForText("Do you really want to go back to DOS ?", 5000)) << t.CaptureText();
  screen = t.CaptureScreen();
  for (int r = 0; r < static_cast<int>(screen.size()); ++r) {
    size_t at = screen[static_cast<size_t>(r)].find("< OK >");
    if (at == std::string::npos) continue;
    // Columns of the UTF-8 line: count the characters before the button.
    int col = 1;
    for (size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(screen[static_cast<size_t>(r)][i]) & 0xC0) != 0x80) ++col;
    t.Click(r + 1, col + 2);
  }
  EXPECT_EQ(ExpectTerminalGivenBack(t), 0);
}

TEST_F(StartAndExit, SignalsGiveTheTerminalBack) {
  struct Case {
    int sig;
    int status;  // as the shell reports it; -1: not checked (a sanitizer may report)
  };
  for (const Case c : {Case{SIGTERM, 128 + SIGTERM}, Case{SIGHUP, 128 + SIGHUP}, Case{SIGSEGV, -1}}) {
    SCOPED_TRACE(strsignal(c.sig));
    Tmux t(UnderShell(), dir_);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("QV472R", 10000)) << t.CaptureText();
    ExpectProgramModes(t);
    int pid = ProgramPid(t);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, c.sig), 0);
    int status = ExpectTerminalGivenBack(t);
    if (c.status >= 0) {
      EXPECT_EQ(status, c.status);
    }
    EXPECT_NE(status, 0);
  }
}

TEST_F(StartAndExit, SmallTerminalShowsANoticeUntilEnlarged) {
  Tmux t(UnderShell(), dir_, 60, 20);
  ASSERT_TRUE(t.Started());
  ASSERT_TRUE(t.WaitForText("Please enlarge the terminal", 10000)) << t.CaptureText();
  // Keys typed at the notice act on nothing: the exit question never comes.
  t.SendKeys({"C-x"});
  testsupport::Pause(300);
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitForText("QV472R  Version 2.9", 5000)) << t.CaptureText();
  EXPECT_EQ(t.CaptureText().find("enlarge"), std::string::npos) << t.CaptureText();
  testsupport::Pause(300);
  EXPECT_EQ(t.CaptureText().find(testsupport::kExitQuestion), std::string::npos) << t.CaptureText();
  t.SendKeys({"C-x"});
  ConfirmExit(t);
  EXPECT_EQ(ExpectTerminalGivenBack(t), 0);
}

// Stopped from outside (SIGSTOP, which cannot be caught) or asked to stop
// (SIGTSTP), the program comes back when continued in its own terminal mode,
// with the whole page drawn again over what the shell left.
TEST_F(StartAndExit, ContinuedAfterAStopTheProgramTakesTheTerminalAgain) {
  // 0: the terminal's suspend key, Ctrl-Z.
  for (int sig : {SIGSTOP, SIGTSTP, 0}) {
    SCOPED_TRACE(sig != 0 ? strsignal(sig) : "Ctrl-Z");
    Tmux t(testsupport::UnderJobControlShell(Program()), dir_);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("QV472R  Version 2.9", 10000)) << t.CaptureText();
    const int pid = ProgramPid(t);
    ASSERT_GT(pid, 0);
    if (sig != 0)
      ASSERT_EQ(kill(pid, sig), 0);
    else
      t.SendKeys({"C-z"});
    ASSERT_TRUE(t.WaitForText("[stopped]")) << t.CaptureText();
    EXPECT_EQ(t.CaptureText().find("QV472R  Version 2.9"), std::string::npos) << t.CaptureText();
    const std::string tty = t.Query("#{pane_tty}");
    ASSERT_NE(testsupport::LineSettings(tty).find(" icanon"), std::string::npos);
    if (sig != SIGSTOP) {
      // Asked to stop, it gave the terminal back first.
      EXPECT_EQ(t.Query("#{alternate_on}"), "0");
      EXPECT_EQ(t.Query("#{mouse_any_flag}"), "0");
    }

    t.SendKeys({"Enter"});  // fg
    ASSERT_TRUE(t.WaitForText("QV472R  Version 2.9", 5000)) << t.CaptureText();
    EXPECT_TRUE(WaitGoneFrom(t, "[stopped]")) << t.CaptureText();
    std::vector<std::string> screen = t.CaptureScreen();
    EXPECT_NE(screen[19].find("KELDARA"), std::string::npos) << t.CaptureText();
    ExpectProgramModes(t);
    const std::string modes = testsupport::LineSettings(tty);
    EXPECT_NE(modes.find("-icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find("-echo "), std::string::npos) << modes;
    // Ctrl-Z suspends; Ctrl-C and Ctrl-X are keys again.
    EXPECT_NE(modes.find("susp = ^Z;"), std::string::npos) << modes;
    EXPECT_NE(modes.find("intr = <undef>;"), std::string::npos) << modes;
    EXPECT_NE(modes.find("quit = <undef>;"), std::string::npos) << modes;
    // The keys reach the program again.
    t.SendKeys({"C-x"});
    ASSERT_TRUE(t.WaitForText(testsupport::kExitQuestion, 5000)) << t.CaptureText();
    t.SendKeys({"Enter"});
    ASSERT_TRUE(t.WaitForText("exit status 0", 10000)) << t.CaptureText();
    EXPECT_EQ(t.Query("#{alternate_on}"), "0");
  }
}

// Ctrl-Z in a dialog: after fg the dialog is drawn again and takes keys.
TEST_F(StartAndExit, CtrlZInADialogComesBackToTheDialog) {
  Tmux t(testsupport::UnderJobControlShell(Program()), dir_);
  ASSERT_TRUE(t.Started());
  ASSERT_TRUE(t.WaitForText("QV472R  Version 2.9", 10000)) << t.CaptureText();
  t.SendKeys({"F2"});
  ASSERT_TRUE(t.WaitForText("SAVE DATA FILE", 5000)) << t.CaptureText();
  t.SendKeys({"C-z"});
  ASSERT_TRUE(t.WaitForText("[stopped]")) << t.CaptureText();
  EXPECT_EQ(t.CaptureText().find("SAVE DATA FILE"), std::string::npos) << t.CaptureText();
  t.SendKeys({"Enter"});  // fg
  ASSERT_TRUE(t.WaitForText("SAVE DATA FILE", 5000)) << t.CaptureText();
  EXPECT_TRUE(WaitGoneFrom(t, "[stopped]")) << t.CaptureText();
  EXPECT_TRUE(t.WaitForText("QV472R  Version 2.9", 5000)) << t.CaptureText();  // the page under it too
  t.SendText("ZSUSPEND");
  ASSERT_TRUE(t.WaitForText("ZSUSPEND", 5000)) << t.CaptureText();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(WaitGoneFrom(t, "SAVE DATA FILE")) << t.CaptureText();
  t.SendKeys({"C-x"});
  ConfirmExit(t);
  ASSERT_TRUE(t.WaitForText("exit status 0", 10000)) << t.CaptureText();
}

// A terminal that cannot place the cursor would show nothing while the keys
// acted unseen: the program refuses it at once.
TEST_F(StartAndExit, ATerminalThatCannotPlaceTheCursorIsRefused) {
  for (const char* term : {"dumb"}) {
    SCOPED_TRACE(term);
    Tmux t({"sh", "-c", "TERM=$1 \"$0\"; s=$?; stty -a; echo \"exit status $s\"; read x; exit $s", Program(), term},
           dir_);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("exit status", 10000)) << t.CaptureText();
    const std::string text = t.CaptureText();
    EXPECT_EQ(ExpectTerminalGivenBack(t), 1);
    EXPECT_NE(text.find(std::string("The terminal type \"") + term +
                        "\" cannot place the cursor, which this program needs."),
              std::string::npos)
        << text;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/display.cfg"));
  }
}

}  // namespace
