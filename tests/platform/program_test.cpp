/*
 * Checks how RunProgram ends a process: the exit code, the text on stderr and the running of exit
 * hooks. The cases that exit run as death tests in a child process, where a headless machine and a
 * hook are installed before the program body runs. DescribeUnhandled is called directly.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "platform/condition.h"
#include "platform/headless.h"
#include "platform/program.h"

namespace {

// No key can be waited for: the death tests must not hang on a terminal.
void StdinFromNowhere() {
  int fd = open("/dev/null", O_RDONLY);
  dup2(fd, STDIN_FILENO);
  close(fd);
}

// The hook writes to stderr because that is the stream EXPECT_EXIT matches.
void AddReportingHook() {
  platform::AddExitHook([] { std::fputs("exit hook ran\n", stderr); });
}

TEST(Program, UnhandledConditionEndsWithItsNumberAndWhere) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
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
  // The anchors at both ends make the hook's line the whole of stderr, so a second run of the hook
  // or an added error message would fail the match.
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

TEST(Program, DescribeUnhandled) {
  EXPECT_EQ(platform::DescribeUnhandled(platform::Condition(68, "opening COM1")),
            "Error 68 (Device unavailable) in opening COM1");
  // With an empty context the " in ..." part is left out; the case above has a context but no
  // detail, so no colon follows.
  EXPECT_EQ(platform::DescribeUnhandled(platform::Condition(99, "")), "Error 99 (Unprintable error)");
}

}  // namespace
