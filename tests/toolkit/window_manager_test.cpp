/*
 * Drives the window manager on the headless text page and checks it through characters,
 * attributes, State() records and byte snapshots of the whole page. Windows are opened by their
 * interior rectangle, so the frame lies one cell outside each given edge and the shadow beyond
 * that. Restore tests paint a pattern, take a snapshot, open windows, close them and expect the
 * snapshot back, so one wrongly restored cell fails the test. Tests that loop over independent
 * layouts call SetUp() again, because stack, save buffers and page would otherwise carry over from
 * the case before.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/screen_primitives.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;

using WindowManager = ToolkitTest;

// SaveScreenRect fills the image through its last argument. Handing it back as a string lets two
// looks at the same rectangle be compared in one expectation.
std::string RectImage(int row1, int col1, int row2, int col2) {
  ScreenRectImage image;
  SaveScreenRect(row1, col1, row2, col2, image);
  return image;
}

TEST_F(WindowManager, BorderStrings) {
  // The twelve characters are, in order: top left, top, top right, left, interior, right, bottom
  // left, bottom, bottom right, then the left end, line and right end of a separator. In each
  // expected string a two-character "ST" tail follows them.
  const std::string single = "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9\xC3\xC4\xB4";
  const std::string dbl = "\xC9\xCD\xBB\xBA \xBA\xC8\xCD\xBC\xCC\xCD\xB9";
  const std::string blank(12, ' ');
  // Takes the string by value and a position counted from 1, so calls can be nested to put several
  // marks into one border.
  auto with = [](std::string s, int pos, char c) { s[pos - 1] = c; return s; };
  struct Case { int style; std::string want; };
  // The sign of the style is ignored. 8 picks the single line and 16 the double; added to them, 1
  // puts B0h at position 2, 2 puts '=' at position 1 and 4 puts '+' at position 9. So 13 = 8 + 4 +
  // 1 is the single border with marks at 2 and 9. From 24 up the border is blank, even where the
  // low bits are set, as in 31.
  const Case cases[] = {
      {0, blank + "ST"},
      {1, with(blank, 2, '\xB0') + "ST"},
      {2, with(blank, 1, '=') + "ST"},
      {4, with(blank, 9, '+') + "ST"},
      {7, with(with(with(blank, 1, '='), 2, '\xB0'), 9, '+') + "ST"},
      {8, single + "ST"},
      {10, with(single, 1, '=') + "ST"},
      {-10, with(single, 1, '=') + "ST"},
      {13, with(with(single, 2, '\xB0'), 9, '+') + "ST"},
      {15, with(with(with(single, 1, '='), 2, '\xB0'), 9, '+') + "ST"},
      {16, dbl + "ST"},
      {-17, with(dbl, 2, '\xB0') + "ST"},
      {23, with(with(with(dbl, 1, '='), 2, '\xB0'), 9, '+') + "ST"},
      {24, blank + "ST"},
      {31, blank + "ST"},
      {99, blank + "ST"},
      {-99, blank + "ST"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetBorderString(c.style), c.want) << "style " << c.style;
}

// A refused call must leave page, current window and window count alone. The accepted interior is
// rows 3 to 24 and columns 2 to 79, which leaves room for the frame on all four sides, and handles
// run from 1 to 10.
TEST_F(WindowManager, OpenRefusesRectanglesOffTheLimits) {
  struct Case { int handle, row1, col1, row2, col2; };
  // The first four cases each step over one limit by one. The fifth has its corners reversed and
  // still reaches row 2, so swapping the corners does not get round the limit.
  const Case refused[] = {{1, 2, 2, 24, 79},  {1, 3, 1, 24, 79},  {1, 3, 2, 25, 79}, {1, 3, 2, 24, 80},
                          {1, 24, 79, 2, 2},  {0, 5, 5, 10, 10},  {11, 5, 5, 10, 10}, {-1, 5, 5, 10, 10}};
  for (const Case& c : refused) {
    std::string before = PageBytes();
    OpenPlainWindow(c.handle, c.row1, c.col1, c.row2, c.col2);
    EXPECT_EQ(PageBytes(), before) << c.handle << ": " << c.row1 << "," << c.col1 << "-" << c.row2 << "," << c.col2;
    // -1 is the value before any window has been opened; closing the last window leaves 0 instead.
    EXPECT_EQ(State().CurrentWindow, -1);
    EXPECT_EQ(State().OpenWindowCount, 0);
  }
  OpenPlainWindow(1, 24, 79, 3, 2);  // the largest window, corners reversed
  EXPECT_EQ(State().CurrentWindow, 1);
  // Width and height count the interior with both ends: 79 - 2 + 1 = 78 and 24 - 3 + 1 = 22. The
  // frame then takes rows 2 and 25 and columns 1 and 80. Handles that are not open, or out of
  // range, measure 0.
  EXPECT_EQ(GetWindowWidth(1), 78);
  EXPECT_EQ(GetWindowHeight(1), 22);
  EXPECT_EQ(hl::Text(2, 1, 3), "┌──");
  EXPECT_EQ(hl::Text(25, 78, 3), "──┘");
  EXPECT_EQ(GetWindowWidth(2), 0);
  EXPECT_EQ(GetWindowWidth(0), 0);
  EXPECT_EQ(GetWindowWidth(11), 0);
  EXPECT_EQ(GetWindowHeight(-1), 0);
}

// The interior is rows 5 to 7 and columns 10 to 29, so the frame starts at row 4, column 9, and is
// 22 wide. An attribute holds the background in its high digit: frame 14 on 1 gives 1Eh, and the
// highlight 15 on 1 gives 1Fh. The title's blanks on either side belong to it, which puts the S in
// column 17.
TEST_F(WindowManager, FrameFillTitleAndRecord) {
  OpenWindow(3, 5, 10, 7, 29, 1, 3, 14, 1, 15, 0, 0, 0, 1, 2, "Setup");
  EXPECT_EQ(hl::Text(4, 9, 22), "╔══════ Setup ═══════╗");
  EXPECT_EQ(hl::Text(5, 9, 22), "║                    ║");
  EXPECT_EQ(hl::Text(8, 9, 22), "╚════════════════════╝");
  EXPECT_EQ(hl::Attr(4, 9), 0x1E);
  EXPECT_EQ(hl::Attr(5, 15), 0x1E) << "the interior is filled in the frame colours";
  EXPECT_EQ(hl::Attr(4, 17), 0x1F) << "the title in the highlight colour";
  const WindowRecord& w = State().WindowTable[3];
  EXPECT_EQ(w.handle, 3);
  // The record keeps the style of this modal window negated, here the double line's 16. The title
  // is stored padded with blanks to 15 characters.
  EXPECT_EQ(w.style, -16);
  EXPECT_EQ(w.title, "Setup          ");
  EXPECT_EQ(w.cursorRow, 1);
  EXPECT_EQ(w.cursorColumn, 1);
  EXPECT_EQ(State().WindowStack[1], 3);
  EXPECT_EQ(GetFreeWindowHandle(), 1);
  EXPECT_EQ(platform::MousePointerCounter(), -1);
}

TEST_F(WindowManager, DialogWindowIsTheModalSingleLineGreyWindow) {
  OpenDialogWindow(2, {.top = 6, .left = 22, .bottom = 9, .right = 58});
  const WindowRecord& w = State().WindowTable[2];
  EXPECT_EQ((Frame{.top = w.top, .left = w.left, .bottom = w.bottom, .right = w.right}),
            (Frame{.top = 6, .left = 22, .bottom = 9, .right = 58}));
  EXPECT_EQ(w.style, -WindowStyle::SingleLineBorder);
  EXPECT_EQ(w.title, std::string(15, ' '));
  EXPECT_EQ(hl::Text(5, 21, 3), "┌──");
  EXPECT_EQ(hl::Attr(5, 21), 0x70);
  EXPECT_EQ(w.highlightColour, 15);
  EXPECT_EQ(w.textForeground, 0);
  EXPECT_EQ(w.textBackground, 7);
  // The first window is closed before the second is opened, so both are drawn over the same
  // background and the two pages can be compared whole.
  const std::string dialog = PageBytes();
  CloseWindow(2);
  OpenWindow(2, 6, 22, 9, 58, 0, 7, 0, 7, 15, 0, 0, 0, 1, BorderLine::Single, "");
  EXPECT_EQ(PageBytes(), dialog) << "the same window as the one written out in full";
}

// A title is shown with a blank on each side, so 15 characters need 17 cells. In 16 cells the
// trailing blank is lost, in 18 both blanks fit, and in 5 cells " cut " is what is left of the
// long text. The corners of the frame stay in place.
TEST_F(WindowManager, TitlesLongerThanTheRoom) {
  const std::string title = "ABCDEFGHIJKLMNO";  // 15 characters
  OpenPlainWindow(1, 5, 10, 6, 25, title);       // 16 wide
  EXPECT_EQ(hl::Text(4, 10, 16), " ABCDEFGHIJKLMNO");
  OpenPlainWindow(2, 10, 10, 11, 27, title);     // 18 wide
  EXPECT_EQ(hl::Text(9, 10, 17), " ABCDEFGHIJKLMNO ");
  OpenPlainWindow(3, 14, 10, 15, 14, "cut to the width of the window");
  EXPECT_EQ(hl::Text(13, 9, 7), "┌ cut ┐");
}

// The shadow lies two columns to the right and one row below, clipped at the page's edges. For
// 5,10-8,20 the frame spans rows 4 to 9 and columns 9 to 21, so columns 22 and 23 and row 10 are
// shaded. With column 78 as the right edge one shadow column is left, with 79 none, and with row
// 24 as the bottom there is no shadow row.
TEST_F(WindowManager, ShadowsAtTheRightAndBottomEdges) {
  struct Case { int row1, col1, row2, col2; int rightCols, bottomRow; };
  // rightCols: shadow columns right of the frame; bottomRow: 0 when none.
  const Case cases[] = {{5, 10, 8, 20, 2, 10}, {5, 60, 8, 78, 1, 10}, {5, 60, 8, 79, 0, 10},
                        {20, 10, 24, 20, 2, 0}, {20, 60, 24, 79, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    PaintPattern();
    std::string before = PageBytes();
    OpenPlainWindow(1, c.row1, c.col1, c.row2, c.col2);
    std::string msg = std::to_string(c.row1) + "," + std::to_string(c.col1) + "-" +
                      std::to_string(c.row2) + "," + std::to_string(c.col2);
    for (int k = 1; k <= 2; ++k) {
      int col = c.col2 + 1 + k;
      if (col > 80) continue;
      bool shaded = k <= c.rightCols;
      // The right shadow starts one row below the top of the frame, so the cell beside the top
      // frame row must keep its attribute.
      EXPECT_EQ(hl::Attr(c.row1 - 1, col) == kShadowAttribute, false) << msg << " not beside the top frame row";
      for (int r = c.row1; r <= c.row2 + 1; ++r)
        EXPECT_EQ(hl::Attr(r, col) == kShadowAttribute, shaded) << msg << " row " << r << " col " << col;
    }
    if (c.bottomRow) {
      // The shadow row ends under the last right shadow column: 20 + 3 = 23 in the first case, and
      // column 80 when the interior ends at 78 or 79.
      int last = c.col2 + 2 + (c.col2 < 78 ? 1 : c.col2 == 78 ? 0 : -1);
      for (int col = c.col1 + 1; col <= last; ++col)
        EXPECT_EQ(hl::Attr(c.bottomRow, col), kShadowAttribute) << msg << " col " << col;
      // The shadow row starts two columns in from the frame's left edge, so column col1 is still
      // clear. The snapshot holds two bytes per cell: row 10, column 11 is at (9 * 80 + 10) * 2 =
      // 1460.
      EXPECT_NE(hl::Attr(c.bottomRow, c.col1), kShadowAttribute) << msg;
      // Characters under the shadow stay.
      EXPECT_EQ(hl::Char(c.bottomRow, c.col1 + 1),
                static_cast<uint8_t>(before[((c.bottomRow - 1) * 80 + c.col1) * 2]));
    }
    CloseWindow(1);
    EXPECT_EQ(PageBytes(), before) << msg;
  }
}

// Closing a window that others cover must not paint over them, and their saved backgrounds must no
// longer bring it back when they close in turn. Four of the six closing orders are tried, each
// from a freshly painted page.
TEST_F(WindowManager, ThreeWindowsRestoreThePageByteForByte) {
  const int orders[][3] = {{3, 2, 1}, {1, 2, 3}, {2, 3, 1}, {2, 1, 3}};
  for (const auto& order : orders) {
    SetUp();
    PaintPattern();
    std::string before = PageBytes();
    OpenPlainWindow(1, 4, 4, 12, 40, "One");
    std::string withOne = PageBytes();
    OpenPlainWindow(2, 8, 20, 16, 60, "Two");
    OpenPlainWindow(3, 10, 30, 20, 70, "Three");
    SetWindowCursor(2, 2);
    PrintInWindow(1, "third window");
    for (int h : order) {
      CloseWindow(h);
      // This holds in the two orders that close window 1 last. The others leave window 3, for
      // which there is no snapshot of it standing alone.
      if (State().OpenWindowCount == 1 && State().CurrentWindow == 1) {
        EXPECT_EQ(PageBytes(), withOne) << "the window left shows as it was, with its shadow";
      }
    }
    EXPECT_EQ(PageBytes(), before) << order[0] << order[1] << order[2];
    EXPECT_EQ(State().CurrentWindow, 0);
    EXPECT_EQ(State().OpenWindowCount, 0);
    // Both save buffers of every handle must be empty again, or a later window under the same
    // handle would start with old screen contents.
    for (int h = 1; h <= 3; ++h) {
      EXPECT_TRUE(State().ScreenSaveBuffers[h][1].empty());
      EXPECT_TRUE(State().ScreenSaveBuffers[h][2].empty());
    }
  }
}

// Handles that are not open or out of range are ignored, while 0 stands for all windows. After
// closing all, the unused stack places hold -1 but the current window is 0.
TEST_F(WindowManager, CloseAllAndClosingWhatIsNotOpen) {
  PaintPattern();
  std::string before = PageBytes();
  OpenPlainWindow(1, 4, 4, 12, 40);
  OpenPlainWindow(2, 8, 20, 16, 60);
  OpenPlainWindow(3, 10, 30, 20, 70);
  std::string three = PageBytes();
  CloseWindow(4);
  CloseWindow(11);
  CloseWindow(-1);
  EXPECT_EQ(PageBytes(), three);
  EXPECT_EQ(State().OpenWindowCount, 3);
  CloseWindow(0);
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(State().CurrentWindow, 0);
  for (int j = 1; j <= kMaxWindows; ++j) EXPECT_EQ(State().WindowStack[j], -1);
}

// The old window is taken off the page before the new one saves its background. If the order were
// the other way round, closing would bring parts of the first window back and the last comparison
// would fail.
TEST_F(WindowManager, OpeningAnOpenHandleReplacesTheWindow) {
  PaintPattern();
  std::string before = PageBytes();
  OpenPlainWindow(1, 4, 4, 12, 40);
  OpenPlainWindow(1, 6, 10, 9, 30);
  EXPECT_EQ(State().OpenWindowCount, 1);
  EXPECT_EQ(State().WindowTable[1].left, 10);
  CloseWindow(1);
  EXPECT_EQ(PageBytes(), before);
}

TEST_F(WindowManager, BringWindowToFrontKeepsEveryWindowsContents) {
  PaintPattern();
  std::string before = PageBytes();
  struct Win { int h, row1, col1, row2, col2; };
  const Win wins[] = {{1, 4, 4, 12, 40}, {2, 8, 20, 16, 60}, {3, 10, 30, 20, 70}};
  std::string look[4];
  for (const Win& w : wins) {
    OpenPlainWindow(w.h, w.row1, w.col1, w.row2, w.col2, "W" + std::to_string(w.h));
    for (int r = 1; r <= w.row2 - w.row1 + 1; ++r) {
      SetWindowCursor(r, 1);
      // The 60 digits are longer than any of these windows is wide (37, 41 and 41), so mode 1 cuts
      // the text at the right edge and the row number falls away. Printing on the last row
      // scrolls, which leaves that row blank.
      PrintInWindow(1, std::string(60, static_cast<char>('0' + w.h)) + std::to_string(r));
    }
    // Taken while the window is still the front one, frame included, as the reference for each
    // later return to the front.
    look[w.h] = RectImage(w.row1 - 1, w.col1 - 1, w.row2 + 1, w.col2 + 1);
  }
  // The stack, bottom first, goes from 1,2,3 to 2,3,1, then 3,1,2, then 3,2,1, then 2,1,3, then
  // 1,3,2. The repeated 2 checks that raising the front window changes nothing.
  const int fronts[] = {1, 2, 1, 3, 2, 2};
  for (int h : fronts) {
    BringWindowToFront(h);
    EXPECT_EQ(State().CurrentWindow, h);
    EXPECT_EQ(State().WindowStack[3], h);
    const Win& w = wins[h - 1];
    EXPECT_EQ(RectImage(w.row1 - 1, w.col1 - 1, w.row2 + 1, w.col2 + 1), look[h]) << "window " << h;
    EXPECT_EQ(hl::Attr(w.row2 + 2, w.col1 + 1), kShadowAttribute) << "the front window casts the shadow";
  }
  // The stack is now 1 (bottom), 3, 2; closing from the top restores everything.
  EXPECT_EQ(State().WindowStack[1], 1);
  EXPECT_EQ(State().WindowStack[2], 3);
  CloseWindow(0);
  EXPECT_EQ(PageBytes(), before);
}

// The frame counts as part of the window, the shadow does not. Window 1 covers rows 3 to 13 and
// columns 3 to 41 with its frame, so 14,10 in its shadow finds 0. 10,30 lies in both windows and
// gives 2, the one on top.
TEST_F(WindowManager, FindWindowAtSearchesFromTheTop) {
  OpenPlainWindow(1, 4, 4, 12, 40);
  OpenPlainWindow(2, 8, 20, 16, 60);
  struct Case { int row, col, want; };
  const Case cases[] = {{3, 3, 1}, {13, 10, 1}, {13, 41, 2}, {10, 30, 2}, {7, 19, 2}, {17, 61, 2},
                        {2, 3, 0}, {14, 10, 0}, {17, 62, 0}, {1, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(FindWindowAt(c.row, c.col), c.want) << c.row << "," << c.col;
}

// An interior of rows 5..8 (4 high) and columns 11..16 (6 wide).
class PrintInWindowTest : public ToolkitTest {
 protected:
  // The base SetUp() has to run first, since it resets the toolkit that the window is then opened
  // in.
  void SetUp() override {
    ToolkitTest::SetUp();
    OpenPlainWindow(1, 5, 11, 8, 16);
  }
  static std::string Interior(int r) { return hl::Text(4 + r, 11, 6); }
};

TEST_F(PrintInWindowTest, Modes) {
  struct Case {
    int mode, col;
    std::string text;
    std::vector<std::string> rows;  // interior rows 1.. after printing
    int cursorRow, cursorCol;
  };
  // Mode 1 cuts at the right edge, 2 wraps by characters, 3 wraps by words and 4 centres whatever
  // the start column. They move on to the next row; -1 to -3 leave the cursor behind the text,
  // even at column 7 of 6. In {2, 5, "abcdefghij"} two characters fit on row 1, six on row 2 and
  // two on row 3, so the cursor ends at row 4, column 1. In mode 3 a word wider than the window
  // gets a new row and is then split. Other modes, and empty text, change nothing.
  const Case cases[] = {
      {1, 1, "abc", {"abc   "}, 2, 1},
      {1, 4, "abcdef", {"   abc", "      "}, 2, 1},
      {-1, 5, "abc", {"    ab"}, 1, 7},
      {-1, 2, "abc", {" abc  "}, 1, 5},
      {-1, 1, "", {"      "}, 1, 1},
      {2, 1, "abcdefghij", {"abcdef", "ghij  "}, 3, 1},
      {2, 5, "abcdefghij", {"    ab", "cdefgh", "ij    "}, 4, 1},
      {-2, 1, "abcdefghij", {"abcdef", "ghij  "}, 2, 5},
      {-2, 1, "abcdef", {"abcdef", "      "}, 1, 7},
      {2, 1, "", {"      "}, 1, 1},
      {3, 1, "abc def ghi", {"abc   ", "def   ", "ghi   "}, 4, 1},
      {3, 1, "abcdefghij", {"abcdef", "ghij  "}, 3, 1},
      {3, 1, "ab cdefghij", {"ab    ", "cdefgh", "ij    "}, 4, 1},
      {3, 1, "abcdef gh", {"abcdef", "gh    "}, 3, 1},
      {3, 1, "ab    cd", {"ab    ", "cd    "}, 3, 1},
      {-3, 1, "abc def", {"abc   ", "def   "}, 2, 4},
      {4, 3, "ab", {" ab   "}, 2, 1},
      {4, 3, "abc", {" abc  "}, 2, 1},
      {4, 3, "abcdef", {"abcdef"}, 2, 1},
      {4, 3, "abcdefgh", {"abcdef"}, 2, 1},
      {0, 1, "abc", {"      "}, 1, 1},
      {5, 1, "abc", {"      "}, 1, 1},
      {-4, 1, "abc", {"      "}, 1, 1},
  };
  for (const Case& c : cases) {
    ClearWindow();
    SetWindowCursor(1, c.col);
    PrintInWindow(c.mode, c.text);
    std::string msg = "mode " + std::to_string(c.mode) + " col " + std::to_string(c.col) + " '" + c.text + "'";
    // Just the rows listed in the case are compared; a blank row in the list checks that nothing
    // spilled into it.
    for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(Interior(static_cast<int>(r) + 1), c.rows[r]) << msg;
    EXPECT_EQ(State().WindowTable[1].cursorRow, c.cursorRow) << msg;
    EXPECT_EQ(State().WindowTable[1].cursorColumn, c.cursorCol) << msg;
    EXPECT_EQ(hl::Char(5, 10), 0xB3) << msg << ": the left frame is untouched";
    EXPECT_EQ(hl::Char(5, 17), 0xB3) << msg << ": the right frame is untouched";
  }
}

// Printing on the last row scrolls at once and keeps the cursor there. "four" already pushes "one"
// out and "five" pushes "two" out, so three lines and a blank row remain.
TEST_F(PrintInWindowTest, LastRowScrollsTheInteriorUp) {
  for (const char* line : {"one", "two", "three", "four", "five"}) PrintInWindow(1, line);
  EXPECT_EQ(Interior(1), "three ");
  EXPECT_EQ(Interior(2), "four  ");
  EXPECT_EQ(Interior(3), "five  ");
  EXPECT_EQ(Interior(4), "      ") << "the new last row is blank";
  EXPECT_EQ(State().WindowTable[1].cursorRow, 4);
  EXPECT_EQ(hl::Text(4, 10, 8), "┌──────┐") << "the frame does not scroll";
  PrintInWindow(1, "six");
  EXPECT_EQ(Interior(1), "four  ");
  EXPECT_EQ(Interior(3), "six   ");
}

// Window row 0 is the frame row, screen row 4, and window column 2 is screen column 12, one cell
// past the first line character.
TEST_F(PrintInWindowTest, RowZeroPrintsOnTheTopBorder) {
  SetWindowCursor(0, 2);
  PrintInWindow(1, "Hi");
  EXPECT_EQ(hl::Text(4, 10, 8), "┌─Hi───┐");
}

TEST_F(WindowManager, CentredTextStartsOnTheEvenNeighbourInsideTheWindow) {
  struct Case { int left, width, length, wantStart; };
  // The starts follow left - 1 + (width - length) / 2, a half going to the even column. Left 10,
  // width 20, length 5 gives 16.5 and so 16; left 11 gives 17.5 and so 18. A result left of the
  // interior is moved to its first column: length 19 in the window at 11 gives 10.5, so 10, and
  // then 11.
  const Case cases[] = {
      {10, 20, 5, 16}, {11, 20, 5, 18}, {10, 20, 4, 17}, {10, 21, 4, 18},
      {11, 20, 19, 11},  // would start on the left frame
      {10, 20, 19, 10}, {11, 2, 1, 11}, {12, 2, 1, 12}, {11, 20, 20, 11}, {11, 20, 25, 11}};
  for (const Case& c : cases) {
    SetUp();
    OpenPlainWindow(1, 5, c.left, 6, c.left + c.width - 1);
    std::string text(static_cast<size_t>(c.length), 'x');
    PrintInWindow(4, text);
    std::string msg = "left " + std::to_string(c.left) + " w " + std::to_string(c.width) + " len " + std::to_string(c.length);
    int shown = std::min(c.length, c.width);
    EXPECT_EQ(hl::Text(5, c.wantStart, shown), std::string(static_cast<size_t>(shown), 'x')) << msg;
    // The cells on both sides of the text are checked as well, so a start or a length that is off
    // by one cannot pass.
    EXPECT_NE(hl::Char(5, c.wantStart - 1), 'x') << msg;
    EXPECT_NE(hl::Char(5, c.wantStart + shown), 'x') << msg;
    EXPECT_EQ(hl::Char(5, c.left - 1), 0xB3) << msg;
    EXPECT_EQ(hl::Char(5, c.left + c.width), 0xB3) << msg;
  }
}

TEST_F(WindowManager, SeparatorsAndBoxesInWindows) {
  OpenPlainWindow(1, 5, 11, 8, 16);
  DrawWindowSeparator(2);
  EXPECT_EQ(hl::Text(6, 10, 8), "├──────┤");
  std::string before = PageBytes();
  // Rows 0 and 5 lie just outside the four interior rows and must draw nothing.
  DrawWindowSeparator(0);
  DrawWindowSeparator(5);
  EXPECT_EQ(PageBytes(), before);

  // With no border line the frame cells are blank, and a separator runs as a plain line over both
  // frame columns, without the tees.
  OpenWindow(2, 12, 11, 15, 16, 0, 7, 0, 7, 15, 0, 0, 0, 1, 0, "");  // style 99: no border line
  EXPECT_EQ(State().WindowTable[2].style, -99);
  EXPECT_EQ(hl::Text(11, 10, 8), "        ");
  DrawWindowSeparator(1);
  EXPECT_EQ(hl::Text(12, 10, 8), "────────");

  // Box corners are window coordinates: rows 2 to 4 and columns 2 to 5 become screen rows 13 to 15
  // and columns 12 to 15. The box has a single line even in a window without a border.
  DrawBoxInWindow(2, 2, 4, 5);
  EXPECT_EQ(hl::Text(13, 12, 4), "┌──┐");
  EXPECT_EQ(hl::Text(15, 12, 4), "└──┘");
  EXPECT_EQ(hl::Attr(13, 12), 0x70);
}

// Text is 15 on 1 and the frame 14 on 3, so the two backgrounds can be told apart. A positive
// count scrolls up, a negative one down, and the row uncovered gets 30h, the frame's background 3
// with foreground 0.
TEST_F(WindowManager, ScrollWindowBlanksInTheFrameBackground) {
  OpenWindow(1, 5, 11, 8, 16, 15, 1, 14, 3, 15, 0, 0, 0, 1, 1, "");
  PrintInWindow(1, "abc");
  PrintInWindow(1, "def");
  EXPECT_EQ(hl::Attr(5, 11), 0x1F);
  ScrollWindow(1);
  EXPECT_EQ(hl::Text(5, 11, 3), "def");
  ScrollWindow(-1);
  EXPECT_EQ(hl::Text(5, 11, 3), "   ");
  EXPECT_EQ(hl::Attr(5, 11), 0x30);
  EXPECT_EQ(hl::Text(6, 11, 3), "def");
  ClearWindow();
  EXPECT_EQ(hl::Text(6, 11, 3), "   ");
}

// Each call is made with no window ever opened, where the current window is -1 and must not be
// used as an index. RestoreWindowContents(12) also passes a handle beyond the last one.
TEST_F(WindowManager, OperationsWithoutAWindowDoNothing) {
  PaintPattern();
  std::string before = PageBytes();
  PrintInWindow(1, "text");
  SetWindowCursor(2, 2);
  SetWindowTextColour(1, 2);
  ScrollWindow(0);
  DrawWindowSeparator(1);
  DrawBoxInWindow(1, 1, 3, 3);
  DrawWindowTitle();
  DrawWindowShadow();
  RemoveWindowShadow();
  BringWindowToFront(1);
  SaveWindowBackground(1);
  RestoreWindowContents(12);
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(GetCurrentWindow(), -1);
}

// The lowest free handle is handed out, and 0 means that none is left. Closing window 4 from the
// middle of the stack frees its handle but leaves 10 in front.
TEST_F(WindowManager, AllTenHandlesInUse) {
  for (int h = 1; h <= 10; ++h) {
    ASSERT_EQ(GetFreeWindowHandle(), h);
    OpenPlainWindow(h, 3 + h, 2 + h, 10 + h, 30 + h);
  }
  EXPECT_EQ(GetFreeWindowHandle(), 0);
  CloseWindow(4);
  EXPECT_EQ(GetFreeWindowHandle(), 4);
  EXPECT_EQ(State().CurrentWindow, 10);
  EXPECT_EQ(State().OpenWindowCount, 9);
}

}  // namespace
}  // namespace toolkit_test
