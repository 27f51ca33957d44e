/*
 * Checks how buttons are drawn, stored and changed, on the headless screen. Each test starts with
 * window 1 open; a handle names a button within the current window, and the records lie packed in
 * ButtonTable from slot 1 to OpenButtonCount. The tests therefore compare the cells on the screen,
 * the state reported for a handle, and the order and count of the table. Where a test runs through
 * a list of cases it calls SetUp again, so that each case draws into a newly opened window.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/buttons.h"
#include "toolkit/screen_primitives.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;

// Interior rows 5..18, columns 11..60; text 1 on 3, frame 14 on 2, highlight 15.
class Buttons : public ToolkitTest {
 protected:
  // The base set-up has to come first, as the window is opened on the screen and tables it leaves.
  void SetUp() override {
    ToolkitTest::SetUp();
    OpenWindow(1, 5, 11, 18, 60, 1, 3, 14, 2, 15, 0, 0, 0, 1, 1, "");
  }
  // An attribute holds the background in its high four bits and the foreground in the low four:
  // text 1 on 3 is 0x31, reversed 0x13, the highlight 15 on 3 is 0x3F, and an erased cell takes
  // the frame's 14 on 2, 0x2E.
  static constexpr uint8_t kText = 0x31, kReversed = 0x13, kMark = 0x3F, kErased = 0x2E, kBar = 0x70;
  // Screen row / column of a window-relative cell.
  static int R(int r) { return 4 + r; }
  // These offsets fit window 1 alone: its cell (1, 1) is screen cell (5, 11). Cells of another
  // window have to be counted from that window's own corner.
  static int C(int c) { return 10 + c; }
};

TEST_F(Buttons, EveryKindAndStateDraws) {
  struct Case {
    int kind, state;
    std::string label;
    std::string want;                // from the button's first cell
    std::vector<uint8_t> attrs;      // of the first cells, when colour is the point
  };
  // A command button is plain in state 1, has highlighted marks in 2 and is reversed in 3.
  // Trailing blanks of a label are dropped before the closing mark. The two area kinds draw
  // nothing, so their cells keep the erased colour.
  const Case cases[] = {
      {ButtonKind::Command, 1, "OK", "< OK >", {kText, kText, kText, kText, kText, kText}},
      {ButtonKind::Command, 2, "OK", "< OK >", {kMark, kText, kText, kText, kText, kMark}},
      {ButtonKind::Command, 3, "OK", "< OK >", {kReversed, kReversed, kReversed, kReversed, kReversed, kReversed}},
      {ButtonKind::Command, 2, "Cancel   ", "< Cancel >", {kMark, kText, kText, kText, kText, kText, kText, kText, kText, kMark}},
      {ButtonKind::CheckBox, 1, "Scan", "[ ] Scan", {kText}},
      {ButtonKind::CheckBox, 2, "Scan", "[X] Scan", {kText}},
      {ButtonKind::OptionButton, 1, "Low", "( ) Low", {kText}},
      {ButtonKind::OptionButton, 2, "Low", "(♦) Low", {kText}},
      {ButtonKind::Area, 7, "Area", "        ", {0x2E}},
      {ButtonKind::ReleaseArea, 1, "Area", "        ", {0x2E}},
  };
  for (const Case& c : cases) {
    SetUp();
    OpenButton(4, c.state, c.label, 3, 5, 0, 0, c.kind);
    std::string msg = "kind " + std::to_string(c.kind) + " state " + std::to_string(c.state);
    int cells = 0;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "(♦) Low" is
    // 9 bytes but 7 cells.
    for (char ch : c.want) cells += (static_cast<uint8_t>(ch) & 0xC0) != 0x80;
    EXPECT_EQ(hl::Text(R(3), C(5), cells), c.want) << msg;
    EXPECT_EQ(hl::Char(R(3), C(5) + cells), ' ') << msg;
    for (size_t i = 0; i < c.attrs.size(); ++i) EXPECT_EQ(hl::Attr(R(3), C(5) + static_cast<int>(i)), c.attrs[i]) << msg << " cell " << i;
    EXPECT_EQ(GetButtonState(4), c.state) << msg;
  }
}

// A bar's state is the thumb's place on the track, from 1 to the bar's length less its two arrows.
// Rows 2-13 are 12 cells, so the track is 10: opening with 0 gives 1 and with 15 gives 10. State 3
// puts the thumb on row 2 + 3 = 5.
TEST_F(Buttons, ScrollBarsDrawAndClampTheirState) {
  EXPECT_EQ(OpenButton(1, 0, "", 2, 5, 13, 5, ButtonKind::VerticalScrollBar), 1);
  EXPECT_EQ(GetButtonState(1), 1);
  EXPECT_EQ(OpenButton(1, 15, "", 2, 5, 13, 5, ButtonKind::VerticalScrollBar), 10);
  EXPECT_EQ(GetScrollBarLength(1), 10);
  SetButtonState(1, 3);
  std::string column;
  for (int r = 2; r <= 13; ++r) column += hl::Text(R(r), C(5), 1);
  EXPECT_EQ(column, "↑░░█░░░░░░░↓");
  EXPECT_EQ(hl::Attr(R(2), C(5)), kBar);
  EXPECT_EQ(hl::Attr(R(5), C(5)), kBar);

  OpenButton(2, 2, "label not shown", 12, 3, 12, 10, ButtonKind::HorizontalScrollBar);
  // Columns 3-10 give a track of 6. The ninth cell read lies past the bar and must be blank, as
  // the label is not drawn.
  EXPECT_EQ(hl::Text(R(12), C(3), 9), "←░█░░░░→ ");
  EXPECT_EQ(GetScrollBarLength(2), 6);
  SetButtonState(2, 6);
  EXPECT_EQ(hl::Text(R(12), C(3), 8), "←░░░░░█→");
  // The length is 0 both for a handle that is not open and, below, for a button that is no scroll
  // bar.
  EXPECT_EQ(GetScrollBarLength(3), 0);
  OpenButton(3, 1, "OK", 1, 1, 0, 0, ButtonKind::Command);
  EXPECT_EQ(GetScrollBarLength(3), 0);
}

// Bars of one or two cells have no track. State 1 would put the thumb one cell after the start:
// past the end of a one-cell bar, or over the second arrow of a two-cell one.
TEST_F(Buttons, ShortScrollBarsDrawNoThumbOutsideTheBar) {
  struct Case { int kind, row1, col1, row2, col2; };
  const Case cases[] = {{ButtonKind::VerticalScrollBar, 4, 5, 4, 5}, {ButtonKind::VerticalScrollBar, 4, 5, 5, 5},
                        {ButtonKind::HorizontalScrollBar, 4, 5, 4, 5}, {ButtonKind::HorizontalScrollBar, 4, 5, 4, 6}};
  for (const Case& c : cases) {
    SetUp();
    std::string before = PageBytes();
    OpenButton(1, 1, "", c.row1, c.col1, c.row2, c.col2, c.kind);
    SetButtonState(1, 1);
    std::string after = PageBytes();
    for (int r = 1; r <= 25; ++r)
      for (int col = 1; col <= 80; ++col) {
        bool inBar = r >= R(c.row1) && r <= R(c.row2) && col >= C(c.col1) && col <= C(c.col2);
        // PageBytes holds two bytes per cell, row by row with 80 cells to a row, so screen cell
        // (8, 15) starts at (7 * 80 + 14) * 2 = 1148.
        size_t at = static_cast<size_t>(((r - 1) * 80 + col - 1) * 2);
        if (inBar) {
          EXPECT_NE(hl::Char(r, col), 219) << "no thumb on a bar without a track";
        } else {
          EXPECT_EQ(after.substr(at, 2), before.substr(at, 2)) << "kind " << c.kind << " row " << r << " col " << col;
        }
      }
  }
}

// Opening a handle again erases the old button over its full width, label plus 4 cells: "Long
// label" covers columns 2-15. The same handle in another window is a separate button, and a lookup
// finds the one in the current window.
TEST_F(Buttons, ReopeningAHandleReplacesTheButtonInItsWindowOnly) {
  OpenButton(1, 1, "Long label", 2, 2, 0, 0, ButtonKind::Command);
  OpenButton(1, 2, "OK", 4, 2, 0, 0, ButtonKind::Command);
  EXPECT_EQ(State().OpenButtonCount, 1);
  EXPECT_EQ(hl::Text(R(2), C(2), 14), "              ");
  EXPECT_EQ(hl::Attr(R(2), C(2)), kErased);
  EXPECT_EQ(hl::Attr(R(2), C(15)), kErased);
  EXPECT_EQ(hl::Text(R(4), C(2), 6), "< OK >");

  OpenWindow(2, 10, 30, 15, 70, 1, 3, 14, 2, 15, 0, 0, 0, 1, 1, "");
  OpenButton(1, 1, "Yes", 2, 2, 0, 0, ButtonKind::Command);
  EXPECT_EQ(State().OpenButtonCount, 2);
  EXPECT_EQ(GetButtonState(1), 1) << "the button of window 2";
  EXPECT_EQ(State().ButtonTable[1].windowHandle, 1);
  EXPECT_EQ(State().ButtonTable[2].windowHandle, 2);
}

// The slots after the closed one move down by one, so an index kept from before a close may name
// another button; handles stay valid. With 30 closed, 40 moves to slot 3 and 50 to slot 4, and
// slot 5 is reset.
TEST_F(Buttons, ClosingPacksTheTableAndClearsTheVacatedSlot) {
  for (int h = 1; h <= 5; ++h) OpenButton(h * 10, 1, "B" + std::to_string(h), h, 2, 0, 0, ButtonKind::Command);
  CloseButton(30);
  EXPECT_EQ(State().OpenButtonCount, 4);
  EXPECT_EQ(State().ButtonTable[3].handle, 40);
  EXPECT_EQ(State().ButtonTable[4].handle, 50);
  EXPECT_EQ(FindButtonIndex(40), 3);
  EXPECT_EQ(FindButtonIndex(50), 4);
  EXPECT_EQ(FindButtonIndex(30), 0);
  const ButtonRecord& vacated = State().ButtonTable[5];
  EXPECT_EQ(vacated.handle, -1);
  EXPECT_EQ(vacated.windowHandle, -1);
  EXPECT_EQ(vacated.label, std::string(30, ' '));
  EXPECT_EQ(vacated.kind, 0);
  EXPECT_EQ(hl::Text(R(3), C(2), 7), "       ") << "label length + 4 blanks";
  EXPECT_EQ(hl::Text(R(4), C(2), 6), "< B4 >");
  // A free slot with the handle asked for is not found: only 1..count are looked at.
  EXPECT_EQ(FindButtonIndex(-1), 0);
  // Closing a handle that is not open changes nothing, whether it was closed before or never used.
  CloseButton(30);
  CloseButton(99);
  EXPECT_EQ(State().OpenButtonCount, 4);
}

TEST_F(Buttons, CloseAllClosesOnlyTheCurrentWindowsButtons) {
  OpenButton(1, 1, "A", 1, 2, 0, 0, ButtonKind::Command);
  OpenButton(2, 1, "B", 2, 2, 0, 0, ButtonKind::CheckBox);
  OpenWindow(2, 10, 30, 20, 70, 1, 3, 14, 2, 15, 0, 0, 0, 1, 1, "");
  OpenButton(1, 1, "C", 1, 2, 0, 0, ButtonKind::Command);
  OpenButton(2, 4, "", 2, 2, 8, 2, ButtonKind::VerticalScrollBar);
  OpenButton(3, 1, "", 1, 1, 3, 3, ButtonKind::Area);
  OpenWindow(3, 3, 3, 4, 8, 1, 3, 14, 2, 15, 0, 0, 0, 1, 1, "");
  OpenButton(9, 1, "D", 1, 1, 0, 0, ButtonKind::Command);
  // Handle 0 closes the buttons of the current window, so window 2 has to be in front again. Its
  // three records lie between those of windows 1 and 3, and the rest must close up in order.
  BringWindowToFront(2);
  CloseButton(0);
  EXPECT_EQ(State().OpenButtonCount, 3);
  EXPECT_EQ(State().ButtonTable[1].windowHandle, 1);
  EXPECT_EQ(State().ButtonTable[2].windowHandle, 1);
  EXPECT_EQ(State().ButtonTable[3].windowHandle, 3);
  // Window 2's interior starts at row 10, column 30, so its bar on window rows 2-8, column 2, is
  // on screen rows 11-17, column 31.
  for (int r = 11; r <= 17; ++r) EXPECT_EQ(hl::Char(r, 31), ' ') << "the scroll bar is erased, row " << r;
  // Closing a window closes its buttons.
  CloseWindow(1);
  EXPECT_EQ(State().OpenButtonCount, 1);
  EXPECT_EQ(State().ButtonTable[1].handle, 9);
  EXPECT_EQ(State().ButtonTable[2].handle, -1);
}

TEST_F(Buttons, StateChangesRedraw) {
  OpenButton(1, 3, "OK", 1, 1, 0, 0, ButtonKind::Command);
  // Spoiling the cells first shows that the call redraws the button even when its state stays the
  // same.
  PrintAt(R(1), C(1), "xxxxxx", 7, 0);
  ToggleButton(1);
  EXPECT_EQ(GetButtonState(1), 3) << "a pushed button does not toggle";
  EXPECT_EQ(hl::Text(R(1), C(1), 6), "< OK >");
  SetButtonState(1, 2);
  ToggleButton(1);
  EXPECT_EQ(GetButtonState(1), 1);
  // A command button's state can be set to 1, 2 or 3; other values leave it as it was, here 1
  // after the toggle from 2.
  SetButtonState(1, 0);
  SetButtonState(1, 4);
  EXPECT_EQ(GetButtonState(1), 1);

  OpenButton(2, 1, "Scan", 2, 1, 0, 0, ButtonKind::CheckBox);
  PrintAt(R(2), C(1), "xxxxxxxx", 7, 0);
  // A check box has no state 3, so the state stays 1, yet the box is drawn again.
  SetButtonState(2, 3);
  EXPECT_EQ(GetButtonState(2), 1);
  EXPECT_EQ(hl::Text(R(2), C(1), 8), "[ ] Scan");
  ToggleButton(2);
  EXPECT_EQ(hl::Text(R(2), C(1), 8), "[X] Scan");

  OpenButton(3, 5, "", 3, 1, 5, 5, ButtonKind::Area);
  SetButtonState(3, 9);
  EXPECT_EQ(GetButtonState(3), 5) << "areas keep their state";

  // Missing buttons and a missing window: nothing happens.
  std::string before = PageBytes();
  SetButtonState(7, 2);
  ToggleButton(7);
  DrawButton(7);
  EXPECT_EQ(GetButtonState(7), 0);
  EXPECT_EQ(PageBytes(), before);
  CloseWindow(0);
  // The return value 1 does not mean that a button was opened: with no window it is returned too,
  // and the count stays 0.
  EXPECT_EQ(OpenButton(1, 1, "OK", 1, 1, 0, 0, ButtonKind::Command), 1);
  EXPECT_EQ(State().OpenButtonCount, 0);
}

TEST_F(Buttons, ResizableWindowsHoldOnlyScrollBars) {
  OpenWindow(2, 10, 30, 20, 70, 1, 3, 14, 2, 15, 0, 0, 1, 1, 1, "");
  std::string before = PageBytes();
  // The loop needs the kinds from Command to ReleaseArea to be consecutive numbers, with the
  // scroll bars outside that range. The kind also serves as the handle, so each try uses a new
  // one.
  for (int kind = ButtonKind::Command; kind <= ButtonKind::ReleaseArea; ++kind)
    OpenButton(kind, 1, "X", 1, 1, 2, 2, kind);
  EXPECT_EQ(State().OpenButtonCount, 0);
  EXPECT_EQ(PageBytes(), before);
  OpenButton(6, 1, "", 1, 1, 5, 1, ButtonKind::VerticalScrollBar);
  EXPECT_EQ(State().OpenButtonCount, 1);
}

// The limit is on the whole table, 50 records. Opening a handle that already exists works even
// then, because the old record makes room for the new one; a new handle is dropped without an
// error.
TEST_F(Buttons, AFullTableRefusesMore) {
  for (int h = 1; h <= kMaxButtons; ++h) OpenButton(h, 1, "", 1, 1, 1, 1, ButtonKind::Area);
  EXPECT_EQ(State().OpenButtonCount, 50);
  OpenButton(51, 1, "OK", 1, 1, 0, 0, ButtonKind::Command);
  EXPECT_EQ(State().OpenButtonCount, 50);
  EXPECT_EQ(FindButtonIndex(51), 0);
  OpenButton(50, 1, "OK", 1, 1, 0, 0, ButtonKind::Command);  // replacing still works
  EXPECT_EQ(State().ButtonTable[50].kind, ButtonKind::Command);
  // Handle 0 opens nothing, though 1 comes back, and it does not close the window's buttons as it
  // does in CloseButton.
  EXPECT_EQ(OpenButton(0, 1, "OK", 1, 1, 0, 0, ButtonKind::Command), 1);
  EXPECT_EQ(State().ButtonTable[50].handle, 50);
}

using ButtonsDeathTest = Buttons;

// The exit code is 0, so a caller cannot tell this end from a normal one by the code. Command
// takes states 1-3 and CheckBox 1-2, and 8 is not a kind. EXPECT_EXIT runs each call in a child
// process, which keeps the test itself alive.
TEST_F(ButtonsDeathTest, AKindStateMismatchEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenButton(1, 4, "OK", 1, 1, 0, 0, ButtonKind::Command), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(OpenButton(1, 3, "X", 1, 1, 0, 0, ButtonKind::CheckBox), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(OpenButton(1, 1, "X", 1, 1, 0, 0, 8), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace toolkit_test
