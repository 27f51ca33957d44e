#include "platform/fixed_text.h"

#include <gtest/gtest.h>

namespace {

// Only the blank pads a field: a tab or a line end is text and stays.
TEST(TextHelpers, TrimTakesOffBlanksOnly) {
  struct Case {
    std::string in, right, left, both;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"    ", "", "", ""},
      {"  A B  ", "  A B", "A B  ", "A B"},
      {"\tX \n", "\tX \n", "\tX \n", "\tX \n"},
      {std::string("A\0 ", 3), std::string("A\0", 2), std::string("A\0 ", 3), std::string("A\0", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TrimRight(c.in), c.right) << '[' << c.in << ']';
    EXPECT_EQ(platform::TrimLeft(c.in), c.left) << '[' << c.in << ']';
    EXPECT_EQ(platform::Trim(c.in), c.both) << '[' << c.in << ']';
  }
}

// A field shows exactly its width: a longer text is cut, a shorter padded,
// and a width of nothing or less shows nothing.
TEST(TextHelpers, FitAndBlanksGiveTheWidthAsked) {
  struct Case {
    std::string text;
    int width;
    std::string want;
  };
  const Case cases[] = {
      {"ABC", 5, "ABC  "}, {"ABCDEF", 4, "ABCD"}, {"ABC", 3, "ABC"}, {"ABC", 0, ""}, {"ABC", -2, ""}, {"", 2, "  "},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Fit(c.text, c.width), c.want) << c.text << " in " << c.width;
  EXPECT_EQ(platform::Blanks(3), "   ");
  EXPECT_EQ(platform::Blanks(0), "");
  EXPECT_EQ(platform::Blanks(-1), "");
}

// DOS upper-cased ASCII letters only; the code page's other bytes pass.
TEST(TextHelpers, UpperChangesAsciiLettersOnly) {
  EXPECT_EQ(platform::Upper("default.def az@[`{"), "DEFAULT.DEF AZ@[`{");
  EXPECT_EQ(platform::Upper("\x84\x94\x81\xe4"), "\x84\x94\x81\xe4");
  EXPECT_EQ(platform::Upper('q'), 'Q');
  EXPECT_EQ(platform::Upper('\xa4'), '\xa4');
}

}  // namespace
