/*
 * Turns numbers, dial text and tags into fixed-width hex digits and back, and gathers them into
 * the 32 digits of a block. Numeric writers check the range through MustFit before formatting and
 * throw when a value is too large. The readers are lenient instead: a character that is no
 * upper-case hex digit counts as 0 in a number.
 */
#include "transfer/image_encoding.h"

#include <cstdio>
#include <string>

#include "platform/fixed_text.h"

namespace transfer {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

void MustFit(bool fits, const char* field, long value) {
  if (!fits) throw FieldOverflow(std::string(field) + " " + std::to_string(value) + " does not fit the radio image");
}

std::string WordHex(long value) {
  // Tested before the cast below, which would turn a negative value into a huge unsigned one.
  if (value < 0) return "FFFF";
  MustFit(value <= 0xFFFF, "a word", value);
  char text[24];
  std::snprintf(text, sizeof text, "%04lX", static_cast<unsigned long>(value));
  return text;
}

std::string ByteHex(long value) {
  if (value < 0) return "FF";
  MustFit(value <= 0xFF, "a byte", value);
  char text[24];
  std::snprintf(text, sizeof text, "%02lX", static_cast<unsigned long>(value));
  return text;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

int ByteValue(std::string_view twoDigits) {
  const char hi = twoDigits.size() > 0 ? twoDigits[0] : '0';
  const char lo = twoDigits.size() > 1 ? twoDigits[1] : '0';
  return 16 * HexDigitValue(hi) + HexDigitValue(lo);
}

std::string ChannelWord(long n) {
  // The limit keeps FFF free as the mark for none: 4095 gives "0FFE", while 4096 throws.
  MustFit(n - 1 < 0xFFF, "a channel code", n);
  return WordHex(n - 1);
}

int ChannelWordValue(std::string_view fourDigits) {
  // Dropping the first digit lets a flag sit there: "8063" and "0063" both read as 100.
  std::string_view last = fourDigits.size() >= 3 ? fourDigits.substr(fourDigits.size() - 3) : fourDigits;
  if (last == "FFF") return 0;
  int value = 0;
  for (char c : last) value = value * 16 + HexDigitValue(c);
  return value + 1;
}

std::string DigitPack(std::string_view dialText, std::size_t m) {
  std::size_t end = dialText.size();
  while (end > 0 && dialText[end - 1] == ' ') --end;
  std::string out;
  for (std::size_t i = 0; i < end; ++i) {
    switch (dialText[i]) {
      case 'P': out += 'A'; break;
      case ' ': out += 'B'; break;
      case '*': out += 'E'; break;
      case '#': out += 'F'; break;
      default:
        // Only hex digits may reach the command line: a control character
        // there (CR, CAN) would end the line or start a handshake.
        out += IsHexDigit(dialText[i]) ? dialText[i] : 'B';
        break;
    }
  }
  // Both pads and cuts: "12P" with m = 5 becomes "12ABB".
  out.resize(m, 'B');
  return out;
}

std::string DigitUnpack(std::string_view nibbles) {
  std::string out;
  for (char c : nibbles) {
    if (c == 'B') break;
    switch (c) {
      case 'A': out += 'P'; break;
      case 'E': out += '*'; break;
      case 'F': out += '#'; break;
      default: out += c; break;
    }
  }
  return out;
}

std::string TextHex(std::string_view tag) {
  std::string out;
  for (char c : platform::Trim(tag)) {
    char digits[4];
    // Without the unsigned cast, a character above 7Fh could be sign-extended and print as more
    // than two digits.
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
    out += digits;
  }
  while (out.size() < 16) out += "20";
  out.resize(16);
  return out;
}

std::string TextHexValue(std::string_view digits) {
  std::string out;
  for (std::size_t i = 0; i + 1 < digits.size() && out.size() < 8; i += 2)
    out += static_cast<char>(ByteValue(digits.substr(i, 2)));
  return out;
}

// Fixes the length at 32, which the bounds checks below rely on; short input is filled with zeros.
BlockDigits::BlockDigits(std::string_view digits) : digits_(digits) { digits_.resize(32, '0'); }

void BlockDigits::PutNibbles(int nibble, std::string_view text) {
  // Text running past the block's end is dropped, so the length never changes.
  for (std::size_t i = 0; i < text.size() && nibble + i < digits_.size(); ++i) digits_[nibble + i] = text[i];
}

std::string BlockDigits::Nibbles(int nibble, int count) const {
  // substr throws when the start lies beyond the end, hence this check first.
  if (nibble < 0 || static_cast<std::size_t>(nibble) >= digits_.size()) return std::string(count, '0');
  std::string out = digits_.substr(nibble, count);
  out.resize(count, '0');
  return out;
}

}  // namespace transfer
