#include "model/size_codes.h"

namespace model {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

constexpr DigitLimit Upto(int most) { return {most, 1}; }
constexpr DigitLimit kAny = Upto(15);
// Size code M keeps fleet d1 even (0, 2, 4 or 6), O at 0 or 4: the radio
// keeps only its top bits.
constexpr DigitLimit kEvenUpto6 = {6, 2};
constexpr DigitLimit kZeroOr4 = {4, 4};

//                       fleet d1 d2 d3                   unit d1 d2 d3                   subfleet
const SizeCodeLimits kLimits[15] = {
    /* none */ {{kAny, kAny, kAny}, {kAny, kAny, kAny}, kAny},
    /* A */ {{Upto(7), Upto(7), kAny}, {Upto(0), Upto(0), kAny}, Upto(3)},
    /* B */ {{Upto(7), Upto(0), kAny}, {Upto(0), Upto(3), kAny}, Upto(7)},
    /* C */ {{Upto(7), Upto(0), Upto(7)}, {Upto(0), Upto(7), kAny}, Upto(7)},
    /* D */ {{Upto(7), Upto(0), Upto(0)}, {Upto(1), kAny, kAny}, kAny},
    /* E */ {{Upto(7), Upto(3), kAny}, {Upto(0), Upto(1), kAny}, Upto(3)},
    /* F */ {{Upto(7), Upto(1), kAny}, {Upto(0), Upto(1), kAny}, Upto(7)},
    /* G */ {{Upto(7), Upto(1), kAny}, {Upto(0), Upto(3), kAny}, Upto(3)},
    /* H */ {{Upto(7), Upto(0), kAny}, {Upto(0), Upto(7), kAny}, Upto(3)},
    /* I */ {{Upto(7), Upto(0), Upto(7)}, {Upto(0), kAny, kAny}, Upto(3)},
    /* J */ {{Upto(7), Upto(0), Upto(3)}, {Upto(0), kAny, kAny}, Upto(7)},
    /* K */ {{Upto(7), Upto(0), Upto(1)}, {Upto(0), kAny, kAny}, kAny},
    /* M */ {{kEvenUpto6, Upto(0), Upto(0)}, {Upto(3), kAny, kAny}, kAny},
    /* O */ {{kZeroOr4, Upto(0), Upto(0)}, {Upto(7), kAny, kAny}, kAny},
    /* Q */ {{Upto(0), Upto(0), Upto(0)}, {kAny, kAny, kAny}, kAny},
};

}  // namespace

std::array<int, 3> RightAlignedHexDigits(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  const std::string_view t =
      first == std::string_view::npos ? std::string_view{} : text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::array<int, 3> d{0, 0, 0};
  if (t.size() > 3) return d;
  for (std::size_t i = 0; i < t.size(); ++i) d[3 - t.size() + i] = HexValue(t[i]);
  return d;
}

const SizeCodeLimits& LimitsOfSizeCode(long sizeCode) {
  return kLimits[sizeCode >= 1 && sizeCode <= 14 ? sizeCode : 0];
}

bool DigitsWithin(const std::array<int, 3>& digits, const std::array<DigitLimit, 3>& limits) {
  for (std::size_t i = 0; i < 3; ++i)
    if (!limits[i].Allows(digits[i])) return false;
  return true;
}

}  // namespace model
