#include <gtest/gtest.h>

#include "tests/toolkit/menu_fixture.h"
#include "toolkit/menu_interaction.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;
namespace key = platform::key;

class MenuInteraction : public MenuTest {
 protected:
  // A bar of one title with two short items.
  static void DefineNarrowMenu() {
    InitMenus();
    DefineMenuEntry(1, 0, 1, "Go", 1);
    DefineMenuEntry(1, 1, 1, "Up", 1);
    DefineMenuEntry(1, 2, 1, "Dn", 1);
  }
  // Draws the laid-out bar over a patterned page and polls once, as the main
  // loop does; returns the page then, to tell restores from blanks.
  static std::string DrawBarOverPattern() {
    PaintPattern();
    DrawMenuBar();
    ReadMenuKey();
    return PageBytes();
  }
};

// Whole sequences from the main loop's polling: the keys, then the choice.
TEST_F(MenuInteraction, ScriptedSequences) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // "alt:X" is an Alt combination
    std::pair<int, int> choice;     // {0, 0}: none
    int beeps;
  };
  const std::string F10 = key::F(10), esc = key::Escape, enter = key::Enter, sp = " ";
  // On the bar, Down enters the pull-down at its first item, so F10, Left, Down, Enter gives {4,
  // 1}. Alt with a letter, or Right inside a pull-down, already places the cursor on the first
  // item, so one more Down reaches the second: Alt-F, Right, Down, Enter gives {2, 2}. Four Downs
  // in File pass Save, Delete and Print, skip the separator at 5 and stop on item 6.
  const Case cases[] = {
      {"Alt-F opens File, Enter takes its first item", {"alt:F", enter}, {1, 1}, 0},
      {"Alt-F, Escape leaves", {"alt:F", esc}, {0, 0}, 0},
      {"F10 opens the bar, Escape leaves", {F10, esc}, {0, 0}, 0},
      {"F10 opens the bar, a lone Alt closes it", {F10, sp, F10}, {0, 0}, 0},
      {"a lone Alt in a pull-down closes only the pull-down", {"alt:F", sp, F10, sp, "t", "r"}, {3, 2}, 0},
      {"access letters: title, then item", {F10, "t", "r"}, {3, 2}, 0},
      {"small letters work too", {F10, "d", "m"}, {2, 2}, 0},
      {"Alt with the title's letter", {"alt:S", "m"}, {4, 2}, 0},
      {"a letter no title has does nothing", {F10, "z", esc}, {0, 0}, 0},
      {"a letter no item has leaves the cursor where it is", {"alt:F", "z", key::Down, enter}, {1, 2}, 0},
      {"a function key chooses in the pull-down wherever the cursor is", {"alt:F", key::Down, key::Down, key::F(4)}, {1, 1}, 0},
      {"Ctrl-X chooses Exit", {"alt:F", key::CtrlX}, {1, 7}, 0},
      {"a function key of another menu does nothing", {"alt:F", key::F(9), esc}, {0, 0}, 0},
      {"a function key on the bar beeps", {F10, key::F(4), esc}, {0, 0}, 1},
      {"Space does nothing", {"alt:F", sp, sp, enter}, {1, 1}, 0},
      {"a separator is never chosen", {"alt:F", "-", esc}, {0, 0}, 0},
      {"Up from the first item wraps to the last", {"alt:F", key::Up, enter}, {1, 7}, 0},
      {"Down skips the separator", {"alt:F", key::Down, key::Down, key::Down, key::Down, enter}, {1, 6}, 0},
      {"Down from the last item goes to the first", {"alt:F", key::Up, key::Down, enter}, {1, 1}, 0},
      {"Left from the first title goes to the last enabled one", {F10, key::Left, key::Down, enter}, {4, 1}, 0},
      {"Right from the last enabled title comes back to the first", {"alt:S", key::Right, enter}, {1, 1}, 0},
      {"Right in a pull-down opens the next one", {"alt:F", key::Right, key::Down, enter}, {2, 2}, 0},
      {"Enter on the bar opens the pull-down", {F10, key::Right, enter, enter}, {2, 1}, 0},
      {"a checked item is chosen like an enabled one", {"alt:S", "c"}, {4, 1}, 0},
      {"the item letter search starts at the current item", {"alt:D", key::Down, "p"}, {2, 6}, 0},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh start, since a beep count, a leftover key or a pending choice from
    // the previous one would spoil its checks.
    SetUp();
    for (const std::string& k : c.keys) {
      // rfind with position 0 matches at the start of the string only; the letter follows the
      // four-character prefix, at index 4.
      if (k.rfind("alt:", 0) == 0)
        hl::PushAlt(k[4]);
      else
        hl::PushKey(k);
    }
    bool chosen = false;
    // A throw here means that the menu was still waiting for input after the last key of the case.
    ASSERT_NO_THROW(chosen = PollBar()) << c.what;
    EXPECT_EQ(chosen, c.choice.first != 0) << c.what;
    EXPECT_EQ(TakeChoice(), c.choice) << c.what;
    EXPECT_EQ(hl::Beeps(), c.beeps) << c.what;
    EXPECT_EQ(FirstDifference(PageBytes(), bar_), "") << c.what << ": the screen is as it was";
    // The pointer must be hidden again at the end, with shows and hides balanced; -1 is the
    // counter's value after one hide too many for it to be visible.
    EXPECT_EQ(platform::MousePointerCounter(), -1) << c.what;
  }
}

TEST_F(MenuInteraction, AnAltKeyTypedAheadOfTheMainLoopStillOpensTheMenu) {
  // A dialog takes its Escape; the Alt-F typed right after it reaches the
  // main loop's first key read.
  hl::PushKey(key::Escape);
  hl::PushAlt('F');
  hl::PushKey(key::Enter);
  // This read must take the Escape and nothing more, leaving the Alt combination for the poll.
  ASSERT_EQ(platform::ReadKey(), key::Escape);
  EXPECT_TRUE(PollBar());
  EXPECT_EQ(TakeChoice(), std::make_pair(1, 1));
}

TEST_F(MenuInteraction, TheFilePullDown) {
  const int frames = hl::FramesShown();
  hl::PushAlt('F');
  EXPECT_THROW(PollBar(), hl::ScriptEnded);
  // The bar with its letters is drawn while Alt is still played out: the
  // terminal gets the bar and the pull-down together.
  EXPECT_EQ(hl::FramesShown() - frames, 1) << "frames for Alt-F";
  EXPECT_EQ(hl::Text(1, 1, 9), "  File   ");
  EXPECT_EQ(hl::Attr(1, 2), 0x07) << "the open title in the cursor colours";
  EXPECT_EQ(hl::Attr(1, 10), 0x70) << "the other access letters are hidden";
  EXPECT_EQ(hl::Text(2, 1, 20), "┌" + FrameLine(18) + "┐");
  EXPECT_EQ(hl::Text(3, 1, 20), "│ Load      F4     │");
  EXPECT_EQ(hl::Text(4, 1, 20), "│ Save      F2     │");
  EXPECT_EQ(hl::Text(7, 1, 20), "├" + FrameLine(18) + "┤");
  EXPECT_EQ(hl::Text(9, 1, 20), "│ Exit      Ctrl-X │");
  EXPECT_EQ(hl::Text(10, 1, 20), "└" + FrameLine(18) + "┘");
  EXPECT_EQ(hl::Attr(3, 2), 0x07) << "the cursor on the first item";
  EXPECT_EQ(hl::Attr(3, 3), 0x0F) << "with its access letter";
  EXPECT_EQ(hl::Attr(4, 3), 0x7F) << "access letters of the other items";
  EXPECT_EQ(hl::Attr(9, 4), 0x7F) << "the x of Exit";
  EXPECT_EQ(hl::Attr(4, 4), 0x70);
  for (int r = 3; r <= 10; ++r) {
    EXPECT_EQ(hl::Attr(r, 21), kShadowAttribute) << r;
    EXPECT_EQ(hl::Attr(r, 22), kShadowAttribute) << r;
  }
  EXPECT_EQ(hl::Attr(11, 3), kShadowAttribute);
  EXPECT_EQ(hl::Attr(11, 22), kShadowAttribute);
  EXPECT_EQ(hl::Attr(11, 2), 0x07);
  EXPECT_EQ(hl::Attr(2, 21), 0x07);
}

TEST_F(MenuInteraction, F10ShowsTheAccessLetters) {
  hl::PushKey(key::F(10));
  EXPECT_THROW(PollBar(), hl::ScriptEnded);
  EXPECT_EQ(hl::Attr(1, 2), 0x07) << "the cursor on the first title";
  EXPECT_EQ(hl::Attr(1, 3), 0x0F);
  // A title's text starts one column after its left edge, and the access letter follows the
  // leading blank: for Data 8 + 1 + 1 = 10.
  EXPECT_EQ(hl::Attr(1, 10), 0x7F) << "D of Data";
  EXPECT_EQ(hl::Attr(1, 17), 0x7F) << "T of Transfer";
  EXPECT_EQ(hl::Attr(1, 28), 0x7F) << "S of SetUp";
  EXPECT_EQ(hl::Attr(1, 41), 0x78) << "disabled titles show no letter";
  // The first 160 bytes are row 1, 80 cells of a character and an attribute byte. Row 1 has
  // changed, while everything below must be untouched as no pull-down is open.
  EXPECT_EQ(FirstDifference(PageBytes().substr(160), bar_.substr(160)), "");
}

TEST_F(MenuInteraction, HoldingAltDoesNotReopenTheBar) {
  // Alt goes down with Z held; the bar opens and a click beside it closes it,
  // while Alt is still held.
  hl::PushAlt('Z');
  hl::PushMouse(10, 10, true);
  hl::PushMouse(10, 10, false);
  // A single call covers the whole visit: it sees Alt, opens the bar, handles the click beside it
  // and returns with the bar closed. altArmed stays 0 until a poll finds Alt released.
  EXPECT_EQ(ReadMenuKey(), "");
  EXPECT_EQ(State().MenuState.altArmed, 0);
  // Still held: the next poll sees Alt and the key, and does not open the bar
  // again (it would wait for keys that never come).
  EXPECT_EQ(ReadMenuKey(), key::Alt('Z'));
  EXPECT_EQ(State().MenuState.altArmed, 0);
  EXPECT_EQ(ReadMenuKey(), "");
  EXPECT_EQ(State().MenuState.altArmed, -1) << "released: the next Alt opens it again";
  EXPECT_EQ(FirstDifference(PageBytes(), bar_), "");
}

TEST_F(MenuInteraction, DisabledItemsBeepAndAreNotChosen) {
  SetMenuEntryState(1, 2, 0);
  SetMenuEntryState(1, 6, 0);
  struct Case { std::vector<std::string> keys; int beeps; };
  const Case cases[] = {
      {{"s"}, 1},                     // the letter finds a disabled item
      {{key::F(1)}, 1},               // so does its function key
      {{key::Down, key::Enter}, 1},   // Enter on it
  };
  for (const Case& c : cases) {
    SetUp();
    // SetUp defines the items anew with state 1, so they have to be disabled again in each case.
    SetMenuEntryState(1, 2, 0);
    SetMenuEntryState(1, 6, 0);
    hl::PushAlt('F');
    hl::PushKeys(c.keys);
    hl::PushKey(key::Escape);
    EXPECT_FALSE(PollBar());
    EXPECT_EQ(hl::Beeps(), c.beeps);
  }
  // The pull-down shows it in the disabled colour without its letter.
  SetUp();
  SetMenuEntryState(1, 2, 0);
  hl::PushAlt('F');
  EXPECT_THROW(PollBar(), hl::ScriptEnded);
  // Column 3 holds the S, which would be 0x7F in an enabled item; here it looks like the rest of
  // the text.
  EXPECT_EQ(hl::Attr(4, 3), 0x78);
  EXPECT_EQ(hl::Attr(4, 4), 0x78);
}

TEST_F(MenuInteraction, ADisabledTitleOpensNothing) {
  // The bar starts on the first title; disabled, it has no pull-down that
  // "down" could move into, so Enter stays on the bar and beeps.
  SetMenuEntryState(1, 0, 0);
  DrawMenuBar();
  ReadMenuKey();
  hl::PushKeys({key::F(10), key::Down, key::Enter, "f", key::Enter, key::Escape});
  EXPECT_FALSE(PollBar());
  EXPECT_EQ(TakeChoice(), std::make_pair(0, 0));
  // The two Enter keys account for both beeps; Down and the letter add none.
  EXPECT_EQ(hl::Beeps(), 2);
  // Row 1 is left out because the title is now drawn disabled, unlike in the snapshot.
  EXPECT_EQ(FirstDifference(PageBytes().substr(160), bar_.substr(160)), "") << "no pull-down was drawn";
}

TEST_F(MenuInteraction, ANarrowPullDownSavesEighteenColumns) {
  DefineNarrowMenu();
  LayoutMenuBar();
  EXPECT_EQ(State().MenuTitleTable[1].pullDownRight, 6);
  std::string before = DrawBarOverPattern();
  hl::PushAlt('G');
  EXPECT_THROW(PollBar(), hl::ScriptEnded);
  // Opening the menu widens the stored right edge from 6 to 16. With the two shadow columns that
  // makes 18 columns, although the frame is still drawn 6 wide, with its shadow in columns 7 and
  // 8.
  EXPECT_EQ(State().MenuTitleTable[1].pullDownRight, 16);
  EXPECT_EQ(hl::Text(2, 1, 6), "┌" + FrameLine(4) + "┐") << "drawn for its items";
  EXPECT_EQ(hl::Attr(3, 7), kShadowAttribute);
  EXPECT_EQ(hl::Attr(5, 8), kShadowAttribute);
  EXPECT_EQ(hl::Attr(6, 3), kShadowAttribute);
  EXPECT_EQ(hl::Attr(6, 8), kShadowAttribute);
  // Compares row 1 alone: both pages keep their first 160 bytes and get the same 3840 blanks for
  // the other 24 rows.
  EXPECT_EQ(FirstDifference(PageBytes().substr(0, 160) + std::string(3840, ' '), before.substr(0, 160) + std::string(3840, ' ')),
            "row 1 col 2") << "the open title";
  // The columns beyond the shadow are inside the widened area but must keep the pattern. The
  // attribute is the second byte of a cell, so row 2, column 9 is at (80 + 8) * 2 + 1 = 177.
  for (int r = 2; r <= 6; ++r)
    for (int c = 9; c <= 80; ++c) EXPECT_EQ(hl::Attr(r, c), static_cast<uint8_t>(before[((r - 1) * 80 + c - 1) * 2 + 1])) << r << "," << c;

  SetUp();
  DefineNarrowMenu();
  LayoutMenuBar();
  before = DrawBarOverPattern();
  hl::PushAlt('G');
  hl::PushKey(key::Escape);
  EXPECT_FALSE(PollBar());
  EXPECT_EQ(FirstDifference(PageBytes(), before), "");
}

TEST_F(MenuInteraction, ANarrowPullDownAtTheRightEdgeIsRestored) {
  InitMenus();
  // Four titles of 18 columns fill 2 to 73, so the fifth starts at 74 and its pull-down at 73.
  // Widened to 16 columns it would end at 88, past the edge of the screen.
  for (int m = 1; m <= 4; ++m) {
    DefineMenuEntry(m, 0, 1, std::string(16, static_cast<char>('A' + m)), 1);
    DefineMenuEntry(m, 1, 1, "item", 1);
  }
  DefineMenuEntry(5, 0, 1, "Z", 1);
  DefineMenuEntry(5, 1, 1, "Up", 1);
  LayoutMenuBar();
  ASSERT_EQ(State().MenuTitleTable[5].pullDownLeft, 73);
  const std::string before = DrawBarOverPattern();
  hl::PushAlt('Z');
  hl::PushKey(key::Escape);
  EXPECT_FALSE(PollBar());
  EXPECT_EQ(FirstDifference(PageBytes(), before), "") << "widened to 18 columns it would pass column 80";
}

TEST_F(MenuInteraction, TheMouse) {
  struct Case {
    const char* what;
    std::vector<std::tuple<int, int, bool>> mouse;
    std::pair<int, int> choice;
    int beeps;
  };
  // Rows map to items as in the keyboard tests: a release on row 4 is item 2, and row 7 in File is
  // the separator. Column 40 belongs to title 6, which has no items.
  const Case cases[] = {
      {"press on a title, release on an item", {{1, 10, true}, {4, 12, false}}, {2, 2}, 0},
      {"released outside the bar and the pull-down", {{1, 10, true}, {20, 70, false}}, {0, 0}, 0},
      {"released on the separator", {{1, 3, true}, {7, 5, false}}, {0, 0}, 0},
      {"released on the pull-down's frame", {{1, 3, true}, {2, 5, false}}, {0, 0}, 0},
      {"pressed on a disabled title, released off the bar", {{1, 40, true}, {5, 40, false}}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    for (auto [row, col, left] : c.mouse) hl::PushMouse(row, col, left);
    // RunMenuBar is entered directly, so no main loop poll uses up the press and one event for it
    // is enough.
    ASSERT_NO_THROW(RunMenuBar()) << c.what;
    EXPECT_EQ(TakeChoice(), c.choice) << c.what;
    EXPECT_EQ(hl::Beeps(), c.beeps) << c.what;
    EXPECT_EQ(FirstDifference(PageBytes(), bar_), "") << c.what;
  }
  // From the main loop: its poll sees the press on row 1 and opens the menu,
  // whose own first poll finds the button still held.
  SetUp();
  hl::PushMouse(1, 17, true);
  hl::PushMouse(1, 17, true);
  hl::PushMouse(4, 18, false);
  EXPECT_TRUE(PollBar());
  EXPECT_EQ(TakeChoice(), std::make_pair(3, 2));
  EXPECT_EQ(FirstDifference(PageBytes(), bar_), "");
  // Released on its own title: the pull-down stays open on its first item and
  // the keyboard takes over.
  SetUp();
  hl::PushMouse(1, 17, true);
  hl::PushMouse(1, 18, false);
  EXPECT_THROW(RunMenuBar(), hl::ScriptEnded);
  EXPECT_EQ(hl::Text(3, 14, 6), "│ Prog");
  EXPECT_EQ(hl::Attr(3, 15), 0x07);
  // Released on a disabled item: a beep, and it stays current.
  SetUp();
  SetMenuEntryState(3, 2, 0);
  hl::PushMouse(1, 17, true);
  hl::PushMouse(4, 18, false);
  EXPECT_THROW(RunMenuBar(), hl::ScriptEnded);
  EXPECT_EQ(hl::Beeps(), 1);
  // This is the column of the R of Read. It has the plain cursor colour, not 0x0F, because a
  // disabled item shows no access letter.
  EXPECT_EQ(hl::Attr(4, 16), 0x07);
}

TEST_F(MenuInteraction, KeyNames) {
  struct Case { std::string key, name; };
  // Space gives an empty name, a letter its capital, and a key without a name of its own, such as
  // Home, comes back unchanged.
  const Case cases[] = {{key::Escape, "escape"}, {" ", ""},           {key::Enter, "enter"}, {key::Up, "up"},
                        {key::Down, "down"},     {key::Left, "left"}, {key::Right, "right"}, {key::F(1), "F1"},
                        {key::F(10), "F10"},     {key::CtrlX, "Ctrl-X"}, {"q", "Q"},         {"-", "-"},
                        {key::Home, key::Home},  {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(MenuKeyName(c.key), c.name);

  struct Ends { std::string text, name; bool want; };
  // Trailing blanks are ignored, and the whole last word must match, so F1 is not found in a text
  // ending in F10. A text that consists of nothing but the key name does not count.
  const Ends ends[] = {{"Load      F4", "F4", true},    {"Save     F10  ", "F10", true}, {"Save     F10", "F1", false},
                       {"Exit      Ctrl-X", "Ctrl-X", true}, {"F4", "F4", false},      {"Delete      ", "F4", false},
                       {"Program      F6", "F6", true},  {"X-X", "Ctrl-X", false}};
  for (const Ends& e : ends) EXPECT_EQ(ItemTextEndsWithKey(e.text, e.name), e.want) << e.text << " / " << e.name;
}

}  // namespace
}  // namespace toolkit_test
