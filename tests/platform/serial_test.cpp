/*
 * Checks SerialPort over a pseudo-terminal. The test writes and reads the master end while the
 * port opens the slave through a COM1 link in the scratch directory. Received bytes are collected
 * in the background, so tests first wait in real time with AwaitBytes or AwaitCondition and only
 * then look at the port. Deadlines given to PollSegment run on the machine clock instead, which is
 * a fake one except in the test that installs a real clock.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/clock.h"
#include "platform/condition.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/serial.h"
#include "scratch_dir.h"

namespace {

using platform::Condition;
using platform::SerialPort;
namespace headless = platform::headless;

const char* const kProgramming = "COM1:9600,N,8,1,RS,CS,DS";
const char* const kAlignment = "COM1:9600,N,8,2,BIN,CS0,DS0,RS";

// Measures real time apart from the machine clock, so a test can tell a simulated wait from an
// actual one.
int64_t RealMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

using testdir::ConditionOf;

// A pseudo-terminal whose slave is the start directory's COM1: the test
// plays the radio on the master side.
class SerialLink : public ::testing::Test {
 protected:
  // The slave can be opened only after grantpt and unlockpt. O_NOCTTY keeps the terminal from
  // becoming the test process's controlling terminal.
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    char name[128];
    ASSERT_EQ(ptsname_r(master_, name, sizeof name), 0);
    slave_ = name;
    // Held open so the test can read the slave's settings while the port has it.
    watch_ = open(name, O_RDWR | O_NOCTTY);
    ASSERT_GE(watch_, 0);
    std::filesystem::create_symlink(slave_, dir_ / "COM1");
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    if (watch_ >= 0) close(watch_);
  }

  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the port sent, once n bytes have come or a second has passed.
  std::string Received(size_t n) {
    std::string got;
    int64_t until = RealMs() + 1000;
    while (got.size() < n && RealMs() < until) {
      pollfd p{master_, POLLIN, 0};
      // A timeout goes back to the loop condition, so the one-second limit is checked about every
      // 50 ms even when nothing comes.
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[256];
      ssize_t k = read(master_, buf, sizeof buf);
      if (k > 0) got.append(buf, static_cast<size_t>(k));
    }
    return got;
  }
  // Real time for the background reader to take what the master sent.
  static void AwaitBytes(SerialPort& port, int n) {
    int64_t until = RealMs() + 2000;
    while (port.BytesWaiting() < n && RealMs() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop ends at n or more bytes; this check also rejects surplus ones.
    ASSERT_EQ(port.BytesWaiting(), n);
  }
  // Real time for the reader to notice a failure; the condition it gives.
  static int AwaitCondition(SerialPort& port) {
    int64_t until = RealMs() + 2000;
    while (RealMs() < until) {
      // BytesWaiting throws a failure the background reader has met, so calling it repeatedly is
      // enough to see one. A result of 0 means two seconds passed without any.
      int n = ConditionOf([&] { port.BytesWaiting(); });
      if (n) return n;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  }

  testdir::ScratchDir dir_;
  int master_ = -1;
  int watch_ = -1;
  std::string slave_;
};

TEST(SerialSettings, TextsParse) {
  auto s = platform::ParseSerialSettings(kProgramming);
  EXPECT_EQ(s.port, 1);
  EXPECT_EQ(s.baud, 9600);
  EXPECT_EQ(s.parity, 'N');
  EXPECT_EQ(s.dataBits, 8);
  EXPECT_EQ(s.stopBits, 1);
  EXPECT_TRUE(s.suppressRts);
  s = platform::ParseSerialSettings("com2:9600,n,8,2,BIN,CS0,DS0,RS");
  EXPECT_EQ(s.port, 2);
  EXPECT_EQ(s.stopBits, 2);
  EXPECT_TRUE(s.suppressRts);
  s = platform::ParseSerialSettings("COM1:1200,E,7,1");
  EXPECT_EQ(s.parity, 'E');
  EXPECT_EQ(s.dataBits, 7);
  EXPECT_FALSE(s.suppressRts);
  // Covers a wrong device name, port number, baud rate, parity, data bits, stop bits and an
  // unknown option.
  for (const char* bad : {"LPT1:", "COM0:9600", "COM1:9601,N,8,1", "COM1:9600,X,8,1",
                          "COM1:9600,N,9,1", "COM1:9600,N,8,3", "COM1:9600,N,8,1,XYZ"})
    EXPECT_EQ(ConditionOf([&] { platform::ParseSerialSettings(bad); }),
              platform::kDeviceUnavailable)
        << bad;
}

TEST_F(SerialLink, ComFileInTheStartDirectoryElseTtyS) {
  // A lower-case name is found too. Without a file the number falls back to ttyS counted from
  // zero, so COM3 is ttyS2.
  std::filesystem::create_symlink(slave_, dir_ / "com2");
  EXPECT_EQ(platform::SerialDevicePath(1), dir_ / "COM1");
  EXPECT_EQ(platform::SerialDevicePath(2), dir_ / "com2");
  EXPECT_EQ(platform::SerialDevicePath(3), "/dev/ttyS2");
}

TEST_F(SerialLink, BytesPassBothWaysUnchangedWithTheSettingsApplied) {
  const struct {
    const char* settings;
    bool twoStopBits;
  } cases[] = {{kProgramming, false}, {kAlignment, true}};
  for (const auto& k : cases) {
    SerialPort port;
    port.Open(k.settings);
    termios t;
    // Terminal settings belong to the device, not to a descriptor, so watch_ shows what the port
    // has set through its own.
    ASSERT_EQ(tcgetattr(watch_, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600) << k.settings;
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8)) << k.settings;
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, k.twoStopBits) << k.settings;
    EXPECT_EQ(t.c_cflag & (PARENB | CRTSCTS), 0u) << k.settings;
    EXPECT_NE(t.c_cflag & CLOCAL, 0u) << k.settings;
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR), 0u) << k.settings;
    EXPECT_EQ(t.c_oflag & OPOST, 0u) << k.settings;
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u) << k.settings;

    // CR, LF, XON, XOFF, NUL and 8-bit bytes all arrive as sent.
    const std::string in("\x01" "12A5\r\n\x11\x13\x00\xff", 11);
    Send(in);
    AwaitBytes(port, static_cast<int>(in.size()));
    // Take removes what it returns: the first 5 of the 11 bytes go here, and the request for 100
    // gives the remaining 6 without waiting for more.
    EXPECT_EQ(port.Take(5), in.substr(0, 5));
    EXPECT_EQ(port.Take(100), in.substr(5));
    EXPECT_EQ(port.BytesWaiting(), 0);

    // The literal is split after \x01 because a hex escape would otherwise take in the digits that
    // follow.
    const std::string out = "\x18\x01" "130040" + std::string(32, 'F') + "\r\n\x11";
    port.Write(out);
    EXPECT_EQ(Received(out.size()), out) << k.settings;
    port.Close();
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST_F(SerialLink, APollTakesBytesUpToTheFirstCr) {
  SerialPort port;
  port.Open(kProgramming);
  // An echo and its answer in one read, then the start of the next line.
  const std::string echo = "\x01" "120040\r", answer = "\x01" "12A5\r", partial = "\x01" "1";
  Send(echo + answer + partial);
  AwaitBytes(port, static_cast<int>(echo.size() + answer.size() + partial.size()));
  // With a deadline already behind the clock, each poll returns what is there and never waits. The
  // 16 bytes come out as 8, 6 and 2: two pieces ending in CR, then the unfinished line.
  int64_t past = headless::ClockMs() - 1;
  EXPECT_EQ(port.PollSegment(past), echo);
  EXPECT_EQ(port.PollSegment(past), answer);
  EXPECT_EQ(port.PollSegment(past), partial);
  EXPECT_EQ(port.PollSegment(past), "");
}

TEST_F(SerialLink, APollWaitsForItsDeadlineOnTheMachineClock) {
  SerialPort port;
  port.Open(kProgramming);

  // Nothing comes: the fake clock reaches the deadline, real time hardly moves.
  int64_t t0 = headless::ClockMs();
  int64_t real0 = RealMs();
  EXPECT_EQ(port.PollSegment(t0 + platform::kPollCycleMs), "");
  // The poll itself moves the fake clock on; nothing else in the test does.
  EXPECT_GE(headless::ClockMs(), t0 + platform::kPollCycleMs);
  EXPECT_LT(RealMs() - real0, 500);

  // A deadline already passed does not wait at all.
  int64_t t1 = headless::ClockMs();
  EXPECT_EQ(port.PollSegment(t1 - 1), "");
  EXPECT_EQ(headless::ClockMs(), t1);

  // A byte waiting returns at once, the cycle's time unspent.
  Send("Z");
  AwaitBytes(port, 1);
  int64_t t2 = headless::ClockMs();
  EXPECT_EQ(port.PollSegment(t2 + platform::kPollCycleMs), "Z");
  EXPECT_EQ(headless::ClockMs(), t2);
}

TEST_F(SerialLink, APollReturnsWhenAByteArrivesDuringTheWait) {
  // The byte is sent after 30 ms of real time, so the wait has to run on a real clock; a fake one
  // could reach the deadline before the byte was sent.
  platform::InstallMachine(nullptr, platform::MakeRealClock());
  SerialPort port;
  port.Open(kProgramming);
  std::thread radio([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Send("\x06");
  });
  int64_t real0 = RealMs();
  std::string got = port.PollSegment(platform::NowMs() + 5000);
  radio.join();
  EXPECT_EQ(got, "\x06");
  // Well below the 5000 ms deadline, so it was the byte that ended the wait.
  EXPECT_LT(RealMs() - real0, 2000);
  headless::Install();
}

TEST_F(SerialLink, MoreThanTheRingHoldsIsAnOverflow) {
  SerialPort port;
  port.Open(kProgramming);
  std::string flood;
  // The repeating alphabet makes position visible: byte 511 is R and byte 512 is S, so lost or
  // shifted bytes would show in the comparison below.
  for (int i = 0; i < 600; ++i) flood += static_cast<char>('A' + i % 26);
  Send(flood);
  // This call uses up the single report, which is why the next BytesWaiting returns a count
  // instead of throwing.
  EXPECT_EQ(AwaitCondition(port), platform::kBufferOverflow);
  // Reported once; the first 512 bytes are kept.
  EXPECT_EQ(port.BytesWaiting(), platform::kReceiveRing);
  EXPECT_EQ(port.Take(1000), flood.substr(0, platform::kReceiveRing));
}

TEST_F(SerialLink, AMissingDeviceIsUnavailable) {
  // The link exists but its target does not. The detail must name the target, not just COM2.
  std::filesystem::create_symlink(dir_ / "no-such-adapter", dir_ / "COM2");
  SerialPort port;
  try {
    port.Open("COM2:9600,N,8,1,RS,CS,DS");
    FAIL() << "opened a missing device";
  } catch (const Condition& c) {
    EXPECT_EQ(c.number(), platform::kDeviceUnavailable);
    EXPECT_NE(c.detail().find("no-such-adapter"), std::string::npos) << c.detail();
  }
  EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialLink, ADeviceThatGoesAwayIsUnavailableAtTheNextCall) {
  SerialPort port;
  port.Open(kProgramming);
  close(master_);  // the adapter is pulled out
  // Keeps TearDown from closing the same descriptor number a second time.
  master_ = -1;
  EXPECT_EQ(AwaitCondition(port), platform::kDeviceUnavailable);
  // Unlike an overflow, a lost device is reported again by every later call tried here, until
  // Close.
  EXPECT_EQ(ConditionOf([&] { port.PollSegment(headless::ClockMs() + 150); }),
            platform::kDeviceUnavailable);
  EXPECT_EQ(ConditionOf([&] { port.Write("\x18"); }), platform::kDeviceUnavailable);
  EXPECT_EQ(ConditionOf([&] { port.Take(1); }), platform::kDeviceUnavailable);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialLink, APortIsOpenedByOneHolderAtATime) {
  SerialPort first, second;
  first.Open(kProgramming);
  EXPECT_EQ(ConditionOf([&] { second.Open(kProgramming); }), platform::kFileAlreadyOpen);
  // Opening a port object that is already open is refused as well, and its first opening stays in
  // force until Close.
  EXPECT_EQ(ConditionOf([&] { first.Open(kProgramming); }), platform::kFileAlreadyOpen);
  first.Close();
  second.Open(kProgramming);
  EXPECT_TRUE(second.IsOpen());
  second.Close();

  // Another program holds the device with a lock only: the refused open
  // does not make the device exclusive under it.
  int other = open(slave_.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(ConditionOf([&] { first.Open(kProgramming); }), platform::kFileAlreadyOpen);
  int exclusive = -1;
  // The variable starts at -1, so the 0 expected below can only have come from the ioctl.
  ASSERT_EQ(ioctl(watch_, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  close(other);
}

TEST_F(SerialLink, PermissionDeniedNamesTheDialoutGroup) {
  // Permissions are checked at open, so watch_ keeps working after this.
  ASSERT_EQ(chmod(slave_.c_str(), 0), 0);
  // Root opens any device, so an unprivileged child tries it.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
  // Runs in the death test's child, so giving up root and calling _exit leave the test process
  // alone. Exit code 0 means the right condition with the group named, 1 some other condition, 2
  // that the port opened, and 3 that root could not be dropped. The scratch directory was made
  // 0755 above because mkdtemp creates it for its owner only, and the child must be able to reach
  // the COM1 link.
  auto tryOpen = [&] {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
    SerialPort port;
    try {
      port.Open(kProgramming);
    } catch (const Condition& c) {
      bool named = c.detail().find("dialout") != std::string::npos;
      _exit(c.number() == platform::kPermissionDenied && named ? 0 : 1);
    }
    _exit(2);  // opened a device without permission
  };
  EXPECT_EXIT(tryOpen(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
