// The real 472tune in a terminal of its own, talking over a pseudo-terminal
// to the simulated radio in its adjustment mode.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <thread>
#include <vector>
#include <unistd.h>

#include "tests/support/tmux.h"
#include "tools/adjustment_mode.h"
#include "tools/pty_line.h"
#include "tools/radio_sim.h"

namespace {

using testsupport::Tmux;

const std::string kProgram = QV_BINARY_DIR "/472tune";

class TuneOverPty : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram << " is not built";
    char tmpl[] = "/tmp/qv-tune-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    mode = std::make_unique<tools::AdjustmentMode>(radio);
    mode->SetStateFile(dir_ + "/state");
  }
  void TearDown() override {
    if (line) line->Stop();
    line.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Puts the radio on COM1 of the program's directory and starts the program
  // under a shell that shows its exit status once it has ended.
  // The terminal comes first: a tmux server started later would inherit the
  // pty's master and keep the line up after the radio hangs up.
  // The shell traps SIGINT (the program gets the default action): a Ctrl-C
  // from the terminal, which reaches the shell too, does not end it.
  std::unique_ptr<Tmux> Start(bool jobControl = false) {
    auto t = std::make_unique<Tmux>(
        jobControl ? testsupport::UnderJobControlShell(kProgram)
                   : std::vector<std::string>{"sh", "-c", "trap 'true' INT; \"$0\"; echo \"exit status $?\"; read x",
                                              kProgram},
        dir_);
    EXPECT_TRUE(t->Started());
    line = std::make_unique<tools::PtyLine>(radio);
    EXPECT_TRUE(line->LinkAs(dir_ + "/COM1"));
    line->Start();
    return t;
  }
  // Answers the start-up questions and waits for the menu.
  static void ToMenu(Tmux& t) {
    ASSERT_TRUE(t.WaitForText("Color or Monochrome", 10000)) << t.CaptureText();
    t.SendText("c");
    ASSERT_TRUE(t.WaitForText("Using COM1 or COM2")) << t.CaptureText();
    t.SendText("1");
    ASSERT_TRUE(t.WaitForText("Please connect the radio")) << t.CaptureText();
    t.SendKeys({"Enter"});
    ASSERT_TRUE(t.WaitForText("ADJUSTMENT MENU FOR THE QV472R")) << t.CaptureText();
  }
  // The program's process: the shell's child.
  static int ProgramPid(Tmux& t) {
    std::string shell = std::to_string(t.Pid());
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    int pid = 0;
    children >> pid;
    return pid;
  }
  // Waits until the radio's state file holds text.
  bool WaitForRadio(const std::string& text, int timeoutMs = 5000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
      std::ifstream in(dir_ + "/state");
      std::string state;
      std::getline(in, state);
      if (state.find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // The process state letter of /proc/PID/stat ('T' when stopped).
  static char ProcessState(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
  }
  // What the radio's state file says now.
  std::string RadioState() {
    std::ifstream in(dir_ + "/state");
    std::string state;
    std::getline(in, state);
    return state;
  }
  // The shell's lines once the program has ended.
  static std::string Ended(Tmux& t) {
    EXPECT_TRUE(t.WaitForText("exit status", 15000)) << t.CaptureText();
    return t.CaptureText();
  }

  tools::RadioSim radio;
  std::unique_ptr<tools::AdjustmentMode> mode;
  std::unique_ptr<tools::PtyLine> line;
  std::string dir_;
};

TEST_F(TuneOverPty, WithoutARadioTheProgramEndsWithoutAMessage) {
  radio.options().silent = true;
  auto t = Start();
  ASSERT_TRUE(t->WaitForText("Color or Monochrome", 10000)) << t->CaptureText();
  t->SendText("m");
  ASSERT_TRUE(t->WaitForText("Using COM1 or COM2"));
  t->SendText("1");
  ASSERT_TRUE(t->WaitForText("Please connect the radio"));
  t->SendKeys({"Enter"});
  std::string text = Ended(*t);
  // Nothing but the shell's line is left on the terminal.
  while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(0, 1);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  EXPECT_EQ(text, "exit status 0");
  line->Stop();
  EXPECT_EQ(radio.frames.size(), 5u);
}

TEST_F(TuneOverPty, TxPowerStoredOutOfRangeIsWrittenBackAs40) {
  radio.SetByte(0x0A, 200);
  radio.SetByte(0x1A, 0x50);
  radio.SetByte(0x2A, 0x30);
  auto t = Start();
  ToMenu(*t);
  t->SendKeys({"Down", "Enter"});
  ASSERT_TRUE(t->WaitForText("ADJUST THE TRANSMIT POWER")) << t->CaptureText();
  for (const char* band : {"815.5125 MHz", "856.0125 MHz", "863.0125 MHz"}) {
    ASSERT_TRUE(t->WaitForText(band)) << t->CaptureText();
    ASSERT_TRUE(WaitForRadio("keyed=1")) << band;
    t->SendKeys({"Escape"});
  }
  ASSERT_TRUE(t->WaitForText("ADJUSTMENT MENU FOR THE QV472R")) << t->CaptureText();
  t->SendKeys({"Escape"});
  EXPECT_NE(Ended(*t).find("exit status 0"), std::string::npos);
  line->Stop();
  EXPECT_EQ(radio.Byte(0x0A), 0x40);
  EXPECT_EQ(radio.Byte(0x1A), 0x50);
  EXPECT_EQ(radio.Byte(0x2A), 0x30);
  EXPECT_EQ(mode->keyings.front(), 64);
  EXPECT_FALSE(mode->Keyed());
  EXPECT_EQ(mode->itemStarts, 2);
  EXPECT_EQ(mode->unsafeItemEnds, 0);
}

TEST_F(TuneOverPty, ASignalDuringAnItemLeavesTheRadioUnkeyed) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    if (line) line->Stop();
    line.reset();
    mode = std::make_unique<tools::AdjustmentMode>(radio);
    mode->SetStateFile(dir_ + "/state");
    auto t = Start();
    ToMenu(*t);
    t->SendKeys({"Down", "Enter"});
    ASSERT_TRUE(t->WaitForText("815.5125 MHz")) << t->CaptureText();
    ASSERT_TRUE(WaitForRadio("keyed=1 "));
    int pid = ProgramPid(*t);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, sig), 0);
    Ended(*t);
    ASSERT_TRUE(WaitForRadio("keyed=0 ")) << "the radio was left transmitting";
    line->Stop();
    EXPECT_FALSE(mode->Keyed());
    EXPECT_EQ(mode->TxRxPath(), tools::AdjustmentMode::Path::Receive);
  }
}

TEST_F(TuneOverPty, AMissingPortEndsWithTheDeviceItTried) {
  std::filesystem::create_symlink(dir_ + "/adapter-unplugged", dir_ + "/COM1");
  // Wide enough that the reason is not wrapped.
  Tmux t({"sh", "-c", "\"$0\"; echo \"exit status $?\"; read x", kProgram}, dir_, 160, 25);
  ASSERT_TRUE(t.Started());
  ASSERT_TRUE(t.WaitForText("Color or Monochrome", 10000)) << t.CaptureText();
  t.SendText("c");
  ASSERT_TRUE(t.WaitForText("Using COM1 or COM2")) << t.CaptureText();
  t.SendText("1");
  std::string text = Ended(t);
  EXPECT_NE(text.find("STOP in OpenRadioPort (error 68)\nCOM1: no such device: " + dir_ + "/COM1 -> " + dir_ +
                      "/adapter-unplugged"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("exit status 0"), std::string::npos) << text;
}

// A suspend is a way out like the others: the radio goes off the air before
// the program stops, and only the item's own sequence keys it again.
TEST_F(TuneOverPty, ASuspendInAnItemUnkeysTheRadioUntilTheItemKeysItAgain) {
  auto t = Start(true);
  ToMenu(*t);
  t->SendKeys({"Down", "Enter"});
  ASSERT_TRUE(t->WaitForText("815.5125 MHz")) << t->CaptureText();
  ASSERT_TRUE(WaitForRadio("keyed=1 "));
  const int pid = ProgramPid(*t);
  ASSERT_GT(pid, 0);
  t->SendKeys({"C-z"});  // the terminal's suspend key
  ASSERT_TRUE(t->WaitForText("[stopped]")) << t->CaptureText();
  EXPECT_EQ(ProcessState(pid), 'T');
  EXPECT_NE(RadioState().find("keyed=0 "), std::string::npos) << RadioState();
  EXPECT_NE(RadioState().find("path=receive"), std::string::npos) << RadioState();
  EXPECT_EQ(t->Query("#{alternate_on}"), "0");  // the terminal given back while stopped
  EXPECT_EQ(t->Query("#{mouse_any_flag}"), "0");

  t->SendKeys({"Enter"});  // fg
  ASSERT_TRUE(t->WaitForText("ADJUST THE TRANSMIT POWER")) << t->CaptureText();
  EXPECT_TRUE(t->WaitForText("815.5125 MHz")) << t->CaptureText();
  EXPECT_EQ(t->CaptureText().find("[stopped]"), std::string::npos) << t->CaptureText();
  EXPECT_EQ(t->Query("#{alternate_on}"), "1");
  const std::string modes = testsupport::LineSettings(t->Query("#{pane_tty}"));
  EXPECT_NE(modes.find("-icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find("-echo "), std::string::npos) << modes;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(RadioState().find("keyed=0 "), std::string::npos) << "keyed again by the resume";
  t->SendKeys({"Escape"});  // the next band's sequence keys the radio
  ASSERT_TRUE(t->WaitForText("856.0125 MHz")) << t->CaptureText();
  EXPECT_TRUE(WaitForRadio("keyed=1 "));
  t->SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(t->WaitForText("ADJUSTMENT MENU FOR THE QV472R")) << t->CaptureText();
  t->SendKeys({"Escape"});
  EXPECT_NE(Ended(*t).find("exit status 0"), std::string::npos);
  line->Stop();
  EXPECT_FALSE(mode->Keyed());
  EXPECT_EQ(mode->unsafeItemEnds, 0);
}

// After a resume the item's next adjusting key keys the radio again, the
// transmit path selected first: never keyed on the receive path, and also
// where the step itself sends no keying (TX LIMITING and the others).
TEST_F(TuneOverPty, AfterAResumeTheNextAdjustingKeyKeysTheTransmitPathFirst) {
  struct Case {
    const char* item;
    int downs;  // from RESTORE DEFAULT SETTING
    const char* frequency;
    int escapes;  // back to the menu
  };
  const Case cases[] = {
      {"TX POWER", 1, "815.5125 MHz", 3},           {"MIC. SENSITIVITY", 2, "856.0125 MHz", 1},
      {"TX LIMITING", 3, "815.5125 MHz", 3},        {"MODULATION BALANCE", 4, "815.5125 MHz", 3},
      {"TONE DEVIATION", 5, "815.5125 MHz", 3},
  };
  // Values inside every range, so that Left changes each of them.
  for (int band : {0x00, 0x10, 0x20}) {
    radio.SetByte(band + 0x03, 8);
    radio.SetByte(band + 0x05, 16);
    radio.SetByte(band + 0x06, 16);
    radio.SetByte(band + 0x09, 3);
    radio.SetByte(band + 0x0A, 48);
  }
  const std::string log = dir_ + "/log";
  auto logLines = [&] {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    if (line) line->Stop();
    line.reset();
    std::filesystem::remove(log);
    mode = std::make_unique<tools::AdjustmentMode>(radio);
    mode->SetStateFile(dir_ + "/state");
    mode->SetLogFile(log);
    auto t = Start(true);
    ToMenu(*t);
    if (HasFatalFailure()) return;
    for (int i = 0; i < c.downs; ++i) t->SendKeys({"Down"});
    t->SendKeys({"Enter"});
    ASSERT_TRUE(t->WaitForText(c.frequency)) << t->CaptureText();
    ASSERT_TRUE(WaitForRadio("keyed=1 "));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the item's own commands are through
    t->SendKeys({"C-z"});
    ASSERT_TRUE(t->WaitForText("[stopped]")) << t->CaptureText();
    EXPECT_NE(RadioState().find("keyed=0 "), std::string::npos) << RadioState();
    EXPECT_NE(RadioState().find("path=receive"), std::string::npos) << RadioState();
    t->SendKeys({"Enter"});  // fg
    ASSERT_TRUE(t->WaitForText(c.frequency)) << t->CaptureText();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t resumed = logLines().size();
    EXPECT_NE(RadioState().find("keyed=0 "), std::string::npos) << "keyed again by the resume";
    const int keyedOnReceive = mode->keyedOnReceive;

    t->SendKeys({"Left"});
    ASSERT_TRUE(WaitForRadio("keyed=1 ")) << RadioState();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::vector<std::string> after = logLines();
    ASSERT_GT(after.size(), resumed);
    EXPECT_EQ(after[resumed].rfind("keyed=0 ", 0), 0u) << after[resumed];
    EXPECT_NE(after[resumed].find("path=transmit"), std::string::npos) << after[resumed];
    for (size_t i = resumed; i < after.size(); ++i)
      EXPECT_FALSE(after[i].find("keyed=1 ") == 0 && after[i].find("path=receive") != std::string::npos)
          << after[i];
    EXPECT_EQ(mode->keyedOnReceive, keyedOnReceive);

    for (int i = 0; i < c.escapes; ++i) t->SendKeys({"Escape"});
    ASSERT_TRUE(t->WaitForText("ADJUSTMENT MENU FOR THE QV472R", 10000)) << t->CaptureText();
    t->SendKeys({"Escape"});
    EXPECT_NE(Ended(*t).find("exit status 0"), std::string::npos);
    line->Stop();
    EXPECT_FALSE(mode->Keyed());
    EXPECT_EQ(mode->unsafeItemEnds, 0);
  }
}

// Ctrl-C acts as SIGINT does, at the start-up questions as in an item.
TEST_F(TuneOverPty, CtrlCEndsTheProgramWithTheRadioUnkeyed) {
  {
    auto t = Start();
    ASSERT_TRUE(t->WaitForText("Color or Monochrome", 10000)) << t->CaptureText();
    t->SendKeys({"C-c"});
    std::string text = Ended(*t);
    EXPECT_NE(text.find("exit status 130"), std::string::npos) << text;
    EXPECT_EQ(t->Query("#{alternate_on}"), "0");
    EXPECT_EQ(radio.frames.size(), 0u);
  }
  line->Stop();
  line.reset();
  auto t = Start();
  ToMenu(*t);
  t->SendKeys({"Down", "Enter"});
  ASSERT_TRUE(t->WaitForText("815.5125 MHz")) << t->CaptureText();
  ASSERT_TRUE(WaitForRadio("keyed=1 "));
  t->SendKeys({"C-c"});
  std::string text = Ended(*t);
  EXPECT_NE(text.find("exit status 130"), std::string::npos) << text;
  ASSERT_TRUE(WaitForRadio("keyed=0 ")) << "the radio was left transmitting";
  line->Stop();
  EXPECT_EQ(mode->TxRxPath(), tools::AdjustmentMode::Path::Receive);
}

TEST_F(TuneOverPty, ALostLineEndsWithTheStopReportLeftReadable) {
  radio.options().hangUpAfterFrames = 12;  // during the first band's keying
  auto t = Start();
  ToMenu(*t);
  t->SendKeys({"Down", "Enter"});
  std::string text = Ended(*t);
  EXPECT_NE(text.find("STOP in AdjustTxPower (error 68)"), std::string::npos) << text;
  EXPECT_NE(text.find("exit status 0"), std::string::npos) << text;
}

}  // namespace
