// Read protection end to end: the questions while programming, what they
// write into the simulated radio's password area, and the password check
// before a read.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "platform/program.h"
#include "shell/data_file.h"
#include "shell/transfer_commands.h"
#include "tests/shell/transfer_fixture.h"

namespace shell_test {
namespace {

using platform::key::Enter;
using platform::key::Escape;
using platform::key::Tab;
using shell::RunProgramCommand;
using shell::RunReadCommand;

const std::string kProgrammed = "QV472R radio is programmed";
const std::string kUpdate = "Would you like to update password protection?";
const std::string kClearance = "PASSWORD CLEARANCE";
const std::string kRead = "Successfully read from";
// The area is 32 bytes long: eight for the password from 07C0 to 07C7, the flag at 07C8, and 23
// for the message from 07C9 to 07DF. The loops and lengths below depend on this layout.
constexpr int kArea = 0x07C0;
constexpr int kFlag = 0x07C8;

// Keys typed into a dialog once its title shows.
std::vector<Cue> Typed(const std::string& title, const std::string& text) {
  std::vector<Cue> cues;
  // One cue per character, all waiting on the same title, so the dialog has to stay up for the
  // whole text. The Enter that ends the entry is not included; callers add it.
  for (char ch : text) cues.push_back({title, std::string(1, ch)});
  return cues;
}
void Append(std::vector<Cue>& to, const std::vector<Cue>& more) { to.insert(to.end(), more.begin(), more.end()); }

// The password area as the radio holds it, flag AAh.
void Protect(tools::RadioSim& radio, const std::string& password, const std::string& message) {
  // Short passwords are filled with blanks to eight bytes and longer ones are cut there, so "KEY"
  // is stored as KEY and five blanks.
  for (int k = 0; k < 8; ++k) radio.SetByte(kArea + k, k < static_cast<int>(password.size()) ? password[k] : ' ');
  radio.SetByte(kFlag, 0xAA);
  for (int k = 0; k < 23; ++k) radio.SetByte(kFlag + 1 + k, k < static_cast<int>(message.size()) ? message[k] : ' ');
}
std::string AreaText(const tools::RadioSim& radio, int from, int length) {
  std::string s;
  // Bytes are taken over raw, so an erased byte FFh becomes '\xFF' and a comparison needs strings
  // built the same way.
  for (int a = from; a < from + length; ++a) s += static_cast<char>(radio.Byte(a));
  return s;
}

// Each test starts with one conventional system of two groups, which is three units. The memory
// tests count on this when they add groups up to a limit.
class ReadProtectionTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    AddSystems(model::SystemType::Conventional, 1, 2);
  }
  // The WriteByte lines the radio received, as address and value.
  std::vector<std::pair<int, int>> ByteWrites() const {
    std::vector<std::pair<int, int>> out;
    // A WriteByte frame is 01h, "11", four hex digits of address from position 3 and two of value
    // from position 7. The literal is split because "\x0111" would be read as one hex escape.
    for (const auto& f : radio_->frames)
      if (f.rfind("\x01" "11", 0) == 0) out.emplace_back(std::stoi(f.substr(3, 4), nullptr, 16), std::stoi(f.substr(7, 2), nullptr, 16));
    return out;
  }
  // Handshakes before the first WriteBlock: the password area's.
  int AreaHandshakes() const {
    // Each byte of the area is preceded by a handshake and one more follows the last, so a full
    // write of 32 bytes gives 33. The image write sends its own handshake before its first block;
    // that one is counted by the loop too and is taken off at the end.
    int n = 0;
    for (const auto& f : radio_->frames) {
      if (f.rfind("\x01" "13", 0) == 0) break;
      n += f == "\x18";
    }
    return n - (radio_->writeBlocks > 0 ? 1 : 0);  // the write's own handshake
  }
  bool ScreensShow(const std::string& text) {
    // Looks through the screens kept while the cues were played, then at the one showing now, so
    // text that has since been overwritten is still found.
    for (const std::string& s : Keys().screens)
      if (s.find(text) != std::string::npos) return true;
    return platform::headless::Dump().find(text) != std::string::npos;
  }
};

TEST_F(ReadProtectionTest, YesWritesPasswordAndMessageWithTheFlagLast) {
  Connect();
  std::vector<Cue> cues = {{kMonitorPrompt, Enter}, {kInquiry, Enter}};
  // The password is typed twice, in the option dialog and again to verify it. Being shorter than
  // eight characters, it needs one Enter to end the entry and a second for OK.
  Append(cues, Typed("PASSWORD OPTION", "OPEN5"));
  cues.push_back({"PASSWORD OPTION", Enter});  // ends the entry
  cues.push_back({"PASSWORD OPTION", Enter});  // OK
  Append(cues, Typed("VERIFY PASSWORD", "OPEN5"));
  cues.push_back({"VERIFY PASSWORD", Enter});
  cues.push_back({"VERIFY PASSWORD", Enter});
  Append(cues, Typed("MESSAGE OPTION", "  CITY GARAGE 12"));
  cues.push_back({"MESSAGE OPTION", Enter});
  cues.push_back({"MESSAGE OPTION", Enter});
  cues.push_back({kProgrammed, Enter});
  Give(cues);
  ASSERT_TRUE(Run(RunProgramCommand));
  // A cue left in the script would mean that a dialog it waits for never came up, so this also
  // checks the order of the dialogs.
  EXPECT_TRUE(Keys().script.empty());
  StopRadio();

  std::vector<std::pair<int, int>> expected;
  // What reaches the radio is padded: five letters and three blanks, then 14 characters and nine
  // blanks. The two blanks typed before the message are dropped.
  const std::string password = "OPEN5   ", message = "CITY GARAGE 12         ";
  for (int k = 0; k < 8; ++k) expected.emplace_back(kArea + k, password[k]);
  for (int k = 0; k < 23; ++k) expected.emplace_back(kFlag + 1 + k, message[k]);
  // The order matters as much as the values. With the flag last, a write that breaks off does not
  // leave a half-written password marked as valid.
  expected.emplace_back(kFlag, 0xAA);
  EXPECT_EQ(ByteWrites(), expected);
  EXPECT_EQ(AreaHandshakes(), 33);
  EXPECT_EQ(AreaText(*radio_, kArea, 8), password);
  EXPECT_EQ(radio_->Byte(kFlag), 0xAA);
  EXPECT_EQ(radio_->writeBlocks, 12 + 3 + 2) << "the image follows";
  // The password was echoed as stars, never shown.
  EXPECT_TRUE(ScreensShow("*****"));
  EXPECT_FALSE(ScreensShow("OPEN5"));
  EXPECT_TRUE(ScreensShow("CITY GARAGE 12")) << "the message is shown as typed";
  EXPECT_EQ(model::Config().IdMessage, message);
  // The typed text is wiped from the configuration once programming is over.
  EXPECT_TRUE(model::Config().TypedPassword.empty());
  // Nothing of it goes into a data file.
  for (const std::string& line : shell::EncodeDataFile(model::Config()))
    EXPECT_EQ(line.find("OPEN5"), std::string::npos);
}

TEST_F(ReadProtectionTest, TooLittleMemoryWritesNothing) {
  // 1 + 107 units leave 2 free: the password area needs more.
  for (int g = 0; g < 105; ++g) AddGroup();
  // The 107 are the two groups from SetUp and the 105 added here; with the system they use 108 of
  // the radio's 110 units.
  ASSERT_EQ(model::Config().FreeUnits, 2);
  Connect();
  Give({{kMonitorPrompt, Enter},
        {kInquiry, Enter},
        {"No enough memory for password protection", Enter},
        {kProgrammed, Enter}});
  // Lack of room gives up the protection but not the programming: the notice is answered and the
  // image is still written.
  ASSERT_TRUE(Run(RunProgramCommand));
  EXPECT_TRUE(Keys().script.empty());
  StopRadio();
  EXPECT_TRUE(ByteWrites().empty());
  EXPECT_FALSE(ScreensShow("PASSWORD OPTION"));
}

// The answers to the two questions for a protected radio and one without.
TEST_F(ReadProtectionTest, TheQuestionsAndWhatTheyWrite) {
  // The answers hold just the cues between the monitor prompt and the final notice, which the loop
  // adds around them.
  struct Case {
    const char* name;
    bool protectedRadio;
    std::vector<Cue> answers;
    bool erased;           // 32 x FFh, the flag first
    std::string flagAfter; // PasswordFlag afterwards
  };
  // Tab moves from YES to NO and Enter then chooses it, so a NO takes two cues on the same
  // question. Escape leaves the area as it is, whereas NO at the inquiry erases it.
  const Case cases[] = {
      {"NO to the update question keeps the password", true, {{kUpdate, Tab}, {kUpdate, Enter}}, false, "AA"},
      {"Escape at the update question", true, {{kUpdate, Escape}}, false, "AA"},
      {"YES, then Escape at the inquiry", true, {{kUpdate, Enter}, {kInquiry, Escape}}, false, "AA"},
      {"YES twice, then no password: the radio keeps its own",
       true,
       {{kUpdate, Enter},
        {kInquiry, Enter},
        {"PASSWORD OPTION", Escape},  // ends the entry
        {"PASSWORD OPTION", Escape},  // cancels
        {"No update to previous password protection", Enter}},
       false,
       "AA"},
      {"YES, then NO at the inquiry erases", true, {{kUpdate, Enter}, {kInquiry, Tab}, {kInquiry, Enter}}, true,
       "FF"},
      {"NO at the inquiry erases an unprotected radio too", false, {{kInquiry, Tab}, {kInquiry, Enter}}, true, "FF"},
      {"Escape at the inquiry", false, {{kInquiry, Escape}}, false, "FF"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new radio for each case, so that the recorded frames and the area hold nothing from the
    // case before.
    NewRadio();
    if (k.protectedRadio) Protect(*radio_, "KEY", "SHOP");
    const std::string before = AreaText(*radio_, kArea, 32);
    // A message is put in place so that the blank one expected after erasing shows a real change.
    model::Config().IdMessage = "SHOP";
    Connect();
    std::vector<Cue> cues = {{kMonitorPrompt, Enter}};
    Append(cues, k.answers);
    cues.push_back({kProgrammed, Enter});
    Give(cues);
    ASSERT_TRUE(Run(RunProgramCommand));
    EXPECT_TRUE(Keys().script.empty());
    StopRadio();
    if (k.erased) {
      // Erasing goes the other way round from setting: the flag first, then the other 31 bytes
      // upwards from 07C0. A break after the first byte already leaves the radio unprotected.
      std::vector<std::pair<int, int>> expected = {{kFlag, 0xFF}};
      for (int a = kArea; a < kArea + 32; ++a)
        if (a != kFlag) expected.emplace_back(a, 0xFF);
      EXPECT_EQ(ByteWrites(), expected);
      EXPECT_EQ(AreaHandshakes(), 33);
      EXPECT_EQ(AreaText(*radio_, kArea, 32), std::string(32, '\xFF'));
      EXPECT_EQ(model::Config().IdMessage, "") << "never FF";
      EXPECT_EQ(model::Config().RadioPassword, "");
    } else {
      EXPECT_TRUE(ByteWrites().empty());
      // Compared with the copy taken before programming, which holds for a protected radio and for
      // a blank one alike.
      EXPECT_EQ(AreaText(*radio_, kArea, 32), before);
    }
    // The flag is kept in the configuration as two hex digits of text, not as a number.
    EXPECT_EQ(model::Config().PasswordFlag, k.flagAfter);
  }
}

TEST_F(ReadProtectionTest, AProtectedRadioKeepsTwoUnitsForItsPassword) {
  // 109 units: they fit the radio, not beside its password.
  for (int g = 0; g < 106; ++g) AddGroup();
  // One system and 108 groups make 109 units, one below the 110 the radio holds and one above the
  // 108 allowed beside a password.
  ASSERT_EQ(model::Config().FreeUnits, 1);
  Protect(Radio(), "KEY", "SHOP");
  Connect();
  // NO keeps the old password, and with it the smaller limit, so programming stops at the notice.
  Give({{kMonitorPrompt, Enter}, {kUpdate, Tab}, {kUpdate, Enter}, {"108 with read protection", Enter}});
  ASSERT_TRUE(Run(RunProgramCommand));
  EXPECT_TRUE(Keys().script.empty());
  StopRadio();
  EXPECT_EQ(radio_->writeBlocks, 0);
  // The refusal comes before the first handshake, so neither the area nor the image has been
  // touched.
  EXPECT_EQ(radio_->handshakes, 0);
  EXPECT_EQ(radio_->Byte(kFlag), 0xAA);
  EXPECT_FALSE(ScreensShow(kProgrammed));
}

TEST_F(ReadProtectionTest, AFailedSequenceLeadsToTheFailureQuestion) {
  tools::RadioSimOptions o;
  o.nakOnHandshake = 4;  // the fourth byte of the password area is refused
  NewRadio(o);
  Connect();
  std::vector<Cue> cues = {{kMonitorPrompt, Enter}, {kInquiry, Enter}};
  // All eight places are filled, so no Enter is needed to end the entry; the single one that
  // follows is OK.
  Append(cues, Typed("PASSWORD OPTION", "ABCDEFGH"));  // the eighth ends the entry
  cues.push_back({"PASSWORD OPTION", Enter});
  Append(cues, Typed("VERIFY PASSWORD", "ABCDEFGH"));
  cues.push_back({"VERIFY PASSWORD", Enter});
  cues.push_back({"MESSAGE OPTION", Escape});  // ends the entry
  cues.push_back({"MESSAGE OPTION", Escape});  // cancels: a blank message
  cues.push_back({"Failed communication with the QV472R", Enter});
  cues.push_back({"Abort programming process", Enter});
  Give(cues);
  ASSERT_TRUE(Run(RunProgramCommand));
  EXPECT_TRUE(Keys().script.empty());
  StopRadio();
  // Handshakes one to three each let one byte through, and the refused fourth holds back the byte
  // after it.
  EXPECT_EQ(ByteWrites().size(), 3u);
  EXPECT_EQ(radio_->Byte(kFlag), 0xFF) << "the flag is written last";
  // The image is not started after the area has failed.
  EXPECT_EQ(radio_->writeBlocks, 0);
  EXPECT_FALSE(ScreensShow(kProgrammed));
}

// A hang-up or SIGTERM while the area is written: every byte goes, and the
// handshake after the last, then the program ends with the signal's status,
// before the image and without an alert. A second SIGTERM or an interrupt
// does not cut the bytes short; a refusal after the signal ends it at once.
TEST_F(ReadProtectionTest, AnEndDuringTheAreaWriteWaitsForTheLastByte) {
  // In this style the child process runs the test binary anew instead of continuing from a fork,
  // which matters in a process with threads. The child repeats the code up to its own EXPECT_EXIT,
  // so what comes before must give the same result on each run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The cues are taken by value and added to, so a case can pass in the update question to come
  // first, or nothing for an unprotected radio.
  const auto setKey = [](std::vector<Cue> cues) {
    cues.push_back({kInquiry, Enter});
    for (const char* title : {"PASSWORD OPTION", "VERIFY PASSWORD"}) {
      Append(cues, Typed(title, "OPEN5"));
      cues.push_back({title, Enter});
      cues.push_back({title, Enter});
    }
    Append(cues, Typed("MESSAGE OPTION", "CITY"));
    cues.push_back({"MESSAGE OPTION", Enter});
    cues.push_back({"MESSAGE OPTION", Enter});
    return cues;
  };
  const auto erase = [](std::vector<Cue> cues) {
    Append(cues, {{kInquiry, Tab}, {kInquiry, Enter}});
    return cues;
  };
  const std::vector<Cue> update = {{kUpdate, Enter}};
  // The area afterwards, 07C0 to 07DF.
  const std::string set = "OPEN5   \xAA" "CITY" + std::string(19, ' ');
  const std::string erased(32, '\xFF');
  // Eleven writes are the flag, the eight password bytes and the first two of the message. The S
  // and H of SHOP are therefore gone, while OP and the 19 blanks behind it remain.
  const std::string refused = std::string(11, '\xFF') + "OP" + std::string(19, ' ');
  struct Case {
    const char* name;
    bool protectedRadio;
    std::vector<Cue> answers;
    std::vector<int> signals;  // sent at the radio's 5th handshake
    int nakOnHandshake;
    std::string area;
    int writes;
  };
  const Case cases[] = {
      {"SIGTERM while a password is set", false, setKey({}), {SIGTERM}, 0, set, 32},
      {"a hang-up while a password is replaced", true, setKey(update), {SIGHUP}, 0, set, 32},
      {"two SIGTERMs while a password is replaced", true, setKey(update), {SIGTERM, SIGTERM}, 0, set, 32},
      {"a hang-up and an interrupt while erasing", true, erase(update), {SIGHUP, SIGINT}, 0, erased, 32},
      {"SIGTERM, then the radio refuses the 12th", true, erase(update), {SIGTERM}, 12, refused, 11},
  };
  // The area is told in hex because it is matched as part of a regular expression on stderr, where
  // raw bytes would not do.
  const auto hex = [](const std::string& bytes) {
    std::string out;
    for (char b : bytes) out += tools::RadioSim::Hex2(static_cast<unsigned char>(b));
    return out;
  };
  // Programs the radio of the case and ends the process; what the radio
  // holds is told by the exit hook, which runs once the program has ended.
  const auto program = [&](const Case& k) {
    // All of this runs in the child, so the handlers, the exit hook and the signals do not reach
    // the process running the tests.
    platform::InstallRestoreHandlers();
    tools::RadioSimOptions o;
    o.nakOnHandshake = k.nakOnHandshake;
    NewRadio(o);
    if (k.protectedRadio) Protect(*radio_, "KEY", "SHOP");
    radio_->SetHandshakeHandler([&k](tools::RadioSim& r) {
      // At the fifth handshake four bytes are written and the rest are still to come. The test for
      // equality sends the signals once, though the handler goes on being called.
      if (r.handshakes == 5)
        for (int sig : k.signals) kill(getpid(), sig);
      return std::string(1, tools::kAck);
    });
    platform::AddExitHook([&] {
      std::fprintf(stderr, "area %s writes %zu handshakes %d blocks %d alert %d\n",
                   hex(AreaText(*radio_, kArea, 32)).c_str(), ByteWrites().size(), radio_->handshakes,
                   radio_->writeBlocks, ScreensShow("Failed communication") || ScreensShow("Abort programming"));
    });
    Connect();
    std::vector<Cue> cues = {{kMonitorPrompt, Enter}};
    Append(cues, k.answers);
    Give(cues);
    Run(RunProgramCommand);
    // Reached if the signal did not end the program. The normal exit with status 0 then fails the
    // check for a death by signal.
    std::fputs("not ended\n", stderr);
    std::exit(0);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // One handshake more than writes fits both endings: the closing one after 32 bytes, or the
    // refused twelfth after 11.
    const std::string told = "^area " + hex(k.area) + " writes " + std::to_string(k.writes) + " handshakes " +
                             std::to_string(k.writes + 1) + " blocks 0 alert 0\n$";
    // The first signal sent sets the status, so a hang-up followed by an interrupt still ends as
    // SIGHUP.
    EXPECT_EXIT(program(k), testing::KilledBySignal(k.signals.front()), told);
  }
}

TEST_F(ReadProtectionTest, AProtectedRadioIsReadWithItsPassword) {
  Protect(Radio(), "OPEN5", "CITY GARAGE 12");
  Connect();
  std::vector<Cue> cues = {{kMonitorPrompt, Enter}};
  // One is the beginning of the right password and the other differs from it in case; neither is
  // accepted.
  for (const std::string wrong : {"OPEN", "open5"}) {
    Append(cues, Typed(kClearance, wrong));
    cues.push_back({kClearance, Enter});
    cues.push_back({kClearance, Enter});
    cues.push_back({"You have entered wrong PASSWORD.", Enter});
  }
  // A blank adds nothing to the typed password.
  Append(cues, Typed(kClearance, "OP EN5"));
  cues.push_back({kClearance, Enter});
  cues.push_back({kClearance, Enter});
  cues.push_back({kRead, Enter});
  Give(cues);
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_TRUE(Keys().script.empty());
  // Two wrong attempts followed by the right one do not lock reading out.
  EXPECT_EQ(model::Config().ReadLockout, 0);
  EXPECT_EQ(model::Config().IdMessage, "CITY GARAGE 12         ");
  EXPECT_TRUE(model::Config().TypedPassword.empty());
  EXPECT_TRUE(ScreensShow("CITY GARAGE 12")) << "the radio's message shows in the dialog";
  EXPECT_FALSE(ScreensShow("OPEN5"));
  for (const std::string& line : shell::EncodeDataFile(model::Config()))
    EXPECT_EQ(line.find("OPEN5"), std::string::npos);
}

TEST_F(ReadProtectionTest, ThreeWrongPasswordsLockReadingOut) {
  Protect(Radio(), "OPEN5", "CITY GARAGE 12");
  Connect();
  // Copied before the read so that a refused one can be shown to leave the groups alone.
  const auto before = model::Config().GroupTable;
  std::vector<Cue> cues = {{kMonitorPrompt, Enter}};
  for (int attempt = 1; attempt <= 3; ++attempt) {
    Append(cues, Typed(kClearance, "NOPE"));
    cues.push_back({kClearance, Enter});
    cues.push_back({kClearance, Enter});
    // The third failure brings the cancel notice in place of the wrong-password one.
    if (attempt < 3) cues.push_back({"You have entered wrong PASSWORD.", Enter});
  }
  cues.push_back({"Cancel: Verify did not match password", Enter});
  Give(cues);
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_TRUE(Keys().script.empty());
  EXPECT_EQ(model::Config().ReadLockout, 1);
  EXPECT_EQ(model::Config().SystemCount, 1);
  EXPECT_EQ(model::Config().GroupTable, before);

  // The next read shows the prompt and then does nothing.
  StopRadio();
  const size_t frames = radio_->frames.size();
  // The same radio is started again rather than a new one, so its frame count carries on from the
  // value just taken.
  line_->Start();
  Give({{kMonitorPrompt, Enter}});
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_TRUE(Keys().script.empty());
  StopRadio();
  // No new frame means that the lockout stops the read before anything is sent to the radio.
  EXPECT_EQ(radio_->frames.size(), frames);
}

}  // namespace
}  // namespace shell_test
