// The link on the platform's serial port, with the simulated radio at the far
// end of a pseudo-terminal linked as COM1 in the start directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/condition.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/serial.h"
#include "tools/pty_line.h"
#include "tools/radio_sim.h"
#include "transfer/programming_link.h"

namespace {

using transfer::AckResult;
using transfer::TransferStatus;

// Sixteen bytes in which byte i is i times 0x11, so one byte shows its offset: written at 0x40,
// address 0x4F must hold FF.
const std::string kDigits = "00112233445566778899AABBCCDDEEFF";
constexpr int kCycle = platform::kPollCycleMs;

class PtyLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Install();
    // mkdtemp writes the final name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/xfer_ptyXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    // Saved after Install, so TearDown puts back the start directory that the installed machine
    // had. The port looks for COM1 in this directory, which gives each test its own line.
    savedStartDir_ = platform::TheMachine().startDir;
    platform::TheMachine().startDir = dir_;
  }
  void TearDown() override {
    // The port goes first, then the line, and the directory last, once nothing uses the COM1 link
    // in it.
    if (port_.IsOpen()) port_.Close();
    line_.reset();
    platform::TheMachine().startDir = savedStartDir_;
    std::filesystem::remove_all(dir_);
  }
  void Connect(tools::RadioSimOptions options = {}) {
    radio_ = std::make_unique<tools::RadioSim>(options);
    line_ = std::make_unique<tools::PtyLine>(*radio_);
    // The link must exist and the line be running before the port is opened, since opening COM1
    // follows the link to the pseudo-terminal.
    ASSERT_TRUE(line_->LinkAs(dir_ + "/COM1"));
    line_->Start();
    port_.Open("COM1:9600,N,8,1,RS,CS,DS");
    port_.Flush();
  }

  std::string dir_, savedStartDir_;
  // The line works on this radio, so the radio is declared first and therefore destroyed after it.
  std::unique_ptr<tools::RadioSim> radio_;
  std::unique_ptr<tools::PtyLine> line_;
  platform::SerialPort port_;
  // Port, adapter and link each refer to the one before. They live as long as the fixture, so the
  // port can be closed and opened again under the same link.
  transfer::SerialLinkPort linkPort_{port_};
  std::string scratch_;
  transfer::ProgrammingLink link_{linkPort_, scratch_};
};

TEST_F(PtyLinkTest, ReadsAndWritesARadio) {
  tools::RadioSimOptions o;
  o.pace = true;
  Connect(o);
  EXPECT_EQ(link_.QueryByte(0x1F), TransferStatus::Ok);
  EXPECT_EQ(transfer::ParseByteAnswer(scratch_), 0x72);
  EXPECT_EQ(link_.SendHandshake(), TransferStatus::Ok);
  EXPECT_EQ(link_.AckWait(true), AckResult::Ack);
  EXPECT_EQ(link_.WriteBlock(0x40, kDigits, true), AckResult::Ack);
  std::string digits;
  EXPECT_EQ(link_.ReadBlock(0x40, digits), TransferStatus::Ok);
  EXPECT_EQ(digits, kDigits);
  EXPECT_EQ(link_.ReadBlock(0x30, digits), TransferStatus::Ok);
  EXPECT_EQ(digits.substr(2, 6), "123456");
  // The line serves the radio while this thread waits in the link's calls, so it is stopped before
  // the test looks at the radio's memory and frames.
  port_.Close();
  line_->Stop();
  EXPECT_EQ(radio_->Byte(0x4F), 0xFF);
  // Query, handshake, block write and two block reads: the one-byte handshake counts as a frame
  // too.
  EXPECT_EQ(radio_->frames.size(), 5u);
}

TEST_F(PtyLinkTest, EchoAndAnswerInOneWriteAndByteByByte) {
  for (auto d : {tools::RadioSimOptions::Delivery::Together, tools::RadioSimOptions::Delivery::ByteByByte}) {
    tools::RadioSimOptions o;
    o.delivery = d;
    if (port_.IsOpen()) port_.Close();
    // The old line must go before Connect replaces the radio it works on. Closing the port first
    // ends the old session.
    line_.reset();
    Connect(o);
    std::string digits;
    EXPECT_EQ(link_.ReadBlock(0x30, digits), TransferStatus::Ok);
    EXPECT_EQ(link_.QueryByte(0x18), TransferStatus::Ok);
    EXPECT_EQ(transfer::ParseByteAnswer(scratch_), 0x07);
  }
}

TEST_F(PtyLinkTest, ASilentRadioTimesOutOnTheMachineClock) {
  tools::RadioSimOptions o;
  o.silent = true;
  Connect(o);
  int64_t start = platform::NowMs();
  std::string digits;
  EXPECT_EQ(link_.ReadBlock(0x40, digits), TransferStatus::Failed);
  // The block read waits out its 13 cycles with at most 100 ms of overrun; the block write below
  // waits 19 for its acknowledgement.
  EXPECT_GE(platform::NowMs() - start, 13 * kCycle);
  EXPECT_LE(platform::NowMs() - start, 13 * kCycle + 100);
  start = platform::NowMs();
  EXPECT_EQ(link_.WriteBlock(0x40, kDigits, true), AckResult::NoAnswer);
  EXPECT_GE(platform::NowMs() - start, 19 * kCycle);
}

TEST_F(PtyLinkTest, AHangUpReachesTheCallerAsDeviceUnavailable) {
  tools::RadioSimOptions o;
  o.hangUpAfterFrames = 1;
  Connect(o);
  // The radio answers its one frame and drops the line: the condition comes
  // from whichever poll first sees the line gone.
  try {
    link_.QueryByte(0x1F);
    // The line closes in its own time, so the test polls for up to a second (100 times 10 ms)
    // before reading again. The query is inside the try as well, because it may already meet the
    // closed line.
    for (int i = 0; i < 100 && !line_->Closed(); ++i) usleep(10000);
    ASSERT_TRUE(line_->Closed());
    std::string digits;
    link_.ReadBlock(0x40, digits);
    FAIL() << "no condition";
  } catch (const platform::Condition& c) {
    EXPECT_EQ(c.number(), platform::kDeviceUnavailable);
  }
}

// The radiosim program, as the end-to-end tests run it.
TEST_F(PtyLinkTest, TheRadiosimProgramLinksCom1AndKeepsItsMemoryFile) {
  const std::string program = std::string(QV_BINARY_DIR) + "/radiosim";
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << program << " is missing: the transfer tests build it";
  const std::string memory = dir_ + "/radio.bin";
  const std::string com1 = dir_ + "/COM1";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {program, "--memory", memory, "--link", com1, "--model", "72", "--feature", "03"};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must not change from here until the spawn.
  // posix_spawn needs the null pointer at the end.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up its copy of the write end. Otherwise the read loop below would never see
  // the end of the pipe if the program died without printing a line.
  close(out[1]);
  std::string first;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') first += c;
  close(out[0]);
  // The first output line names the pseudo-terminal. Waiting for it also tells the test that the
  // link is in place.
  EXPECT_EQ(first.rfind("/dev/pts/", 0), 0u) << first;
  EXPECT_EQ(std::filesystem::read_symlink(com1).string(), first);

  port_.Open("COM1:9600,N,8,1,RS,CS,DS");
  EXPECT_EQ(link_.QueryByte(0x18), TransferStatus::Ok);
  EXPECT_EQ(transfer::ParseByteAnswer(scratch_), 0x03);
  // 0x7F0 is the last block: its sixteenth byte is 0x7FF, the end of the 2048-byte memory.
  EXPECT_EQ(link_.WriteBlock(0x7F0, kDigits, false), AckResult::Ack);
  port_.Close();
  kill(pid, SIGTERM);
  int status = 0;
  // The file is read only after the program has ended. Exit code 0 shows that it handled SIGTERM
  // and was not killed by it.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(std::filesystem::is_symlink(com1)) << "the link goes with the radio";
  std::ifstream in(memory, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 2048u);
  // Plain char may be signed, and FF would then compare as -1; hence the cast.
  EXPECT_EQ(static_cast<uint8_t>(bytes[0x7FF]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0x7F1]), 0x11);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0x18]), 0x03);
}

// radiosim started with args, its standard output (and error) on a pipe.
struct Radiosim {
  // Stays 0 when the pipe or the spawn fails, which is what a test checks before it sends a
  // signal.
  pid_t pid = 0;
  int out = -1;
  explicit Radiosim(std::vector<std::string> args) {
    const std::string program = std::string(QV_BINARY_DIR) + "/radiosim";
    int p[2];
    if (pipe(p) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, p[1], 1);
    // Errors share the pipe with normal output, so All also returns the message for a refused
    // option.
    posix_spawn_file_actions_adddup2(&actions, p[1], 2);
    posix_spawn_file_actions_addclose(&actions, p[0]);
    // Inserted before the pointers are taken, because the insertion moves the strings.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(p[1]);
    out = p[0];
  }
  // Only closes the pipe. Ending and reaping the process is up to the test, through Wait.
  ~Radiosim() {
    if (out >= 0) close(out);
  }
  // Reads byte by byte so that nothing behind the newline is taken from the pipe. Returns what it
  // has, possibly nothing, when the output ends.
  std::string Line() {
    std::string line;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // Reads until the program has closed its output, so it belongs before Wait: a program blocked on
  // a full pipe would never exit.
  std::string All() {
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    return text;
  }
  // A death by signal becomes 128 plus its number, as in a shell: 143 for SIGTERM (15). A result
  // of 0 therefore means a regular exit.
  int Wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

TEST_F(PtyLinkTest, TheRadiosimProgramRemovesItsLinkOnEveryWayOut) {
  const std::string com1 = dir_ + "/COM1";
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    Radiosim sim({"--link", com1});
    ASSERT_GT(sim.pid, 0);
    // Reading the first line holds the signal back until the link has been made.
    const std::string slave = sim.Line();
    ASSERT_EQ(std::filesystem::read_symlink(com1).string(), slave);
    kill(sim.pid, sig);
    EXPECT_EQ(sim.Wait(), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(com1)) << "a stale link to " << slave;
  }
  // The radio hanging up ends it too.
  Radiosim sim({"--link", com1, "--hangup-after", "1"});
  ASSERT_FALSE(sim.Line().empty());
  port_.Open("COM1:9600,N,8,1,RS,CS,DS");
  try {
    link_.QueryByte(0x18);
  } catch (const platform::Condition&) {
    // the line may be gone before the answer is read
  }
  EXPECT_EQ(sim.Wait(), 0);
  port_.Close();
  EXPECT_FALSE(std::filesystem::is_symlink(com1));
}

TEST_F(PtyLinkTest, TheRadiosimHelpTellsEachOption) {
  Radiosim help({"--help"});
  const std::string text = help.All();
  EXPECT_EQ(help.Wait(), 0);
  Radiosim wrong({"--frobnicate"});
  const std::string refused = wrong.All();
  EXPECT_EQ(wrong.Wait(), 2);
  EXPECT_EQ(refused.rfind("radiosim: unknown option --frobnicate\n", 0), 0u) << refused;
  for (const char* option : {"--link NAME", "--memory FILE", "--model HH", "--feature HH", "--silent",
                             "--no-echo", "--delivery HOW", "--delay MS", "--pace", "--nak-block N",
                             "--nak-handshake N", "--garbage", "--truncate N", "--hangup-after N",
                             "--adjustment", "--echo-only", "--level HH|none", "--state FILE", "--help"}) {
    // Each option starts a line of its own that says what it does.
    const std::string start = std::string("\n  ") + option + " ";
    const std::size_t at = text.find(start);
    ASSERT_NE(at, std::string::npos) << option << "\n" << text;
    const std::size_t end = text.find('\n', at + 1);
    // More than ten characters must follow the option on its line. For --pace the searched text
    // has 10 characters, so the line must measure over 20, counted from the newline before it.
    EXPECT_GT(end - at, start.size() + 10) << option;
    EXPECT_NE(refused.find(start), std::string::npos) << option;
  }
  EXPECT_NE(text.find("keeps what --model and --feature wrote"), std::string::npos) << text;
}

}  // namespace
