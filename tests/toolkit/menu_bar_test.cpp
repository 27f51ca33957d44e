/*
 * Checks the menu tables, the layout worked out from them, the drawn bar and the shortcut table,
 * largely by reading State() directly. MenuBar is the shared fixture under another name, so a test
 * starts with the application's menu defined, laid out and drawn; one that needs a different bar
 * calls InitMenus, defines its entries and lays out again. Definitions feed LayoutMenuBar, which
 * fills in columns, rows and shown positions. A shortcut key ends as a pending choice that is
 * fetched afterwards, and a refused call is recognised by the tone it sounds.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/menu_fixture.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;
namespace key = platform::key;

using MenuBar = MenuTest;

TEST_F(MenuBar, LayoutOfTheProgramsTitles) {
  // A title takes its text plus a blank on either side, so " Data" with 5 characters covers
  // columns 8 to 14. Its pull-down starts one column further left and is as wide as the longest
  // item plus 4: 27 + 4 = 31 columns, 7 to 37. The last row is the item count plus 4, for the bar,
  // two frame lines and the shadow.
  struct Case { int menu, left, right, state, pullLeft, pullRight, lastRow; };
  const Case cases[] = {
      {1, 2, 7, 1, 1, 20, 11},    {2, 8, 14, 1, 7, 37, 10},   {3, 15, 25, 1, 14, 32, 6},
      {4, 26, 33, 1, 25, 56, 10}, {5, 0, 0, -1, 0, 0, -1},    {6, 34, 50, 0, 33, -1, 4},
      {7, 51, 62, 0, 50, -1, 4},  {8, 63, 80, 0, 62, -1, 4},
  };
  for (const Case& c : cases) {
    const MenuTitleRecord& t = State().MenuTitleTable[c.menu];
    EXPECT_EQ(t.titleLeft, c.left) << c.menu;
    EXPECT_EQ(t.titleRight, c.right) << c.menu;
    EXPECT_EQ(t.state, c.state) << c.menu;
    if (c.state != 1) continue;
    EXPECT_EQ(t.pullDownLeft, c.pullLeft) << c.menu;
    EXPECT_EQ(t.pullDownRight, c.pullRight) << c.menu;
    EXPECT_EQ(t.lastRow, c.lastRow) << c.menu;
  }
  // The map holds two bytes per column with the menu number in the first, so column 8 is found at
  // offset 14. The blank title 5 has left 0 and is skipped.
  for (const Case& c : cases)
    for (int col = c.left; c.left && col <= c.right; ++col)
      EXPECT_EQ(State().MenuColumnMap[static_cast<size_t>((col - 1) * 2)], c.menu) << "column " << col;
  EXPECT_EQ(State().MenuColumnMap[0], 0);
  EXPECT_EQ(State().MenuItemTable[1][5].row, 7);
  EXPECT_EQ(State().MenuItemTable[1][7].row, 9);
  // shownItem is indexed by position in the pull-down and gives the item number shown there; 0
  // marks the position after the last one.
  EXPECT_EQ(State().MenuItemTable[1][3].shownItem, 3);
  EXPECT_EQ(State().MenuItemTable[1][8].shownItem, 0);

  EXPECT_EQ(hl::Row(1), "  File   Data   Transfer   SetUp        Alt= Menu   ** QV472R   Version 2.9  ** ");
  EXPECT_EQ(hl::Attr(1, 3), 0x70);
  EXPECT_EQ(hl::Attr(1, 41), 0x78) << "a title without items in the disabled colour";
  EXPECT_EQ(hl::Attr(1, 80), 0x70);
}

TEST_F(MenuBar, ItemsAfterAGapAndMovedPullDowns) {
  InitMenus();
  DefineMenuEntry(1, 0, 1, "A very long title here", 1);  // kept to 16 characters
  DefineMenuEntry(1, 3, 1, "third", 1);
  DefineMenuEntry(1, 9, 1, "ninth item", 1);
  DefineMenuEntry(2, 0, 1, std::string(16, 'b'), 1);
  DefineMenuEntry(3, 0, 1, std::string(16, 'c'), 1);
  DefineMenuEntry(4, 0, 1, "Tail", 1);
  DefineMenuEntry(4, 1, 1, std::string(30, 'w'), 1);
  LayoutMenuBar();
  EXPECT_EQ(State().MenuTitleTable[2].titleLeft, 20);
  EXPECT_EQ(State().MenuTitleTable[2].state, 0) << "a title without items";
  // Shown positions close the gaps in the numbering: items 3 and 9 take positions 1 and 2, so item
  // 9 lands on row 4 and the last row is 2 + 4 = 6.
  EXPECT_EQ(State().MenuItemTable[1][1].shownItem, 3);
  EXPECT_EQ(State().MenuItemTable[1][2].shownItem, 9);
  EXPECT_EQ(State().MenuItemTable[1][9].row, 4);
  EXPECT_EQ(State().MenuTitleTable[1].lastRow, 6);
  // A pull-down that would pass column 78 moves left.
  const MenuTitleRecord& t = State().MenuTitleTable[4];
  // Three titles of 16 characters take 18 columns each, 2 to 55. The 30-character item needs 34
  // columns, which from 55 would reach 88, so the right edge becomes 78 and the left 78 - 34 + 1 =
  // 45.
  EXPECT_EQ(t.titleLeft, 56);
  EXPECT_EQ(t.pullDownRight, 78);
  EXPECT_EQ(t.pullDownLeft, 45);
}

TEST_F(MenuBar, DefinitionsAndTheirRefusals) {
  // Access position 2 lies beyond this one-character text and is stored as 1. An empty text
  // returns 0 without a tone.
  EXPECT_EQ(DefineMenuEntry(2, 7, 1, "-", 2), 1);
  EXPECT_EQ(State().MenuItemTable[2][7].accessKeyPos, 1);
  EXPECT_EQ(DefineMenuEntry(2, 8, 1, "", 1), 0);
  EXPECT_EQ(hl::Tones().size(), 0u);
  struct Case { void (*call)(); int hz; };
  // The pitch tells which check refused: 3000 and 4000 for the state in a title's or item's
  // definition, 5000 and 6000 for a title or item in SetMenuEntryState, 2000 for a toggle. State 2
  // is valid for an item but refused for a title.
  const Case cases[] = {
      {[] { DefineMenuEntry(1, 0, 2, "File", 1); }, 3000},
      {[] { DefineMenuEntry(1, 1, 3, "x", 1); }, 4000},
      {[] { DefineMenuEntry(1, 1, -2, "x", 1); }, 4000},
      {[] { SetMenuEntryState(1, 0, 2); }, 5000},
      {[] { SetMenuEntryState(5, 0, 1); }, 5000},  // an undefined title
      {[] { SetMenuEntryState(1, 1, 3); }, 6000},
      {[] { SetMenuEntryState(1, 12, 1); }, 6000},  // an undefined item
      {[] { ToggleMenuItemCheck(1, 0); }, 2000},
      {[] { ToggleMenuItemCheck(1, 12); }, 2000},
  };
  for (const Case& c : cases) {
    size_t before = hl::Tones().size();
    c.call();
    ASSERT_EQ(hl::Tones().size(), before + 1);
    EXPECT_EQ(hl::Tones().back(), std::make_pair(c.hz, 40));
  }
  // The refused calls must leave the stored states as they were.
  EXPECT_EQ(State().MenuTitleTable[1].state, 1);
  EXPECT_EQ(State().MenuItemTable[1][1].state, 1);
  // Out of the tables: silently nothing.
  size_t tones = hl::Tones().size();
  DefineMenuEntry(11, 1, 1, "x", 1);
  DefineMenuEntry(1, 21, 1, "x", 1);
  DefineMenuEntry(0, 1, 1, "x", 1);
  SetMenuEntryState(11, 0, 1);
  SetMenuEntryState(1, 21, 1);
  SetMenuEntryState(-1, -1, 1);
  ToggleMenuItemCheck(11, 1);
  EXPECT_EQ(hl::Tones().size(), tones);

  // The fixture leaves this item checked, state 2, so the first toggle unchecks it and the second
  // checks it again.
  ToggleMenuItemCheck(4, 1);
  EXPECT_EQ(State().MenuItemTable[4][1].state, 1);
  ToggleMenuItemCheck(4, 1);
  EXPECT_EQ(State().MenuItemTable[4][1].state, 2);
  DefineMenuEntry(8, 0, 1, "Version 2.9 long**", 1);
  EXPECT_EQ(State().MenuTitleTable[8].text, "Version 2.9 long") << "a title holds 16 characters";
}

TEST_F(MenuBar, AMenuBarWiderThanTheScreenEndsTheProgram) {
  // The 17th character is cut, so this title keeps its 18 columns. The three columns of the new
  // title 5 are what push the end of the bar from 80 to 83.
  DefineMenuEntry(8, 0, 1, " Version 2.9  ***", 1);
  DefineMenuEntry(5, 0, 1, "X", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LayoutMenuBar(), ::testing::ExitedWithCode(0), "");
}

// Builds one four-byte record of the shortcut table: item, menu, then the key in two bytes. A
// one-byte key such as "p" is padded with a zero byte to keep the record length.
std::string Entry(int menu, int item, const std::string& key) {
  std::string k = key.size() == 1 ? key + '\0' : key;
  return std::string{static_cast<char>(item), static_cast<char>(menu)} + k;
}

TEST_F(MenuBar, ShortcutTableNewestFirst) {
  std::string want = Entry(3, 2, key::F(7)) + Entry(3, 1, key::F(6)) + Entry(2, 3, key::F(8)) +
                     Entry(2, 2, key::F(9)) + Entry(2, 4, key::F(3)) + Entry(1, 7, key::CtrlX) +
                     Entry(1, 6, key::F(1)) + Entry(1, 4, key::F(5)) + Entry(1, 2, key::F(2)) +
                     Entry(1, 1, key::F(4));
  // The fixture registers in table order; the program's order differs, the
  // content is the same set. Register again in the program's order.
  const std::pair<std::pair<int, int>, std::string> order[] = {
      {{1, 1}, key::F(4)}, {{1, 2}, key::F(2)}, {{1, 4}, key::F(5)}, {{1, 6}, key::F(1)}, {{1, 7}, key::CtrlX},
      {{2, 4}, key::F(3)}, {{2, 2}, key::F(9)}, {{2, 3}, key::F(8)}, {{3, 1}, key::F(6)}, {{3, 2}, key::F(7)}};
  // Setting a key for an item that already has one drops the old record and puts the new one in
  // front, so registering all ten again fixes the whole order.
  for (const auto& [entry, k] : order) SetShortcutKey(entry.first, entry.second, k);
  auto table = [] { return std::string(State().ShortcutKeyTable.begin(), State().ShortcutKeyTable.end()); };
  EXPECT_EQ(table(), want + std::string(60, '\0'));

  SetShortcutKey(1, 4, "p");  // replaces F5: the item never has two
  EXPECT_EQ(table().substr(0, 4), Entry(1, 4, "p"));
  EXPECT_EQ(table().find(Entry(1, 4, key::F(5))), std::string::npos);
  DeleteShortcutKey(3, 2);
  // Deleting closes the gap: the records behind (3, 2) move up by four bytes, leaving nine records
  // in the first 36 bytes.
  EXPECT_EQ(table().substr(4, 4), Entry(3, 1, key::F(6)));
  EXPECT_EQ(table().substr(32, 4), Entry(1, 1, key::F(4)));
  EXPECT_EQ(table().substr(36), std::string(64, '\0'));
  SetShortcutKey(1, 1, "");  // an empty key only removes
  SetShortcutKey(1, 2, "abc");
  EXPECT_EQ(table().substr(28), std::string(72, '\0'));

  // The 26 registrations go to different items, (1, 2) to (1, 20) and then (2, 1) to (2, 7), so
  // none replaces another. The table's 100 bytes hold 25 records, so i = 1 is lost and i = 2 with
  // key "C" is last.
  for (int i = 1; i <= 26; ++i) SetShortcutKey(1 + i / 20, 1 + i % 20, std::string(1, static_cast<char>('A' + i)));
  EXPECT_EQ(table().substr(0, 4), Entry(2, 7, "[")) << "newest first";
  EXPECT_EQ(table().substr(96, 4), Entry(1, 3, "C")) << "the 25th entry; the oldest fell off";
}

TEST_F(MenuBar, ShortcutKeysMakeAChoicePending) {
  hl::PushKey(key::F(9));
  EXPECT_EQ(ReadMenuKey(), "menu");
  EXPECT_EQ(QueryMenuSelection(MenuQuery::ChoicePending), -1);
  EXPECT_EQ(TakeChoice(), std::make_pair(2, 2));
  EXPECT_EQ(QueryMenuSelection(MenuQuery::ChoicePending), 0);
  EXPECT_EQ(QueryMenuSelection(MenuQuery::PendingMenu), 0) << "taken once";
  EXPECT_EQ(QueryMenuSelection(7), 0);

  hl::PushKey(key::CtrlX);
  EXPECT_TRUE(PollBar());
  EXPECT_EQ(TakeChoice(), std::make_pair(1, 7));

  // Keys that are no shortcut come back as they are.
  hl::PushKey("q");
  EXPECT_EQ(ReadMenuKey(), "q");
  EXPECT_EQ(ReadMenuKey(), "");

  // A disabled item's key, or any key while the bar is disabled, does nothing.
  SetMenuEntryState(1, 2, 0);
  hl::PushKey(key::F(2));
  EXPECT_EQ(ReadMenuKey(), key::F(2));
  DisableMenuBar();
  hl::PushKey(key::F(4));
  EXPECT_EQ(ReadMenuKey(), key::F(4));
  EXPECT_EQ(QueryMenuSelection(MenuQuery::ChoicePending), 0);
  EnableMenuBar();
  // Ctrl-X as its character code 0x18, handed over directly instead of through ReadMenuKey.
  DispatchShortcutKey(std::string(1, '\x18'));
  EXPECT_EQ(TakeChoice(), std::make_pair(1, 7));
}

}  // namespace
}  // namespace toolkit_test
