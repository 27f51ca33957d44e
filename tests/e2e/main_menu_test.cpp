/*
 * Drives the running program in a terminal and checks its menu bar, exit question, mouse handling
 * and idle load. Each test starts a session, sends keys or raw mouse bytes, waits for the screen
 * to show the effect, and leaves through ExitWithOk(). Backgrounds are compared as ANSI numbers
 * (40 black, 47 light grey) at rows and columns counted from 1, while lines from CaptureScreen()
 * are indexed from 0. The tests that read display.cfg do so after the exit.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

class MainMenu : public ProgramSession {};

TEST_F(MainMenu, AltFOpensFileWithLoadHighlighted) {
  auto t = Start();
  t->SendKeys({"M-f"});
  ASSERT_TRUE(t->WaitForText("Exit      Ctrl-X", 5000)) << t->CaptureText();
  std::vector<std::string> screen = t->CaptureScreen();
  EXPECT_NE(screen[2].find("Load      F4"), std::string::npos) << t->CaptureText();
  // The menu cursor (7 on 0 on a monochrome monitor) is on Load, the other
  // items are on the menu's light grey.
  EXPECT_EQ(BackAt(*t, 3, 4), 40);
  EXPECT_EQ(BackAt(*t, 4, 4), 47);
  EXPECT_EQ(BackAt(*t, 1, 4), 40);  // the open title
  t->SendKeys({"Escape"});
  ExitWithOk();
}

TEST_F(MainMenu, F10OpensTheBarAndEscapeClosesIt) {
  auto t = Start();
  EXPECT_EQ(BackAt(*t, 1, 4), 47);
  t->SendKeys({"F10"});
  // Polls for up to about 2 s (100 times 20 ms). Running out of tries fails nothing here; the
  // check after the loop decides.
  for (int i = 0; i < 100 && BackAt(*t, 1, 4) != 40; ++i) Pause(20);
  EXPECT_EQ(BackAt(*t, 1, 4), 40) << "the cursor is on File";
  EXPECT_EQ(t->CaptureText().find("Load"), std::string::npos) << "no pull-down is open";
  t->SendKeys({"Escape"});
  for (int i = 0; i < 100 && BackAt(*t, 1, 4) != 47; ++i) Pause(20);
  EXPECT_EQ(BackAt(*t, 1, 4), 47);
  ExitWithOk();
}

TEST_F(MainMenu, CancelAtTheExitQuestionKeepsRunning) {
  auto t = Start();
  // Two ways to refuse: Escape, or Tab to move the focus off OK and then Enter.
  for (const auto& refuse : {std::vector<std::string>{"Escape"}, std::vector<std::string>{"Tab", "Enter"}}) {
    t->SendKeys({"C-x"});
    ASSERT_TRUE(t->WaitForText(kExitQuestion, 5000)) << t->CaptureText();
    t->SendKeys(refuse);
    for (int i = 0; i < 100 && t->CaptureText().find(kExitQuestion) != std::string::npos; ++i) Pause(20);
    EXPECT_EQ(t->CaptureText().find(kExitQuestion), std::string::npos) << t->CaptureText();
    EXPECT_TRUE(t->IsRunning());
    EXPECT_NE(t->CaptureText().find("QV472R  Version 2.9"), std::string::npos);
  }
  ExitWithOk();
  EXPECT_EQ(ReadFile("display.cfg"), " 0 \r\n 1 \r\n\r\n");
}

TEST_F(MainMenu, SetUpChoicesByMouseReachDisplayConfig) {
  auto t = Start();
  // Press on " SetUp", drag down to " COM2" (row 6) and release there.
  t->SendBytes("\x1b[<0;28;1M");
  ASSERT_TRUE(t->WaitForText("Default data path", 5000)) << t->CaptureText();
  t->SendBytes("\x1b[<32;30;6M");
  Pause(200);
  t->SendBytes("\x1b[<0;30;6m");
  for (int i = 0; i < 100 && t->CaptureText().find("Default data path") != std::string::npos; ++i) Pause(20);
  // The check mark has moved to COM2.
  t->SendKeys({"M-s"});
  ASSERT_TRUE(t->WaitForText("Default data path", 5000)) << t->CaptureText();
  std::vector<std::string> screen = t->CaptureScreen();
  // Index 5 is screen row 6, where the button was released.
  EXPECT_NE(screen[5].find("\u00bb COM2"), std::string::npos) << t->CaptureText();
  EXPECT_EQ(screen[4].find("\u00bb COM1"), std::string::npos) << t->CaptureText();
  t->SendKeys({"Escape"});
  ExitWithOk();
  EXPECT_EQ(ReadFile("display.cfg"), " 0 \r\n 2 \r\n\r\n");
}

TEST_F(MainMenu, IdleProgramUsesLittleCpu) {
  Start();
  const int pid = ProgramPid();
  ASSERT_GT(pid, 0);
  auto cpuTicks = [pid] {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may itself hold blanks or parentheses, so the split starts
    // after the last one; the first field read is then number 3, the state.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::atol(f.c_str());
      if (i == 15) stime = std::atol(f.c_str());
    }
    return utime + stime;
  };
  const long before = cpuTicks();
  const auto start = std::chrono::steady_clock::now();
  Pause(2000);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ticks over ticks per second over elapsed seconds: at 100 ticks a second, 30 ticks in 2 s give
  // 0.15.
  const double share = static_cast<double>(cpuTicks() - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
  EXPECT_LT(share, 0.3) << "an idle main loop spins";
  ExitWithOk();
}

}  // namespace
