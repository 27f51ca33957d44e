/*
 * Checks the conversion between channel codes and frequencies in both directions: a code becomes
 * its entry text with two frequencies, and a typed frequency becomes a code, a band and a border
 * flag. Fixed cases cover the ends of the bands, texts that must be refused and texts that are
 * short or contain blanks. The last test then sends the codes up to the maximum through both
 * directions, so that a change made to one direction alone is noticed.
 */
#include "model/fcc_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace model {
namespace {

TEST(FccCodes, EntryTextOfACode) {
  struct Case {
    long code;
    std::string entry;
  };
  // A code stands for 851.0125 + (code - 1) * 0.025, and the second frequency is 45 lower. Code
  // 602 gives 851.0125 + 15.025 = 866.0375 and 821.0375.
  const Case cases[] = {
      {1, "001   851.0125   806.0125"},   {40, "040   851.9875   806.9875"},
      {41, "041   852.0125   807.0125"},  {602, "602   866.0375   821.0375"},
      {621, "621   866.5125   821.5125"}, {682, "682   868.0375   823.0375"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FccCodeEntry(c.code), c.entry) << c.code;
    // The frequencies are the entry without its three-digit code; the blanks in front of them
    // stay.
    EXPECT_EQ(FccFrequencies(c.code), c.entry.substr(3)) << c.code;
  }
}

TEST(FccCodes, TypedFrequencyToCode) {
  struct Case {
    std::string typed;
    bool valid;
    int band;
    int code;
    bool border;
  };
  const Case cases[] = {
      {"851.0125", true, FccBand::Receive, 1, false},
      {"806.0125", true, FccBand::Transmit, 1, false},
      {"852.0125", true, FccBand::Receive, 41, false},
      {"851.9875", true, FccBand::Receive, 40, false},
      {"868.0375", true, FccBand::Receive, 682, false},
      {"823.0375", true, FccBand::Transmit, 682, false},
      {"866.0375", true, FccBand::Receive, 602, false},
      // On the 25 kHz step: the border frequency of the channel above.
      {"851.0000", true, FccBand::Receive, 1, true},
      {"851.0250", true, FccBand::Receive, 2, true},
      {"806.0000", true, FccBand::Transmit, 1, true},
      // Past code 682, off the raster, outside both bands, past 9875.
      {"868.0625", false, FccBand::Receive, 0, false},
      {"868.0500", false, FccBand::Receive, 0, false},
      {"851.0100", false, FccBand::Receive, 0, false},
      {"851.9900", false, FccBand::None, 0, false},
      {"850.0000", false, FccBand::None, 0, false},
      {"850.0125", false, FccBand::None, 0, false},
      {"824.0125", false, FccBand::None, 0, false},
      {"869.0125", false, FccBand::None, 0, false},
      {"805.9875", false, FccBand::None, 0, false},
      {"751.0125", false, FccBand::None, 0, false},
      {"000.0000", false, FccBand::None, 0, false},
      {"", false, FccBand::None, 0, false},
      // Blanks inside are skipped as the number is read; a short text reads what is there.
      {"8 6.0125", true, FccBand::Transmit, 1, false},
      {"85 .0125", false, FccBand::None, 0, false},
      {"851.0", true, FccBand::Receive, 1, true},
      {"851.01", false, FccBand::Receive, 0, false},
  };
  for (const Case& c : cases) {
    const FccFrequencyCheck r = CheckFccFrequency(c.typed);
    EXPECT_EQ(r.valid, c.valid) << '"' << c.typed << '"';
    // The band is compared for refused texts too. A frequency within a band but off the raster
    // still reports that band, so a band other than None does not mean that the text is valid.
    EXPECT_EQ(r.band, c.band) << '"' << c.typed << '"';
    // Code and border have a meaning only for a valid text, so the zeros in the refused cases are
    // not compared.
    if (c.valid) {
      EXPECT_EQ(r.code, c.code) << '"' << c.typed << '"';
      EXPECT_EQ(r.border, c.border) << '"' << c.typed << '"';
    }
  }
}

// Every channel of both bands and its border frequency come back to their code.
TEST(FccCodes, EveryCodeRoundTrips) {
  for (long code = 1; code <= kMaxFccCode; ++code) {
    const std::string entry = FccCodeEntry(code);
    // In the entry text the code takes three characters and three blanks precede each frequency,
    // so the eight-character frequencies start at index 6 and index 17.
    for (const std::string& typed : {entry.substr(6, 8), entry.substr(17, 8)}) {
      const FccFrequencyCheck r = CheckFccFrequency(typed);
      ASSERT_TRUE(r.valid && r.code == code && !r.border) << typed;
      // The border frequency lies 0.0125 below the channel. The fractions run from 0125 to 9875,
      // so taking 125 away never borrows from the whole number.
      const long tenths = std::stol(typed.substr(4)) - 125;
      std::string digits = std::to_string(tenths);
      // The subtraction loses leading zeros: 0125 becomes 0 and has to be filled up to 0000, or
      // the text would read as another frequency.
      digits.insert(0, 4 - digits.size(), '0');
      const FccFrequencyCheck b = CheckFccFrequency(typed.substr(0, 4) + digits);
      ASSERT_TRUE(b.valid && b.code == code && b.border) << typed.substr(0, 4) + digits;
    }
  }
}

}  // namespace
}  // namespace model
