/*
 * Runs the list chooser from start to finish with scripted input and checks the item number it
 * returns, or 0 when nothing is chosen. The chooser closes its window before it returns, so a test
 * that looks at the page queues no key that would finish it and catches ScriptEnded, which leaves
 * the list as last drawn. Twelve items show at a time, and the scroll bar's thumb moves over ten
 * track positions between its arrows.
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

using ListChooser = ToolkitTest;

// Makes FILE1.DAT to FILEn.DAT, so the number in the name is the item number the chooser returns.
std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back("FILE" + std::to_string(i) + ".DAT");
  return items;
}

// With width 14 the window's interior is columns 26..54, rows 4..20; list line
// k is screen row 4 + k from column 33, the scroll bar column 49, rows 5..16.
constexpr int kListCol = 33, kBarCol = 49;

// The thumb's track position, 0 when none is drawn.
int ThumbRow() {
  for (int r = 6; r <= 15; ++r)
    if (hl::Char(r, kBarCol) == 219) return r - 5;
  return 0;
}

// No input is queued, so ScriptEnded comes at the first wait with the list in its opening state:
// item 1 selected, the thumb at 1 and OK in the Default look.
TEST_F(ListChooser, Layout) {
  EXPECT_THROW(ChooseFromList(Items(3), 3, 10), hl::ScriptEnded);  // width 10 works as 14
  const WindowRecord& w = State().WindowTable[1];
  EXPECT_EQ(w.left, 26);
  EXPECT_EQ(w.right, 54);
  EXPECT_EQ(w.top, 4);
  EXPECT_EQ(w.bottom, 20);
  EXPECT_EQ(hl::Text(4, 31, 19), "┌─────────────────┐");
  EXPECT_EQ(hl::Text(5, 31, 19), "│ FILE1.DAT       ↑");
  EXPECT_EQ(hl::Text(6, 33, 15), "FILE2.DAT      ");
  EXPECT_EQ(hl::Text(7, 33, 15), "FILE3.DAT      ");
  EXPECT_EQ(hl::Text(8, 33, 15), "               ");
  EXPECT_EQ(hl::Text(17, 31, 19), "└─────────────────┘");
  EXPECT_EQ(hl::Text(16, kBarCol, 1), "↓");
  EXPECT_EQ(ThumbRow(), 1);
  EXPECT_EQ(hl::Attr(5, kListCol), 0x07) << "the selected line in 7 on 0";
  EXPECT_EQ(hl::Attr(6, kListCol), 0x70);
  EXPECT_EQ(hl::Text(19, 31, 6), "< OK >");
  EXPECT_EQ(hl::Attr(19, 31), 0x7F);
  EXPECT_EQ(hl::Text(19, 40, 10), "< Cancel >");
}

// Each case runs twice: first without Enter, to see which items are shown and where the thumb is,
// then with Enter, to get the chosen item.
TEST_F(ListChooser, KeysAndTheChosenItem) {
  struct Case {
    int count;
    std::vector<std::string> keys;
    int want, firstShown, thumb;  // the item chosen, the item on line 1, the thumb position before Enter
  };
  const std::string pgdn = key::PageDown, pgup = key::PageUp, dn = key::Down, up = key::Up;
  // PageDown moves twelve items, from 1 to 13, unless less than a full page is left; then it goes
  // to the last item. With 30 items the second PageDown selects 30 with item 19 on top, as the
  // PageUp after it shows: 30 - 12 = 18 and 19 - 12 = 7. The thumb is at item * 10 / count, so 18
  // of 30 gives 6, but the first item is at 1 even in a list of 5.
  const Case cases[] = {
      {30, {pgdn, pgdn, pgdn}, 30, 19, 10},
      {30, {pgdn}, 13, 13, 4},
      {30, {key::End}, 30, 19, 10},
      {30, {key::End, key::Home}, 1, 1, 1},
      {30, {pgdn, pgdn, pgup}, 18, 7, 6},
      {30, {pgup}, 1, 1, 1},
      {5, {dn, dn, dn, dn}, 5, 1, 10},
      {5, {dn, dn, dn, dn, dn}, 5, 1, 10},
      {5, {pgdn}, 5, 1, 10},
      {5, {dn, up, up}, 1, 1, 1},
      {12, {pgdn}, 12, 1, 10},
      {13, {pgdn}, 13, 2, 10},
      {13, {pgdn, pgdn}, 13, 2, 10},
      {25, {pgdn}, 13, 13, 5},
      {25, {pgdn, pgdn}, 25, 14, 10},
      {25, {pgdn, pgdn, pgdn}, 25, 14, 10},
      {13, std::vector<std::string>(12, dn), 13, 2, 10},
      {30, std::vector<std::string>(14, dn), 15, 4, 5},
      {30, {key::Right, key::Right, key::Left}, 2, 1, 1},
      {30, {key::End, up, up, up, up, up, up, up, up, up, up, up, up}, 18, 18, 6},
  };
  for (const Case& c : cases) {
    SetUp();
    std::string msg = std::to_string(c.count) + " items, " + std::to_string(c.keys.size()) + " keys";
    hl::PushKeys(c.keys);
    EXPECT_THROW(ChooseFromList(Items(c.count), c.count, 14), hl::ScriptEnded) << msg;
    // Compares twelve cells with the name padded by spaces, so leftovers of a longer name drawn
    // there before would be noticed.
    EXPECT_EQ(hl::Text(5, kListCol, 12), (Items(c.count)[static_cast<size_t>(c.firstShown - 1)] + "   ").substr(0, 12)) << msg;
    EXPECT_EQ(ThumbRow(), c.thumb) << msg;

    SetUp();
    hl::PushKeys(c.keys);
    hl::PushKey(key::Enter);
    EXPECT_EQ(ChooseFromList(Items(c.count), c.count, 14), c.want) << msg;
  }
}

// A click on the track jumps to the matching item: position 3 of 25 items is 7.5 and gives 8, and
// position 5 of 5 items is 2.5 and gives 2. Position 1 means the first item, which is why 25 items
// give 1 there and not 2.
TEST_F(ListChooser, ScrollBarTrackAndArrows) {
  struct Case { int count, trackPos, want; };
  // Track position p stands for item count * p / 10, halves to the even item.
  const Case cases[] = {{30, 5, 15}, {25, 2, 5}, {25, 3, 8}, {25, 1, 1}, {25, 10, 25}, {5, 5, 2}, {5, 9, 4}};
  for (const Case& c : cases) {
    SetUp();
    hl::PushClick(5 + c.trackPos, kBarCol);
    hl::PushKey(key::Enter);
    EXPECT_EQ(ChooseFromList(Items(c.count), c.count, 14), c.want) << c.count << " items, position " << c.trackPos;
  }
  // The arrows step a line; so do the list frame's top and bottom edges.
  const std::pair<std::vector<std::pair<int, int>>, int> clicks[] = {
      {{{16, kBarCol}, {16, kBarCol}, {5, kBarCol}}, 2},
      {{{17, 35}, {17, 35}}, 3},
      {{{17, 35}, {4, 40}}, 1},
  };
  for (const auto& [points, want] : clicks) {
    SetUp();
    for (auto [row, col] : points) hl::PushClick(row, col);
    hl::PushKey(key::Enter);
    EXPECT_EQ(ChooseFromList(Items(30), 30, 14), want);
  }
}

// Line k is on row 4 + k, so row 8 is item 4. Row 12 would be item 8, which a list of five limits
// to the last item.
TEST_F(ListChooser, ClickingALineSelectsIt) {
  hl::PushClick(8, 40);
  hl::PushKey(key::Enter);
  EXPECT_EQ(ChooseFromList(Items(30), 30, 14), 4);
  hl::PushClick(12, 40);  // below the last of 5 items
  hl::PushKey(key::Enter);
  EXPECT_EQ(ChooseFromList(Items(5), 5, 14), 5);
  hl::PushClick(19, 32);  // OK
  EXPECT_EQ(ChooseFromList(Items(5), 5, 14), 1);
  hl::PushClick(19, 42);  // Cancel
  EXPECT_EQ(ChooseFromList(Items(5), 5, 14), 0);
}

// Tab goes from the list to OK to Cancel and back to the list, Shift-Tab the other way. Enter
// returns the selected item from the list and from OK, but 0 from Cancel; Escape gives 0 as well.
TEST_F(ListChooser, FocusMovesBetweenListOkAndCancel) {
  struct Case { std::vector<std::string> keys; int want; };
  const Case cases[] = {
      {{key::Down, key::Enter}, 2},
      {{key::Down, key::Tab, key::Enter}, 2},            // OK
      {{key::Down, key::Tab, key::Tab, key::Enter}, 0},  // Cancel
      {{key::Down, key::Tab, key::Tab, key::Tab, key::Enter}, 2},
      {{key::ShiftTab, key::Enter}, 0},
      {{key::ShiftTab, key::ShiftTab, key::Enter}, 1},
      {{key::Tab, key::Down, key::Down, key::ShiftTab, key::Enter}, 1},  // arrows only move the list's focus
      {{key::Down, key::Escape}, 0},
  };
  for (const Case& c : cases) {
    hl::PushKeys(c.keys);
    EXPECT_EQ(ChooseFromList(Items(30), 30, 14), c.want) << c.keys.size() << " keys";
  }
  hl::PushKeys({key::Tab, key::Tab});
  // Leaves the focus on Cancel with the window still open, so the button states can be read;
  // handle 2 is OK and 3 is Cancel.
  EXPECT_THROW(ChooseFromList(Items(30), 30, 14), hl::ScriptEnded);
  EXPECT_EQ(GetButtonState(2), 1);
  EXPECT_EQ(GetButtonState(3), 2) << "the Default look moved to Cancel";
}

// The chooser also closes windows that were open before the call, even when the list is empty and
// it returns 0 at once. A caller has to open its own windows again afterwards.
TEST_F(ListChooser, ClosesEveryWindowAndTakesNoEmptyList) {
  OpenPlainWindow(2, 5, 5, 7, 20, "Status");
  hl::PushKey(key::Enter);
  EXPECT_EQ(ChooseFromList(Items(3), 3, 14), 1);
  EXPECT_EQ(State().OpenWindowCount, 0);
  EXPECT_EQ(State().CurrentWindow, 0);

  OpenPlainWindow(2, 5, 5, 7, 20, "Status");
  EXPECT_EQ(ChooseFromList({}, 0, 14), 0);
  EXPECT_EQ(ChooseFromList(Items(2), 0, 14), 0);
  EXPECT_EQ(State().OpenWindowCount, 0);
  // A count beyond the items given offers only the items.
  hl::PushKey(key::End);
  hl::PushKey(key::Enter);
  // End goes to item 2, the last one given, although the count says 7.
  EXPECT_EQ(ChooseFromList(Items(2), 7, 14), 2);
}

// The width is limited to 55. The interior is 15 columns wider than the list width, so it takes 70
// columns, 6 to 75, and a line shows 56 characters of the item.
TEST_F(ListChooser, WideLists) {
  std::vector<std::string> items = {std::string(70, 'L')};
  EXPECT_THROW(ChooseFromList(items, 1, 99), hl::ScriptEnded);  // width 55
  const WindowRecord& w = State().WindowTable[1];
  EXPECT_EQ(w.left, 6);
  EXPECT_EQ(w.right, 75);
  EXPECT_EQ(hl::Text(5, 13, 57), std::string(56, 'L') + hl::Text(5, 69, 1));
}

}  // namespace
}  // namespace toolkit_test
