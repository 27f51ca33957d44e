/*
 * Checks printing through LptWrite and LptEndReport against a file, devices, a FIFO and a spooler
 * command. The fixture decides where output goes: an LPT1 entry in the scratch directory, or else
 * an `lp` script on a PATH that holds nothing more. Tests write lines, end the report, then
 * compare the bytes that arrived and LptStatus, which keeps its value between calls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/condition.h"
#include "platform/printer.h"
#include "scratch_dir.h"

namespace {

using platform::Condition;
using platform::LptEndReport;
using platform::LptStatus;
using platform::LptWrite;

using testdir::ConditionOf;

// A start directory, and a PATH of one empty folder: no spooler unless a
// test puts a stand-in `lp` there.
class Printer : public ::testing::Test {
 protected:
  // The printer state and PATH belong to the whole process, so TearDown puts them back. The 50 ms
  // wait keeps the timeout cases short.
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    std::filesystem::create_directory(dir_ / "bin");
    setenv("PATH", (dir_ / "bin").c_str(), 1);
    platform::LptReset();
    platform::SetLptWaitMs(50);
  }
  void TearDown() override {
    platform::LptReset();
    platform::SetLptWaitMs(10000);
    setenv("PATH", savedPath_.c_str(), 1);
  }
  // The script sets its own PATH because the one it inherits holds only the scratch bin folder,
  // where `cat` would not be found.
  void FakeLp(const std::string& script) {
    dir_.Write("bin/lp", "#!/bin/sh\nPATH=/usr/bin:/bin\n" + script + "\n");
    chmod((dir_ / "bin/lp").c_str(), 0755);
  }
  // create_symlink throws if the name is taken, so the old link goes first; remove deletes the
  // link, not its target.
  void Lpt1To(const std::string& target) {
    std::filesystem::remove(dir_ / "LPT1");
    std::filesystem::create_symlink(target, dir_ / "LPT1");
  }

  testdir::ScratchDir dir_;
  std::string savedPath_;
};

TEST_F(Printer, AFileLpt1IsAppendedToExactly) {
  dir_.Write("lpt1", "old\r\n");
  LptWrite("  \r\n");
  LptWrite("A\r\n\x0c\r\n");
  LptEndReport();
  LptWrite("B\r\n");
  LptEndReport();
  EXPECT_EQ(dir_.Read("lpt1"), "old\r\n  \r\nA\r\n\x0c\r\nB\r\n");
  EXPECT_EQ(LptStatus(), 0);
}

TEST_F(Printer, FailuresSetTheirStatusBit) {
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const struct {
    const char* what;
    std::string target;
    int condition;
    int status;
  } cases[] = {
      {"/dev/null takes everything", "/dev/null", 0, 0},
      {"/dev/full is out of paper", "/dev/full", platform::kOutOfPaper, platform::kLptOutOfPaper},
      {"a printer not plugged in", dir_ / "usb-lp0", platform::kDeviceTimeout, platform::kLptTimeOut},
      {"a FIFO nobody reads", dir_ / "fifo", platform::kDeviceTimeout, platform::kLptTimeOut},
      {"a directory", "/tmp", platform::kDeviceFault, platform::kLptIoError},
  };
  for (const auto& k : cases) {
    Lpt1To(k.target);
    platform::LptReset();
    EXPECT_EQ(ConditionOf([] { LptWrite("x\r\n"); }), k.condition) << k.what;
    EXPECT_EQ(LptStatus(), k.status) << k.what;
    // It stays seen until a write goes through.
    EXPECT_EQ(ConditionOf([] { LptWrite("y\r\n"); }), k.condition) << k.what;
    LptEndReport();
    EXPECT_EQ(LptStatus(), k.status) << k.what;
  }
  Lpt1To("/dev/null");
  // No reset comes before this write, so the zero status shows that a successful write clears the
  // error left by the directory case.
  LptWrite("x\r\n");
  EXPECT_EQ(LptStatus(), 0);
}

TEST_F(Printer, AFifoReaderGetsTheReportAndItsEnd) {
  ASSERT_EQ(mkfifo((dir_ / "LPT1").c_str(), 0600), 0);
  std::string got;
  // Opening a FIFO to read blocks until a writer opens it, so the reader needs a thread of its
  // own.
  std::thread reader([&] {
    std::ifstream in(dir_ / "LPT1", std::ios::binary);
    got.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  // The fixture's 50 ms could run out before the reader thread has opened its end.
  platform::SetLptWaitMs(2000);
  LptWrite("R1\r\n");
  LptWrite("\x0c\r\n");
  LptEndReport();  // the reader sees the end of the report
  reader.join();
  EXPECT_EQ(got, "R1\r\n\x0c\r\n");
  EXPECT_EQ(LptStatus(), 0);
}

TEST_F(Printer, WithoutLpt1AndSpoolerTheWriteTimesOut) {
  EXPECT_EQ(ConditionOf([] { LptWrite("  \r\n"); }), platform::kDeviceTimeout);
  EXPECT_EQ(LptStatus(), platform::kLptTimeOut);
  LptEndReport();
}

TEST_F(Printer, WithoutLpt1EachReportIsOneSpoolerJob) {
  const std::string job = dir_ / "job", args = dir_ / "args";
  FakeLp("echo \"$#\" > " + args + "; cat > " + job);
  LptWrite("L1\r\n");
  LptWrite("\x0c\r\n");
  EXPECT_FALSE(dir_.Exists("job"));  // nothing goes out before the report ends
  LptEndReport();
  EXPECT_EQ(dir_.Read("job"), "L1\r\n\x0c\r\n");
  // The script recorded its argument count: `lp` is run with none and gets the report on standard
  // input.
  EXPECT_EQ(dir_.Read("args"), "0\n");
  EXPECT_EQ(LptStatus(), 0);

  FakeLp("cat > /dev/null; exit 3");
  LptWrite("L2\r\n");
  LptEndReport();
  EXPECT_EQ(LptStatus(), platform::kLptIoError);
}

}  // namespace
