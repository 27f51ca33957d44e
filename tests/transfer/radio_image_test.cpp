/*
 * Encodes configurations into the 32-digit hex blocks of the radio's memory, compares them with
 * literal strings and mostly decodes them again into a fresh configuration. Units are allocated
 * first, system by system, and the directory entries then record each system's first and last
 * unit. The reader works back from these ranges to the group counts, so it needs entries in order
 * and without gaps, which the validation tests check. Decoding changes only what a block carries;
 * several tests fill other fields beforehand to see whether they are kept or cleared.
 */
#include <gtest/gtest.h>

#include "config_builder.h"
#include "transfer/image_encoding.h"
#include "transfer/radio_image.h"

namespace {

using namespace transfer;
using model::SystemType;
using transfer_test::ConfigBuilder;

// Block n lies at 0x40 + (n - 1) * 0x10, and its unit byte is that address divided by 16. For n =
// 13 this gives 0x100 and 0x10, the first unit a system can have; for 124 it gives 0x7F0 and 0x7F.
TEST(RadioImageTest, BlockNumbersAddressesAndUnitBytes) {
  const std::tuple<int, int, int> cases[] = {
      {1, 0x40, 0x04}, {5, 0x80, 0x08}, {6, 0x90, 0x09}, {12, 0xF0, 0x0F}, {13, 0x100, 0x10},
      {122, 0x7D0, 0x7D}, {123, 0x7E0, 0x7E}, {124, 0x7F0, 0x7F}};
  for (auto [n, address, unit] : cases) {
    EXPECT_EQ(BlockAddress(n), address) << n;
    EXPECT_EQ(UnitByte(n), unit) << n;
  }
}

// A system takes its own blocks and then one per group: 1 + 3 for the conventional one (units 10
// to 13), 2 + 2 for Motorola (14 to 17) and 4 + 1 for LTR (18 to 1C). Each range starts right
// behind the previous one.
TEST(RadioImageTest, UnitsAreAllocatedSystemBySystemWithoutGaps) {
  ConfigBuilder b;
  b.AddSystem(SystemType::Conventional, 3);
  b.AddSystem(SystemType::MotorolaTrunking, 2);
  b.AddSystem(SystemType::LtrTrunking, 1);
  const UnitAllocation units = AllocateUnits(b.c);
  EXPECT_TRUE(units.fits);
  EXPECT_EQ(units.firstUnit[1], 0x10);
  EXPECT_EQ(units.lastUnit[1], 0x13);
  EXPECT_EQ(units.firstUnit[2], 0x14);
  EXPECT_EQ(units.lastUnit[2], 0x17);
  EXPECT_EQ(units.firstUnit[3], 0x18);
  EXPECT_EQ(units.lastUnit[3], 0x1C);
  // conventional: system block, 3 groups; Motorola: 2 + 2; LTR: 4 + 1
  std::string order;
  for (const UnitBlock& u : units.blocks) order += u.kind == UnitBlock::System ? 'S' : 'G';
  EXPECT_EQ(order, "SGGGSSGGSSSSG");
  for (size_t i = 0; i < units.blocks.size(); ++i) EXPECT_EQ(units.blocks[i].block, 13 + static_cast<int>(i));
  // The index of a group block is the group's slot in the whole configuration, not within its
  // system: the LTR system's only group follows 3 + 2 others and is number 6.
  EXPECT_EQ(units.blocks[1].index, 1);   // group slot 1
  EXPECT_EQ(units.blocks[12].index, 6);  // group slot 6
  const auto dir = b.Directory();
  // A directory block holds two 16-digit entries, each opening with the first and last unit byte.
  // With three systems the second half of the second block is an empty entry.
  EXPECT_EQ(dir[0].substr(0, 4), "1013");
  EXPECT_EQ(dir[0].substr(16, 4), "1417");
  EXPECT_EQ(dir[1].substr(0, 4), "181C");
  EXPECT_EQ(dir[1].substr(16), "FFFFFFFFFFFF0000");
  for (int i = 2; i < 5; ++i) EXPECT_EQ(dir[i], kEmptyDirectoryBlock);
}

TEST(RadioImageTest, EmptyAndFullConfigurations) {
  ConfigBuilder empty;
  EXPECT_TRUE(AllocateUnits(empty.c).blocks.empty());
  EXPECT_EQ(empty.Directory()[0], "FFFFFFFFFFFF0000FFFFFFFFFFFF0000");

  ConfigBuilder three;  // 3 conventional systems with 2 groups each: units 13-21
  for (int i = 0; i < 3; ++i) three.AddSystem(SystemType::Conventional, 2);
  const auto units = AllocateUnits(three.c);
  ASSERT_EQ(units.blocks.size(), 9u);
  EXPECT_EQ(units.blocks.back().block, 21);

  ConfigBuilder full;  // exactly 110 units
  // One system block and 109 groups make 110 units, the most that fit: 0x10 + 109 = 0x7D is the
  // last unit.
  full.AddSystem(SystemType::Conventional, 109);
  EXPECT_TRUE(AllocateUnits(full.c).fits);
  EXPECT_EQ(AllocateUnits(full.c).lastUnit[1], 0x7D);

  ConfigBuilder over;  // 10 LTR systems (40 units) and 71 groups: 111 units
  for (int s = 0; s < 10; ++s) over.AddSystem(SystemType::LtrTrunking, s == 0 ? 71 : 0);
  EXPECT_FALSE(AllocateUnits(over.c).fits);
}

// ---- directory entries ----

std::string Entry(const ConfigBuilder& b) { return b.Directory()[0].substr(0, 16); }

// The first digit of the byte is the type. For Motorola the second is 2 when
// fiveChannelRestriction is off, plus 1 for quickAccess, so 0 and 1 give 13. For LTR it is the
// area. The conventional row sets all three fields to show that none of them reaches the byte.
TEST(DirectoryTest, TypeByte) {
  struct Case {
    model::Integer type, fcr, qa, area;
    std::string byte2;
  };
  const Case cases[] = {
      {SystemType::Conventional, 1, 1, 1, "00"}, {SystemType::MotorolaTrunking, 1, 0, 0, "10"},
      {SystemType::MotorolaTrunking, 1, 1, 0, "11"}, {SystemType::MotorolaTrunking, 0, 0, 1, "12"},
      {SystemType::MotorolaTrunking, 0, 1, 0, "13"}, {SystemType::LtrTrunking, 1, 1, 0, "20"},
      {SystemType::LtrTrunking, 0, 0, 1, "21"},
  };
  for (const auto& c : cases) {
    ConfigBuilder b;
    auto& s = b.AddSystem(c.type, 1);
    s.fiveChannelRestriction = c.fcr;
    s.quickAccess = c.qa;
    s.area = c.area;
    const std::string entry = Entry(b);
    EXPECT_EQ(entry.substr(4, 2), c.byte2);
    ConfigBuilder r;
    DecodeDirectoryEntry(r.c, 1, entry);
    // Only the fields that the type carries are compared, since the others cannot come back from
    // the entry.
    const auto& back = r.c.SystemTable[1];
    EXPECT_EQ(back.systemType, c.type) << c.byte2;
    if (c.type == SystemType::MotorolaTrunking) {
      EXPECT_EQ(back.fiveChannelRestriction, c.fcr) << c.byte2;
      EXPECT_EQ(back.quickAccess, c.qa) << c.byte2;
    }
    if (c.type == SystemType::LtrTrunking) {
      EXPECT_EQ(back.area, c.area) << c.byte2;
    }
  }
}

// Each row sets one field and expects one bit. The same bit can stand for different fields: 40 is
// typeWord for a conventional system and talkPermit for the other two types. A field that a type
// does not carry gives 00, and the reader then either clears it or, for talkPermit of a
// conventional system, leaves it.
TEST(DirectoryTest, OptionBitsByType) {
  struct Case {
    model::Integer type;
    model::Integer model::SystemRecord::*field;  // set alone
    std::string byte3;
    bool readBack;  // set after reading into a record where it was set
  };
  using R = model::SystemRecord;
  const Case cases[] = {
      {SystemType::Conventional, &R::borderOffset, "01", true},
      {SystemType::LtrTrunking, &R::endOfTxTone, "02", true},
      {SystemType::MotorolaTrunking, &R::txInhibit, "10", true},
      {SystemType::Conventional, &R::busyLockout, "20", true},
      {SystemType::MotorolaTrunking, &R::busyLockout, "20", true},
      {SystemType::LtrTrunking, &R::busyLockout, "00", false},
      {SystemType::Conventional, &R::talkPermit, "00", true},  // not carried: kept
      {SystemType::Conventional, &R::typeWord, "40", true},  // monitor
      {SystemType::MotorolaTrunking, &R::talkPermit, "40", true},
      {SystemType::LtrTrunking, &R::talkPermit, "40", true},
      {SystemType::Conventional, &R::talkAroundKey, "80", true},
      {SystemType::LtrTrunking, &R::talkAroundKey, "80", true},
      {SystemType::MotorolaTrunking, &R::talkAroundKey, "00", false},
  };
  for (const auto& c : cases) {
    ConfigBuilder b;
    auto& s = b.AddSystem(c.type, 1);
    // For a conventional system typeWord feeds bit 40, so it is zeroed before the field under test
    // is set. The other order would undo the typeWord row.
    s.typeWord = 0;
    s.*c.field = 1;
    const std::string entry = Entry(b);
    EXPECT_EQ(entry.substr(6, 2), c.byte3);
    ConfigBuilder r;
    // The field is set before decoding, so that a field the reader clears can be told from one it
    // never touches.
    r.AddSystem(c.type).*c.field = 1;  // the reader clears what the type does not carry
    r.c.SystemCount = 0;
    DecodeDirectoryEntry(r.c, 1, entry);
    EXPECT_EQ(r.c.SystemTable[1].*c.field, c.readBack ? 1 : 0) << c.byte3;
  }
}

// Byte 4 is 00 or FF for phone interconnect on or off, or the LTR id in hex: " 250 " is trimmed
// and gives FA, while an empty id and "0" give FF. Byte 5 holds floating system and group as one
// digit each, so 10 and 15 give AF; it is FF for conventional systems and for floating system 0.
// Byte 6 is the time, or 00 when the timer is off.
TEST(DirectoryTest, InterconnectFloatingAndTimeOutBytes) {
  struct Case {
    model::Integer type;
    const char* interconnectId;
    model::Integer phoneInterconnect, floatingSystem, floatingGroup, timerOn, timerTime;
    std::string bytes456;
    // read back
    std::string idBack;
    // What comes back can differ from what was set. A timer byte of 00 reads as time 1, so the
    // stored time of a disabled timer is lost, and floating group 7 under floating system 0
    // returns as 0.
    model::Integer phoneBack, fsBack, fgBack, timeBack;
  };
  const Case cases[] = {
      {SystemType::Conventional, "", 1, 3, 4, 1, 20, "00FF14", "", 1, 0, 0, 20},
      {SystemType::MotorolaTrunking, "", 0, 3, 4, 0, 20, "FF3400", "", 0, 3, 4, 1},
      {SystemType::MotorolaTrunking, "", 0, 10, 15, 1, 255, "FFAFFF", "", 0, 10, 15, 255},
      {SystemType::LtrTrunking, " 250 ", 0, 0, 7, 1, 1, "FAFF01", "250", 0, 0, 0, 1},
      {SystemType::LtrTrunking, "", 0, 1, 0, 0, 9, "FF1000", "", 0, 1, 0, 1},
      {SystemType::LtrTrunking, "0", 0, 0, 0, 0, 2, "FFFF00", "", 0, 0, 0, 1},
      {SystemType::LtrTrunking, "7", 0, 0, 0, 0, 2, "07FF00", "7", 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    ConfigBuilder b;
    auto& s = b.AddSystem(c.type, 1);
    s.interconnectId() = c.interconnectId;
    s.phoneInterconnect = c.phoneInterconnect;
    s.floatingSystem = c.floatingSystem;
    s.floatingGroup = c.floatingGroup;
    s.txTimeOutEnabled = c.timerOn;
    s.txTimeOutTime = c.timerTime;
    const std::string entry = Entry(b);
    EXPECT_EQ(entry.substr(8, 6), c.bytes456) << c.bytes456;
    EXPECT_EQ(entry.substr(14, 2), "00");
    ConfigBuilder r;
    DecodeDirectoryEntry(r.c, 1, entry);
    const auto& back = r.c.SystemTable[1];
    if (c.type == SystemType::LtrTrunking) {
      EXPECT_EQ(back.interconnectId(), c.idBack) << c.bytes456;
    } else {
      EXPECT_EQ(back.phoneInterconnect, c.phoneBack) << c.bytes456;
    }
    EXPECT_EQ(back.floatingSystem, c.fsBack) << c.bytes456;
    EXPECT_EQ(back.floatingGroup, c.fgBack) << c.bytes456;
    EXPECT_EQ(back.txTimeOutTime, c.timeBack) << c.bytes456;
  }
}

TEST(DirectoryTest, ReaderCountsAndKeepsWhatTheEntryDoesNotCarry) {
  ConfigBuilder b;
  b.AddSystem(SystemType::Conventional, 3);
  b.AddSystem(SystemType::MotorolaTrunking, 2);
  b.AddSystem(SystemType::LtrTrunking, 1);
  ConfigBuilder r;
  // The entry has no room for tag or connect tone, so slot 2 must keep them. Slot 5 has no entry
  // behind it and must become a default record, tag included.
  r.c.SystemTable[2].systemTag = "KEEP";
  r.c.SystemTable[2].connectTone = 6;
  r.c.SystemTable[5].systemType = SystemType::Conventional;  // an unused slot is reset
  r.c.SystemTable[5].systemTag = "OLD";
  DecodeDirectory(r.c, b.Directory());
  EXPECT_EQ(r.c.SystemCount, 3);
  EXPECT_EQ(r.c.GroupCount, 6);
  // 110 units less the 7 system blocks (1 + 2 + 4) and the 6 groups leave 97.
  EXPECT_EQ(r.c.FreeUnits, 110 - 7 - 6);
  // The first ten elements are each system's first group and the next ten its last: groups 1 to 3,
  // 4 to 5 and 6 to 6. Unused systems have 0 in both.
  const int ranges[20] = {1, 4, 6, 0, 0, 0, 0, 0, 0, 0, 3, 5, 6, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(r.c.GroupRange[i], ranges[i - 1]) << i;
  EXPECT_EQ(r.c.SystemTable[2].systemTag, "KEEP");
  EXPECT_EQ(r.c.SystemTable[2].connectTone, 6);
  EXPECT_EQ(r.c.SystemTable[5], model::SystemRecord{});
}

TEST(DirectoryTest, MotorolaTypeByteWithAnotherDigitLeavesTheTwoFields) {
  ConfigBuilder r;
  r.c.SystemTable[1].fiveChannelRestriction = 1;
  r.c.SystemTable[1].quickAccess = 1;
  // Units 10 to 12 are three blocks, two of them the Motorola system's own, so one group is
  // counted. The second digit of type byte 14 is none of 0 to 3, so both fields keep their 1.
  DecodeDirectoryEntry(r.c, 1, "1012140000FF0000");
  EXPECT_EQ(r.c.SystemTable[1].systemType, SystemType::MotorolaTrunking);
  EXPECT_EQ(r.c.SystemTable[1].fiveChannelRestriction, 1);
  EXPECT_EQ(r.c.SystemTable[1].quickAccess, 1);
  EXPECT_EQ(r.c.GroupCount, 1);
  // Any other type byte is LTR.
  DecodeDirectoryEntry(r.c, 2, "13165500FFFF0000");
  EXPECT_EQ(r.c.SystemTable[2].systemType, SystemType::LtrTrunking);
  EXPECT_EQ(r.c.SystemTable[2].area, 1);
}

TEST(DirectoryTest, ValidationRefusesDirectoriesNoWriterMakes) {
  const std::string none = "FFFFFFFFFFFF0000";
  // Fills the list up to ten entries with empty ones and joins them in pairs, since each of the
  // five blocks holds two.
  auto dir = [&](std::vector<std::string> entries) {
    entries.resize(10, none);
    std::array<std::string, kDirectoryBlocks> blocks;
    for (int b = 0; b < 5; ++b) blocks[b] = entries[2 * b] + entries[2 * b + 1];
    return blocks;
  };
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    // Slots count from 1. Slot 0 is kept for a fault that belongs to no single entry, such as a
    // block of the wrong length.
    int faultSlot;  // -1: accepted
    const char* reason = "";
  };
  const char* kAfterEmpty = "a used entry follows an empty one";
  const char* kNotAt10h = "the first system does not start at unit 10h";
  const char* kNotFollowing = "the system does not follow the previous one";
  const char* kNegative = "negative group count";
  const char* kTooManyGroups = "more than 109 groups";
  const char* kTooManyUnits = "more than 110 units";
  const Case cases[] = {
      {"empty radio", {}, -1},
      {"three systems", {"1013000000FF0000", "1417100000FF0000", "181C200000FF0000"}, -1},
      {"all 110 units", {"107D000000FF0000"}, -1},
      {"ten systems", {"1010000000FF0000", "1111000000FF0000", "1212000000FF0000", "1313000000FF0000",
                       "1414000000FF0000", "1515000000FF0000", "1616000000FF0000", "1717000000FF0000",
                       "1818000000FF0000", "197D000000FF0000"}, -1},
      {"used entry after an empty one", {"1013000000FF0000", none, "1417100000FF0000"}, 3, kAfterEmpty},
      {"first unit not 10h", {"1113000000FF0000"}, 1, kNotAt10h},
      {"gap between systems", {"1013000000FF0000", "1518100000FF0000"}, 2, kNotFollowing},
      {"overlapping systems", {"1013000000FF0000", "1316100000FF0000"}, 2, kNotFollowing},
      {"negative group count", {"1010100000FF0000"}, 1, kNegative},
      {"LTR too short", {"1012200000FF0000"}, 1, kNegative},
      {"last before first", {"100F000000FF0000"}, 1, kNegative},
      {"110 groups", {"107E000000FF0000"}, 1, kTooManyGroups},
      {"past the last unit", {"107D000000FF0000", "7E7E000000FF0000"}, 2, kTooManyUnits},
      {"unit byte FF", {"10FF000000FF0000"}, 1, kTooManyGroups},
      {"half-empty entry", {"1013000000FF0000", "FFFF000000FF0000"}, 2, kNotFollowing},
  };
  for (const auto& c : cases) {
    const auto fault = CheckDirectory(dir(c.entries));
    if (c.faultSlot < 0) {
      // GoogleTest evaluates the streamed message only when the check fails, so the fault is not
      // dereferenced when there is none.
      EXPECT_FALSE(fault.has_value()) << c.name << ": " << fault->reason;
    } else {
      ASSERT_TRUE(fault.has_value()) << c.name;
      EXPECT_EQ(fault->slot, c.faultSlot) << c.name << ": " << fault->reason;
      EXPECT_EQ(fault->reason, c.reason) << c.name;
    }
  }
  std::array<std::string, kDirectoryBlocks> shortBlock = dir({});
  shortBlock[2].pop_back();
  const auto fault = CheckDirectory(shortBlock);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->slot, 0);
  EXPECT_EQ(fault->reason, "a directory block is not 32 digits");
}

// ---- the other radio-wide blocks ----

TEST(CommonBlockTest, LayoutAndRoundTrip) {
  ConfigBuilder b;
  // Most fields take one byte each as plain hex, such as 20 as 14. The on/off fields share byte
  // D9, binary 11011001, whose five ones match the five fields set to 1. Home system 0 is written
  // as FF.
  auto& c = b.c.CommonData;
  c.pttHoldTime = 255;
  c.dialSpeed = 8;
  c.firstDigitDelay = 1;
  c.systemTagTimer = 15;
  c.rxScanResumeDelay = 20;
  c.txScanResumeDelay = 0;
  c.scanEnabled = 1;
  c.scanRevert = 0;
  c.txScanRevert = 1;
  c.alertTone = 1;
  c.phoneTimeOutTimer = 0;
  c.autoInterconnect = 1;
  c.failsoftAlert = 1;
  c.scanTiming = {{5, 6, 7}};
  c.scanParamA = {{1, 2, 3}};
  c.homeSystem = 0;
  c.homeGroup = 12;
  const std::string block = EncodeCommonBlock(b.c);
  EXPECT_EQ(block, "FF0801100F1400D9050607010203FF0C");
  ConfigBuilder r;
  // The block does not carry this field, so the reader must leave the 9. The expected record is
  // the source with just this value changed.
  r.c.CommonData.reserved = 9;
  DecodeCommonBlock(r.c, block);
  model::CommonDataRecord want = c;
  want.reserved = 9;
  EXPECT_EQ(r.c.CommonData, want);
}

TEST(CommonBlockTest, FfMeansNoneOnlyForHomeSystemAndGroup) {
  ConfigBuilder r;
  // FF is an ordinary 255 for times and delays and sets the flags in the flag byte. Only in the
  // last two bytes does it mean none and read as 0.
  DecodeCommonBlock(r.c, "FFFFFF10FFFFFFFFFFFFFFFFFFFFFFFF");
  EXPECT_EQ(r.c.CommonData.pttHoldTime, 255);
  EXPECT_EQ(r.c.CommonData.systemTagTimer, 255);
  EXPECT_EQ(r.c.CommonData.scanTiming[3], 255);
  EXPECT_EQ(r.c.CommonData.homeSystem, 0);
  EXPECT_EQ(r.c.CommonData.homeGroup, 0);
  EXPECT_EQ(r.c.CommonData.scanEnabled, 1);
  EXPECT_EQ(r.c.CommonData.failsoftAlert, 1);
}

// The characters *, # and P become E, F and A, and B fills the rest. The ANI code stands in the
// second half of its block. DTMF block j holds memories 2j + 1 and 2j + 2 with 16 digits each.
TEST(CommonBlockTest, AniAndDtmf) {
  ConfigBuilder b;
  b.c.CommonData.aniCode = "1234*#P";
  for (int m = 1; m <= 10; ++m) b.c.CommonData.dtmfMemory[m] = std::to_string(m * 111);
  b.c.CommonData.dtmfMemory[3] = "12 3";
  b.c.CommonData.dtmfMemory[4] = " 99";
  EXPECT_EQ(EncodeAniBlock(b.c), "BBBBBBBBBBBBBBBB1234EFABBBBBBBBB");
  EXPECT_EQ(EncodeDtmfBlock(b.c, 0), "111BBBBBBBBBBBBB222BBBBBBBBBBBBB");
  EXPECT_EQ(EncodeDtmfBlock(b.c, 1), "12B3BBBBBBBBBBBBB99BBBBBBBBBBBBB");
  ConfigBuilder r;
  DecodeAniBlock(r.c, EncodeAniBlock(b.c));
  for (int j = 0; j < kDtmfBlocks; ++j) DecodeDtmfBlock(r.c, j, EncodeDtmfBlock(b.c, j));
  EXPECT_EQ(r.c.CommonData.aniCode, "1234*#P");
  EXPECT_EQ(r.c.CommonData.dtmfMemory[1], "111");
  // A space inside a number is also written as B, and the reader stops at the first B. So "12 3"
  // comes back as "12", and " 99", which starts with a B, as an empty text.
  EXPECT_EQ(r.c.CommonData.dtmfMemory[3], "12");
  EXPECT_EQ(r.c.CommonData.dtmfMemory[4], "");
  EXPECT_EQ(r.c.CommonData.dtmfMemory[10], "1110");
}

TEST(CommonBlockTest, GroupMemoryClosingAndIdent) {
  ConfigBuilder b;
  for (int s = 1; s <= 10; ++s) b.c.SystemTable[s].groupMemory = s % 3 == 0 ? 0 : 1;
  // Byte s of the block belongs to system s, counted from 0, so the leading 00 belongs to none.
  // The sense is inverted: FF means that group memory is off, as for systems 3, 6 and 9.
  EXPECT_EQ(EncodeGroupMemoryBlock(b.c), "000000FF0000FF0000FF000000000000");
  ConfigBuilder r;
  r.c.SystemTable[10].groupMemory = 0;
  // The first digit of a byte decides: F0 in byte 4 switches system 4 off, while 0F in byte 2
  // leaves system 2 on. The FF in byte 15 is past the ten systems and changes nothing.
  DecodeGroupMemoryBlock(r.c, "00FF0F00F000000000000000000000FF");
  const int want[10] = {0, 1, 1, 0, 1, 1, 1, 1, 1, 1};
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(r.c.SystemTable[s].groupMemory, want[s - 1]) << s;
  EXPECT_EQ(EncodeClosingBlock(), std::string(32, '0'));
  // The first two digits are left out, and the next six follow the letter U.
  EXPECT_EQ(SerialNumberFromIdent("00123456FFFFFFFFFFFFFFFFFFFFFFFF"), "U123456");
}

}  // namespace
