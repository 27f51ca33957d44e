// A whole configuration written block by block into the simulated radio and
// read back, in the order programming and reading use.
#include <gtest/gtest.h>

#include "config_builder.h"
#include "tools/radio_sim.h"
#include "transfer/frame/command_frame.h"
#include "transfer/group_blocks.h"
#include "transfer/image_reading.h"
#include "transfer/image_writing.h"
#include "transfer/programming_link.h"
#include "transfer/radio_image.h"
#include "transfer/system_blocks.h"

namespace {

using namespace transfer;
using model::SystemType;

// Sends one write command and requires the last answer to be a single acknowledge byte. A failed
// ASSERT leaves this helper but not its caller, so the test goes on with its later blocks.
void WriteBlockTo(tools::RadioSim& radio, int n, const std::string& digits) {
  const auto out = radio.Receive(AddressedFrame(RadioCommand::WriteBlock, BlockAddress(n), digits).Bytes());
  ASSERT_FALSE(out.empty());
  ASSERT_EQ(out.back().bytes, std::string(1, kAck)) << "block " << n << ": " << digits;
}

// Fatal assertions need a void function, so a missing answer is recorded with EXPECT and 32 zeros
// are returned, a full-sized block that the caller can still decode.
std::string ReadBlockFrom(tools::RadioSim& radio, int n) {
  const auto out = radio.Receive(AddressedFrame(RadioCommand::ReadBlock, BlockAddress(n)).Bytes());
  auto digits = out.empty() ? std::nullopt : ParseBlockAnswer(out.back().bytes);
  EXPECT_TRUE(digits.has_value()) << "block " << n;
  return digits.value_or(std::string(32, '0'));
}

// A conventional system with two groups, a Motorola system with none and an
// LTR system with one: units 13-15, 16-17 and 18-22.
transfer_test::ConfigBuilder ThreeSystems() {
  transfer_test::ConfigBuilder b;
  // The literal is split because \x01B would be read as one hex escape. The control byte is there
  // to be seen coming back as a question mark.
  b.AddSystem(SystemType::Conventional, 2).systemTag = "A\x01" "B";
  b.AddSystem(SystemType::MotorolaTrunking);
  b.AddSystem(SystemType::LtrTrunking, 1);
  b.c.GroupTable[1].groupTag = "G\x7F";
  return b;
}

// The simulated radio as the writer's sink of blocks.
struct RadioSink : ImageSink {
  // Keeps a reference, so the radio must outlive the sink. Abandon is left to the base class, and
  // WriteImage expects the writing to run to its end.
  explicit RadioSink(tools::RadioSim& r) : radio(r) {}
  void Block(int n, const std::string& digits) override { WriteBlockTo(radio, n, digits); }
  tools::RadioSim& radio;
};

// Checks that the systems and groups fit before a block is sent. The configuration is not const
// because writing can change it: an LTR data rate out of range is replaced in it.
void WriteImage(model::Configuration& c, tools::RadioSim& radio) {
  ASSERT_TRUE(AllocateUnits(c).fits);
  RadioSink sink(radio);
  EXPECT_EQ(WriteRadioImage(c, sink), ImageWriting::Written);
}

// The simulated radio as the reader's source of blocks. It keeps what was
// asked: each block's number and a "|" for each pause; it fails the block
// failAt, and abandons at the pause numbered abandonAt (from 1).
struct RadioSource : ImageSource {
  explicit RadioSource(tools::RadioSim& r) : radio(r) {}
  std::optional<std::string> Block(int n) override {
    // Noted before the failure check, so the block that fails is still the last one in the record.
    asked += " " + std::to_string(n);
    if (n == failAt) return std::nullopt;
    return ReadBlockFrom(radio, n);
  }
  bool Abandon() override {
    asked += " |";
    // Pauses are counted from 1, so the initial abandonAt of 0 matches none and the read runs
    // through.
    return ++pauses == abandonAt;
  }
  tools::RadioSim& radio;
  std::string asked;
  int failAt = 0;
  int abandonAt = 0;
  int pauses = 0;
};

void ReadImage(tools::RadioSim& radio, model::Configuration& c) {
  RadioSource source(radio);
  EXPECT_EQ(ReadRadioImage(c, source).outcome, ImageReading::Outcome::Read);
}

// Every field a block carries, set away from its reset value, and in the
// forms the reader gives back (Motorola IDs as 4 digits, LTR channels marked
// programmed, the time-out timer on).
transfer_test::ConfigBuilder RichConfiguration() {
  transfer_test::ConfigBuilder b;
  auto& com = b.c.CommonData;
  com = {};
  transfer_test::SetRichCommonData(com);
  // Memory m holds m copies of one digit, such as 333 in memory 3, so a mix-up of memories or
  // lengths shows. Memory 10 is then replaced by a text that fills all 16 places and uses the
  // three special characters.
  for (int m = 1; m <= 10; ++m) com.dtmfMemory[m] = std::string(m, static_cast<char>('0' + m % 10));
  com.dtmfMemory[10] = "*#P0123456789*#P";
  com.aniCode = "P123*";

  auto& conv = b.AddSystem(SystemType::Conventional);
  conv.systemTag = "CONV";
  transfer_test::SetEveryConventionalOption(conv);
  conv.phoneConnect() = "9P1*#0";
  auto& g1 = b.AddGroup(1);
  g1.groupTag = "G1";
  transfer_test::kConventionalGroups[0].Into(g1);
  auto& g2 = b.AddGroup(1);
  g2.groupTag = "G*2";
  transfer_test::kConventionalGroups[1].Into(g2);

  auto& moto = b.AddSystem(SystemType::MotorolaTrunking);
  moto.systemTag = "MOTO";
  moto.txTimeOutEnabled = 1;
  moto.txTimeOutTime = 255;
  moto.busyLockout = 1;
  moto.talkPermit = 1;
  moto.busyScanHold = 1;
  moto.motorolaSystemFlag = 1;
  moto.connectTone = 7;
  moto.systemId() = "002B";
  moto.floatingSystem = 3;
  moto.floatingGroup = 4;
  moto.fiveChannelRestriction = 1;
  // Code 4 is left at 0 to put a gap in the middle of the list, and the values reach 600, which
  // does not fit in one byte.
  for (int k = 1; k <= 10; ++k) moto.channelCodes[k] = static_cast<model::Integer>(k == 4 ? 0 : k * 60);
  const struct {
    int code;
    const char *fleet, *sub, *unit, *failsoft;
  } motoGroups[] = {{1, "735", "2", "009", "602"}, {8, "10A", "3", "055", ""}, {14, "000", "D", "C01", "1"}};
  // The fleet and unit texts are already three digits long because the reader fills them up; a
  // shorter text would come back different and fail the comparison. The failsoft channels cover a
  // normal one, none, and channel 1, whose word is zero apart from the alert bit.
  for (const auto& m : motoGroups) {
    auto& g = b.AddGroup(2);
    g.groupTag = std::string("M") + m.fleet;
    g.sizeCode = static_cast<model::Integer>(m.code);
    g.fleetNumber = m.fleet;
    g.subfleet = m.sub;
    g.unitNumber = m.unit;
    g.failsoft = m.failsoft;
  }

  auto& ltr = b.AddSystem(SystemType::LtrTrunking);
  ltr.systemTag = "LTR";
  transfer_test::SetEveryLtrOption(ltr);
  ltr.txTimeOutTime = 1;
  ltr.dataRate = 1;
  auto& l1 = b.AddGroup(3);
  l1.groupTag = "L1";
  transfer_test::SetEveryLtrGroupField(l1);
  b.AddGroup(3).rx3Id() = 7;
  // Units 13-122 make 110. The systems take 1, 2 and 4 of them, 7 in all, and the 7 groups one
  // each, which leaves 96. This comes last because it needs the final group count.
  b.c.FreeUnits = static_cast<model::Integer>(110 - 7 - b.c.GroupCount);
  return b;
}

TEST(ImageRoundTripTest, EveryCarriedFieldComesBack) {
  auto written = RichConfiguration();
  tools::RadioSim radio;
  WriteImage(written.c, radio);
  // The 12 leading blocks, then one system block and two groups, two and three, four and two, and
  // the two closing blocks: 28 in all.
  EXPECT_EQ(radio.writeBlocks, 12 + 1 + 2 + 2 + 3 + 4 + 2 + 2);

  transfer_test::ConfigBuilder read;
  ReadImage(radio, read.c);
  EXPECT_EQ(read.c.SystemCount, 3);
  EXPECT_EQ(read.c.GroupCount, 7);
  EXPECT_EQ(read.c.FreeUnits, written.c.FreeUnits);
  EXPECT_EQ(read.c.GroupRange, written.c.GroupRange);
  EXPECT_EQ(read.c.CommonData, written.c.CommonData);
  // Runs over the whole table, so the slots without a system must also match their reset state.
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(read.c.SystemTable[s], written.c.SystemTable[s]) << "system " << s;
  for (int g = 1; g <= 109; ++g) EXPECT_EQ(read.c.GroupTable[g], written.c.GroupTable[g]) << "group " << g;
}

TEST(ImageRoundTripTest, AnEmptyConfigurationLeavesAnEmptyRadioMark) {
  transfer_test::ConfigBuilder empty;
  tools::RadioSim radio;
  const UnitAllocation units = AllocateUnits(empty.c);
  // Sends the directory block by hand, without the image writer, to check the mark in the encoded
  // block itself.
  WriteBlockTo(radio, 1, EncodeDirectoryBlock(empty.c, units, 1));
  EXPECT_EQ(ReadBlockFrom(radio, 1).substr(0, 4), "FFFF");
}

}  // namespace

namespace reading {
namespace {

// Blocks 1-12 are asked one at a time. After that each system takes two runs, its own blocks and
// then its groups, with a pause after each: 13, then 14 15 for the first system. The Motorola
// system has no groups, but its empty run still pauses, hence the two bars after 17. Of the two
// closing blocks only 123 is read.
const std::string kAllAsked = " 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14 15 | 16 17 | | 18 19 20 21 | 22 | 123";

TEST(ImageReadingTest, AsksForTheBlocksInProgrammingOrderAndPausesBetweenRuns) {
  auto written = ThreeSystems();
  tools::RadioSim radio;
  WriteImage(written.c, radio);

  // What was in memory before: five groups, and a field no block carries.
  auto before = RichConfiguration();
  before.AddGroup(3);
  before.AddGroup(3).groupTag = "OLD";
  // Reading goes into a configuration already in use, so this value must still be there
  // afterwards.
  before.c.SystemTable[1].reservedA = 7;
  model::Configuration& r = before.c;
  RadioSource source(radio);
  EXPECT_EQ(ReadRadioImage(r, source).outcome, ImageReading::Outcome::Read);
  EXPECT_EQ(source.asked, kAllAsked);
  EXPECT_EQ(r.SystemCount, 3);
  EXPECT_EQ(r.GroupCount, 3);
  // The first system owns groups 1 and 2, so the second would start at 3; with its end at 2,
  // before its start, it holds none.
  EXPECT_EQ(r.GroupRange[2], 3);  // set but empty
  EXPECT_EQ(r.GroupRange[12], 2);
  // Groups left over from the old configuration must be wiped, or they would stay behind the three
  // that were read.
  for (int g = 4; g <= 109; ++g) EXPECT_EQ(r.GroupTable[g], model::GroupRecord{}) << "group " << g;
  EXPECT_EQ(r.GroupTable[3].ownerSystem, 3);
  EXPECT_EQ(r.SystemTable[1].reservedA, 7);
  // Control bytes from the radio come back printable.
  EXPECT_EQ(r.SystemTable[1].systemTag.view(), "A?B     ");
  EXPECT_EQ(r.GroupTable[1].groupTag.view(), "G?      ");
}

TEST(ImageReadingTest, AFailedBlockEndsTheReadWithNothingMoreAsked) {
  auto written = ThreeSystems();
  tools::RadioSim radio;
  WriteImage(written.c, radio);
  // Covers the first and last blocks asked, and blocks at the start, in the middle and at the end
  // of runs.
  for (const int failAt : {1, 5, 6, 12, 13, 15, 16, 18, 22, 123}) {
    transfer_test::ConfigBuilder read;
    RadioSource source(radio);
    source.failAt = failAt;
    EXPECT_EQ(ReadRadioImage(read.c, source).outcome, ImageReading::Outcome::Failed) << failAt;
    const std::string last = " " + std::to_string(failAt);
    // Cuts the full record right after the failing block. The blank in the search keeps 1 from
    // matching 12, and the one added to the full record lets 123 be found at its very end. For
    // block 15 the expected text ends in 14 15, without the pause that would follow.
    EXPECT_EQ(source.asked, kAllAsked.substr(0, (kAllAsked + " ").find(last + " ") + last.size())) << failAt;
  }
}

TEST(ImageReadingTest, AbandoningAtAPauseAsksForNothingMore) {
  auto written = ThreeSystems();
  tools::RadioSim radio;
  WriteImage(written.c, radio);
  // Pause 16 is the one after the empty group run of the Motorola system, and 18 is the last
  // before block 123.
  const struct {
    int pause;
    const char* askedLast;
  } cases[] = {
      {1, " 1 |"}, {12, " 12 |"}, {13, " 13 |"}, {14, " 14 15 |"}, {16, " 16 17 | |"}, {18, " 21 | 22 |"},
  };
  for (const auto& c : cases) {
    transfer_test::ConfigBuilder read;
    RadioSource source(radio);
    source.abandonAt = c.pause;
    EXPECT_EQ(ReadRadioImage(read.c, source).outcome, ImageReading::Outcome::Abandoned) << c.pause;
    EXPECT_TRUE(source.asked.ends_with(c.askedLast)) << c.pause << ":" << source.asked;
    EXPECT_EQ(source.pauses, c.pause);
    // Abandoning may shorten the record but not change it, so what was asked must be a prefix of
    // the full read.
    EXPECT_EQ(kAllAsked.substr(0, source.asked.size()), source.asked) << c.pause;
  }
}

TEST(ImageReadingTest, TheEmptyRadioMarkEmptiesTheSystemsAndGroupsAndKeepsTheCommonData) {
  tools::RadioSim radio;
  // The first word alone is the mark here; the rest of the block is zeros, unlike a directory in
  // use.
  WriteBlockTo(radio, 1, "FFFF" + std::string(28, '0'));
  auto r = RichConfiguration();
  // A copy, not a reference, since the record it is compared with belongs to the configuration
  // being read into.
  const model::CommonDataRecord common = r.c.CommonData;
  RadioSource source(radio);
  EXPECT_EQ(ReadRadioImage(r.c, source).outcome, ImageReading::Outcome::Empty);
  // The mark is noticed as soon as block 1 arrives, so there is not even a pause after it.
  EXPECT_EQ(source.asked, " 1");
  EXPECT_EQ(r.c.SystemCount, 0);
  EXPECT_EQ(r.c.GroupCount, 0);
  EXPECT_EQ(r.c.FreeUnits, 110);
  for (const model::Integer g : r.c.GroupRange) EXPECT_EQ(g, 0);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(r.c.SystemTable[s], model::SystemRecord{}) << "system " << s;
  for (int g = 1; g <= 109; ++g) EXPECT_EQ(r.c.GroupTable[g], model::GroupRecord{}) << "group " << g;
  EXPECT_EQ(r.c.CommonData, common);
}

TEST(ImageReadingTest, ARefusedDirectoryIsGivenWithItsReasonAndNotDecoded) {
  tools::RadioSim radio;
  WriteBlockTo(radio, 1, "1113000000FF0000FFFFFFFFFFFF0000");
  // The other directory blocks are empty, so the refusal can come only from the first one, and
  // slot 1 is the expected place.
  for (int b = 2; b <= kDirectoryBlocks; ++b) WriteBlockTo(radio, b, kEmptyDirectoryBlock);
  auto r = RichConfiguration();
  const model::SystemRecord first = r.c.SystemTable[1];
  RadioSource source(radio);
  const ImageReading reading = ReadRadioImage(r.c, source);
  EXPECT_EQ(reading.outcome, ImageReading::Outcome::Refused);
  ASSERT_TRUE(reading.refusal.has_value());
  EXPECT_EQ(reading.refusal->slot, 1);
  EXPECT_FALSE(reading.refusal->reason.empty());
  // The whole directory is read before it is judged. The refusal comes before the pause that
  // follows block 5 in a normal read.
  EXPECT_EQ(source.asked, " 1 | 2 | 3 | 4 | 5");
  EXPECT_EQ(r.c.SystemCount, 3);
  // The old systems must stay intact: a refused directory ends the read before any system is
  // decoded.
  EXPECT_EQ(r.c.SystemTable[1], first);
}

}  // namespace
}  // namespace reading

namespace writing {
namespace {

// Keeps what was written: each block's number and a "|" for each pause; it
// abandons at the pause numbered abandonAt (from 1).
struct RecordingSink : ImageSink {
  // A block is 16 bytes, hence 32 digits; a wrong size is reported with the block number.
  void Block(int n, const std::string& digits) override {
    written += " " + std::to_string(n);
    EXPECT_EQ(digits.size(), 32u) << n;
  }
  bool Abandon() override {
    written += " |";
    return ++pauses == abandonAt;
  }
  std::string written;
  int abandonAt = 0;
  int pauses = 0;
};

// Unlike reading, writing pauses after single blocks even within a system, so 14 and 15 are
// separated. The 22nd pause is the last chance to abandon: 123 and 124 follow without a break.
const std::string kAllWritten =
    " 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14 | 15 | 16 | 17 | 18 | 19 | 20 | 21 | 22 | 123 124";

TEST(ImageWritingTest, WritesTheBlocksInOrderWithAPauseAfterEachButTheLastTwo) {
  auto c = ThreeSystems();
  RecordingSink sink;
  EXPECT_EQ(WriteRadioImage(c.c, sink), ImageWriting::Written);
  EXPECT_EQ(sink.written, kAllWritten);
}

TEST(ImageWritingTest, AbandoningAtAPauseWritesNothingMore) {
  const struct {
    int pause;
    const char* writtenLast;
  } cases[] = {{1, " 1 |"}, {12, " 12 |"}, {13, " 13 |"}, {22, " 22 |"}};
  // Builds a fresh configuration for each case, because writing may alter the one it is given.
  for (const auto& k : cases) {
    auto c = ThreeSystems();
    RecordingSink sink;
    sink.abandonAt = k.pause;
    EXPECT_EQ(WriteRadioImage(c.c, sink), ImageWriting::Abandoned) << k.pause;
    EXPECT_TRUE(sink.written.ends_with(k.writtenLast)) << k.pause << ":" << sink.written;
    EXPECT_EQ(kAllWritten.substr(0, sink.written.size()), sink.written) << k.pause;
  }
}

TEST(ImageWritingTest, AnEmptyConfigurationWritesTheEmptyDirectoryAloneWithoutAPause) {
  transfer_test::ConfigBuilder empty;
  // Adds the digits to what the base sink records, so the content can be checked as well as the
  // order. The base method must still be called to note the number and check the size.
  struct : RecordingSink {
    void Block(int n, const std::string& digits) override {
      RecordingSink::Block(n, digits);
      first = digits;
    }
    std::string first;
  } sink;
  EXPECT_EQ(WriteRadioImage(empty.c, sink), ImageWriting::Empty);
  // No bar follows the number, so an empty configuration cannot be abandoned halfway.
  EXPECT_EQ(sink.written, " 1");
  EXPECT_EQ(sink.first, kEmptyDirectoryBlock);
}

TEST(ImageWritingTest, AnLtrDataRateOutOfRangeIsMendedInTheConfigurationAndTheRadio) {
  // One value below the range and one above it; both are replaced by 21 and not by the nearest
  // limit.
  for (const int rate : {0, 42}) {
    auto written = ThreeSystems();
    written.c.SystemTable[3].dataRate = rate;
    tools::RadioSim radio;
    WriteImage(written.c, radio);
    // The caller's own configuration is changed too, so that it agrees with what the radio now
    // holds.
    EXPECT_EQ(written.c.SystemTable[3].dataRate, 21) << rate;
    transfer_test::ConfigBuilder read;
    ReadImage(radio, read.c);
    EXPECT_EQ(read.c.SystemTable[3].dataRate, 21) << rate;
  }
}

}  // namespace
}  // namespace writing
