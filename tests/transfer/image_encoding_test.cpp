/*
 * Checks the conversions between configuration values and the image's hex digits, most of them in
 * both directions. Numbers that do not fit throw, while characters that cannot be encoded or read
 * are replaced by a fixed value. Reading back does not always return the text written, so the
 * tables give the expected result of each direction separately.
 */
#include <gtest/gtest.h>

#include "transfer/image_encoding.h"

namespace {

using namespace transfer;

// A value that does not fit is refused, never cut into another value ("" below).
TEST(ImageEncodingTest, WordHexAndByteHex) {
  struct Case {
    long value;
    std::string word, byte;
  };
  // Any negative number becomes all F digits, so -1 and 65535 give the same word, and -1 and 255
  // the same byte. 256 is the first value too large for a byte, 65536 the first too large for a
  // word.
  const Case cases[] = {
      {-1, "FFFF", "FF"},   {-300, "FFFF", "FF"}, {0, "0000", "00"},     {9, "0009", "09"},
      {15, "000F", "0F"},   {16, "0010", "10"},   {255, "00FF", "FF"},   {256, "0100", ""},
      {300, "012C", ""},    {1799, "0707", ""},   {0x7C8, "07C8", ""},   {65535, "FFFF", ""},
      {65536, "", ""},      {32767, "7FFF", ""},
  };
  for (const auto& c : cases) {
    if (c.word.empty())
      EXPECT_THROW(WordHex(c.value), FieldOverflow) << c.value;
    else
      EXPECT_EQ(WordHex(c.value), c.word) << c.value;
    if (c.byte.empty())
      EXPECT_THROW(ByteHex(c.value), FieldOverflow) << c.value;
    else
      EXPECT_EQ(ByteHex(c.value), c.byte) << c.value;
  }
}

TEST(ImageEncodingTest, HexDigitsAndByteValues) {
  // Lower-case letters are not hex digits here and count as 0, like any other character.
  const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 0}, {'G', 0}, {' ', 0}};
  for (auto [c, v] : digits) EXPECT_EQ(HexDigitValue(c), v) << c;
  // A missing second digit counts as 0, so "7" is 7 * 16 = 112.
  const std::pair<const char*, int> bytes[] = {{"FF", 255}, {"0A", 10}, {"A0", 160}, {"zz", 0}, {"7", 112}};
  for (auto [t, v] : bytes) EXPECT_EQ(ByteValue(t), v) << t;
  for (int v = 0; v < 256; ++v) EXPECT_EQ(ByteValue(ByteHex(v)), v);
}

TEST(ImageEncodingTest, ChannelWords) {
  // A channel is stored less one: 602 becomes 601, which is 0259h. Channel 0, for none, is FFFF.
  const std::pair<long, const char*> writes[] = {{1, "0000"}, {17, "0010"}, {602, "0259"}, {0, "FFFF"}};
  for (auto [n, w] : writes) {
    EXPECT_EQ(ChannelWord(n), w) << n;
    EXPECT_EQ(ChannelWordValue(w), n) << w;
  }
  // Only the last three digits are read.
  const std::pair<const char*, int> reads[] = {{"F259", 602}, {"8259", 602}, {"1FFF", 0}, {"0FFF", 0}, {"E010", 17}};
  for (auto [w, n] : reads) EXPECT_EQ(ChannelWordValue(w), n) << w;
}

TEST(ImageEncodingTest, DigitPackAndUnpack) {
  struct Case {
    std::string text;
    size_t m;
    std::string packed, readBack;
  };
  // P becomes A, a blank B, * E and # F; the result is filled with B, or cut, to m digits. Reading
  // stops at the first B, so "12 3" comes back as "12".
  const Case cases[] = {
      {"12 3", 16, "12B3BBBBBBBBBBBB", "12"},  // a blank inside ends the text on reading
      {"9P1", 14, "9A1BBBBBBBBBBB", "9P1"},
      {"*#P0", 4, "EFA0", "*#P0"},
      {" 12", 4, "B12B", ""},  // a leading blank stays and empties the memory
      {"12  ", 4, "12BB", "12"},
      {"", 1, "B", ""},
      {"#", 1, "F", "#"},
      {"0123456789*#P012", 16, "0123456789EFA012", "0123456789*#P012"},
      {"12345", 3, "123", "123"},
      // Nothing but hex digits reaches the line; a control character counts as a blank.
      {"1\r2\x18" "3", 6, "1B2B3B", "1"},
      {"9a", 2, "9B", "9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DigitPack(c.text, c.m), c.packed) << c.text;
    EXPECT_EQ(DigitUnpack(c.packed), c.readBack) << c.text;
  }
}

TEST(ImageEncodingTest, TextHex) {
  struct Case {
    std::string tag, digits, readBack;
  };
  // Eight characters are written, two digits each, and longer text is cut. Leading blanks move to
  // the end: " AB     " is written from 41h on and reads back as "AB" with six blanks.
  const Case cases[] = {
      {" AB     ", "4142202020202020", "AB      "},
      {"SYS 2   ", "5359532032202020", "SYS 2   "},
      {"GRP*9Z01", "4752502A395A3031", "GRP*9Z01"},
      {"        ", "2020202020202020", "        "},
      {"ABCDEFGHIJ", "4142434445464748", "ABCDEFGH"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextHex(c.tag), c.digits) << c.tag;
    EXPECT_EQ(TextHexValue(c.digits), c.readBack) << c.tag;
  }
}

}  // namespace
