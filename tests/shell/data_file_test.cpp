/*
 * Checks the data file from its line codec up to whole loads and saves. In memory, EncodeDataFile
 * turns a configuration into 3046 text lines and DecodeDataFile turns lines back into content with
 * a verdict. On disk, ReadDataFile and WriteDataFile do the same in a test directory, with
 * headless keys and screen. They work on the global configuration, which names the file, receives
 * what is loaded and carries the error class, so DataFileName must be set before a call. Failed
 * loads are compared with a snapshot, failed saves with the old file. The last test asks the error
 * handlers directly.
 */
#include "shell/data_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "tests/shell/file_test_support.h"
#include "toolkit/window_manager.h"

namespace shell {
namespace {

using model::Configuration;
using model::Integer;

std::string Blanks(int n) { return std::string(n, ' '); }

// The lines of an empty configuration, spelled out from the file's layout
// rather than from the writer.
TextLines EmptyConfigurationLines() {
  // Signature, system count, group count and free units come first. The 20 lines after them are
  // the group ranges: the first slots of ten systems, then their ten last slots.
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
    // Three numbers, then 20 pairs of channel code and channel mark, then one more number.
    for (int i = 0; i < 3 + 40 + 1; ++i) l.push_back(" 0 ");
    // Block decode time and data rate lead this run. The value of the last line is discarded on
    // reading, but the line must still hold a number.
    for (const char* n : {" 5 ", " 21 ", " 0 ", " 0 ", " 0 ", " 0 "}) l.push_back(n);
  }
  for (int g = 1; g <= 109; ++g) {
    l.push_back(" 0 ");
    l.push_back(Blanks(8));
    for (int w = 1; w <= 14; ++w) l.push_back(w == 8 || w == 9 ? " 1 " : " 0 ");
    // The " 0 " is wrapped in std::string because a braced list in a range-for needs elements of
    // one type.
    for (const std::string& t : {Blanks(3), std::string(" 0 "), Blanks(3), Blanks(1), Blanks(3)})
      l.push_back(t);
  }
  return l;
}

TEST(DataFileCodec, EmptyConfigurationGivesEveryLineOfTheLayout) {
  auto config = std::make_unique<Configuration>();
  const TextLines lines = EncodeDataFile(*config);
  const TextLines want = EmptyConfigurationLines();
  // 4 + 20 + 33 + 700 + 2289 = 3046. The expected list is measured first, so a slip in the table
  // above is not blamed on the encoder, and the equal sizes let the loop index both lists.
  ASSERT_EQ(want.size(), 3046u);
  ASSERT_EQ(lines.size(), 3046u);
  // Stops at the first difference, since one line too many or too few would make a long run of
  // later lines differ as well.
  for (std::size_t i = 0; i < want.size(); ++i)
    ASSERT_EQ(lines[i], want[i]) << "line " << i + 1;
}

TEST(DataFileCodec, NumberLinesCarryASignPositionAndOneBlank) {
  struct Case { Integer value; const char* line; };
  const Case cases[] = {{0, " 0 "}, {5, " 5 "}, {-1, "-1 "}, {110, " 110 "},
                        {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const Case& c : cases) {
    EXPECT_EQ(NumberLine(c.value), c.line);
    // 99 is none of the values in the table, so a reader that reports success without writing its
    // result is caught.
    Integer back = 99;
    EXPECT_TRUE(ReadNumberItem(c.line, back)) << c.line;
    EXPECT_EQ(back, c.value) << c.line;
  }
}

TEST(DataFileCodec, NumberItemsOfOtherShapes) {
  struct Case { const char* line; bool reads; Integer value; };
  const Case cases[] = {
      {"5", true, 5},       {"   7   ", true, 7}, {"+3 ", true, 3},  {"-0 ", true, 0},
      {"", false, 0},       {"   ", false, 0},    {"-", false, 0},   {"x", false, 0},
      {" 5,6 ", false, 0},  {" 5 6", false, 0},   {" 5x", false, 0}, {" 1.5 ", false, 0},
      {" 32768 ", false, 0}, {"-32769 ", false, 0}, {" 99999999999999999999 ", false, 0},
  };
  for (const Case& c : cases) {
    // A refused line must leave the variable at 42. The last text in the table is too large even
    // for 64 bits, so the range check cannot rest on first reading into a wider integer.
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
  // This has to be the figure that a load recounts from the records, 102: a later test puts 7 in
  // the file and expects 102 back.
  c->FreeUnits = 110 - 1 - 4 - 3;
  // Index s holds the first group slot of system s and index s + 10 its last. System 1 gets slots
  // 1 to 2 and system 2 gets slot 3 alone, which must agree with the owners set further down.
  c->GroupRange[1] = 1;
  c->GroupRange[11] = 2;
  c->GroupRange[2] = 3;
  c->GroupRange[12] = 3;
  c->CommonData.homeSystem = 2;
  c->CommonData.scanParamA[2] = 7;
  c->CommonData.scanTiming[3] = 255;
  c->CommonData.dtmfMemory[10] = "12*#P";
  // Sixteen characters, the full width, so the text is written without padding.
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
  // The marks are bits of one number, and the two together are written as 5 on the line for this
  // channel.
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

// Positions follow from the block sizes. Channel code 20 of system 1 lies 23 lines into the block
// plus 19 pairs, at 58 + 23 + 38 = 119; group 3 starts at 758 + 2 * 21 = 800, and its failsoft
// text is 20 lines further on.
TEST(DataFileCodec, FieldsLandOnTheirLines) {
  const TextLines lines = EncodeDataFile(*Sample());
  struct Case { int line; std::string text; };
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

  // The encoder takes a Configuration while the decoder fills a DataFileContent, so the parts are
  // carried over one by one. A part that the file holds but this list omits would be encoded at
  // its default and break the last comparison.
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
  // Leading blanks go before the text is padded, so "  AB" ends up as AB and six blanks. The empty
  // line becomes a blank memory, and the 20 characters of the ANI code are cut to the 16 that fit.
  lines[59 - 1] = "  AB";                    // tag of system 1
  lines[53 - 1] = "";                        // DTMF memory 10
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
      // Groups of systems 1 and 2 follow: the writer never leaves them so.
      {"groups of systems past a count of 0", 2, " 0 ", DataFileVerdict::Damaged},
      {"a group of a system past a count of 1", 2, " 1 ", DataFileVerdict::Damaged},
      {"a group of system 3 of 2", 758 + 21 * 3, " 3 ", DataFileVerdict::Damaged},
      {"a word that is no number", 700, "abc", DataFileVerdict::Damaged},
      {"a number over 16 bits", 2990, " 40000 ", DataFileVerdict::Damaged},
      {"the discarded line of a system", 127, "x", DataFileVerdict::Damaged},
  };
  // Each case spoils one line of a good file, so the verdict can be put down to that line. Counts
  // and owners are held against the tables, 10 systems and 109 groups, and owners also against the
  // system count in the file.
  for (const Case& c : cases) {
    TextLines lines = good;
    lines[c.line - 1] = c.text;
    auto content = std::make_unique<DataFileContent>();
    EXPECT_EQ(DecodeDataFile(lines, *content), c.verdict) << c.what;
  }
  // Odd values of ordinary fields load as they stand.
  TextLines odd = good;
  odd[58 - 1] = " 7 ";     // system type 7
  odd[4 - 1] = "-500 ";    // free units
  // Raising the count to 3 is accepted because no group has an owner above it. Lowering it to 1 or
  // 0 is refused above, since groups would then belong to systems past the count.
  odd[2 - 1] = " 3 ";      // a counted system without groups
  auto content = std::make_unique<DataFileContent>();
  EXPECT_EQ(DecodeDataFile(odd, *content), DataFileVerdict::Loaded);
  EXPECT_EQ(content->SystemTable[1].systemType, 7);
  EXPECT_EQ(content->SystemCount, 3);
}

TEST(DataFileCodec, AFileCutShortIsDamaged) {
  const TextLines good = EncodeDataFile(*Sample());
  for (std::size_t keep : {std::size_t{1}, std::size_t{57}, std::size_t{1000}, std::size_t{3045}}) {
    TextLines cut(good.begin(), good.begin() + static_cast<long>(keep));
    auto content = std::make_unique<DataFileContent>();
    EXPECT_EQ(DecodeDataFile(cut, *content), DataFileVerdict::Damaged) << keep << " lines";
  }
  TextLines longer = good;
  // Lines past number 3046 do not count against the file.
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
  lines[2] = "junk";    // system tag timer
  // Cutting the 33 lines to 31 drops the last two. The result is then false, yet the good lines
  // are still taken, and a field whose line is bad or missing keeps the value it had: 9 for the
  // timer and 3 for the dial speed, neither of them a default.
  lines.resize(31);     // dial speed and ANI code missing
  model::CommonDataRecord read;
  read.systemTagTimer = 9;
  read.dialSpeed = 3;
  EXPECT_FALSE(DecodeCommonDataSection(lines, 0, read));
  EXPECT_EQ(read.systemTagTimer, 9);
  EXPECT_EQ(read.dialSpeed, 3);
  EXPECT_EQ(read.dtmfMemory[1], "911");
  EXPECT_EQ(read.firstDigitDelay, 1);
}

// --- On the disk ---

std::string Fixture(const std::string& name) {
  // Binary mode keeps each CR LF as it stands. A fixture that cannot be opened comes back as an
  // empty string, which the size check in the load test turns into a failure.
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/shell/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Bytes(const TextLines& lines, std::size_t count = kDataFileLineCount) {
  std::string bytes;
  // A count below the number of lines gives a file cut after a whole line, each line still ending
  // in CR LF.
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) bytes += lines[i] + "\r\n";
  return bytes;
}

// The part of the configuration a file holds, to show that a refused load
// changed nothing.
std::unique_ptr<DataFileContent> Snapshot() {
  // DataFileName, ErrorClass and CurrentSystem are not part of the copy: the first two change
  // around a load, and the third is not in the file.
  const Configuration& c = model::Config();
  auto s = std::make_unique<DataFileContent>();
  s->SystemCount = c.SystemCount;
  s->GroupCount = c.GroupCount;
  s->FreeUnits = c.FreeUnits;
  s->GroupRange = c.GroupRange;
  s->CommonData = c.CommonData;
  s->SystemTable = c.SystemTable;
  s->GroupTable = c.GroupTable;
  return s;
}

// A part added to the data file needs a line here and one in Snapshot, or a refused load could
// alter it unnoticed.
void ExpectSame(const DataFileContent& a, const DataFileContent& b) {
  EXPECT_EQ(a.SystemCount, b.SystemCount);
  EXPECT_EQ(a.GroupCount, b.GroupCount);
  EXPECT_EQ(a.FreeUnits, b.FreeUnits);
  EXPECT_EQ(a.GroupRange, b.GroupRange);
  EXPECT_EQ(a.CommonData, b.CommonData);
  EXPECT_EQ(a.SystemTable, b.SystemTable);
  EXPECT_EQ(a.GroupTable, b.GroupTable);
}

class DataFileOnDisk : public shell_test::FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    // Something in memory that a refused load must leave alone.
    model::Config().SystemCount = 1;
    // These values differ from those in Sample, where 2 systems and 102 free units are stored, so
    // a load that took over a part before refusing would show.
    model::Config().FreeUnits = 105;
    model::Config().SystemTable[1].systemTag = "KEEP";
    model::Config().CommonData.aniCode = "999";
  }
};

TEST_F(DataFileOnDisk, LoadsAFileAndSavesItBackByteForByte) {
  const std::string fixture = Fixture("RADIO.DAT");
  ASSERT_EQ(fixture.size(), 15887u);
  dir.Write("DATA/RADIO.DAT", fixture);
  Configuration& c = model::Config();
  c.CurrentSystem = 2;
  // The file on the disk is RADIO.DAT, so finding it does not depend on the case of the extension.
  c.DataFileName = "C:\\DATA\\RADIO.dat";  // any case finds the file
  ReadDataFile();
  EXPECT_EQ(c.ErrorClass, FileErrorClass::None);
  EXPECT_EQ(platform::headless::Beeps(), 0);
  EXPECT_EQ(c.SystemCount, 2);
  EXPECT_EQ(c.GroupCount, 3);
  EXPECT_EQ(c.FreeUnits, 102);
  EXPECT_EQ(c.GroupRange[2], 3);
  EXPECT_EQ(c.SystemTable[1].systemTag, "FIRE");
  EXPECT_EQ(c.SystemTable[1].phoneConnect(), "5551234P");
  EXPECT_EQ(c.SystemTable[2].systemType, model::SystemType::LtrTrunking);
  EXPECT_EQ(c.SystemTable[2].channelMarks[3], 5);
  EXPECT_EQ(c.SystemTable[2].blockDecodeTime(), 60);
  EXPECT_EQ(c.GroupTable[2].failsoft, "602");
  EXPECT_EQ(c.GroupTable[3].blockDecodeEnd(), -1);
  EXPECT_EQ(c.CommonData.scanTiming[2], 200);
  EXPECT_EQ(c.CommonData.dtmfMemory[3], "911*#P");
  EXPECT_EQ(c.CurrentSystem, 2);  // not in the file: left as it was

  // Saving under a second name leaves the first file in place, and the new one keeps the
  // lower-case extension it was given. The tree is listed afterwards to show that a save leaves no
  // working file behind.
  c.DataFileName = "C:\\DATA\\COPY.dat";
  WriteDataFile();
  EXPECT_EQ(c.ErrorClass, FileErrorClass::None);
  EXPECT_EQ(dir.Read("DATA/COPY.dat"), fixture);
  EXPECT_EQ(Tree(), (std::vector<std::string>{"DATA", "DATA/COPY.dat", "DATA/RADIO.DAT"}));
  EXPECT_EQ(toolkit::GetCurrentWindow(), 0);  // the status windows are gone
}

TEST_F(DataFileOnDisk, LoadRebuildsTheRangesAndCountersFromTheRecords) {
  TextLines lines = EncodeDataFile(*Sample());
  // These three lines contradict the group records, which are left as they were. The load counts
  // again from the owners: 3 groups and not 50, 102 free units and not 7, and system 1 from slot 1
  // and not 9.
  lines[3 - 1] = " 50 ";   // GroupCount
  lines[4 - 1] = " 7 ";    // FreeUnits
  lines[5 - 1] = " 9 ";    // first slot of system 1
  dir.Write("ODD.DAT", Bytes(lines));
  model::Config().DataFileName = "ODD.DAT";
  ReadDataFile();
  const Configuration& c = model::Config();
  EXPECT_EQ(c.GroupCount, 3);
  EXPECT_EQ(c.FreeUnits, 102);
  EXPECT_EQ(c.GroupRange[1], 1);
  EXPECT_EQ(c.GroupRange[11], 2);
}

TEST_F(DataFileOnDisk, RefusedFilesChangeNothing) {
  const TextLines good = EncodeDataFile(*Sample());
  TextLines lower = good;
  lower[0] = "qv472rb20";
  TextLines comma = good;
  comma[2] = " 3, 4 ";
  TextLines uncounted = good;  // no system counted, but groups of two
  uncounted[1] = " 0 ";
  const char* const notOurs = "This is not a data file of QV472R V2.9";
  const char* const damaged = "The data file is incomplete or damaged";
  struct Case { const char* what; std::string bytes; const char* alert; };
  // The binary case is split after \x7f because the E that follows would be read as another hex
  // digit, and it carries its length of 9 so that the two zero bytes at the end are kept.
  const Case cases[] = {
      {"signature in lower case", Bytes(lower), notOurs},
      {"empty file", "", notOurs},
      {"not a text at all", std::string("\x7f" "ELF\x02\x01\x01\0\0", 9), notOurs},
      {"cut after line 1000", Bytes(good, 1000), damaged},
      {"cut inside a line", Bytes(good).substr(0, 15000), damaged},
      {"two values on a line", Bytes(comma), damaged},
      {"groups of systems past the count", Bytes(uncounted), damaged},
  };
  for (const Case& c : cases) {
    dir.Write("BAD.DAT", c.bytes);
    const auto before = Snapshot();
    model::Config().DataFileName = "C:\\BAD.DAT";
    // No key is queued here, so the load stops at its alert and the screen can be examined while
    // the alert is up.
    const std::string screen = ScreenWhenWaiting(ReadDataFile);
    EXPECT_TRUE(shell_test::Shows(screen, c.alert)) << c.what << "\n" << screen;
    EXPECT_FALSE(shell_test::Shows(screen, "Loading")) << c.what << ": status window closed first";
    ExpectSame(*Snapshot(), *before);

    platform::headless::PushKey(platform::key::Enter);  // the same with the alert answered
    ReadDataFile();
    ExpectSame(*Snapshot(), *before);
    // The queue is empty, so the alert took the Enter.
    EXPECT_EQ(platform::headless::PendingInput(), 0u) << c.what;
    // This compares pointers, which works because the table takes its alerts from the two named
    // constants above. A damaged file is classed as Reported, while a file with another signature
    // leaves the class at 0.
    EXPECT_EQ(model::Config().ErrorClass, c.alert == damaged ? FileErrorClass::Reported : 0) << c.what;
  }
  // Seven cases, each loaded twice, give 14 alerts.
  EXPECT_EQ(platform::headless::Beeps(), 14);  // one for each alert
}

// A file without line ends is refused once a line passes the reader's bound,
// with the configuration kept; nothing reads it whole.
TEST_F(DataFileOnDisk, AFileWithoutLineEndsIsRefusedAtOnce) {
  const TextLines good = EncodeDataFile(*Sample());
  // 10 << 20 is 10,485,760 characters without a line end. The second case puts a good signature in
  // front, so the bound has to hold for later lines as well as for the first.
  const std::string monster(10 << 20, 'A');
  struct Case { const char* what; std::string bytes; const char* alert; };
  const Case cases[] = {
      {"10 MB of 'A'", monster, "This is not a data file of QV472R V2.9"},
      {"the signature, then 10 MB of 'A'", Bytes(good, 1) + monster, "The data file is incomplete or damaged"},
  };
  for (const Case& c : cases) {
    dir.Write("BIG.DAT", c.bytes);
    const auto before = Snapshot();
    model::Config().DataFileName = "C:\\BIG.DAT";
    const auto start = std::chrono::steady_clock::now();
    const std::string screen = ScreenWhenWaiting(ReadDataFile);
    // The clock covers the load up to its alert, with no key pressed in between, so the limit
    // measures the reading itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.what;
    EXPECT_TRUE(shell_test::Shows(screen, c.alert)) << c.what << "\n" << screen;
    ExpectSame(*Snapshot(), *before);
    platform::headless::PushKey(platform::key::Enter);
    ReadDataFile();
  }
}

TEST_F(DataFileOnDisk, EscDuringASaveKeepsTheFileThatWasThere) {
  dir.Write("RADIO.DAT", "old data\r\n");
  model::Config().DataFileName = "RADIO.DAT";
  // Keys other than Esc are dropped, one per check: Esc ends the third.
  platform::headless::PushKeys({"a", platform::key::Enter, platform::key::Escape, "b"});
  WriteDataFile();
  EXPECT_EQ(dir.Read("RADIO.DAT"), "old data\r\n");
  EXPECT_EQ(Tree(), std::vector<std::string>{"RADIO.DAT"});
  // The first three checks took a, Enter and Esc. The b still in the queue shows that the save
  // ended at the third and read no further.
  EXPECT_EQ(platform::ReadKey(), "b");
  EXPECT_EQ(platform::headless::Beeps(), 0);  // no message
  EXPECT_EQ(toolkit::GetCurrentWindow(), 0);

  // Reading the b has emptied the queue, so this save meets no key and runs to its end.
  WriteDataFile();  // no Esc this time: replaced whole
  EXPECT_EQ(dir.Read("RADIO.DAT"), Bytes(EncodeDataFile(model::Config())));
  EXPECT_EQ(Tree(), std::vector<std::string>{"RADIO.DAT"});
}

TEST_F(DataFileOnDisk, AFullDiskKeepsTheFileThatWasThere) {
  dir.Write("RADIO.DAT", "old data\r\n");
  model::Config().DataFileName = "C:RADIO.DAT";
  // A file-size limit makes the disk full partway through the save.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // Lowers the soft limit alone, because a process without privileges cannot raise a hard limit
  // again. 4000 bytes are used up well before the 3046 lines are written.
  small.rlim_cur = 4000;
  // Going over the limit raises SIGXFSZ, which by default ends the process. It is ignored before
  // the limit is set, so the write fails with an error that the save can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string screen = ScreenWhenWaiting([&] {
    // The checks must use up these keys before the limit is reached, since a key left over would
    // answer the alert and the screen would not be caught waiting.
    platform::headless::PushKeys({"x", "x", "x"});  // dropped by the checks before the disk fills
    WriteDataFile();
  });
  // The limit holds for the whole process, so it is put back before the expectations run and
  // before other files are written.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(shell_test::Shows(screen, "Disk is full")) << screen;
  EXPECT_TRUE(shell_test::Shows(screen, "<ESC : Abort>")) << screen;  // the status window, under the alert
  EXPECT_EQ(model::Config().ErrorClass, FileErrorClass::Reported);
  EXPECT_EQ(platform::headless::Beeps(), 1);
  EXPECT_EQ(dir.Read("RADIO.DAT"), "old data\r\n");
  EXPECT_EQ(Tree(), std::vector<std::string>{"RADIO.DAT"});
}

TEST_F(DataFileOnDisk, AWriteProtectedDiskKeepsTheFileThatWasThere) {
  dir.Write("DATA/RADIO.DAT", "old data\r\n");
  shell_test::WriteProtection guard(dir / "DATA");
  // The save would simply succeed where the protection has no effect, so the test is skipped there
  // and not failed.
  if (!guard.active()) GTEST_SKIP() << "no directory can be made read-only here";
  model::Config().DataFileName = "C:\\DATA\\RADIO.DAT";
  const std::string screen = ScreenWhenWaiting(WriteDataFile);
  guard.Lift();
  EXPECT_TRUE(shell_test::Shows(screen, "Disk is write-protected")) << screen;
  EXPECT_EQ(model::Config().ErrorClass, FileErrorClass::Reported);
  EXPECT_EQ(platform::headless::Beeps(), 1);
  EXPECT_EQ(dir.Read("DATA/RADIO.DAT"), "old data\r\n");
  EXPECT_EQ(Tree(), (std::vector<std::string>{"DATA", "DATA/RADIO.DAT"}));
}

TEST_F(DataFileOnDisk, SaveIntoAPlaceThatIsNotThere) {
  struct Case { const char* path; const char* alert; };
  const Case cases[] = {
      {"C:\\NOPE\\RADIO.dat", "Path is not found"},
      {"D:\\RADIO.dat", "Drive does not exist"},
  };
  for (const Case& c : cases) {
    model::Config().DataFileName = c.path;
    const std::string screen = ScreenWhenWaiting(WriteDataFile);
    EXPECT_TRUE(shell_test::Shows(screen, c.alert)) << c.path << "\n" << screen;
    EXPECT_EQ(model::Config().ErrorClass, FileErrorClass::Reported) << c.path;
  }
  // A save does not create the missing NOPE folder, and neither attempt leaves a file behind.
  EXPECT_TRUE(Tree().empty());
}

TEST_F(DataFileOnDisk, ALoadThatCannotOpenTheFileSaysSo) {
  // The second: a file picked from the list that is gone when it is read.
  struct Case { const char* path; const char* alert; };
  const Case cases[] = {
      {"D:\\RADIO.DAT", "Drive does not exist"},
      {"C:\\GONE.DAT", "File is not found"},
  };
  for (const Case& c : cases) {
    const auto before = Snapshot();
    model::Config().DataFileName = c.path;
    const std::string screen = ScreenWhenWaiting(ReadDataFile);
    EXPECT_TRUE(shell_test::Shows(screen, c.alert)) << screen;
    // Here the status window is still up under the alert, unlike a file refused for its content,
    // where it is closed first.
    EXPECT_TRUE(shell_test::Shows(screen, "Please Wait")) << screen;  // the status window, under the alert
    EXPECT_EQ(model::Config().ErrorClass, FileErrorClass::Reported);
    ExpectSame(*Snapshot(), *before);
  }
  EXPECT_EQ(platform::headless::Beeps(), 2);
}

TEST(FileHandlers, AnswerEachConditionWithItsClassAndAlert) {
  // A null alert means that the handler returns a class and no box, and right is 0 in the rows
  // without one. Saving and loading part ways at 61 and 70: a save names the disk fault with class
  // 1, a load answers 9 and no alert.
  struct Case { int condition; model::Integer saveClass; const char* saveAlert; int right;
                model::Integer loadClass; const char* loadAlert; };
  const Case cases[] = {
      {61, 1, "Disk is full", 59, 9, nullptr},
      {68, 1, "Drive does not exist", 62, 1, "Drive does not exist"},
      {70, 1, "Disk is write-protected", 62, 9, nullptr},
      {71, 1, "Disk is not ready", 55, 1, "Disk is not ready"},
      {75, 1, "Path is not found", 55, 1, "Path is not found"},
      {76, 1, "Path is not found", 55, 1, "Path is not found"},
      {53, 2, nullptr, 0, 2, nullptr},
      {58, 3, nullptr, 0, 3, nullptr},
      {57, 9, nullptr, 0, 9, nullptr},
      {62, 9, nullptr, 0, 9, nullptr},
  };
  for (const Case& c : cases) {
    const HandledCondition save = SaveHandler(c.condition);
    EXPECT_EQ(save.errorClass, c.saveClass) << c.condition;
    // Has to stop the test on a mismatch, because the lines below read the alert and the expected
    // text.
    ASSERT_EQ(save.alert.has_value(), c.saveAlert != nullptr) << c.condition;
    if (save.alert) {
      EXPECT_EQ(*save.alert, (FileAlert(c.saveAlert, {.top = 6, .left = 35, .bottom = 9, .right = c.right})))
          << c.condition;
    }
    const HandledCondition load = LoadHandler(c.condition);
    EXPECT_EQ(load.errorClass, c.loadClass) << c.condition;
    ASSERT_EQ(load.alert.has_value(), c.loadAlert != nullptr) << c.condition;
    if (load.alert) {
      EXPECT_EQ(load.alert->text, c.loadAlert) << c.condition;
      // Reading the save alert here is valid because each row with a load alert also has a save
      // alert. The box edges are thus checked once, for the save, and carried over to the load.
      EXPECT_EQ(*load.alert, *save.alert) << c.condition;  // the same boxes
    }
  }
}

}  // namespace
}  // namespace shell
