/*
 * Checks how fleet and unit numbers are split into hex digits and which digits each size code lets
 * through. A text goes through RightAlignedHexDigits, the code through LimitsOfSizeCode, and
 * DigitsWithin compares the three digits with the three limits. The expected limits are written as
 * text and turned into digit sets by Allowed, apart from the code under test.
 */
#include "model/size_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace model {
namespace {

TEST(SizeCodes, FleetAndUnitTextsReadAsRightAlignedHexDigits) {
  struct Case {
    std::string text;
    std::array<int, 3> want;
  };
  // Short texts are filled with zeros from the left, so "1F" gives 0, 1, 15, and blanks around the
  // digits do not count. A character that is no hex digit gives 0 in its own place, as in "G1",
  // while more than three digits make the whole result zero.
  const Case cases[] = {
      {"5", {0, 0, 5}},      {"1F", {0, 1, 15}},   {"735", {7, 3, 5}},  {"FFF", {15, 15, 15}},
      {" 12 ", {0, 1, 2}},   {"   ", {0, 0, 0}},   {"", {0, 0, 0}},     {"1234", {0, 0, 0}},
      {"8", {0, 0, 8}},      {"800", {8, 0, 0}},   {"G1", {0, 0, 1}},   {"0A0", {0, 10, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(RightAlignedHexDigits(c.text), c.want) << '"' << c.text << '"';
}

// The values a limit as the dealers' table writes it lets through: a digit
// N allows 0..N, F and "none" every digit.
std::set<int> Allowed(const std::string& limit) {
  if (limit == "0, 2, 4 or 6") return {0, 2, 4, 6};
  if (limit == "0 or 4") return {0, 4};
  std::set<int> all;
  // The two listed forms have returned by now, so what reaches stoi is a single decimal digit: "3"
  // allows 0, 1, 2 and 3.
  const int most = limit == "none" || limit == "F" ? 15 : std::stoi(limit);
  for (int d = 0; d <= most; ++d) all.insert(d);
  return all;
}

TEST(SizeCodes, EveryCodeLimitsEachDigitAsItsRowSays) {
  struct Row {
    long code;
    // The three texts belong to the digits from left to right.
    std::string fleet[3], unit[3], subfleet;
  };
  const Row rows[] = {
      {0, {"none", "none", "none"}, {"none", "none", "none"}, "none"},
      {1, {"7", "7", "F"}, {"0", "0", "F"}, "3"},
      {2, {"7", "0", "F"}, {"0", "3", "F"}, "7"},
      {3, {"7", "0", "7"}, {"0", "7", "F"}, "7"},
      {4, {"7", "0", "0"}, {"1", "F", "F"}, "none"},
      {5, {"7", "3", "F"}, {"0", "1", "F"}, "3"},
      {6, {"7", "1", "F"}, {"0", "1", "F"}, "7"},
      {7, {"7", "1", "F"}, {"0", "3", "F"}, "3"},
      {8, {"7", "0", "F"}, {"0", "7", "F"}, "3"},
      {9, {"7", "0", "7"}, {"0", "F", "F"}, "3"},
      {10, {"7", "0", "3"}, {"0", "F", "F"}, "7"},
      {11, {"7", "0", "1"}, {"0", "F", "F"}, "none"},
      {12, {"0, 2, 4 or 6", "0", "0"}, {"3", "F", "F"}, "none"},
      {13, {"0 or 4", "0", "0"}, {"7", "F", "F"}, "none"},
      {14, {"0", "0", "0"}, {"none", "none", "none"}, "none"},
  };
  for (const auto& r : rows) {
    const SizeCodeLimits& l = LimitsOfSizeCode(r.code);
    // All sixteen digits are tried against every limit, so one that lets through too much fails
    // just like one that lets through too little.
    for (int d = 0; d <= 15; ++d) {
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.fleet[i].Allows(d), Allowed(r.fleet[i]).count(d) == 1)
            << "code " << r.code << " fleet d" << i + 1 << " digit " << d;
        EXPECT_EQ(l.unit[i].Allows(d), Allowed(r.unit[i]).count(d) == 1)
            << "code " << r.code << " unit d" << i + 1 << " digit " << d;
      }
      EXPECT_EQ(l.subfleet.Allows(d), Allowed(r.subfleet).count(d) == 1)
          << "code " << r.code << " subfleet digit " << d;
    }
  }
  // A code no group should hold limits nothing, like none.
  EXPECT_EQ(LimitsOfSizeCode(15), LimitsOfSizeCode(0));
  // The codes run from 0 to 14, so 15 and -1 are the nearest values outside.
  EXPECT_EQ(LimitsOfSizeCode(-1), LimitsOfSizeCode(0));
}

TEST(SizeCodes, DigitsOfAWholeTextAgainstTheLimits) {
  struct Case {
    long code;
    std::string fleet, unit;
    bool fleetFits, unitFits;
  };
  // Code 4 limits the fleet to 7, 0, 0, so "712" fails on its second digit, and its unit limit
  // starts with 1, so "200" fails on the first. Code 13 takes only 0 or 4 as first fleet digit:
  // "400" fits, but "200" does not, although 2 is smaller than 4.
  const Case cases[] = {
      {1, "800", "00F", false, true},  // A: the first fleet digit at most 7
      {1, "8", "1F", true, false},     // the 8 is the third digit
      {4, "700", "1FF", true, true},   // D
      {4, "712", "200", false, false},
      {12, "600", "3FF", true, true},  // M
      {12, "300", "400", false, false},
      {13, "400", "7FF", true, true},  // O
      {13, "200", "800", false, false},
      {14, "001", "FFF", false, true},  // Q
      {0, "FFF", "FFF", true, true},
  };
  for (const auto& c : cases) {
    const SizeCodeLimits& l = LimitsOfSizeCode(c.code);
    // Every digit is held against the limit of its own place, and a single one that does not fit
    // rejects the whole text.
    EXPECT_EQ(DigitsWithin(RightAlignedHexDigits(c.fleet), l.fleet), c.fleetFits) << c.code << " " << c.fleet;
    EXPECT_EQ(DigitsWithin(RightAlignedHexDigits(c.unit), l.unit), c.unitFits) << c.code << " " << c.unit;
  }
}

}  // namespace
}  // namespace model
