/*
 * Drives a link against a scripted port on a fake clock and checks the bytes written, the text
 * kept, the status returned and the time taken. A Rig sets up the machine, then a port that
 * delivers strings at given milliseconds, then a link that collects replies into a scratch text,
 * which the tests read after each call. Tables of waits build a new Rig per row, so clock, pending
 * keys and text do not carry over. Waiting and parsing are separate steps: a wait drops echoes and
 * may keep text that the parser then refuses.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/configuration.h"
#include "platform/condition.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/serial.h"
#include "scripted_port.h"
#include "transfer/frame/command_frame.h"
#include "transfer/programming_link.h"

namespace {

using transfer::AckResult;
using transfer::ProgrammingLink;
using transfer::TransferStatus;
using transfer_test::ScriptedPort;

constexpr int kCycle = platform::kPollCycleMs;
// SOH stays apart from the digits because a hex escape in a C++ literal takes every hex digit that
// follows: "\x0112" would be one escape, not SOH and "12". The strings below are built from this
// one, which works because they are initialised in the order they are defined here.
const std::string kSoh = "\x01";
const std::string kByteEcho = kSoh + "12001F\r";
const std::string kByteAnswer = kSoh + "1272\r";
const std::string kBlockEcho = kSoh + "140040\r";
const std::string kBlockDigits = "0123456789ABCDEF0123456789ABCDEF";
const std::string kBlockAnswer = kSoh + "14" + kBlockDigits + "\r";

using Arrivals = std::vector<std::pair<int, std::string>>;

// The machine comes first: the port takes its start time from the fake clock.
struct FreshMachine {
  FreshMachine() { platform::headless::Install(); }
};

// A fresh machine and a link on a scripted port; one per case of a table.
struct Rig {
  // The arrivals can be scripted in the body because all members, the port included, are already
  // constructed by then.
  explicit Rig(const Arrivals& arrivals = {}) {
    for (const auto& [at, bytes] : arrivals) port.Arrive(at, bytes);
  }
  FreshMachine machine;
  // Members are built in this order and destroyed in reverse: the port needs the installed
  // machine, and the link is given both port and scratch text, so it comes last and goes first.
  ScriptedPort port;
  std::string scratch;
  ProgrammingLink link{port, scratch};
};

// GoogleTest constructs the fixture anew for each test, so the inherited Rig starts with no
// arrivals and an empty scratch text every time.
class LinkTest : public ::testing::Test, protected Rig {};

// A line is SOH, two command digits, a four-digit upper-case address where there is one, the data
// and a CR. Writing AA at 0x7C8 gives 11, 07C8, AA. Commands without an address put their text, if
// any, straight after the command digits.
TEST(CommandFrameTest, LinesOnTheWire) {
  struct Case {
    transfer::CommandFrame frame;
    std::string want;
  };
  const Case cases[] = {
      {transfer::AddressedFrame(transfer::RadioCommand::ReadByte, 0x1F), kSoh + "12001F\r"},
      {transfer::AddressedFrame(transfer::RadioCommand::ReadBlock, 0x40), kSoh + "140040\r"},
      {transfer::AddressedFrame(transfer::RadioCommand::WriteByte, 0x7C8, "AA"), kSoh + "1107C8AA\r"},
      {transfer::AddressedFrame(transfer::RadioCommand::WriteBlock, 0x7F0, std::string(32, '0')),
       kSoh + "1307F0" + std::string(32, '0') + "\r"},
      {transfer::CommandFrame{transfer::RadioCommand::CheckConnection, std::string()}, kSoh + "18\r"},
      {transfer::CommandFrame{transfer::RadioCommand::WriteNibble, std::string("006E0")}, kSoh + "21006E0\r"},
      {transfer::CommandFrame{transfer::RadioCommand::LoadSynthesizerWord, std::string()}, kSoh + "63\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.frame.Bytes(), c.want);
}

TEST_F(LinkTest, LineAndHandshakeGoOutInOneWriteEach) {
  EXPECT_EQ(link.SendLine(transfer::AddressedFrame(transfer::RadioCommand::ReadByte, 0x18)),
            TransferStatus::Ok);
  EXPECT_EQ(link.SendHandshake(), TransferStatus::Ok);
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[0], kSoh + "120018\r");
  EXPECT_EQ(port.writes[1], "\x18");
}

// ---- ByteReplyWait ----

TEST_F(LinkTest, ByteWaitOnASilentRadioRunsThirteenCycles) {
  EXPECT_EQ(link.ByteReplyWait(), TransferStatus::Ok);
  EXPECT_EQ(scratch, "");
  EXPECT_EQ(port.ElapsedMs(), 13 * kCycle);
}

// However the bytes are split, the 8-character echo must go and the 6-character answer stay. The
// last row sends these 14 characters one per millisecond, so the text is judged as it grows and
// not per read.
TEST_F(LinkTest, ByteWaitDropsTheEchoAndKeepsTheAnswer) {
  struct Case {
    const char* name;
    Arrivals arrivals;
  };
  const Case cases[] = {
      {"echo, then answer", {{5, kByteEcho}, {20, kByteAnswer}}},
      {"echo and answer in one write", {{5, kByteEcho + kByteAnswer}}},
      {"no echo", {{20, kByteAnswer}}},
      {"byte by byte", {{1, "\x01"}, {2, "1"}, {3, "2"}, {4, "0"}, {5, "0"}, {6, "1"}, {7, "F"},
                        {8, "\r"}, {9, "\x01"}, {10, "1"}, {11, "2"}, {12, "7"}, {13, "2"}, {14, "\r"}}},
  };
  for (const auto& c : cases) {
    Rig r(c.arrivals);
    EXPECT_EQ(r.link.ByteReplyWait(), TransferStatus::Ok) << c.name;
    EXPECT_EQ(r.scratch, kByteAnswer) << c.name;
    EXPECT_EQ(transfer::ParseByteAnswer(r.scratch), 0x72) << c.name;
    // A complete answer does not wait any more: the remaining 12 cycles cost one look each.
    EXPECT_LT(r.port.ElapsedMs(), kCycle) << c.name;
    EXPECT_EQ(r.port.lookOnlyPolls, 12) << c.name;
  }
}

// Without the CR the wait cannot know that the answer is complete, so it uses all 13 cycles. It
// still returns the text, and the parser refuses it.
TEST_F(LinkTest, ByteWaitKeepsAPartialAnswerWithoutCr) {
  port.Arrive(10, kSoh + "1272");
  link.ByteReplyWait();
  EXPECT_EQ(scratch, kSoh + "1272");
  EXPECT_EQ(port.ElapsedMs(), 13 * kCycle);
  EXPECT_EQ(transfer::ParseByteAnswer(scratch), std::nullopt);
}

TEST_F(LinkTest, ByteWaitRestartsItsCycleCountAfterADroppedEchoButNotTheRunningCycle) {
  // The echo lands inside cycle 5 (0-based); that cycle still ends on time,
  // then 12 more follow.
  port.Arrive(5 * kCycle + 100, kByteEcho);
  link.ByteReplyWait();
  EXPECT_EQ(scratch, "");
  // 18 cycles in all: six up to the end of the one in which the echo landed, then twelve. Without
  // the restart the wait would end after 13.
  EXPECT_EQ(port.ElapsedMs(), 6 * kCycle + 12 * kCycle);
}

// The 37 characters are one more than a whole block answer (SOH, 14, 32 digits, CR: 36). If they
// stayed in the text, the answer at 20 ms would be glued behind them and could not be parsed.
TEST_F(LinkTest, ByteWaitThrowsAwayOverlongTextWithoutCr) {
  port.Arrive(10, std::string(37, 'X'));
  port.Arrive(20, kByteAnswer);
  link.ByteReplyWait();
  EXPECT_EQ(scratch, kByteAnswer);
}

TEST_F(LinkTest, ByteWaitIgnoresEsc) {
  platform::headless::PushKey(platform::key::Escape);
  port.Arrive(400, kByteAnswer);
  EXPECT_EQ(link.ByteReplyWait(), TransferStatus::Ok);
  EXPECT_EQ(scratch, kByteAnswer);
  EXPECT_EQ(platform::ReadKey(), platform::key::Escape);  // still waiting for someone else
}

// Each dropped echo could restart the cycle count, and here one arrives every 100 ms. The bound of
// 27 cycles shows that the restarts are limited, so a chattering radio cannot hold the wait
// forever.
TEST_F(LinkTest, ByteWaitEndsOnARadioThatKeepsSendingLongLines) {
  for (int t = 50; t < 20000; t += 100) port.Arrive(t, kByteEcho);
  link.ByteReplyWait();
  EXPECT_LE(port.ElapsedMs(), 2 * 13 * kCycle + kCycle);
}

// ---- BlockReplyWait ----

TEST_F(LinkTest, BlockWaitOnASilentRadioFailsAfterThirteenCycles) {
  EXPECT_EQ(link.BlockReplyWait(), TransferStatus::Failed);
  EXPECT_EQ(port.ElapsedMs(), 13 * kCycle);
}

TEST_F(LinkTest, BlockWaitTakesTheAnswerAfterTheEcho) {
  struct Case {
    const char* name;
    Arrivals arrivals;
  };
  const Case cases[] = {
      {"echo, then answer", {{5, kBlockEcho}, {40, kBlockAnswer}}},
      {"echo and answer in one write", {{5, kBlockEcho + kBlockAnswer}}},
      {"answer in two pieces", {{5, kBlockEcho}, {30, kBlockAnswer.substr(0, 20)}, {60, kBlockAnswer.substr(20)}}},
      {"answer late in the wait", {{5, kBlockEcho}, {12 * kCycle + 10, kBlockAnswer}}},
  };
  for (const auto& c : cases) {
    Rig r(c.arrivals);
    EXPECT_EQ(r.link.BlockReplyWait(), TransferStatus::Ok) << c.name;
    EXPECT_EQ(r.scratch, kBlockAnswer) << c.name;
    EXPECT_EQ(transfer::ParseBlockAnswer(r.scratch), kBlockDigits) << c.name;
  }
}

// The key is waiting before the call, yet a full cycle passes before the wait aborts: keys are
// looked at between cycles, not during one.
TEST_F(LinkTest, BlockWaitSeesEscOnlyAtTheEndOfACycle) {
  platform::headless::PushKey(platform::key::Escape);
  EXPECT_EQ(link.BlockReplyWait(), TransferStatus::Aborted);
  EXPECT_EQ(port.ElapsedMs(), kCycle);
}

// The wait takes keys out of the queue to look for Esc, so any other key pressed meanwhile is
// lost. The byte wait leaves the queue alone.
TEST_F(LinkTest, BlockWaitDiscardsOtherKeys) {
  platform::headless::PushKey("x");
  EXPECT_EQ(link.BlockReplyWait(), TransferStatus::Failed);
  EXPECT_EQ(platform::headless::PendingInput(), 0u);
}

TEST_F(LinkTest, BlockWaitThrowsAwayOverlongTextWithoutCr) {
  port.Arrive(10, std::string(38, '7'));
  port.Arrive(20, kBlockAnswer);
  EXPECT_EQ(link.BlockReplyWait(), TransferStatus::Ok);
  EXPECT_EQ(scratch, kBlockAnswer);
}

// Four of these replies (lower case, not hex, wrong command, no SOH) have the right length of 36,
// so length alone cannot refuse them. The glued one has 35. The digits start as "stale" to show
// that a failed read clears the caller's text instead of leaving old data in it.
TEST_F(LinkTest, ReadBlockRefusesEverythingButAWellFormedAnswer) {
  struct Case {
    const char* name;
    std::string reply;
  };
  const Case cases[] = {
      {"truncated answer", kSoh + "14" + kBlockDigits.substr(0, 20) + "\r"},
      {"echo glued to a partial answer", kSoh + "140040" + kSoh + "14" + kBlockDigits.substr(0, 24) + "\r"},
      {"lower-case digits", kSoh + "14" + std::string(32, 'a') + "\r"},
      {"not hex", kSoh + "14" + std::string(31, '0') + "G\r"},
      {"wrong command", kSoh + "12" + kBlockDigits + "\r"},
      {"no SOH", "X14" + kBlockDigits + "\r"},
      {"one digit too many", kSoh + "14" + kBlockDigits + "0\r"},
  };
  for (const auto& c : cases) {
    Rig r;
    r.port.peer = [&](const std::string&) {
      return std::vector<transfer_test::Arrival>{{2, kBlockEcho}, {20, c.reply}};
    };
    std::string digits = "stale";
    EXPECT_EQ(r.link.ReadBlock(0x40, digits), TransferStatus::Failed) << c.name;
    EXPECT_EQ(digits, "") << c.name;
    EXPECT_LT(r.port.ElapsedMs(), 14 * kCycle) << c.name;
  }
}

TEST_F(LinkTest, ReadBlockAndQueryByteAgainstAnAnsweringPeer) {
  port.peer = [](const std::string& line) {
    // The peer sends the line back as the echo, then answers by the two command digits, which
    // stand at index 1 behind the SOH.
    std::vector<transfer_test::Arrival> out{{1, line}};
    if (line.compare(1, 2, "14") == 0) out.push_back({15, kBlockAnswer});
    if (line.compare(1, 2, "12") == 0) out.push_back({15, kByteAnswer});
    return out;
  };
  std::string digits;
  EXPECT_EQ(link.ReadBlock(0x30, digits), TransferStatus::Ok);
  EXPECT_EQ(digits, kBlockDigits);
  EXPECT_EQ(link.QueryByte(0x1F), TransferStatus::Ok);
  EXPECT_EQ(scratch, kByteAnswer);
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[0], kSoh + "140030\r");
  EXPECT_EQ(port.writes[1], kSoh + "12001F\r");
}

// ---- AckWait ----

TEST_F(LinkTest, AckWaitResults) {
  struct Case {
    const char* name;
    Arrivals arrivals;
    AckResult want;
    // Despite its name this is the exact time expected, not an upper bound: an ACK at 30 ms must
    // end the wait at 30 ms, and silence must last all 19 cycles.
    int64_t maxMs;
  };
  const std::string echo = kSoh + "130040" + std::string(32, '0') + "\r";
  const Case cases[] = {
      {"silent", {}, AckResult::NoAnswer, 19 * kCycle},
      {"ACK", {{30, "\x06"}}, AckResult::Ack, 30},
      {"NAK", {{30, "\x15"}}, AckResult::Nak, 30},
      {"ACK and NAK in one read", {{30, "\x06\x15"}}, AckResult::Nak, 30},
      {"echo, then ACK", {{5, echo}, {30, "\x06"}}, AckResult::Ack, 30},
      {"echo and ACK in one write", {{5, echo + "\x06"}}, AckResult::Ack, 5},
      {"garbage only", {{5, "??\r"}, {400, "zz"}}, AckResult::NoAnswer, 19 * kCycle},
      {"ACK in the last cycle", {{18 * kCycle + 1, "\x06"}}, AckResult::Ack, 18 * kCycle + 1},
  };
  for (const auto& c : cases) {
    Rig r(c.arrivals);
    EXPECT_EQ(r.link.AckWait(true), c.want) << c.name;
    EXPECT_EQ(r.port.ElapsedMs(), c.maxMs) << c.name;
  }
}

TEST_F(LinkTest, AckWaitTakesEscOnlyWhenAllowed) {
  platform::headless::PushKey(platform::key::Escape);
  EXPECT_EQ(link.AckWait(false), AckResult::NoAnswer);
  EXPECT_EQ(port.ElapsedMs(), 19 * kCycle);
  EXPECT_EQ(platform::headless::PendingInput(), 1u);
  // The new port takes its start time now, so its elapsed time leaves out the 19 cycles already
  // spent. The Esc that the first wait left in the queue ends the second one after one cycle.
  ScriptedPort again;
  ProgrammingLink l(again, scratch);
  EXPECT_EQ(l.AckWait(true), AckResult::Aborted);
  EXPECT_EQ(again.ElapsedMs(), kCycle);
}

// ---- serial conditions ----

TEST_F(LinkTest, DeviceTimeOutAndFaultFailTheStep) {
  // Each step ends at the poll that fails, long before a silent radio's
  // wait would, and keeps none of the text collected before it.
  struct Case {
    const char* name;
    Arrivals arrivals;
    int failAt;
    std::function<bool(ProgrammingLink&)> failed;
    // The time limit matters because Failed from a block wait and NoAnswer from an acknowledgement
    // wait are also what silence gives after 13 or 19 cycles. Only the early end shows that the
    // condition caused it.
    int64_t endsBeforeMs;
  };
  const Case cases[] = {
      {"byte wait", {{5, kSoh + "12"}}, 10,
       [](ProgrammingLink& l) { return l.ByteReplyWait() == TransferStatus::Failed; }, 2 * kCycle},
      {"block wait", {}, 0, [](ProgrammingLink& l) { return l.BlockReplyWait() == TransferStatus::Failed; }, 1},
      {"block wait with part of an answer", {{5, kSoh + "14" + kBlockDigits.substr(0, 10)}}, 10,
       [](ProgrammingLink& l) { return l.BlockReplyWait() == TransferStatus::Failed; }, 2 * kCycle},
      {"acknowledgement wait", {}, 300, [](ProgrammingLink& l) { return l.AckWait(true) == AckResult::NoAnswer; },
       300 + kCycle},
  };
  for (int condition : {platform::kDeviceTimeout, platform::kDeviceFault}) {
    for (const auto& c : cases) {
      Rig r(c.arrivals);
      r.port.FailAt(c.failAt, condition);
      EXPECT_TRUE(c.failed(r.link)) << c.name << ", condition " << condition;
      EXPECT_EQ(r.scratch, "") << c.name << ", condition " << condition;
      EXPECT_LT(r.port.ElapsedMs(), c.endsBeforeMs) << c.name << ", condition " << condition;
    }
  }
}

// Time-out and fault become a status, but other conditions such as an I/O error pass through the
// wait as exceptions.
TEST_F(LinkTest, OtherConditionsReachTheCaller) {
  port.FailAt(0, platform::kDeviceIoError);
  try {
    link.BlockReplyWait();
    FAIL() << "no condition";
  } catch (const platform::Condition& c) {
    EXPECT_EQ(c.number(), platform::kDeviceIoError);
  }
}

TEST_F(LinkTest, RepliesGoToTheSharedScratchText) {
  // A link built without a text of its own collects into the configuration's ScratchText, and the
  // old content must be replaced, not added to.
  ProgrammingLink shared(port);
  model::Config().ScratchText = "old";
  port.Arrive(10, kByteAnswer);
  shared.ByteReplyWait();
  EXPECT_EQ(model::Config().ScratchText, kByteAnswer);
}

TEST(AnswerParseTest, ByteAnswers) {
  struct Case {
    std::string text;
    std::optional<int> want;
  };
  const Case cases[] = {
      {kSoh + "1272\r", 0x72},  {kSoh + "12FF\r", 0xFF}, {kSoh + "12AA\r", 0xAA},
      {kSoh + "12aa\r", std::nullopt}, {kSoh + "127\r", std::nullopt}, {kSoh + "1272", std::nullopt},
      {kSoh + "1472\r", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(transfer::ParseByteAnswer(c.text), c.want);
}

}  // namespace
