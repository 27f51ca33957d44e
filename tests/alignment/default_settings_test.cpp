/*
 * Tests the default-settings path from the bottom up: hex text to numbers, a block reply to band
 * values, file lines to items, and then whole restores run headless against the simulated radio.
 * For a restore, IniText builds the file from Value, WriteFile puts it in the scratch directory,
 * Run feeds the utility scripted keys, and ByteWrites tells what reached the radio. Most items
 * hold their own number in hex, so a write shows which item it came from. Frames add up over
 * successive runs until FreshRadio replaces the radio.
 */
#include "alignment/default_settings.h"

#include <gtest/gtest.h>

#include "platform/condition.h"
#include "utility_fixture.h"

namespace {

using alignment_test::Keys;
using alignment_test::UtilityTest;
using alignment_test::operator+;
namespace headless = platform::headless;
namespace key = platform::key;

// A character that is no digit counts 0 but keeps its place, and only the low 16 bits stay. "E "
// is 14 * 16 + 0 = 224, and "10000" is 65536, which wraps to 0. In "TIME OUT" the E stands fifth
// from the end, so its 14 * 65536 drops out too.
TEST(HexNumberTest, DigitsFromTheLastOneUpIn16Bits) {
  struct Case {
    std::string text;
    int value;
  };
  const Case cases[] = {
      {"", 0},      {"0F", 15},     {"FF", 255},  {"40", 64},      {"1a", 16},  // lower case counts as 0
      {"E ", 224},  {"FFFF", 65535}, {"10000", 0}, {"TIME OUT", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(alignment::ParseHexNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(alignment::ParseHexDigit("9"), 9);
  EXPECT_EQ(alignment::ParseHexDigit("F"), 15);
  EXPECT_EQ(alignment::ParseHexDigit("f"), 0);
  EXPECT_EQ(alignment::ParseHexDigit(""), 0);
}

TEST(BlockReplyTest, OnlyAWholeBlockGivesValues) {
  // Each byte equals its own index, so an expected value names the byte it is read from: txPower
  // 10 is byte 0A.
  const std::string digits = "000102030405060708090A0B0C0D0E0F";
  alignment::BandValues v;
  // The literal is split after \x01 because a hex escape would take the digits 14 as part of
  // itself.
  ASSERT_TRUE(alignment::ParseBlockReply("\x01" "14" + digits + "\r", v));
  EXPECT_EQ(v.mic, 3);
  EXPECT_EQ(v.byte4, 4);
  EXPECT_EQ(v.level, 5);
  EXPECT_EQ(v.balance, 6);
  EXPECT_EQ(v.toneDeviation, 9);
  EXPECT_EQ(v.txPower, 10);
  const std::string bad[] = {"TIME OUT", "\x06", "\x01" "14" + digits, "\x01" "12" + digits + "\r",
                             "\x01" "14" + digits.substr(2) + "\r", "\x01" "14" + digits.substr(0, 31) + "g\r"};
  for (const auto& reply : bad) EXPECT_FALSE(alignment::ParseBlockReply(reply, v)) << reply;
}

TEST(IniItemTest, CommasAndLineEndsSeparateAndBlanksGo) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {{"A1A2A3"}, {"A1A2A3"}},
      {{" 05 , 06\r", "07"}, {"05", "06", "07"}},
      {{"", "   ", "05"}, {"05"}},                 // empty lines hold no item
      {{"05,", "06"}, {"05", "06"}},              // a comma at the end goes on to the next line
      {{"05,,06"}, {"05", "", "06"}},             // but two commas hold an empty item
      {{"'comment, with a comma"}, {"'comment", "with a comma"}},
      {{"\t'x \r", "*"}, {"'x", "*"}},
  };
  for (const auto& c : cases) {
    size_t next = 0;
    alignment::IniItemReader reader([&]() -> std::string {
      // Plays the end of the file. The condition passes out through Next() and is what ends the
      // endless loop below.
      if (next >= c.lines.size()) throw platform::Condition(platform::kInputPastEnd, "test");
      return c.lines[next++];
    });
    std::vector<std::string> got;
    try {
      for (;;) got.push_back(reader.Next());
    } catch (const platform::Condition& e) {
      EXPECT_EQ(e.number(), platform::kInputPastEnd);
    }
    EXPECT_EQ(got, c.items);
  }
}

// The value of item n in the test file.
std::string Value(int n) {
  switch (n) {
    case 1: return "A1A2A3";
    case 2: return "B1B2B3";
    case 3: return "C1C2C3";
    case 4: return "EEEED3";  // its first four characters go nowhere
    case 8: return "E1E2";
    case 9: return "F1F2";
    case 11: return "not used";
    // The item number as two hex digits: 39 gives 39 / 16 = 2 and 39 % 16 = 7, so "27", which
    // comes back in the write 001827.
    default: return "0123456789ABCDEF"[n / 16] + std::string(1, "0123456789ABCDEF"[n % 16]);
  }
}

// An INI472R.DAT with `values` value items, comments between them, CR LF ends.
std::string IniText(int values, const std::string& last = "*") {
  std::string t = "'QV472R DEFAULT ADJUSTMENT VALUES\r\n";
  for (int n = 1; n <= values; ++n) {
    t += " " + Value(n);
    t += n % 3 == 0 ? " \r\n" : ",";
    // Item 10 has just ended in a comma, so this comment is an item of its own in the middle of a
    // line.
    if (n == 10) t += "'BAND 2 AND BAND 3\r\n\r\n";
  }
  // Closes a line left open after one or two values. Its trailing comma makes no empty item before
  // `last`.
  if (values % 3 != 0) t += "\r\n";
  return t + last + "\r\n";
}

// The 46 writes of a restore from IniText(39), in the order the radio takes them.
const std::vector<std::string> kRestoreWrites = {
    "0000A1", "0001A2", "0002A3", "000305", "00041C", "000516", "000619", "000723", "000826", "00091F",
    "000A13", "000BA1", "000CA2", "000DD3", "000E10", "000F22", "0010B1", "0011B2", "0012B3", "001827",
    "001306", "001A14", "001517", "00161A", "00141D", "001920", "001724", "001BE1", "001CE2", "001D0A",
    "001F0C", "0020C1", "0021C2", "0022C3", "002307", "002A15", "002518", "00261B", "00241E", "002921",
    "002725", "002BF1", "002CF2", "002D0D", "002E0E", "002F0F"};

TEST_F(UtilityTest, ReadIniFileStoresTheValueItemsAndTheStar) {
  WriteFile("ini472r.dat", IniText(39));
  int count = 0;
  alignment::ReadIniFile(count);
  // The count ends one past the star: values in 1 to 39, the star in 40, comments in no entry.
  EXPECT_EQ(count, 41);
  for (int n = 1; n <= 39; ++n) EXPECT_EQ(alignment::State().IniLines[n], Value(n)) << n;
  EXPECT_EQ(alignment::State().IniLines[40], "*");

  // More items than entries: counted, never stored past the last entry.
  WriteFile("ini472r.dat", IniText(45));
  alignment::ReadIniFile(count);
  // 45 values and the star make 46 items, so the count is 47.
  EXPECT_EQ(count, 47);
  EXPECT_EQ(alignment::State().IniLines[40], Value(40));
}

TEST_F(UtilityTest, RestoreWritesTheDefaultsInTheRadiosOrder) {
  WriteFile("INI472R.DAT", IniText(39));
  // Enter takes the first menu item, y confirms, Escape leaves the menu. If the utility wanted
  // more keys, the script would run out and `finished` would be false.
  auto outcome = Run(StartKeys() + Keys{key::Enter, "y", key::Escape});
  ASSERT_TRUE(finished);
  EXPECT_EQ(outcome.stopReport, "");
  EXPECT_EQ(ByteWrites(), kRestoreWrites);
  // Neither 1E nor 28 is among the expected writes.
  EXPECT_EQ(radio.Byte(0x1E), 0x80);
  EXPECT_EQ(radio.Byte(0x28), 0x80);
  EXPECT_EQ(radio.Byte(0x0B), 0xA1);
  EXPECT_EQ(radio.Byte(0x18), 0x27);
  EXPECT_EQ(mode->unsafeItemEnds, 0);

  // Item 4 needs six characters, but only its last two must be digits.
  FreshRadio();
  std::string text = IniText(39);
  text.replace(text.find("EEEED3"), 6, "REV.4D3");
  WriteFile("INI472R.DAT", text);
  Run(StartKeys() + Keys{key::Enter, "y", key::Escape});
  ASSERT_TRUE(finished);
  std::vector<std::string> want = kRestoreWrites;
  // The new item has seven characters, and the byte expected is 4D, its fifth and sixth; the final
  // 3 is not used.
  want[13] = "000D4D";
  EXPECT_EQ(ByteWrites(), want);
}

TEST_F(UtilityTest, RestoreRefusesAFileOfTheWrongShape) {
  struct Case {
    const char* what;
    std::string text;
  };
  std::string narrow = IniText(39), lower = IniText(39), wide = IniText(39), shortFourth = IniText(39);
  narrow.replace(narrow.find(" 13"), 3, " 3");  // item 19 of one digit
  lower.replace(lower.find("C1C2C3"), 6, "c1c2c3");
  wide.replace(wide.find("E1E2"), 4, "E1E2E3");
  shortFourth.replace(shortFourth.find("EEEED3"), 6, "EEED3");
  const Case cases[] = {
      {"38 values", IniText(38)},
      {"40 values", IniText(40)},
      {"a one-digit value", narrow},
      {"lower-case digits", lower},
      {"a two-byte value of three", wide},
      {"item 4 of five characters", shortFourth},
      {"a line too long to read", "'" + std::string(1 << 20, 'x') + "\r\n" + IniText(39)},
  };
  for (const auto& c : cases) {
    // A new radio for each case, so that a write found below belongs to this file alone.
    FreshRadio();
    WriteFile("INI472R.DAT", c.text);
    // With no key left for the error prompt, Run returns with the page still standing, and the
    // message can be read from it.
    Run(StartKeys() + Keys{key::Enter, "Y"});  // stops at the prompt
    EXPECT_SHOWN(19, 1, "ERROR!   FILE --INI472R.DAT--   (RETURN)") << c.what;
    EXPECT_SHOWN(18, 34, "PLEASE WAIT");
    EXPECT_TRUE(ByteWrites().empty()) << c.what;
    headless::PushKeys({"o", "k", key::Enter});
    Run({key::Escape});  // back in the menu, then out
    EXPECT_TRUE(ByteWrites().empty()) << c.what;
  }
}

TEST_F(UtilityTest, RestoreWithoutTheFileStopsAfterTheMessage) {
  // "N" goes back without looking for the file.
  auto outcome = Run(StartKeys() + Keys{key::Enter, "x", "n", key::Escape});
  ASSERT_TRUE(finished);
  EXPECT_EQ(outcome.stopReport, "");

  // The message waits for Return and echoes what is typed, hence the x after "(RETURN)" below.
  // Only then does the stop report appear, one row down.
  outcome = Run(StartKeys() + Keys{key::Enter, "Y", "x", key::Enter});
  ASSERT_TRUE(finished);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_SHOWN(19, 1, "ERROR!   NOT FOUND  FILE  INI472R.DAT        (RETURN)x");
  EXPECT_SHOWN(20, 1, "STOP in ConfirmRestoreDefaults (error 53)");
  EXPECT_EQ(outcome.stopReport, "STOP in ConfirmRestoreDefaults (error 53)");
  EXPECT_TRUE(ByteWrites().empty());

  // A file that never reaches "*" ends the program as well.
  WriteFile("INI472R.DAT", IniText(39, "'no end"));
  // No key follows Y here: running out of items stops the program without a prompt.
  outcome = Run(StartKeys() + Keys{key::Enter, "Y"});
  ASSERT_TRUE(finished);
  EXPECT_EQ(outcome.stopReport, "STOP in ConfirmRestoreDefaults (error 62)");
  // The star is missed only at the end of the file, so this also shows that no value is sent
  // before the whole file has been read.
  EXPECT_TRUE(ByteWrites().empty());
}

}  // namespace
