/*
 * Fixes the text layout of a data file and what its reader accepts. A file is 3046 lines: 4 header
 * lines, 20 group ranges, 33 of common data, 70 for each of 10 systems and 21 for each of 109
 * groups, used or not. Most tests encode the configuration made by Sample, change or cut lines by
 * their number and decode the result into a DataFileContent. Since every value has a fixed line,
 * one line too many or too few would shift all that follow.
 */
#include "shell/data_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace shell {
namespace {

using model::Configuration;
using model::Integer;

std::string Blanks(int n) { return std::string(n, ' '); }

// The lines of an empty configuration, spelled out from the file's layout
// rather than from the writer.
TextLines EmptyConfigurationLines() {
  // Signature, number of systems, number of groups and free units, of which an empty configuration
  // has all 110.
  TextLines l = {"QV472RB20", " 0 ", " 0 ", " 110 "};
  for (int e = 1; e <= 20; ++e) l.push_back(" 0 ");
  // common data at its start-up defaults
  for (const char* n : {" 0 ", " 0 ", " 1 ", " 1 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 20 ", " 20 ",
                        " 0 ", " 0 ", " 5 ", " 5 ", " 5 ", " 5 ", " 5 ", " 5 "})
    l.push_back(n);
  for (int m = 1; m <= 10; ++m) l.push_back(Blanks(16));
  for (const char* n : {" 1 ", " 0 ", " 2 "}) l.push_back(n);
  l.push_back(Blanks(16));
  for (int s = 1; s <= 10; ++s) {
    l.push_back(" 1 ");  // Motorola trunking
    l.push_back(Blanks(8));
    for (const char* n : {" 1 ", " 0 ", " 0 ", " 2 ", " 0 ", " 1 ", " 0 ", " 0 ", " 0 ", " 0 ",
                          " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 4 "})
      l.push_back(n);
    l.push_back(Blanks(14));
    l.push_back(Blanks(1));
    // The 40 in the middle are 20 pairs of channel code and channel mark, code first.
    for (int i = 0; i < 3 + 40 + 1; ++i) l.push_back(" 0 ");
    for (const char* n : {" 5 ", " 21 ", " 0 ", " 0 ", " 0 ", " 0 "}) l.push_back(n);
  }
  for (int g = 1; g <= 109; ++g) {
    l.push_back(" 0 ");
    l.push_back(Blanks(8));
    for (int w = 1; w <= 14; ++w) l.push_back(w == 8 || w == 9 ? " 1 " : " 0 ");
    for (const std::string& t : {Blanks(3), std::string(" 0 "), Blanks(3), Blanks(1), Blanks(3)})
      l.push_back(t);
  }
  return l;
}

TEST(DataFileCodec, EmptyConfigurationGivesEveryLineOfTheLayout) {
  auto config = std::make_unique<Configuration>();
  const TextLines lines = EncodeDataFile(*config);
  const TextLines want = EmptyConfigurationLines();
  // The expected list is checked for its own length first: 57 + 10 * 70 + 109 * 21 = 3046. A slip
  // in the helper then shows up as such and not as a fault in the writer.
  ASSERT_EQ(want.size(), 3046u);
  ASSERT_EQ(lines.size(), 3046u);
  for (std::size_t i = 0; i < want.size(); ++i)
    ASSERT_EQ(lines[i], want[i]) << "line " << i + 1;
}

// The sign position holds a blank or a minus, so 5 becomes " 5 " and -1 becomes "-1 ". Both ends
// of the 16-bit range must survive the way back.
TEST(DataFileCodec, NumberLinesCarryASignPositionAndOneBlank) {
  struct Case { Integer value; const char* line; };
  const Case cases[] = {{0, " 0 "}, {5, " 5 "}, {-1, "-1 "}, {110, " 110 "},
                        {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const Case& c : cases) {
    EXPECT_EQ(NumberLine(c.value), c.line);
    Integer back = 99;
    EXPECT_TRUE(ReadNumberItem(c.line, back)) << c.line;
    EXPECT_EQ(back, c.value) << c.line;
  }
}

TEST(DataFileCodec, NumberItemsOfOtherShapes) {
  struct Case { const char* line; bool reads; Integer value; };
  // Blanks around the number and a plus sign are accepted. A second item, a trailing letter, a
  // fraction or a value outside -32768 to 32767 makes the whole line unreadable, so no part of it
  // is used.
  const Case cases[] = {
      {"5", true, 5},       {"   7   ", true, 7}, {"+3 ", true, 3},  {"-0 ", true, 0},
      {"", false, 0},       {"   ", false, 0},    {"-", false, 0},   {"x", false, 0},
      {" 5,6 ", false, 0},  {" 5 6", false, 0},   {" 5x", false, 0}, {" 1.5 ", false, 0},
      {" 32768 ", false, 0}, {"-32769 ", false, 0}, {" 99999999999999999999 ", false, 0},
  };
  for (const Case& c : cases) {
    // On failure the variable must keep its 42; callers can thus put a default in before reading.
    Integer v = 42;
    EXPECT_EQ(ReadNumberItem(c.line, v), c.reads) << '"' << c.line << '"';
    EXPECT_EQ(v, c.reads ? c.value : 42) << '"' << c.line << '"';
  }
}

// A configuration with a value in every kind of line, including the ones a
// comma-splitting reader would shift.
std::unique_ptr<Configuration> Sample() {
  auto c = std::make_unique<Configuration>();
  c->SystemCount = 2;
  c->GroupCount = 3;
  // One unit for the conventional system, four for the LTR system and one for each of the three
  // groups: 110 - 1 - 4 - 3 = 102.
  c->FreeUnits = 110 - 1 - 4 - 3;
  // Entry s holds the first group of system s and entry s + 10 the last. System 1 has groups 1 to
  // 2, and system 2 has group 3 alone, so both its entries are 3.
  c->GroupRange[1] = 1;
  c->GroupRange[11] = 2;
  c->GroupRange[2] = 3;
  c->GroupRange[12] = 3;
  c->CommonData.homeSystem = 2;
  c->CommonData.scanParamA[2] = 7;
  c->CommonData.scanTiming[3] = 255;
  c->CommonData.dtmfMemory[10] = "12*#P";
  c->CommonData.aniCode = "0123456789*#P012";
  model::SystemRecord& s1 = c->SystemTable[1];
  s1.systemType = model::SystemType::Conventional;
  s1.systemTag = "A,B";
  s1.phoneConnect() = "5551234";
  s1.disconnectCode = "#";
  s1.channelCodes[20] = 602;
  model::SystemRecord& s2 = c->SystemTable[2];
  s2.systemType = model::SystemType::LtrTrunking;
  s2.systemTag = "LTR";
  s2.blockDecodeTime() = 60;
  // The marks are flags joined into one number, and this pair is written as 5.
  s2.channelMarks[1] = model::ChannelMark::Programmed | model::ChannelMark::Network;
  s2.dataRate = -1;
  for (int g = 1; g <= 3; ++g) c->GroupTable[g].ownerSystem = g < 3 ? 1 : 2;
  c->GroupTable[1].groupTag = "GRP 1";
  c->GroupTable[2].fccChannel() = 601;
  c->GroupTable[3].blockDecodeEnd() = 250;
  c->GroupTable[3].fleetNumber = "FFF";
  c->GroupTable[3].failsoft = "602";
  return c;
}

TEST(DataFileCodec, FieldsLandOnTheirLines) {
  const TextLines lines = EncodeDataFile(*Sample());
  struct Case { int line; std::string text; };
  // The line numbers count from 1 and are worked out from the layout. Channel code 20 of system 1
  // is at 58 + 23 + 2 * 19 = 119, the step of 2 coming from the mark after each code. Group 2
  // starts at 758 + 21 = 779 and group 3 at 800.
  const Case cases[] = {
      {2, " 2 "},  {3, " 3 "},  {4, " 102 "}, {5, " 1 "}, {15, " 2 "}, {25, " 2 "},
      {40, " 7 "}, {43, " 255 "}, {53, "12*#P" + Blanks(11)}, {57, "0123456789*#P012"},
      {58, " 0 "}, {59, "A,B" + Blanks(5)}, {76, "5551234" + Blanks(7)}, {77, "#"},
      {58 + 23 + 2 * 19, " 602 "},  // channel code 20 of system 1
      {128, " 2 "}, {128 + 24, " 5 "},  // system 2's type and its first channel mark
      {128 + 64, " 60 "}, {128 + 65, "-1 "},
      {758, " 1 "}, {759, "GRP 1   "}, {779, " 1 "}, {781, " 601 "},
      {800, " 2 "}, {800 + 15, " 250 "}, {800 + 16, "FFF"}, {800 + 20, "602"},
  };
  for (const Case& c : cases) EXPECT_EQ(lines.at(c.line - 1), c.text) << "line " << c.line;
}

TEST(DataFileCodec, RoundTripKeepsEveryValueAndEveryByte) {
  const auto original = Sample();
  const TextLines lines = EncodeDataFile(*original);
  auto content = std::make_unique<DataFileContent>();
  ASSERT_EQ(DecodeDataFile(lines, *content), DataFileVerdict::Loaded);
  EXPECT_EQ(content->SystemTable, original->SystemTable);
  EXPECT_EQ(content->GroupTable, original->GroupTable);
  EXPECT_EQ(content->CommonData, original->CommonData);
  EXPECT_EQ(content->GroupRange, original->GroupRange);
  EXPECT_EQ(content->FreeUnits, 102);
  // A tag holding a comma comes back whole: nothing after it shifts.
  EXPECT_EQ(content->SystemTable[1].systemTag, "A,B");

  // The decoded content is copied field by field into a fresh configuration and encoded again.
  // Equal lines show that reading lost nothing the writer puts out, including in tables beyond the
  // used entries.
  auto again = std::make_unique<Configuration>();
  again->SystemCount = content->SystemCount;
  again->GroupCount = content->GroupCount;
  again->FreeUnits = content->FreeUnits;
  again->GroupRange = content->GroupRange;
  again->CommonData = content->CommonData;
  again->SystemTable = content->SystemTable;
  again->GroupTable = content->GroupTable;
  EXPECT_EQ(EncodeDataFile(*again), lines);
}

TEST(DataFileCodec, TextsLoseLeadingBlanksAndFillTheirWidth) {
  TextLines lines = EncodeDataFile(*Sample());
  // Leading blanks go and the width is filled again, giving "AB" and six blanks.
  lines[59 - 1] = "  AB";                    // tag of system 1
  lines[53 - 1] = "";                        // DTMF memory 10
  // Twenty characters for a field of 16: the last four are cut off, and the file still loads.
  lines[57 - 1] = "0123456789*#P0123456";    // ANI code, too long
  auto content = std::make_unique<DataFileContent>();
  ASSERT_EQ(DecodeDataFile(lines, *content), DataFileVerdict::Loaded);
  EXPECT_EQ(content->SystemTable[1].systemTag.view(), "AB      ");
  EXPECT_TRUE(content->CommonData.dtmfMemory[10].isBlank());
  EXPECT_EQ(content->CommonData.aniCode.view(), "0123456789*#P012");
  EXPECT_EQ(content->SystemTable[1].phoneConnect(), "5551234");  // next line still in step
}

TEST(DataFileCodec, RefusesFilesThatAreNotWholeAndWellFormed) {
  const TextLines good = EncodeDataFile(*Sample());
  struct Case { const char* what; int line; const char* text; DataFileVerdict verdict; };
  // Only a wrong signature gives NotDataFile; any other fault gives Damaged. The limits are 10
  // systems and 109 groups. Several of these lines belong to unused entries, such as the owner of
  // group 51 at 758 + 21 * 50, so the check covers the whole file and not just the counted part.
  const Case cases[] = {
      {"signature in lower case", 1, "qv472rb20", DataFileVerdict::NotDataFile},
      {"another signature", 1, "QV472RB21", DataFileVerdict::NotDataFile},
      {"empty first line", 1, "", DataFileVerdict::NotDataFile},
      {"eleven systems", 2, " 11 ", DataFileVerdict::Damaged},
      {"negative system count", 2, "-1 ", DataFileVerdict::Damaged},
      {"110 groups", 3, " 110 ", DataFileVerdict::Damaged},
      {"range past the table", 5, " 110 ", DataFileVerdict::Damaged},
      {"negative range", 24, "-1 ", DataFileVerdict::Damaged},
      {"owner past the systems", 758 + 21 * 50, " 11 ", DataFileVerdict::Damaged},
      {"a word that is no number", 700, "abc", DataFileVerdict::Damaged},
      {"a number over 16 bits", 2990, " 40000 ", DataFileVerdict::Damaged},
      {"the discarded line of a system", 127, "x", DataFileVerdict::Damaged},
  };
  for (const Case& c : cases) {
    // Each case starts from the good lines and changes one, so the verdict can only come from that
    // line.
    TextLines lines = good;
    lines[c.line - 1] = c.text;
    auto content = std::make_unique<DataFileContent>();
    EXPECT_EQ(DecodeDataFile(lines, *content), c.verdict) << c.what;
  }
  // Odd values of ordinary fields load as they stand.
  TextLines odd = good;
  // The system type is not checked against the known types, nor the free units against their
  // range. Code that uses a loaded file has to cope with such values.
  odd[58 - 1] = " 7 ";     // system type 7
  odd[4 - 1] = "-500 ";    // free units
  auto content = std::make_unique<DataFileContent>();
  EXPECT_EQ(DecodeDataFile(odd, *content), DataFileVerdict::Loaded);
  EXPECT_EQ(content->SystemTable[1].systemType, 7);
}

TEST(DataFileCodec, AFileCutShortIsDamaged) {
  const TextLines good = EncodeDataFile(*Sample());
  // The cuts fall after the signature, after the common data, inside a group and one line before
  // the end.
  for (std::size_t keep : {std::size_t{1}, std::size_t{57}, std::size_t{1000}, std::size_t{3045}}) {
    TextLines cut(good.begin(), good.begin() + static_cast<long>(keep));
    auto content = std::make_unique<DataFileContent>();
    EXPECT_EQ(DecodeDataFile(cut, *content), DataFileVerdict::Damaged) << keep << " lines";
  }
  TextLines longer = good;
  // Lines after the 3046th are ignored, so only a short file is refused for its length.
  longer.push_back("anything");
  auto content = std::make_unique<DataFileContent>();
  EXPECT_EQ(DecodeDataFile(longer, *content), DataFileVerdict::Loaded);
}

TEST(DataFileCodec, CommonDataSectionKeepsWhatALineCannotGive) {
  model::CommonDataRecord common;
  common.dialSpeed = 8;
  common.dtmfMemory[1] = "911";
  TextLines lines = EncodeCommonDataSection(common);
  ASSERT_EQ(lines.size(), 33u);
  // The third line of the section, with good lines before and after it.
  lines[2] = "junk";    // system tag timer
  // Of the 33 lines the last two go, which hold exactly these two fields.
  lines.resize(31);     // dial speed and ANI code missing
  model::CommonDataRecord read;
  // Both values differ from the defaults and from what was encoded, so finding them unchanged
  // shows that the reader left the fields alone.
  read.systemTagTimer = 9;
  read.dialSpeed = 3;
  // The result is false as soon as one line fails, but reading goes on: DTMF memory 1, well after
  // the damaged line, still arrives. The caller's record therefore serves as the set of defaults.
  EXPECT_FALSE(DecodeCommonDataSection(lines, 0, read));
  EXPECT_EQ(read.systemTagTimer, 9);
  EXPECT_EQ(read.dialSpeed, 3);
  EXPECT_EQ(read.dtmfMemory[1], "911");
  EXPECT_EQ(read.firstDigitDelay, 1);
}

}  // namespace
}  // namespace shell
