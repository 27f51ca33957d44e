/*
 * Checks how a program ends: its exit status, what it prints to stderr, and that the exit hooks
 * run. The endings happen inside EXPECT_EXIT, which runs its block in a child process, so hooks
 * and signal handlers installed there do not reach the test runner. The last test checks only the
 * wording of the error message.
 */
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/condition.h"
#include "platform/headless.h"
#include "platform/program.h"

namespace {

// No key can be waited for: the death tests must not hang on a terminal.
void StdinFromNowhere() {
  int fd = open("/dev/null", O_RDONLY);
  // Standard input now reads as end of file at once.
  dup2(fd, STDIN_FILENO);
  close(fd);
}

void AddReportingHook() {
  // EXPECT_EXIT matches the child's stderr, so the hook leaves its trace there.
  platform::AddExitHook([] { std::fputs("exit hook ran\n", stderr); });
}

TEST(Program, UnhandledConditionEndsWithItsNumberAndWhere) {
  // This style starts the test binary afresh for the child instead of only forking. It must be set
  // before EXPECT_EXIT, and in each test, since gtest restores its flags afterwards.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern also fixes the order: the hook's line comes before the error text.
  EXPECT_EXIT(
      {
        StdinFromNowhere();
        platform::headless::Install();
        AddReportingHook();
        platform::RunProgram([] { throw platform::Condition(53, "reading display.cfg", "no such file"); });
      },
      testing::ExitedWithCode(255),
      "exit hook ran\n.*Error 53 \\(File not found\\) in reading display.cfg: no such file");
}

TEST(Program, OtherExceptionsEndTheSameWay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StdinFromNowhere();
        platform::headless::Install();
        AddReportingHook();
        platform::RunProgram([] { throw std::logic_error("broken"); });
      },
      testing::ExitedWithCode(255), "exit hook ran\n.*Internal error: broken");
}

TEST(Program, ExitProgramAndNormalEndRunTheHooksOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The anchors ^ and $ allow the hook's line once and nothing else.
  EXPECT_EXIT(
      {
        platform::headless::Install();
        AddReportingHook();
        platform::RunProgram([] { platform::ExitProgram(3); });
      },
      testing::ExitedWithCode(3), "^exit hook ran\n$");
  EXPECT_EXIT(
      {
        platform::headless::Install();
        AddReportingHook();
        platform::RunProgram([] {});
      },
      testing::ExitedWithCode(0), "^exit hook ran\n$");
}

// A SIGTERM or hang-up inside an EndHeld scope ends the program only when the
// scope ends, with the hooks and the signal's status; an interrupt or a
// second SIGTERM meanwhile asks the work to stop early.
TEST(Program, AnEndHeldComesWhenTheScopeEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::vector<int> signals;
    bool urged;
  };
  // The first signal decides the final status. SIGHUP then SIGINT prints "pending 1 urged 1" and
  // ends by SIGHUP; a second SIGHUP does not urge.
  const Case cases[] = {
      {{SIGTERM}, false}, {{SIGHUP}, false}, {{SIGHUP, SIGHUP}, false},
      {{SIGTERM, SIGTERM}, true}, {{SIGHUP, SIGINT}, true}, {{SIGINT}, true},
  };
  for (const Case& c : cases) {
    // The handlers must be installed before raise, or the default action would end the child at
    // once. "not ended" would break the anchored pattern.
    EXPECT_EXIT(
        {
          platform::headless::Install();
          platform::InstallRestoreHandlers();
          AddReportingHook();
          {
            const platform::EndHeld held;
            for (int sig : c.signals) raise(sig);
            std::fprintf(stderr, "pending %d urged %d\n", platform::EndPending(), platform::EndUrged());
          }
          std::fputs("not ended\n", stderr);
          std::exit(0);
        },
        testing::KilledBySignal(c.signals.front()),
        std::string("^pending 1 urged ") + (c.urged ? "1" : "0") + "\nexit hook ran\n$");
  }
  // Without a signal the scope changes nothing.
  EXPECT_EXIT(
      {
        platform::headless::Install();
        platform::InstallRestoreHandlers();
        { const platform::EndHeld held; }
        std::fprintf(stderr, "pending %d\n", platform::EndPending());
        std::exit(7);
      },
      testing::ExitedWithCode(7), "^pending 0\n$");
}

TEST(Program, DescribeUnhandled) {
  EXPECT_EQ(platform::DescribeUnhandled(platform::Condition(68, "opening COM1")),
            "Error 68 (Device unavailable) in opening COM1");
  // An empty place drops the " in ..." part, and a number without a text of its own is called
  // unprintable.
  EXPECT_EQ(platform::DescribeUnhandled(platform::Condition(99, "")), "Error 99 (Unprintable error)");
}

}  // namespace
