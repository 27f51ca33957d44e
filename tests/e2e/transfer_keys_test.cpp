// F6 and F7 in the running program, against the radiosim program on a
// pseudo-terminal linked as COM1 in the program's directory: the empty
// configuration, and a Motorola system built on its screens.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

const std::string kRadio = QV_BINARY_DIR "/radiosim";

class TransferKeys : public ProgramSession {
 protected:
  void SetUp() override {
    ProgramSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(std::filesystem::exists(kRadio)) << kRadio << " is not built";
  }
  void TearDown() override {
    StopRadio();
    ProgramSession::TearDown();
  }

  // radiosim with its memory in the file (radio.bin), linked as COM1;
  // returns once the link is there.
  void StartRadio(const std::string& memory = "radio.bin", const std::vector<std::string>& options = {}) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {kRadio, "--memory", dir_ + "/" + memory, "--link", dir_ + "/COM1"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&radio_, kRadio.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string first;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') first += c;
    close(out[0]);
    ASSERT_TRUE(std::filesystem::is_symlink(dir_ + "/COM1")) << first;
  }
  void StopRadio() {
    if (radio_ <= 0) return;
    kill(radio_, SIGTERM);
    int status = 0;
    waitpid(radio_, &status, 0);
    radio_ = 0;
  }

  static void Answer(Tmux& t, const std::string& text, const std::vector<std::string>& keys) {
    ASSERT_TRUE(t.WaitForText(text, 10000)) << "no \"" << text << "\":\n" << t.CaptureText();
    t.SendKeys(keys);
  }
  static void ExitWithZero(Tmux& t) {
    t.SendKeys({"C-x"});
    Answer(t, "Do you really want to go back to DOS ?", {"Enter"});
    ASSERT_TRUE(t.WaitForText("exit status", 10000)) << t.CaptureText();
    EXPECT_NE(t.CaptureText().find("exit status 0"), std::string::npos) << t.CaptureText();
  }

  // F4 loads the file, F6 programs it: the prompt and no protection.
  static void LoadAndProgram(Tmux& t, const std::string& name) {
    t.SendKeys({"F4"});
    Answer(t, "LOAD DATA FILE", {});
    t.SendText(name);
    t.SendKeys({"Enter", "Enter"});
    ASSERT_TRUE(t.WaitForText("Number Of Group(s): 109", 10000)) << t.CaptureText();
    t.SendKeys({"F6"});
    Answer(t, "Press Enter to continue", {"Enter"});
    Answer(t, "Would you like password protection?", {"Escape"});
  }

  // F2 saves the configuration as NAME.dat.
  void Save(Tmux& t, const std::string& name) {
    t.SendKeys({"F2"});
    Answer(t, "SAVE DATA FILE", {});
    t.SendText(name);
    t.SendKeys({"Enter", "Enter"});
    for (int i = 0; i < 500 && !std::filesystem::exists(dir_ + "/" + name + ".dat"); ++i) Pause(20);
    ASSERT_TRUE(WaitGone("SAVE DATA FILE")) << t.CaptureText();
  }
  // F6 programs what is in memory (no protection), F3 clears it, F7 reads
  // the radio back; returns once the status line shows `shown`.
  void ProgramClearAndReadBack(Tmux& t, const std::string& shown) {
    t.SendKeys({"F6"});
    Answer(t, "Press Enter to continue", {"Enter"});
    Answer(t, "Would you like password protection?", {"Escape"});
    Answer(t, "QV472R radio is programmed", {"Enter"});
    ASSERT_TRUE(WaitGone("QV472R radio is programmed")) << t.CaptureText();
    t.SendKeys({"F3"});
    Answer(t, "Delete all systems ?", {"Enter"});
    ASSERT_TRUE(t.WaitForText("Free Memory: 110")) << t.CaptureText();
    t.SendKeys({"F7"});
    Answer(t, "Press Enter to continue", {"Enter"});
    Answer(t, "Successfully read from", {"Enter"});
    ASSERT_TRUE(t.WaitForText(shown)) << t.CaptureText();
  }

  pid_t radio_ = 0;
};

TEST_F(TransferKeys, F6ProgramsTheEmptyConfigurationAndF7ReadsItBack) {
  StartRadio();
  auto t = Start();
  t->SendKeys({"F6"});
  Answer(*t, "Clear data in the QV472R ?", {"Enter"});
  Answer(*t, "Press Enter to continue", {"Enter"});
  Answer(*t, "Would you like password protection?", {"Escape"});
  Answer(*t, "QV472R radio is programmed", {"Enter"});

  t->SendKeys({"F7"});
  Answer(*t, "Press Enter to continue", {"Enter"});
  Answer(*t, "Successfully read from", {"Enter"});
  // The serial number of the radio's identification block.
  ASSERT_TRUE(t->WaitForText("U123456", 5000)) << t->CaptureText();
  ExitWithZero(*t);

  StopRadio();
  std::ifstream in(dir_ + "/radio.bin", std::ios::binary);
  std::string memory((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(memory.size(), 2048u);
  // Block 1: the directory of a radio without systems.
  const std::string block1 = memory.substr(0x40, 16);
  EXPECT_EQ(block1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00", 16));
}

// A Motorola system with control channel 45 and two talk groups, typed on
// its screens, saved, programmed, cleared and read back: the data file saved
// after the read is the one saved before.
TEST_F(TransferKeys, AMotorolaSystemFromItsScreensIsProgrammedAndReadBackUnchanged) {
  StartRadio();
  auto t = Start();
  t->SendKeys({"F8"});
  Answer(*t, " System 1 : Trunking MOTOROLA ", {"Down", "Down", "Down", "Right"});
  // Channel 1, then Up to channel 10, Enter to OK and OK.
  Answer(*t, "Please enter the Control FCC code for:", {});
  t->SendText("45");
  t->SendKeys({"Up", "Enter", "Enter"});
  ASSERT_TRUE(WaitGone("Please enter the Control FCC code for:")) << t->CaptureText();
  // The time-out timer on: a radio keeps the time of a timer that is on.
  t->SendKeys({"Down", "Down", "Down", "Right"});
  Answer(*t, "TX TIME-OUT TIMER", {"Space", "Tab", "Enter"});
  ASSERT_TRUE(WaitGone("TX TIME-OUT TIMER")) << t->CaptureText();

  // Group 1: fleet 135, size code A from it, unit 009, subfleet 2, failsoft 12.
  t->SendKeys({"Home"});
  Answer(*t, " Group 1 Of System 1 ", {"Down"});
  t->SendText("135");
  t->SendKeys({"Down", "Down"});
  t->SendText("009");
  t->SendKeys({"Down"});
  t->SendText("2");
  t->SendKeys({"Down"});
  t->SendText("12");
  // Group 2 starts from group 1; its own subfleet 1.
  t->SendKeys({"IC"});
  Answer(*t, " Group 2 Of System 1 ", {"Down", "Down", "Down", "Down"});
  t->SendText("1");
  t->SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(WaitGone(" Group 2 Of System 1 ")) << t->CaptureText();
  t->SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(WaitGone(" System 1 : Trunking MOTOROLA ")) << t->CaptureText();
  ASSERT_TRUE(t->WaitForText("Number Of Group(s): 2")) << t->CaptureText();
  EXPECT_TRUE(Shows("Free Memory: 106")) << t->CaptureText();

  Save(*t, "MOTO");
  ProgramClearAndReadBack(*t, "Number Of Group(s): 2");
  Save(*t, "BACK");

  // The control channel shows as three digits on reopening.
  t->SendKeys({"F8"});
  Answer(*t, " System 1 : Trunking MOTOROLA ", {"Down", "Down", "Down", "Right"});
  Answer(*t, "Please enter the Control FCC code for:", {});
  EXPECT_EQ(At(10, 40, 3), "045") << t->CaptureText();
  t->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("Please enter the Control FCC code for:")) << t->CaptureText();
  t->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone(" System 1 : Trunking MOTOROLA ")) << t->CaptureText();
  ExitWithZero(*t);

  const std::string before = ReadFile("MOTO.dat"), after = ReadFile("BACK.dat");
  ASSERT_FALSE(before.empty());
  // The groups as typed: fleet, size code, unit, subfleet, failsoft.
  EXPECT_NE(before.find("GRP 1   \r\n"), std::string::npos);
  EXPECT_NE(before.find("\r\n135\r\n 1 \r\n009\r\n2\r\n12 \r\n"), std::string::npos);
  EXPECT_NE(before.find("\r\n135\r\n 1 \r\n009\r\n1\r\n12 \r\n"), std::string::npos);
  EXPECT_NE(before.find("\r\n0000          \r\n"), std::string::npos) << "the System ID as it opened";
  EXPECT_TRUE(after == before) << "the data file read back differs from the one saved";
}

// The process state letter of /proc/PID/stat ('T' when stopped, 'Z' ended).
char ProcessState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// 110 units: the one conventional system of RADIO.DAT with 109 groups.
std::string FullConfiguration() {
  std::ifstream in(QV_SOURCE_DIR "/tests/shell/data/RADIO.DAT", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
  if (lines.size() < 3046) return "";
  lines.resize(3046);
  auto at = [&](int line) -> std::string& { return lines[static_cast<size_t>(line - 1)]; };
  at(2) = " 1 ", at(3) = " 109 ", at(4) = " 0 ";
  for (int e = 1; e <= 20; ++e) at(4 + e) = e == 1 ? " 1 " : e == 11 ? " 109 " : " 0 ";
  at(25) = " 0 ", at(26) = " 0 ";  // no home system
  for (int i = 0; i < 70; ++i) at(58 + 70 + i) = at(58 + 140 + i);  // system 2 reset, as 3 to 10
  for (int g = 2; g <= 109; ++g)
    for (int i = 0; i < 21; ++i) at(758 + 21 * (g - 1) + i) = at(758 + i);
  for (int g = 1; g <= 109; ++g) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "G%03d    ", g);
    at(758 + 21 * (g - 1) + 1) = tag;
  }
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

// A closed terminal or a SIGTERM one second into programming: the program
// writes on to the closing block, and the radio ends with the image it has
// when programmed as asked. A second request to end stops it at the next
// block, as Esc would.
TEST_F(TransferKeys, AClosedTerminalOrSigtermDuringProgramLeavesTheRadioWhole) {
  WriteFile("FULL.DAT", FullConfiguration());
  enum class End { AsAsked, ClosedTerminal, Sigterm, SigtermTwice };
  const auto program = [&](const std::string& memory, End end) {
    StartRadio(memory, end == End::AsAsked ? std::vector<std::string>{} : std::vector<std::string>{"--pace"});
    auto t = Start();
    LoadAndProgram(*t, "FULL");
    if (end == End::AsAsked) {
      Answer(*t, "QV472R radio is programmed", {"Enter"});
      ExitWithZero(*t);
      StopRadio();
      return;
    }
    ASSERT_TRUE(t->WaitForText("Programming QV472R radio", 10000)) << t->CaptureText();
    const int pid = ProgramPid(*t);
    ASSERT_GT(pid, 0);
    Pause(1000);
    ASSERT_EQ(t->CaptureText().find("QV472R radio is programmed"), std::string::npos) << "programmed too soon";
    const auto ended = [pid] { return ProcessState(pid) == 'Z' || ProcessState(pid) == '?'; };
    const auto start = std::chrono::steady_clock::now();
    if (end == End::ClosedTerminal) {
      t->Kill();
    } else {
      ASSERT_EQ(kill(pid, SIGTERM), 0);
      if (end == End::SigtermTwice) {
        Pause(100);
        ASSERT_EQ(kill(pid, SIGTERM), 0);
      }
    }
    for (int i = 0; i < 300 && !ended(); ++i) Pause(20);
    EXPECT_TRUE(ended()) << "still running 6 s after it was asked to end";
    const auto took = std::chrono::steady_clock::now() - start;
    if (end == End::SigtermTwice) {
      EXPECT_LT(took, std::chrono::milliseconds(600));
    }
    if (end != End::ClosedTerminal) {
      // No final alert; the status of SIGTERM.
      ASSERT_TRUE(t->WaitForText("exit status 143", 5000)) << t->CaptureText();
      EXPECT_EQ(t->CaptureText().find("QV472R radio is programmed"), std::string::npos) << t->CaptureText();
    }
    StopRadio();
  };
  program("whole.bin", End::AsAsked);
  if (HasFatalFailure()) return;
  const std::string whole = ReadFile("whole.bin");
  ASSERT_EQ(whole.size(), 2048u);
  // The directory names the 109 groups: the image was not that of an empty radio.
  EXPECT_NE(whole.substr(0x40, 16), std::string(16, '\xFF'));
  for (const End end : {End::ClosedTerminal, End::Sigterm, End::SigtermTwice}) {
    const std::string memory = "cut" + std::to_string(static_cast<int>(end)) + ".bin";
    SCOPED_TRACE(memory);
    program(memory, end);
    if (HasFatalFailure()) return;
    const std::string cut = ReadFile(memory);
    ASSERT_EQ(cut.size(), 2048u);
    if (end == End::SigtermTwice) {
      EXPECT_NE(cut, whole) << "stopped early, the write cannot be whole";
      continue;
    }
    for (size_t block = 0; block < whole.size() / 16; ++block)
      EXPECT_EQ(cut.substr(block * 16, 16), whole.substr(block * 16, 16)) << "the block at " << block * 16;
  }
}

// The link's timing must not stop: Ctrl-Z during a transfer is dropped, and
// suspends again once the transfer is over.
TEST_F(TransferKeys, CtrlZDuringATransferIsIgnored) {
  WriteFile("FULL.DAT", FullConfiguration());
  StartRadio("radio.bin", {"--pace"});
  // A shell with job control: where no shell takes a stopped job, the
  // system drops the stop.
  t_ = std::make_unique<Tmux>(UnderJobControlShell(Program()), dir_);
  Tmux* t = t_.get();
  ASSERT_TRUE(t->WaitForText("Free Memory: 110", 10000)) << t->CaptureText();
  LoadAndProgram(*t, "FULL");
  ASSERT_TRUE(t->WaitForText("Programming QV472R radio", 10000)) << t->CaptureText();
  const int pid = ProgramPid(*t);
  ASSERT_GT(pid, 0);
  Pause(500);
  t->SendKeys({"C-z"});
  Pause(500);
  EXPECT_NE(ProcessState(pid), 'T');
  Answer(*t, "QV472R radio is programmed", {"Enter"});
  ASSERT_TRUE(WaitGone("QV472R radio is programmed")) << t->CaptureText();
  EXPECT_NE(ProcessState(pid), 'T');
  t->SendKeys({"C-z"});
  ASSERT_TRUE(t->WaitForText("[stopped]")) << t->CaptureText();
  EXPECT_EQ(ProcessState(pid), 'T');
  t->SendKeys({"Enter"});  // fg
  ASSERT_TRUE(t->WaitForText("Number Of Group(s): 109", 5000)) << t->CaptureText();
  ExitWithZero(*t);
}

TEST_F(TransferKeys, NoAdapterIsToldAndTheProgramGoesOn) {
  // No COM1 in the directory, and no radio.
  std::filesystem::create_symlink(dir_ + "/no-such-adapter", dir_ + "/COM1");
  auto t = Start();
  for (const char* key : {"F6", "F7"}) {
    t->SendKeys({key});
    if (std::string(key) == "F6") Answer(*t, "Clear data in the QV472R ?", {"Enter"});
    Answer(*t, "Press Enter to continue", {"Enter"});
    Answer(*t, "Device unavailable", {"Enter"});
    ASSERT_TRUE(t->WaitForText("Free Memory: 110", 5000)) << t->CaptureText();
  }
  ExitWithZero(*t);
}

}  // namespace

namespace {

using namespace testsupport;

// RADIO.DAT as the fuzz seed that programs has it: a conventional system
// (groups 1, 2) and an LTR system (group 3), one value to a line.
std::vector<std::string> SeedLines() {
  std::ifstream in(QV_SOURCE_DIR "/tests/fuzz/corpus/data_file/programmable.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= bytes.size();) {
    const std::size_t end = std::min(bytes.find("\r\n", at), bytes.size());
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

// Lines of the data file: system s's field k, group slot g's field k.
constexpr int kSystem2 = 57 + 70, kCodeText = 18, kSystemType = 0;
constexpr int Group(int g) { return 757 + 21 * (g - 1); }
constexpr int kRxToneType = 7, kRxToneCode = 9, kFleet = 16, kSizeCode = 17, kUnit = 18, kSubfleet = 19;

// System 2 as a Motorola system with the System ID given, its group complete.
std::vector<std::string> WithMotorola(std::vector<std::string> lines, const std::string& systemId) {
  lines[kSystem2 + kSystemType] = " 1 ";
  lines[kSystem2 + kCodeText] = (systemId + std::string(14, ' ')).substr(0, 14);
  lines[Group(3) + kFleet] = "000";
  lines[Group(3) + kSizeCode] = " 1 ";
  lines[Group(3) + kUnit] = "001";
  lines[Group(3) + kSubfleet] = "1";
  return lines;
}

class NumbersFromFiles : public TransferKeys {
 protected:
  void Load(Tmux& t, const std::string& name) {
    t.SendKeys({"F4"});
    Answer(t, "LOAD DATA FILE", {});
    t.SendText(name);
    t.SendKeys({"Enter", "Enter"});
    ASSERT_TRUE(WaitGone("LOAD DATA FILE")) << t.CaptureText();
    ASSERT_TRUE(t.WaitForText("Number Of System(s): 2")) << t.CaptureText();
  }
  std::string Radio() const { return ReadFile("radio.bin"); }
};

// "2 5" in a file is the 25 the screens show: the radio gets 25 and reads
// back 25.
TEST_F(NumbersFromFiles, AnInterconnectIdWithABlankInsideIsProgrammedAs25) {
  auto lines = SeedLines();
  ASSERT_EQ(lines[kSystem2 + kCodeText], "250           ");
  lines[kSystem2 + kCodeText] = "2 5           ";
  WriteFile("GAP.DAT", Joined(lines));
  StartRadio();
  auto t = Start();
  Load(*t, "GAP");
  ProgramClearAndReadBack(*t, "Number Of System(s): 2");
  Save(*t, "BACK");
  ExitWithZero(*t);
  StopRadio();

  const std::string memory = Radio();
  ASSERT_EQ(memory.size(), 2048u);
  EXPECT_EQ(memory[0x40 + 8 + 4], '\x19') << "byte 4 of system 2's directory entry";
  EXPECT_NE(ReadFile("BACK.dat").find("\r\n25            \r\n"), std::string::npos);
}

// Values no screen accepts: F6 shows the item's alert and opens its system;
// the radio is never asked.
TEST_F(NumbersFromFiles, ValuesNoScreenAcceptsAreRefusedAtF6) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
    std::string alert, system;
  };
  auto tone = SeedLines();
  tone[Group(1) + kRxToneType] = " 1 ";
  tone[Group(1) + kRxToneCode] = " 300 ";
  auto fleet = WithMotorola(SeedLines(), "");
  fleet[Group(3) + kFleet] = "F35";
  const Case cases[] = {
      {"TONE", tone, "Invalid RX Tone Code in Group 1 of System 1", " System 1 : CONVENTIONAL "},
      {"SYSID", WithMotorola(SeedLines(), "7F"), "2-last-digit must be in the range [00..3F]",
       " System 2 : Trunking MOTOROLA "},
      {"FLEET", fleet, "1st fleet number must be 0-7", " System 2 : Trunking MOTOROLA "},
  };
  for (const Case& k : cases) WriteFile(std::string(k.file) + ".DAT", Joined(k.lines));
  StartRadio();
  auto t = Start();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    Load(*t, k.file);
    t->SendKeys({"F6"});
    Answer(*t, k.alert, {"Enter"});
    Answer(*t, k.system, {"Escape"});
    ASSERT_TRUE(WaitGone(k.system)) << t->CaptureText();
    EXPECT_FALSE(Shows("Press Enter to continue")) << t->CaptureText();
  }
  ExitWithZero(*t);
  StopRadio();
  // The radio keeps its memory as it came: nothing after the adjustment
  // and identification bytes was written.
  const std::string memory = Radio();
  ASSERT_EQ(memory.size(), 2048u);
  EXPECT_EQ(memory.substr(0x40), std::string(2048 - 0x40, '\xFF')) << "the radio was written";
}

}  // namespace
