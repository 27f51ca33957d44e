#pragma once
// The size codes of Motorola talk groups: how the fleet and unit texts read
// as hex digits, and how far each digit may go under each code. The group
// screen enforces the limits; the radio image packs the same digits.
#include <array>
#include <string_view>

namespace model {

// A fleet or unit text of up to 3 hex digits, read right-aligned as d1 d2 d3
// (d1 the most significant, missing leading digits 0): "5" gives 0 0 5, "1F"
// gives 0 1 F. Blanks around the text do not count. An empty text, or one
// longer than 3 characters, gives 0 0 0; a character that is no hex digit
// ("0"-"9", "A"-"F") counts 0.
std::array<int, 3> RightAlignedHexDigits(std::string_view text);

// What one digit may be under a size code: at most `most` and a multiple of
// `step`. A digit without a limit may be anything up to F.
struct DigitLimit {
  int most = 15;
  int step = 1;
  bool Allows(int digit) const { return digit <= most && digit % step == 0; }
  bool operator==(const DigitLimit&) const = default;
};

struct SizeCodeLimits {
  std::array<DigitLimit, 3> fleet;  // d1 d2 d3
  std::array<DigitLimit, 3> unit;
  DigitLimit subfleet;
  bool operator==(const SizeCodeLimits&) const = default;
};

// The limits of size codes 1..14 (A B C D E F G H I J K M O Q); size code 0,
// and any code outside the table, limits nothing.
const SizeCodeLimits& LimitsOfSizeCode(long sizeCode);

// Whether the digits of a fleet or unit text keep within their limits.
bool DigitsWithin(const std::array<int, 3>& digits, const std::array<DigitLimit, 3>& limits);

}  // namespace model
