/*
 * Checks the lookup tables, the initial configuration and the reset routines, all on the one
 * Configuration that Config() returns. SetUp starts a fresh program, so a test may dirty that
 * object freely. Tables are read directly by one-based index, or through functions that take a
 * stored value and give an empty string when it has no entry. For the resets, system s holds the
 * group slots from GroupRange[s] to GroupRange[s + 10].
 */
#include "model/reset_tables.h"
#include "tests/support/fresh_program.h"

#include <gtest/gtest.h>

namespace model {
namespace {

class ResetTables : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
  }
  // Bound while the fixture is constructed, before SetUp runs, so FreshProgram has to refill this
  // object in place.
  Configuration& c = Config();
};

// W and N are deduced, so one helper reads tables of differing width and length. The text keeps
// its padding.
template <std::size_t W, std::size_t N>
std::string Entry(const OneBased<FixedText<W>, N>& table, long i) {
  return table[i].str();
}

TEST_F(ResetTables, TablesHoldTheirTextsAtTheirWidths) {
  struct Case {
    const char* table;
    std::size_t size;
    long index;
    std::string want;
  };
  // The blanks in want count: " 67.0   " is eight characters, so a table of another width fails.
  // Some cases sit on breaks in the sequence, such as 77.0 before 76.6 and K followed by M.
  const Case cases[] = {
      {"ctcss", 58, 1, " 67.0   "},
      {"ctcss", 58, 5, " 77.0   "},
      {"ctcss", 58, 6, " 76.6   "},
      {"ctcss", 58, 9, " 83.72  "},
      {"ctcss", 58, 19, " 105.88 "},
      {"ctcss", 58, 58, " 254.1  "},
      {"dcs", 104, 1, " 23  "},
      {"dcs", 104, 17, " 114 "},
      {"dcs", 104, 104, " 754 "},
      {"size", 14, 1, " A "},
      {"size", 14, 11, " K "},
      {"size", 14, 12, " M "},
      {"size", 14, 14, " Q "},
      {"ani", 4, 1, " ANI OFF    "},
      {"ani", 4, 4, " PTT ON/OFF "},
      {"channel", 20, 1, "CH01: "},
      {"channel", 20, 9, "CH09: "},
      {"channel", 20, 20, "CH20: "},
      {"type", 3, 1, " CONVENTIONAL   "},
      {"type", 3, 2, " MOTOROLA TRUNK."},
      {"type", 3, 3, " LTR TRUNK.     "},
      {"connect", 8, 1, " 76.6   "},
      {"connect", 8, 5, " 105.88 "},
      {"connect", 8, 8, " 138.46 "},
      {"dial", 9, 1, " 50/50   "},
      {"dial", 9, 5, " 160/160 "},
      {"dial", 9, 9, " 600/600 "},
  };
  for (const auto& k : cases) {
    const std::string t = k.table;
    std::string got;
    std::size_t size = 0;
    // The comma puts both assignments under the one if. A name that matches no table leaves got
    // empty and size 0, and both checks fail.
    if (t == "ctcss") got = Entry(c.CtcssToneTable, k.index), size = c.CtcssToneTable.size();
    if (t == "dcs") got = Entry(c.DcsCodeTable, k.index), size = c.DcsCodeTable.size();
    if (t == "size") got = Entry(c.SizeCodeTable, k.index), size = c.SizeCodeTable.size();
    if (t == "ani") got = Entry(c.AniSequenceTable, k.index), size = c.AniSequenceTable.size();
    if (t == "channel") got = Entry(c.ChannelLabelTable, k.index), size = c.ChannelLabelTable.size();
    if (t == "type") got = Entry(c.SystemTypeTable, k.index), size = c.SystemTypeTable.size();
    if (t == "connect") got = Entry(c.ConnectToneTable, k.index), size = c.ConnectToneTable.size();
    if (t == "dial") got = Entry(c.DialSpeedTable, k.index), size = c.DialSpeedTable.size();
    EXPECT_EQ(got, k.want) << t << " entry " << k.index;
    EXPECT_EQ(size, k.size) << t;
  }
}

// stoi skips the leading blank and stops at the trailing one, so " 23  " compares as 23. The
// strict comparison also rules out duplicate DCS codes.
TEST_F(ResetTables, EveryTableEntryIsFilled) {
  for (const auto& e : c.CtcssToneTable) EXPECT_FALSE(e.isBlank());
  for (const auto& e : c.DcsCodeTable) EXPECT_FALSE(e.isBlank());
  // Ascending apart from the one tone out of place.
  for (long i = 2; i <= 104; ++i)
    EXPECT_LT(std::stoi(c.DcsCodeTable[i - 1].str()), std::stoi(c.DcsCodeTable[i].str()));
}

TEST_F(ResetTables, LookupsByStoredValueGiveNothingOutsideTheTable) {
  struct Case {
    std::string got, want;
  };
  // System types, ANI sequences, connect tones and dial speeds are stored from 0: connect tone 7
  // gives entry 8, " 138.46 ", and 8 gives nothing. Size codes, channels and tone codes count from
  // 1. The tone type picks the table, so code 59 is past the 58 CTCSS tones while 104 is still a
  // DCS code.
  const Case cases[] = {
      {SystemTypeEntry(SystemType::Conventional), " CONVENTIONAL   "},
      {SystemTypeEntry(2), " LTR TRUNK.     "},
      {SystemTypeEntry(3), ""},
      {SystemTypeEntry(-1), ""},
      {AniSequenceEntry(0), " ANI OFF    "},
      {AniSequenceEntry(4), ""},
      {ConnectToneEntry(7), " 138.46 "},
      {ConnectToneEntry(8), ""},
      {ConnectToneEntry(32767), ""},
      {DialSpeedEntry(8), " 600/600 "},
      {DialSpeedEntry(9), ""},
      {SizeCodeEntry(0), ""},
      {SizeCodeEntry(1), " A "},
      {SizeCodeEntry(15), ""},
      {ChannelLabelText(0), ""},
      {ChannelLabelText(21), ""},
      {ToneCodeText(ToneType::Ctcss, 1), " 67.0   "},
      {ToneCodeText(ToneType::Ctcss, 59), ""},
      {ToneCodeText(ToneType::Dcs, 104), " 754 "},
      {ToneCodeText(ToneType::DcsInvert, 1), " 23  "},
      {ToneCodeText(ToneType::Dcs, 105), ""},
      {ToneCodeText(ToneType::Dcs, 0), ""},
      {ToneCodeText(ToneType::NoTone, 1), ""},
      {ToneCodeText(4, 1), ""},
  };
  int i = 0;
  for (const auto& k : cases) EXPECT_EQ(k.got, k.want) << "case " << i++;
}

TEST_F(ResetTables, InitLeavesAnEmptyConfiguration) {
  EXPECT_EQ(c.PasswordFlag, " ");
  EXPECT_EQ(c.TypedPassword, " ");
  EXPECT_EQ(c.IdMessage, "");
  EXPECT_EQ(c.RadioPassword, "");
  EXPECT_EQ(c.CurrentSystem, 1);
  EXPECT_EQ(c.CurrentGroup, 1);
  EXPECT_EQ(c.FreeUnits, 110);
  EXPECT_EQ(c.SystemCount, 0);
  EXPECT_EQ(c.GroupCount, 0);
  for (Integer r : c.GroupRange) EXPECT_EQ(r, 0);
  for (const auto& s : c.SystemTable) {
    EXPECT_EQ(s.systemType, SystemType::MotorolaTrunking);
    EXPECT_EQ(s.monitor(), 5);
    EXPECT_EQ(s.dataRate, 21);
    EXPECT_EQ(s.connectTone, 4);
  }
  for (const auto& g : c.GroupTable) EXPECT_EQ(g, GroupRecord{});
}

TEST_F(ResetTables, InitClearsDirtyStateButNotTheCommonData) {
  c.SystemCount = 3;
  c.ReadLockout = 1;
  c.ReenterSystemEditor = 1;
  c.MonitorIsColour = -1;
  c.PasswordFlag = "AA";
  c.GroupRange[1] = 1;
  c.GroupRange[11] = 2;
  c.SystemTable[2].systemTag = "SYS 2";
  c.GroupTable[109].ownerSystem = 4;
  // CommonData lies outside what InitRadioData resets, so this value must survive the call.
  c.CommonData.homeSystem = 2;
  InitRadioData();
  EXPECT_EQ(c.SystemCount, 0);
  EXPECT_EQ(c.ReadLockout, 0);
  EXPECT_EQ(c.ReenterSystemEditor, 0);
  EXPECT_EQ(c.MonitorIsColour, 0);
  EXPECT_EQ(c.PasswordFlag, " ");
  EXPECT_EQ(c.GroupRange[11], 0);
  EXPECT_EQ(c.SystemTable[2], SystemRecord{});
  EXPECT_EQ(c.GroupTable[109], GroupRecord{});
  EXPECT_EQ(c.CommonData.homeSystem, 2);
}

TEST_F(ResetTables, ResetSystemEmptiesItsGroupsInPlace) {
  c.SystemCount = 2;
  // Slots 1 and 2 go to system 1, slots 3 and 4 to system 2, matching the ranges set below.
  for (int slot = 1; slot <= 4; ++slot) {
    auto& g = c.GroupTable[slot];
    g.ownerSystem = slot <= 2 ? 1 : 2;
    g.groupTag = "GRP X";
    g.fccChannel() = 100;
    g.rxToneCode() = 7;
    g.sizeCode = 3;
    g.fleetNumber = "123";
  }
  c.GroupRange[1] = 1, c.GroupRange[11] = 2;
  c.GroupRange[2] = 3, c.GroupRange[12] = 4;
  c.GroupCount = 4;
  c.SystemTable[2].systemType = SystemType::LtrTrunking;
  c.SystemTable[2].systemTag = "SYS 2";
  c.SystemTable[2].blockDecodeTime() = 60;

  ResetSystemRecord(2);

  EXPECT_EQ(c.SystemTable[2], SystemRecord{});
  // An emptied group keeps its owner: the slots stay allotted to system 2, so GroupCount and
  // GroupRange stay as they were too.
  GroupRecord emptied;
  emptied.ownerSystem = 2;
  EXPECT_EQ(c.GroupTable[3], emptied);
  EXPECT_EQ(c.GroupTable[4], emptied);
  EXPECT_EQ(c.GroupTable[1].fccChannel(), 100);  // system 1 untouched
  EXPECT_EQ(c.GroupTable[2].ownerSystem, 1);
  EXPECT_EQ(c.GroupCount, 4);
  EXPECT_EQ(c.GroupRange[12], 4);
}

TEST_F(ResetTables, ResetAndClearIgnoreSlotsOutsideTheTables) {
  // The range 108 to 300 runs past the last slot, 109. The reset must still empty 109 and then
  // stop.
  c.GroupRange[1] = 108;
  c.GroupRange[11] = 300;  // as a damaged file may leave it
  c.GroupTable[109].groupTag = "LAST";
  ResetSystemRecord(1);
  EXPECT_EQ(c.GroupTable[109].ownerSystem, 1);
  EXPECT_TRUE(c.GroupTable[109].groupTag.isBlank());
  // Systems run from 1 to 10 and group slots from 1 to 109. These calls pass by returning; an
  // exception would fail the test.
  ResetSystemRecord(0);
  ResetSystemRecord(11);
  ClearGroupRecord(0);
  ClearGroupRecord(110);
}

TEST_F(ResetTables, ClearedSlotStartsAtTheFirstToneCode) {
  c.GroupTable[5].rxToneType() = ToneType::Ctcss;
  c.GroupTable[5].txToneType() = ToneType::Dcs;
  c.GroupTable[5].rxToneCode() = 20;
  ClearGroupRecord(5);
  auto& g = c.GroupTable[5];
  // The types are set again so that ToneCodeText has a table to pick. The cleared codes must be 1,
  // since code 0 would give an empty string.
  g.rxToneType() = ToneType::Ctcss;
  g.txToneType() = ToneType::Dcs;
  EXPECT_EQ(ToneCodeText(g.rxToneType(), g.rxToneCode()), " 67.0   ");
  EXPECT_EQ(ToneCodeText(g.txToneType(), g.txToneCode()), " 23  ");
}

}  // namespace
}  // namespace model
