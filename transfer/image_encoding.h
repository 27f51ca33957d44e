#pragma once
// The text encodings of the radio image. Every value travels as upper-case
// hexadecimal text; these small pure functions turn field values into digits
// and back.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace transfer {

// A value that does not fit the digits of its field. The check before
// programming lets no such value through, so this is a fault of the program:
// the writer never cuts a value into another one.
class FieldOverflow : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
// Throws FieldOverflow, naming the field, unless the value fits.
void MustFit(bool fits, const char* field, long value);

// negative -> "FFFF"; 0..FFFFh -> 4 digits with leading zeros; above, FieldOverflow.
std::string WordHex(long value);
// negative -> "FF"; 0..255 -> 2 digits; above, FieldOverflow.
std::string ByteHex(long value);
// "0"-"9", "A"-"F" -> 0..15; any other character counts 0.
int HexDigitValue(char c);
// 16 x the first digit + the second.
int ByteValue(std::string_view twoDigits);
// Channel or FCC code n -> WordHex(n - 1); 0 (none) gives "FFFF". The radio
// reads back only the last 3 digits, so n - 1 must stay below FFFh.
std::string ChannelWord(long n);
// Only the last 3 digits count: "FFF" -> 0, otherwise their value + 1.
int ChannelWordValue(std::string_view fourDigits);
// Dial text -> m nibbles: trailing blanks dropped, P -> A, blank -> B, * -> E,
// # -> F, digits as they are; padded with B and cut to m. Any character that
// is not a hex digit goes as B, like a blank.
std::string DigitPack(std::string_view dialText, std::size_t m);
// Nibbles -> dial text: A -> P, E -> *, F -> #, B ends the text.
std::string DigitUnpack(std::string_view nibbles);
// An 8-character tag -> 16 digits: blanks trimmed at both ends, each character
// as 2 hex digits of its code, padded with "20" and cut to 16.
std::string TextHex(std::string_view tag);
// 16 digits -> the 8 characters of those codes.
std::string TextHexValue(std::string_view digits);

// A 16-byte block as its 32 digits; byte k is digits 2k and 2k+1 (0-based).
class BlockDigits {
 public:
  BlockDigits() : digits_(32, '0') {}
  explicit BlockDigits(std::string_view digits);
  // Puts text at byte k (2 digits per byte, as long as the text is).
  void Put(int byte, std::string_view text) { PutNibbles(2 * byte, text); }
  // Puts text at 0-based nibble n.
  void PutNibbles(int nibble, std::string_view text);
  std::string Byte(int byte) const { return Nibbles(2 * byte, 2); }
  int Value(int byte) const { return ByteValue(Byte(byte)); }
  std::string Bytes(int byte, int count) const { return Nibbles(2 * byte, 2 * count); }
  std::string Nibbles(int nibble, int count) const;
  const std::string& str() const { return digits_; }

 private:
  std::string digits_;
};

}  // namespace transfer
