/*
 * Checks the rectangle, box, scroll and key helpers against the headless page. Each test starts
 * from the fixture's fresh machine and toolkit, paints or prints known cells, calls a helper, then
 * reads single cells through hl:: or the whole page through PageBytes. Refusal cases compare the
 * whole page before and after, so a stray write anywhere on it shows. The page has 160 bytes a
 * row, each cell a character followed by its attribute.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/screen_primitives.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;

using ScreenPrimitives = ToolkitTest;

TEST_F(ScreenPrimitives, ImageSizesAndLayout) {
  PrintAt(5, 7, "Q", 14, 1);
  ScreenRectImage one;
  SaveScreenRect(5, 7, 5, 7, one);
  // One cell makes six bytes: two header bytes, two for the cell and two more at the end. The same
  // sum gives 2 + 4000 + 2 = 4004 for the whole page. The header holds columns minus one, then
  // rows minus one, so a single cell reads 0, 0.
  ASSERT_EQ(one.size(), 6u);
  EXPECT_EQ(one.substr(0, 4), std::string("\0\0Q\x1E", 4));

  ScreenRectImage whole;
  SaveScreenRect(1, 1, 25, 80, whole);
  EXPECT_EQ(whole.size(), 4004u);
  EXPECT_EQ(static_cast<uint8_t>(whole[0]), 79);
  EXPECT_EQ(static_cast<uint8_t>(whole[1]), 24);
  EXPECT_EQ(whole.substr(2, 4000), PageBytes());

  // A 3 x 2 rectangle: row by row, each cell character then attribute.
  PrintAt(10, 20, "abc", 1, 2);
  PrintAt(11, 20, "def", 3, 4);
  ScreenRectImage block;
  SaveScreenRect(10, 20, 11, 22, block);
  EXPECT_EQ(block.size(), 16u);
  // Three columns and two rows give the header 2, 1. Colour 1 on 2 is 0x21, which is '!', and 3 on
  // 4 is 0x43, which is 'C'. The literal is split because "\x01a" would be read as one longer hex
  // escape.
  EXPECT_EQ(block.substr(0, 14), std::string("\x02\x01" "a!b!c!" "dCeCfC", 14));
}

TEST_F(ScreenPrimitives, RefusedSavesAndRestoresChangeNothing) {
  struct Case { int row1, col1, row2, col2; };
  // Each case breaks one rule: row 0, column 0, row 26, column 81, and rows given in reverse. A
  // refused save must leave the caller's image as it was, not empty it.
  const Case refused[] = {{0, 1, 5, 5}, {1, 0, 5, 5}, {1, 1, 26, 5}, {1, 1, 5, 81}, {5, 5, 4, 5}};
  for (const Case& c : refused) {
    ScreenRectImage image = "old";
    SaveScreenRect(c.row1, c.col1, c.row2, c.col2, image);
    EXPECT_EQ(image, "old") << c.row1 << "," << c.col1 << "-" << c.row2 << "," << c.col2;
  }

  ScreenRectImage image;
  SaveScreenRect(1, 1, 2, 2, image);
  // The changed character makes the image differ from the page, so a restore that wrongly went
  // ahead could not pass by writing back what was already there.
  image[2] = 'Z';
  std::string before = PageBytes();
  const std::pair<int, int> offPage[] = {{26, 1}, {0, 1}, {1, 81}, {1, 0}};
  for (auto [row, col] : offPage) {
    RestoreScreenRect(row, col, image);
    EXPECT_EQ(PageBytes(), before) << row << "," << col;
  }
}

TEST_F(ScreenPrimitives, ShortImagesAndEdgeRestoresStayInBounds) {
  PaintPattern();
  std::string before = PageBytes();
  // Empty and truncated images, as after a refused save.
  RestoreScreenRect(3, 3, "");
  // A single byte is not even a full header: the width is there but the height is missing.
  RestoreScreenRect(3, 3, std::string("\x4F", 1));
  EXPECT_EQ(PageBytes(), before);

  // A header that claims 80 x 25 cells with only one cell behind it.
  RestoreScreenRect(1, 1, std::string("\x4F\x18Xp", 4));
  // Only the one cell present is written. The comparison from byte 2 onwards shows that the
  // restore stopped where the image ended, although the header promised 2000 cells.
  EXPECT_EQ(hl::Char(1, 1), 'X');
  EXPECT_EQ(PageBytes().substr(2), before.substr(2));

  // A wide image restored near the right edge is cut at column 80.
  ScreenRectImage wide;
  SaveScreenRect(10, 1, 10, 20, wide);
  RestoreScreenRect(12, 70, wide);
  EXPECT_EQ(hl::Text(12, 70, 11), hl::Text(10, 1, 11));
  // Columns 70 to 80 take 11 of the 20 cells. Without the cut, the other nine would run on in
  // memory into the start of row 13, so that row is compared with the pattern.
  EXPECT_EQ(hl::Text(13, 1, 80), [&] {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(before[(12 * 80 + c - 1) * 2]);
    return s;
  }());
  // And one restored at the bottom row is cut at row 25.
  ScreenRectImage tall;
  SaveScreenRect(1, 1, 5, 1, tall);
  RestoreScreenRect(24, 40, tall);
  // With one cell a row, the row characters sit at tall[2], tall[4] and so on. Row 1 now holds the
  // X restored above, so the comparison is with the image and not with the first pattern.
  EXPECT_EQ(hl::Char(24, 40), static_cast<uint8_t>(tall[2]));
  EXPECT_EQ(hl::Char(25, 40), static_cast<uint8_t>(tall[4]));
  EXPECT_EQ(tall[4], before[160]);
}

TEST_F(ScreenPrimitives, SetRectAttributeKeepsCharacters) {
  PrintAt(4, 4, "xyz", 7, 0);
  SetRectAttribute(4, 4, 4, 5, 0x4E);
  EXPECT_EQ(hl::Text(4, 4, 3), "xyz");
  EXPECT_EQ(hl::Attr(4, 4), 0x4E);
  EXPECT_EQ(hl::Attr(4, 5), 0x4E);
  EXPECT_EQ(hl::Attr(4, 6), 0x07);
}

TEST_F(ScreenPrimitives, DrawBoxShapesAndRefusals) {
  DrawBox(3, 5, 5, 7, 15, 1, "", 1);
  EXPECT_EQ(hl::Text(3, 5, 3), "┌─┐");
  EXPECT_EQ(hl::Text(4, 5, 3), "│ │");
  EXPECT_EQ(hl::Text(5, 5, 3), "└─┘");
  for (int r = 3; r <= 5; ++r)
    for (int c = 5; c <= 7; ++c) EXPECT_EQ(hl::Attr(r, c), 0x1F) << r << "," << c;
  EXPECT_EQ(platform::Page().cursorRow0, 3);
  EXPECT_EQ(platform::Page().cursorCol0, 5);

  // A custom border; fill off leaves the interior alone.
  PrintAt(11, 11, "keep", 7, 0);
  // The nine border characters read as three rows of three: 123 on top, 456 in the middle, 789
  // below. The edge characters 2, 4, 6 and 8 repeat to fit the size, and 5 is used only when fill
  // is on.
  DrawBox(10, 10, 12, 15, 7, 0, "123456789", 0);
  EXPECT_EQ(hl::Text(10, 10, 6), "122223");
  EXPECT_EQ(hl::Text(11, 10, 6), "4keep6");
  EXPECT_EQ(hl::Text(12, 10, 6), "788889");
  DrawBox(14, 10, 16, 15, 7, 0, "123456789", 1);
  EXPECT_EQ(hl::Text(15, 10, 6), "455556");

  struct Case { int row1, col1, row2, col2; };
  // In order: two rows high, two columns wide, top on row 1, then column 0, column 81 and row 26.
  // A box needs at least three rows and three columns.
  const Case refused[] = {{3, 5, 4, 7}, {3, 5, 5, 6}, {1, 5, 3, 7}, {3, 0, 5, 2}, {3, 78, 5, 81}, {23, 5, 26, 7}};
  for (const Case& c : refused) {
    std::string before = PageBytes();
    DrawBox(c.row1, c.col1, c.row2, c.col2, 15, 1, "", 1);
    EXPECT_EQ(PageBytes(), before) << c.row1 << "," << c.col1 << "-" << c.row2 << "," << c.col2;
  }
  EXPECT_EQ(platform::MousePointerCounter(), -1) << "hide and show stay paired";
}

TEST_F(ScreenPrimitives, ScrollFillsWithTheBackgroundOfTheAttribute) {
  struct Case { int attribute; uint8_t fill; };
  // The low three bits of the attribute become the background and the intensity bit is dropped: 12
  // & 7 = 4 gives 0x40, and 15 gives 0x70 just as 7 does.
  const Case cases[] = {{1, 0x10}, {12, 0x40}, {7, 0x70}, {15, 0x70}, {0, 0x00}};
  for (const Case& c : cases) {
    // Painting again for each case matters, since blanks left by the case before would hide a
    // scroll that did nothing. The pattern holds letters only, so a space outside the rectangle
    // means the fill spilled over.
    PaintPattern();
    ScrollScreenRect(5, 10, 2, 3, 0, c.attribute);  // corners given swapped
    for (int r = 2; r <= 5; ++r) {
      EXPECT_EQ(hl::Text(r, 3, 8), "        ") << "attribute " << c.attribute;
      EXPECT_EQ(hl::Attr(r, 3), c.fill) << "attribute " << c.attribute;
      EXPECT_EQ(hl::Attr(r, 10), c.fill);
      EXPECT_NE(hl::Char(r, 2), ' ');
      EXPECT_NE(hl::Char(r, 11), ' ');
    }
    EXPECT_NE(hl::Char(1, 3), ' ');
    EXPECT_NE(hl::Char(6, 3), ' ');
  }
}

TEST_F(ScreenPrimitives, ScrollUpDownAndRefusals) {
  PrintAt(3, 1, "one", 7, 0);
  PrintAt(4, 1, "two", 7, 0);
  PrintAt(5, 1, "six", 7, 0);
  ScrollScreenRect(3, 1, 5, 3, 1, 2);
  EXPECT_EQ(hl::Text(3, 1, 3), "two");
  EXPECT_EQ(hl::Text(4, 1, 3), "six");
  EXPECT_EQ(hl::Text(5, 1, 3), "   ");
  EXPECT_EQ(hl::Attr(5, 1), 0x20);
  // A negative count moves the rows down. Row 3 held "two", which lands on row 5, while "six" is
  // pushed out at the bottom. Both rows freed at the top take background 3.
  ScrollScreenRect(3, 1, 5, 3, -2, 3);
  EXPECT_EQ(hl::Text(3, 1, 3), "   ");
  EXPECT_EQ(hl::Text(4, 1, 3), "   ");
  EXPECT_EQ(hl::Text(5, 1, 3), "two");
  EXPECT_EQ(hl::Attr(3, 1), 0x30);

  PaintPattern();
  std::string before = PageBytes();
  ScrollScreenRect(1, 1, 5, 5, 0, 1);   // row 1 is the menu bar's
  ScrollScreenRect(2, 1, 26, 5, 0, 1);
  ScrollScreenRect(2, 0, 5, 5, 0, 1);
  ScrollScreenRect(2, 1, 5, 81, 0, 1);
  EXPECT_EQ(PageBytes(), before);
}

TEST_F(ScreenPrimitives, ShiftFlagBits) {
  // Bits outside 0..7 give 0 without a BIOS call: a following key read is
  // then not taken for a menu poller's.
  EXPECT_EQ(IsShiftFlagSet(8), 0);
  EXPECT_EQ(IsShiftFlagSet(-1), 0);
  EXPECT_FALSE(platform::TheMachine().keyboard.lastCallWasFlags);

  hl::PushAlt('F');
  EXPECT_EQ(IsShiftFlagSet(3), 0);
  EXPECT_EQ(platform::ReadKey(), "");  // read right after the flags: Alt goes down
  // A set bit reads as -1, not 1. Bit 0 stays 0, so Alt does not leak into the neighbouring flags.
  EXPECT_EQ(IsShiftFlagSet(3), -1);
  EXPECT_EQ(IsShiftFlagSet(0), 0);
}

TEST_F(ScreenPrimitives, AltKeyTableWhole) {
  const std::string chars = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM-=";
  const int scans[] = {0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81,
                       0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
                       0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26,
                       0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x82, 0x83};
  // Characters and scan codes pair up by index, so unequal lengths would shift the pairs or read
  // past the end of the array.
  ASSERT_EQ(chars.size(), std::size(scans));
  for (size_t i = 0; i < chars.size(); ++i)
    EXPECT_EQ(AltKeyToChar(platform::key::Extended(scans[i])), std::string(1, chars[i])) << i;
  for (int scan = 0; scan < 256; ++scan) {
    bool inTable = std::find(std::begin(scans), std::end(scans), scan) != std::end(scans);
    if (!inTable) {
      EXPECT_EQ(AltKeyToChar(platform::key::Extended(scan)), "") << scan;
    }
  }
  EXPECT_EQ(AltKeyToChar(platform::key::F(1)), "");
  EXPECT_EQ(AltKeyToChar(""), "");
}

TEST_F(ScreenPrimitives, VideoSegmentFollowsTheMode) {
  EXPECT_EQ(GetVideoSegment(), 0xB800);
  platform::SetVideoMode(7);
  EXPECT_EQ(GetVideoSegment(), 0xB000);
  PrintAt(2, 2, "m", 7, 0);
  ScreenRectImage image;
  SaveScreenRect(2, 2, 2, 2, image);
  EXPECT_EQ(image[2], 'm');
  platform::SetVideoMode(3);
  EXPECT_EQ(GetVideoSegment(), 0xB800);
  // Row and column count from 0 here: (24 * 80 + 79) * 2 = 3998, the character byte of the last
  // cell.
  EXPECT_EQ(ComputeCellOffset(24, 79), 3998);
}

}  // namespace
}  // namespace toolkit_test
