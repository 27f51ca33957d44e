/*
 * Drives ShowAlertBox with queued keys and clicks on the headless screen, and checks what it
 * draws, what it returns and what it refuses. When the queue runs dry while the alert waits,
 * ScriptEnded is thrown; the layout cases count on this, because the alert is then still open and
 * its cells can be read. A result from 1 up is the number of the chosen button; 0 means that
 * Escape found no Cancel button or that the alert was refused.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/alert_box.h"
#include "toolkit/buttons.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;
namespace key = platform::key;

using AlertBox = ToolkitTest;
// The window most cases use: rows 9..12, columns 20..60.
constexpr Frame kBox{.top = 9, .left = 20, .bottom = 12, .right = 60};

TEST_F(AlertBox, Layout) {
  // No keys: the alert stays on screen while it waits, and the test looks at it.
  EXPECT_THROW(ShowAlertBox(AlertStyle::Centred, "Line one|Line two", kBox, "OK", "Cancel", ""),
               hl::ScriptEnded);
  // The border lies one cell outside the window: rows 9..12 and columns 20..60 put it on rows 8
  // and 13 and columns 19 and 61, hence 43 cells to read around 41 inside.
  EXPECT_EQ(hl::Text(8, 19, 43), "┌" + FrameLine(41) + "┐");
  EXPECT_EQ(hl::Text(9, 19, 43), "│                Line one                 │");
  EXPECT_EQ(hl::Text(10, 19, 43), "│                Line two                 │");
  EXPECT_EQ(hl::Text(11, 19, 43), "├" + FrameLine(41) + "┤");
  // The labels take 6 and 10 of the 41 columns; the 25 left make three gaps of 8, 8 and 9, the odd
  // column going to the right. "< OK >" therefore covers columns 28..33 and "< Cancel >" 42..51.
  EXPECT_EQ(hl::Text(12, 19, 43), "│        < OK >        < Cancel >         │");
  EXPECT_EQ(hl::Text(13, 19, 43), "└" + FrameLine(41) + "┘");
  EXPECT_EQ(hl::Attr(9, 36), 0x70);
  EXPECT_EQ(hl::Attr(12, 28), 0x7F) << "the Default button's marks in the highlight colour";
  EXPECT_EQ(hl::Attr(12, 33), 0x7F);
  EXPECT_EQ(hl::Attr(12, 30), 0x70);
  EXPECT_EQ(hl::Attr(12, 42), 0x70) << "the other button is Normal";
  // The shadow is two columns wide and starts one row below the top border; along the bottom it
  // starts two columns in from the left border, so column 20 of row 14 keeps the screen's own
  // attribute.
  for (int r = 9; r <= 13; ++r) {
    EXPECT_EQ(hl::Attr(r, 62), kShadowAttribute) << r;
    EXPECT_EQ(hl::Attr(r, 63), kShadowAttribute) << r;
    EXPECT_EQ(hl::Attr(r, 64), 0x07) << r;
  }
  EXPECT_EQ(hl::Attr(14, 21), kShadowAttribute);
  EXPECT_EQ(hl::Attr(14, 63), kShadowAttribute);
  EXPECT_EQ(hl::Attr(14, 20), 0x07);
  EXPECT_EQ(State().WindowTable[1].style, -8) << "modal, single line";
}

TEST_F(AlertBox, LeftAlignedLinesAndEmptyPieces) {
  EXPECT_THROW(ShowAlertBox(AlertStyle::LeftAligned, "first||third",
                            {.top = 9, .left = 20, .bottom = 14, .right = 40}, "", "", ""),
               hl::ScriptEnded);
  EXPECT_EQ(hl::Text(9, 20, 6), "first ");
  // The empty piece between the two bars still takes a row of its own, which puts "third" on row
  // 11.
  EXPECT_EQ(hl::Text(10, 20, 6), "      ");
  EXPECT_EQ(hl::Text(11, 20, 6), "third ");
  EXPECT_EQ(hl::Text(14, 27, 6), "< OK >") << "an empty first label gives OK";
}

TEST_F(AlertBox, Results) {
  struct Case {
    std::vector<std::string> keys;
    std::string l1, l2, l3;
    int want;
  };
  // Tab and Shift-Tab go round at the ends: two Tabs over two buttons come back to 1, and
  // Shift-Tab from 1 reaches 3. Escape finds the Cancel button by its label, in either case of
  // letters and wherever the default stands, and gives 0 when there is none.
  const Case cases[] = {
      {{key::Enter}, "OK", "Cancel", "", 1},
      {{key::Tab, key::Enter}, "OK", "Cancel", "", 2},
      {{key::Tab, key::Tab, key::Enter}, "OK", "Cancel", "", 1},
      {{key::ShiftTab, key::Enter}, "Yes", "No", "Cancel", 3},
      {{key::Tab, key::Tab, key::Tab, key::Enter}, "Yes", "No", "Cancel", 1},
      {{key::Escape}, "OK", "Cancel", "", 2},
      {{key::Tab, key::Escape}, "Yes", "No", "Cancel", 3},
      {{key::Escape}, "Retry", "cancel", "", 2},
      {{key::Escape}, "OK", "", "", 0},
      {{key::Escape}, "OK", "", "Cancel", 0},  // an empty second label drops the third
      {{key::Escape}, "", "Yes", "Cancel", 0},  // an empty first label gives OK alone
      {{" ", key::Up, key::F(1), key::Right, "x", key::Enter}, "Yes", "No", "", 1},
  };
  for (const Case& c : cases) {
    hl::PushKeys(c.keys);
    EXPECT_EQ(ShowAlertBox(AlertStyle::Centred, "Question", kBox, c.l1, c.l2, c.l3), c.want)
        << c.l1 << "/" << c.l2 << "/" << c.l3 << " after " << c.keys.size() << " keys";
    EXPECT_EQ(State().OpenWindowCount, 0);
    // The whole script must be used up. In the last case a blank taken as the answer would also
    // return 1, but would leave the other keys in the queue.
    EXPECT_EQ(hl::PendingInput(), 0u);
  }
}

TEST_F(AlertBox, TabMovesTheDefaultLook) {
  hl::PushKeys({key::Tab, key::Tab});
  EXPECT_THROW(ShowAlertBox(AlertStyle::Centred, "Q", kBox, "Yes", "No", "Cancel"), hl::ScriptEnded);
  // The alert is still open after ScriptEnded, so its buttons can be asked for their state: two
  // Tabs have carried the default from button 1 to button 3.
  EXPECT_EQ(GetButtonState(1), 1);
  EXPECT_EQ(GetButtonState(2), 1);
  EXPECT_EQ(GetButtonState(3), 2);
}

TEST_F(AlertBox, AClickChoosesItsButton) {
  // Taken before the first alert, so the comparison at the end covers the restoring done by both.
  std::string before = PageBytes();
  hl::PushClick(12, 44);  // on "< Cancel >"
  EXPECT_EQ(ShowAlertBox(AlertStyle::Centred, "Q", kBox, "OK", "Cancel", ""), 2);
  hl::PushClick(12, 29);
  EXPECT_EQ(ShowAlertBox(AlertStyle::Centred, "Q", kBox, "OK", "Cancel", ""), 1);
  EXPECT_EQ(FirstDifference(PageBytes(), before), "") << "the screen is as it was";
}

TEST_F(AlertBox, ButtonsSpreadWithEqualGaps) {
  // 3 + (3 + 7) + (2 + 7) = 22 columns are needed.
  EXPECT_EQ(ShowAlertBox(AlertStyle::Centred, "Q", {.top = 9, .left = 20, .bottom = 12, .right = 39}, "Yes",
                         "No", ""),
            0);
  // Columns 20..39 are only 20 wide and the alert is refused; 20..41 are exactly the 22 needed, so
  // each gap is at its least, 3.
  EXPECT_THROW(ShowAlertBox(AlertStyle::Centred, "Q", {.top = 9, .left = 20, .bottom = 12, .right = 41},
                            "Yes", "No", ""),
               hl::ScriptEnded);
  EXPECT_EQ(hl::Text(12, 20, 22), "   < Yes >   < No >   ");
}

TEST_F(AlertBox, RefusedWithoutShowingAnything) {
  std::string before = PageBytes();
  struct Case { int row1, col1, row2, col2; };
  // The edges at 1, 25 and 80 leave no room for the border on an 80 by 25 screen, and a top row of
  // 2 is refused too. In a box two rows high the separator and the buttons would take both rows,
  // leaving none for the text.
  const Case cases[] = {
      {2, 20, 12, 60}, {1, 20, 12, 60}, {9, 1, 12, 60}, {9, 0, 12, 60}, {9, 20, 25, 60}, {9, 20, 12, 80},
      {9, 20, 10, 60},  // two rows high
      {12, 20, 9, 60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowAlertBox(AlertStyle::Centred, "Q",
                           {.top = c.row1, .left = c.col1, .bottom = c.row2, .right = c.col2}, "OK", "", ""),
              0)
        << c.row1 << "," << c.col1 << "-" << c.row2 << "," << c.col2;
    EXPECT_EQ(FirstDifference(PageBytes(), before), "");
  }
  // Ten open windows use up the window numbers. kBox is accepted in the cases above, so here the 0
  // comes from the lack of a window and not from the position.
  for (int h = 1; h <= 10; ++h) OpenPlainWindow(h, 3 + h, 2 + h, 5 + h, 20 + h);
  EXPECT_EQ(ShowAlertBox(AlertStyle::Centred, "Q", kBox, "OK", "", ""), 0) << "no free window";
}

}  // namespace
}  // namespace toolkit_test
