/*
 * Tests the layer that sends one command line to the radio and waits for its reply, then the
 * operations built on it, up to unkeying on exit. A FakePort sits in State().Link and records the
 * lines written; its peer function returns what arrives for each line and after how many
 * milliseconds. Time is the headless clock, so time-outs can be measured exactly. The control
 * operations are checked purely by the lines they send.
 */
#include "alignment/alignment_link.h"

#include <gtest/gtest.h>

#include "alignment/alignment_state.h"
#include "fake_port.h"
#include "platform/headless.h"

namespace {

using alignment::RadioCommand;
using alignment::SendCommand;
using alignment_test::Arrival;
using alignment_test::FakePort;

// Every line starts with SOH and ends with CR. As separate constants these also keep the digits
// that follow from being read as part of the hex escape.
const std::string kSoh = "\x01";
const std::string kAck = "\x06";
const std::string kNak = "\x15";

// The lines written, without SOH and CR.
std::vector<std::string> Lines(const FakePort& port) {
  std::vector<std::string> out;
  for (const auto& w : port.writes) out.push_back(alignment_test::Strip(w));
  return out;
}

// Each test starts with fresh state and a new FakePort. With no peer set, the port acts as a radio
// that neither echoes nor answers.
class AlignmentLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Install();
    alignment::ResetState();
    alignment::InstallTimeoutTimer();
    auto p = std::make_unique<FakePort>();
    // The link takes ownership in the next step; this plain pointer serves to script and inspect
    // the port and is valid only as long as the link keeps it.
    port = p.get();
    alignment::State().Link.port = std::move(p);
  }
  void TearDown() override { alignment::ResetState(); }
  // A radio that echoes every line and then sends `answer` (nothing when empty).
  void EchoThen(const std::string& answer, int64_t afterMs = 5) {
    // Both values are captured by copy because the function runs long after EchoThen has returned.
    port->peer = [answer, afterMs](const std::string& line) {
      std::vector<Arrival> a{{2, line}};
      if (!answer.empty()) a.push_back({afterMs, answer});
      return a;
    };
  }
  FakePort* port = nullptr;
};

TEST_F(AlignmentLinkTest, SilentRadioTimesOutAfterOneSecond) {
  int64_t start = platform::NowMs();
  EXPECT_EQ(SendCommand(RadioCommand::CheckConnection), "TIME OUT");
  int64_t took = platform::NowMs() - start;
  EXPECT_GE(took, 1000);
  EXPECT_LT(took, 1100);
  ASSERT_EQ(port->writes.size(), 1u);
  EXPECT_EQ(port->writes[0], kSoh + "18\r");
  // The flag must be down again, or the next command would start out as timed out.
  EXPECT_EQ(alignment::State().TimeoutFlag, 0);
}

// A reply ends at CR, ACK or NAK. Text equal to the line sent is its echo and is dropped; anything
// else, even one character off, is returned as the reply.
TEST_F(AlignmentLinkTest, RepliesAsReceived) {
  const std::string block = kSoh + "14" + std::string(32, 'A') + "\r";
  struct Case {
    const char* what;
    std::vector<Arrival> arrivals;
    std::string want;
  };
  const Case cases[] = {
      {"echo dropped, answer whole", {{2, kSoh + "140010\r"}, {5, block}}, block},
      {"echo and answer in one piece", {{2, kSoh + "140010\r" + block}}, block},
      {"an echo one character off is the reply", {{2, kSoh + "140011\r"}, {5, block}}, kSoh + "140011\r"},
      {"ACK alone", {{2, kAck}}, kAck},
      {"NAK ends the wait at once", {{2, kSoh + "14" + kNak + "00"}}, kSoh + "14" + kNak},
      {"answer without CR", {{2, kSoh + "140010\r"}, {5, kSoh + "14AB"}}, "TIME OUT"},
  };
  for (const auto& c : cases) {
    // After the NAK case, for one, the two characters behind the NAK are still to be discarded by
    // the next command.
    platform::headless::AdvanceClock(100);  // whatever the last case left is in by now
    port->peer = [&](const std::string&) { return c.arrivals; };
    int64_t start = platform::NowMs();
    EXPECT_EQ(SendCommand(RadioCommand::ReadBlock, "0010"), c.want) << c.what;
    // An answered command must return with its reply and not sit out the one-second wait.
    if (c.want != "TIME OUT") {
      EXPECT_LT(platform::NowMs() - start, 100) << c.what;
    }
  }
}

// The first command gives up at 1000 ms and its answer comes at 1500 ms; another 600 ms puts the
// clock past that. The second command has to discard this 52AA and return its own 523A.
TEST_F(AlignmentLinkTest, LateReplyOfOneCommandIsNotTakenForTheNext) {
  int n = 0;
  port->peer = [&n](const std::string& line) -> std::vector<Arrival> {
    ++n;
    if (n == 1) return {{2, line}, {1500, kSoh + "52AA\r"}};  // answers after the time-out
    return {{2, line}, {5, kSoh + "52" + (n == 2 ? "3A" : "3B") + "\r"}};
  };
  EXPECT_EQ(SendCommand(RadioCommand::ReadLevel, "3"), "TIME OUT");
  platform::headless::AdvanceClock(600);  // the stray answer is in the buffer now
  EXPECT_EQ(SendCommand(RadioCommand::ReadLevel, "3"), kSoh + "523A\r");
  EXPECT_EQ(SendCommand(RadioCommand::ReadLevel, "3"), kSoh + "523B\r");
}

TEST_F(AlignmentLinkTest, DeviceIoErrorRepeatsTheStepABoundedNumberOfTimes) {
  EchoThen(kAck);
  // Three failures in all are survived. Failed writes are not recorded, and the failed receive
  // does not send the line again, so one line is on record.
  port->writeFailures = {57, 57};
  port->receiveFailures = {57};
  EXPECT_EQ(SendCommand(RadioCommand::ApplyTransmitter), kAck);
  EXPECT_EQ(port->writes.size(), 1u);

  // One try and three repeats use up all four failures; after that the condition reaches the
  // caller.
  port->writeFailures = {57, 57, 57, 57};
  try {
    SendCommand(RadioCommand::ApplyTransmitter);
    FAIL() << "a write that keeps failing must end the command";
  } catch (const platform::Condition& c) {
    EXPECT_EQ(c.number(), 57);
  }
  EXPECT_TRUE(port->writeFailures.empty());
  EXPECT_EQ(port->writes.size(), 1u);

  // Any other condition is not repeated.
  port->writeFailures = {68, 0};
  EXPECT_THROW(SendCommand(RadioCommand::ApplyTransmitter), platform::Condition);
  // The unused 0 is still in the queue, which shows that there was no second try.
  EXPECT_EQ(port->writeFailures.size(), 1u);
}

TEST_F(AlignmentLinkTest, ControlOperationsSendTheirLines) {
  EchoThen(kAck);
  struct Case {
    const char* what;
    std::function<void()> run;
    std::vector<std::string> want;
  };
  // Power is doubled and sent low digit first: 64 gives 80h as E0, F8, and 127 gives FEh as EE,
  // FF. Unkeyed, the power does not matter and E1, F0 goes out. The synthesizer text 10B81 is
  // spread one digit a line over B to F: B1, C0, DB, E8, F1. Modulation 16, 5 becomes the hex pair
  // 1005.
  const Case cases[] = {
      {"keyed at 64", [] { alignment::SetTransmitter(64, 1); }, {"21006E0", "21006F8", "51"}},
      {"not keyed", [] { alignment::SetTransmitter(100, 0); }, {"21006E1", "21006F0", "51"}},
      {"keyed at 127", [] { alignment::SetTransmitter(127, 1); }, {"21006EE", "21006FF", "51"}},
      // 200 doubled would key at 90h; the default power keys instead.
      {"keyed at 200", [] { alignment::SetTransmitter(200, 1); }, {"21006E0", "21006F8", "51"}},
      {"prepare", [] { alignment::PrepareRadio(); },
       {"3101", "21006C0", "21006D3", "21006EF", "21006F0", "61"}},
      {"transmit path", [] { alignment::SelectTxRxPath("T"); }, {"210FFED"}},
      {"receive path", [] { alignment::SelectTxRxPath("B"); }, {"210FFEE"}},
      {"other path", [] { alignment::SelectTxRxPath("X"); }, {"210FFEF"}},
      {"tone level", [] { alignment::SetToneLevel(5); }, {"317605"}},
      {"synthesizer", [] { alignment::LoadSynthesizer("10B81", 1); },
       {"21006B1", "21006C0", "21006DB", "21006E8", "21006F1", "63"}},
      {"modulation", [] { alignment::SendModulation(16, 5); }, {"31121005"}},
  };
  for (const auto& c : cases) {
    // The port keeps collecting lines, so the record is emptied before each operation.
    port->writes.clear();
    c.run();
    EXPECT_EQ(Lines(*port), c.want) << c.what;
  }
}

// The order matters as much as the lines: 210FFED, the transmit path, comes last, after the
// registers, the synthesizer and the power. In the table row, 12h and 1Fh go out together as
// 3112121F.
TEST_F(AlignmentLinkTest, SetUpBandKeysWithTheStoredValues) {
  EchoThen(kAck);
  alignment::BandValues& v = alignment::State().AdjustmentTable[3];
  v = {9, 4, 0x12, 0x1F, 3, 200};
  alignment::SetUpBand(3);
  const std::vector<std::string> want = {
      "3101", "210FF46", "311079", "311144", "3112121F",
      "21006B1", "21006C0", "21006DD", "21006EB", "21006F1", "63",
      "21006E0", "21006F8", "51",  // power 200 keyed as 64
      "210FFED"};
  EXPECT_EQ(Lines(*port), want);
  EXPECT_EQ(platform::headless::Text(9, 34, 12), "863.0125 MHz");
}

// mayTransmit decides whether leaving sends anything, and it is cleared only once the unkeying
// lines have been sent. An echo is enough to carry on; total silence ends the attempt after one
// line.
TEST_F(AlignmentLinkTest, LeavingUnkeysAsFarAsTheRadioAnswers) {
  const std::vector<std::string> unkey = {"21006E1", "21006F0", "51", "210FFEE"};
  alignment::AlignmentLink& link = alignment::State().Link;

  // Nothing keyed: nothing sent.
  alignment::LeaveRadioUnkeyed();
  EXPECT_TRUE(port->writes.empty());

  // An echo-only radio still hears every line, even though each one times out.
  EchoThen("");
  link.mayTransmit = true;
  alignment::LeaveRadioUnkeyed();
  EXPECT_EQ(Lines(*port), unkey);
  EXPECT_FALSE(link.mayTransmit);

  // A radio that went silent: one try, then give up, still marked as maybe keyed.
  port->writes.clear();
  port->peer = nullptr;
  link.mayTransmit = true;
  alignment::LeaveRadioUnkeyed();
  EXPECT_EQ(Lines(*port), std::vector<std::string>{"21006E1"});
  EXPECT_TRUE(link.mayTransmit);

  // A port that fails does not throw out of the exit path: the write is
  // tried, its condition stays inside.
  port->writeFailures = {68};
  // The flag is still set from the silent radio, so this call does try to write.
  EXPECT_NO_THROW(alignment::LeaveRadioUnkeyed());
  EXPECT_TRUE(port->writeFailures.empty()) << "the unkeying was not tried";
}

// Hex does not pad, while Hex2 gives exactly two digits and drops higher ones. So 200 doubled, 400
// or 190h, would come out as 90.
TEST(HexTextTest, TwoDigitFormKeepsTheLastTwo) {
  EXPECT_EQ(alignment::Hex(0), "0");
  EXPECT_EQ(alignment::Hex(0x309), "309");
  EXPECT_EQ(alignment::Hex2(5), "05");
  EXPECT_EQ(alignment::Hex2(100), "64");
  EXPECT_EQ(alignment::Hex2(0x190), "90");
}

}  // namespace
