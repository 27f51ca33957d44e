// The simulated radio on its own, and the link talking to it in-process.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/headless.h"
#include "platform/serial.h"
#include "scripted_port.h"
#include "tools/adjustment_mode.h"
#include "tools/radio_sim.h"
#include "transfer/programming_link.h"

namespace {

using tools::Emission;
using tools::RadioSim;
using tools::RadioSimOptions;
using Delivery = RadioSimOptions::Delivery;

// The SOH byte is a string of its own because hex digits typed straight after "\x01" in one
// literal would be read as part of the escape.
const std::string kSoh = "\x01";
// Command 12 followed by a four-digit address. The answer repeats the 12 and adds the byte as two
// digits, so the default radio sends 1272 for address 001F.
const std::string kReadModel = kSoh + "12001F\r";
// Sixteen bytes as 32 hex digits. The first byte is 00, which tells a stored block from unwritten
// memory, where bytes read FF.
const std::string kDigits = "00112233445566778899AABBCCDDEEFF";

// Default options but for what set changes: one row of a table of radios.
template <class Set>
RadioSimOptions With(Set set) {
  RadioSimOptions o;
  set(o);
  return o;
}

// Drops the piece boundaries and delays, so a test can compare content however the radio cuts up
// its reply.
std::string Joined(const std::vector<Emission>& out) {
  std::string all;
  for (const auto& e : out) all += e.bytes;
  return all;
}

TEST(RadioSimTest, AnswersReadByteAndReadBlockAfterTheEcho) {
  RadioSim radio;
  auto out = radio.Receive(kReadModel);
  // A fatal assertion, because the next lines index both pieces: the echo, then the answer.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].bytes, kReadModel);
  EXPECT_EQ(out[1].bytes, kSoh + "1272\r");
  EXPECT_EQ(Joined(radio.Receive(kSoh + "120018\r")), kSoh + "120018\r" + kSoh + "1207\r");
  EXPECT_EQ(Joined(radio.Receive(kSoh + "140030\r")),
            kSoh + "140030\r" + kSoh + "14" + "00123456000000000000000000000000\r");
  EXPECT_EQ(Joined(radio.Receive(kSoh + "140040\r")), kSoh + "140040\r" + kSoh + "14" + std::string(32, 'F') + "\r");
}

TEST(RadioSimTest, StoresWritesAndAcknowledgesThem) {
  RadioSim radio;
  // The handshake is a bare byte without SOH or carriage return. It gets an ACK (06) and no echo,
  // unlike the command lines below.
  EXPECT_EQ(Joined(radio.Receive("\x18")), "\x06");
  // WriteBlock is 13, a four-digit address and exactly 32 data digits.
  const std::string write = kSoh + "1300A0" + kDigits + "\r";
  EXPECT_EQ(Joined(radio.Receive(write)), write + "\x06");
  EXPECT_EQ(Joined(radio.Receive(kSoh + "1400A0\r")), kSoh + "1400A0\r" + kSoh + "14" + kDigits + "\r");
  // WriteByte is echoed and stored, with no answer.
  EXPECT_EQ(Joined(radio.Receive(kSoh + "1107C8AA\r")), kSoh + "1107C8AA\r");
  // 1107C8AA splits into command 11, address 07C8 and value AA.
  EXPECT_EQ(radio.Byte(0x7C8), 0xAA);
  // A bad WriteBlock line is refused and stores nothing.
  EXPECT_EQ(Joined(radio.Receive(kSoh + "1300B0" + kDigits.substr(2) + "\r")).back(), '\x15');
  EXPECT_EQ(radio.Byte(0xB0), 0xFF);
  // The refused block counts too. The five frames are the handshake, two WriteBlock lines, one
  // ReadBlock and one WriteByte.
  EXPECT_EQ(radio.writeBlocks, 2);
  EXPECT_EQ(radio.handshakes, 1);
  EXPECT_EQ(radio.frames.size(), 5u);
}

TEST(RadioSimTest, LinesSplitAcrossReadsAndNoiseBetweenThem) {
  RadioSim radio;
  // The radio discards bytes before SOH and holds the unfinished line between calls. The next call
  // completes it, and the echo holds the line without the leading zz.
  EXPECT_TRUE(radio.Receive("zz\x01" "120").empty());
  EXPECT_EQ(Joined(radio.Receive("01F\r")), kReadModel + kSoh + "1272\r");
  // Lines too short to hold a command code are echoed, nothing more.
  for (const std::string& line : {kSoh + "\r", kSoh + "1\r"}) EXPECT_EQ(Joined(radio.Receive(line)), line);
}

TEST(RadioSimTest, Misbehaviours) {
  struct Case {
    const char* name;
    RadioSimOptions options;
    std::string want;  // everything sent back for ReadByte 001F
    // How many emissions the reply is cut into. The echo has 8 bytes and the answer 6, hence 14
    // when sent byte by byte. Garbage keeps the answer's length and its carriage return, while
    // truncating by 1 removes just that return.
    size_t pieces;
  };
  const Case cases[] = {
      {"silent", With([](auto& o) { o.silent = true; }), "", 0},
      {"no echo", With([](auto& o) { o.echo = false; }), kSoh + "1272\r", 1},
      {"together", With([](auto& o) { o.delivery = Delivery::Together; }), kReadModel + kSoh + "1272\r", 1},
      {"byte by byte", With([](auto& o) { o.delivery = Delivery::ByteByByte; }), kReadModel + kSoh + "1272\r", 14},
      {"garbage", With([](auto& o) { o.garbage = true; }), kReadModel + "?????\r", 2},
      {"truncated", With([](auto& o) { o.truncateBy = 1; }), kReadModel + kSoh + "1272", 2},
  };
  for (const auto& c : cases) {
    RadioSim radio(c.options);
    auto out = radio.Receive(kReadModel);
    EXPECT_EQ(Joined(out), c.want) << c.name;
    EXPECT_EQ(out.size(), c.pieces) << c.name;
  }
}

TEST(RadioSimTest, DelayAndPacing) {
  RadioSimOptions o;
  o.replyDelayMs = 300;
  RadioSim late(o);
  auto out = late.Receive(kReadModel);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].delayUs, 0);
  // The reply delay applies to the answer alone, converted from milliseconds to microseconds (300
  // * 1000). The echo leaves at once.
  EXPECT_EQ(out[1].delayUs, 300000);

  // Clears the 300 ms delay, which would otherwise be added to the total below.
  o = {};
  o.pace = true;
  RadioSim paced(o);
  out = paced.Receive(kReadModel);
  // Pacing alone splits the reply into single bytes, even though the delivery option keeps its
  // default.
  ASSERT_EQ(out.size(), 14u);
  int64_t total = 0;
  // Each delay counts from the piece before it, so their sum is the time the whole reply takes.
  for (const auto& e : out) total += e.delayUs;
  EXPECT_EQ(total, 14 * tools::kMicrosPerByte);
}

TEST(RadioSimTest, NakOnTheNthBlockAndHandshake) {
  RadioSimOptions o;
  // Both counts start at 1 and run separately: the refused third handshake doesn't stop the blocks
  // that follow, and the third block is accepted after the second was refused.
  o.nakOnBlock = 2;
  o.nakOnHandshake = 3;
  RadioSim radio(o);
  std::string acks;
  for (int i = 0; i < 3; ++i) acks += Joined(radio.Receive("\x18"));
  EXPECT_EQ(acks, "\x06\x06\x15");
  for (int b = 0; b < 3; ++b) {
    std::string out = Joined(radio.Receive(kSoh + "13" + (b == 0 ? "0040" : b == 1 ? "0050" : "0060") + kDigits + "\r"));
    // The echo comes first, so the verdict is the last byte of the reply.
    EXPECT_EQ(out.back(), b == 1 ? '\x15' : '\x06') << b;
  }
  EXPECT_EQ(radio.Byte(0x40), 0x00);
  EXPECT_EQ(radio.Byte(0x50), 0xFF);  // the refused block is not kept
  EXPECT_EQ(radio.Byte(0x60), 0x00);
}

TEST(RadioSimTest, HangsUpAfterTheNthFrame) {
  RadioSimOptions o;
  o.hangUpAfterFrames = 2;
  RadioSim radio(o);
  EXPECT_FALSE(Joined(radio.Receive(kReadModel)).empty());
  EXPECT_FALSE(radio.HungUp());
  // The handshake is the second frame. It's still answered in full, and the radio hangs up after
  // it, when even the echo stops.
  EXPECT_EQ(Joined(radio.Receive("\x18")), "\x06");
  EXPECT_TRUE(radio.HungUp());
  EXPECT_TRUE(radio.Receive(kReadModel).empty());
}

TEST(RadioSimTest, ModelAndFeatureBytesAndTheMemoryFile) {
  const std::string path = testing::TempDir() + "radiosim_memory.bin";
  // A file left by an earlier run would let LoadMemory succeed without this run having saved
  // anything.
  std::remove(path.c_str());
  {
    // This radio lives in an inner scope, so it's gone before the second one loads, and the file
    // is the only link between them.
    RadioSim radio;
    radio.SetModelByte(0x82);
    radio.SetFeatureByte(0x03);
    radio.SetMemoryFile(path);
    radio.Receive(kSoh + "130100" + kDigits + "\r");  // saved after the write
  }
  RadioSim again;
  ASSERT_TRUE(again.LoadMemory(path));
  EXPECT_EQ(again.Byte(0x1F), 0x82);
  EXPECT_EQ(again.Byte(0x18), 0x03);
  EXPECT_EQ(again.Byte(0x10F), 0xFF);
  // Opening at the end makes tellg return the file size. The whole memory is saved, not just the
  // block written.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  EXPECT_EQ(in.tellg(), tools::kMemorySize);
  EXPECT_FALSE(again.LoadMemory(path + ".missing"));
}

TEST(RadioSimTest, AnotherModeAddsItsOwnHandlers) {
  RadioSim radio;
  // Handlers are looked up by the two characters after SOH. The false in the reply suppresses the
  // echo, so the ACK comes back alone.
  radio.SetHandler("18", [](RadioSim&, std::string_view) { return RadioSim::Reply{"\x06", false}; });
  EXPECT_EQ(Joined(radio.Receive(kSoh + "18\r")), "\x06");
  // An unknown command is echoed and not answered.
  EXPECT_EQ(Joined(radio.Receive(kSoh + "52" "3\r")), kSoh + "523\r");
  // Installing programming mode drops the handler added above: command 18 is unknown again and is
  // just echoed.
  radio.InstallProgrammingMode();
  EXPECT_EQ(Joined(radio.Receive(kSoh + "18\r")), kSoh + "18\r");
}

TEST(RadioSimTest, AdjustmentModeTakesRegisterLinesOfAnyLength) {
  RadioSim radio;
  tools::AdjustmentMode mode(radio);
  struct Case {
    // The first two characters name the register and the rest is its value, which must be hex
    // digits. Empty data is refused.
    std::string data;  // after "31"
    char answer;
  };
  const Case cases[] = {
      {"7327FF", '\x06'},
      {"12" + std::string(30, 'F'), '\x06'},  // longer than any number the radio parses
      {"12" + std::string(29, 'F') + "g", '\x15'},
      {"", '\x15'},
  };
  for (const auto& c : cases) {
    const std::string line = kSoh + "31" + c.data + "\r";
    EXPECT_EQ(Joined(radio.Receive(line)), line + c.answer) << c.data;
  }
  // The refused line with the g also named register 12, yet the earlier value is still there.
  EXPECT_EQ(mode.Register("12"), std::string(30, 'F'));
  EXPECT_EQ(RadioSim::ParseHex("7FFFFFF"), 0x7FFFFFF);
  // Eight F digits already give no number, which is why register values are kept as text.
  EXPECT_EQ(RadioSim::ParseHex("FFFFFFFF"), std::nullopt);
}

// ---- the link against the simulated radio, on the fake clock ----

struct FreshMachine {
  FreshMachine() { platform::headless::Install(); }
};

class LinkToRadioTest : public ::testing::Test {
 protected:
  // Swaps in a new radio with blank memory, while the port, the link and the clock carry on. The
  // peer captures this, not the radio, so it finds whichever radio is current.
  void Connect(RadioSimOptions options) {
    radio = std::make_unique<RadioSim>(options);
    port.peer = [this](const std::string& bytes) { return testsupport::ArrivalsOf(radio->Receive(bytes)); };
  }
  // Must stay declared before port: members are built in order, and the port reads the clock in
  // its constructor, so the fake clock has to be installed by then.
  FreshMachine machine;
  transfer_test::ScriptedPort port;
  std::string scratch;
  transfer::ProgrammingLink link{port, scratch};
  std::unique_ptr<RadioSim> radio;
};

constexpr int kCycle = platform::kPollCycleMs;

TEST_F(LinkToRadioTest, AWellBehavedRadioInEveryDelivery) {
  for (Delivery d : {Delivery::Separate, Delivery::Together, Delivery::ByteByByte}) {
    for (bool pace : {false, true}) {
      RadioSimOptions o;
      o.delivery = d;
      o.pace = pace;
      o.replyDelayMs = 40;
      Connect(o);
      EXPECT_EQ(link.QueryByte(0x1F), transfer::TransferStatus::Ok);
      // The link leaves the answer line in scratch, where the parser picks it up.
      EXPECT_EQ(transfer::ParseByteAnswer(scratch), 0x72);
      EXPECT_EQ(link.SendHandshake(), transfer::TransferStatus::Ok);
      // SendHandshake doesn't report the radio's verdict. The ACK is collected here, before the
      // block is written.
      EXPECT_EQ(link.AckWait(true), transfer::AckResult::Ack);
      EXPECT_EQ(link.WriteBlock(0x90, kDigits, true), transfer::AckResult::Ack);
      std::string digits;
      EXPECT_EQ(link.ReadBlock(0x90, digits), transfer::TransferStatus::Ok);
      EXPECT_EQ(digits, kDigits);
    }
  }
}

TEST_F(LinkToRadioTest, MisbehavingRadiosEndWithinTheirTimeOut) {
  struct Case {
    const char* name;
    RadioSimOptions options;
    transfer::TransferStatus read;
    transfer::AckResult write;
  };
  using transfer::AckResult;
  using transfer::TransferStatus;
  const Case cases[] = {
      {"silent", With([](auto& o) { o.silent = true; }), TransferStatus::Failed, AckResult::NoAnswer},
      {"NAK", With([](auto& o) { o.nakOnBlock = 1; }), TransferStatus::Ok, AckResult::Nak},
      {"garbage", With([](auto& o) { o.garbage = true; }), TransferStatus::Failed, AckResult::NoAnswer},
      {"truncated", With([](auto& o) { o.truncateBy = 3; }), TransferStatus::Failed, AckResult::NoAnswer},
      {"too slow", With([](auto& o) { o.replyDelayMs = 13 * kCycle + 100; }), TransferStatus::Failed,
       AckResult::Ack},
      {"hung up", With([](auto& o) { o.hangUpAfterFrames = 1; }), TransferStatus::Failed, AckResult::NoAnswer},
  };
  for (const auto& c : cases) {
    Connect(c.options);
    if (std::string(c.name) == "hung up") radio->Receive(kReadModel);  // uses its one frame
    // The clock isn't reset between rows, so each operation is timed from its own start.
    int64_t start = port.ElapsedMs();
    std::string digits;
    EXPECT_EQ(link.ReadBlock(0x40, digits), c.read) << c.name;
    EXPECT_LE(port.ElapsedMs() - start, 13 * kCycle) << c.name;
    start = port.ElapsedMs();
    EXPECT_EQ(link.WriteBlock(0x40, kDigits, true), c.write) << c.name;
    EXPECT_LE(port.ElapsedMs() - start, 19 * kCycle) << c.name;
  }
}

}  // namespace
