/*
 * Drives the dialog wait with scripted mouse and key input on the headless platform and checks the
 * event it reports, the data that goes with it, the field texts, the beeps and the cells on the
 * page. Input is queued before the wait, which reads it until something gives an event; if the
 * script runs out first, the platform throws ScriptEnded. The event is then read with
 * QueryDialogEvent, and Event has to be asked first because that query latches the data the other
 * queries return. R and C turn window rows and columns into screen ones. Loops that need a fresh
 * window, field and beep count call SetUp again for each case.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/menu_bar.h"
#include "toolkit/screen_primitives.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;
namespace key = platform::key;

// Wraps the wait and the event query in one call, since nearly all of the tests need the two in
// that order.
class DialogLoop : public FieldWindowTest {
 protected:
  // Runs one wait and latches its event, so the caller can query the event's data straight away.
  // button and field are the handles that have the focus, 0 for none; kind selects the character
  // rules, and point is the position of the decimal point counted from 1, as a FixedPoint field
  // needs it.
  static int Wait(int button, int field = 0, int kind = 0, int point = 0) {
    WaitForDialogEvent(button, field, kind, point);
    return QueryDialogEvent(DialogQuery::Event);
  }
  // Screen column of the cursor counted from 1, to match C(); the page itself counts from 0.
  static int CursorCell() { return platform::Page().cursorCol0 + 1; }
};

// Data belongs to one latch: the first Event query hands it over, and a second one without a new
// wait repeats the event number but leaves the data at 0.
TEST_F(DialogLoop, PendingAndLatchedEvents) {
  OpenButton(1, 2, "OK", 3, 5, 0, 0, ButtonKind::Command);
  OpenButton(2, 1, "", 6, 2, 8, 11, ButtonKind::Area);
  // The area spans rows 6 to 8 and columns 2 to 11, so a press on row 7, column 6 is area row 7 -
  // 6 + 1 = 2 and area column 6 - 2 + 1 = 5.
  hl::PushMouse(R(7), C(6), true);
  WaitForDialogEvent(1, 0, 0, 0);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Event), DialogEvent::ButtonPressed);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), 2);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::AreaRow), 2);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::AreaColumn), 5);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::ScrollValue), 0) << "data the event did not set";
  // Query codes that have no data for this event answer 0 as well.
  EXPECT_EQ(QueryDialogEvent(4), 0);
  EXPECT_EQ(QueryDialogEvent(20), 0);
  // A second latch without a new wait: the same event, no data.
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Event), DialogEvent::ButtonPressed);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), 0);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::AreaRow), 0);

  // The next wait waits for a new event instead of repeating the last one.
  hl::PushMouse(R(7), C(6), false);
  // The release that follows the press gives no event for an Area button, so it is the Tab that
  // ends this wait.
  hl::PushKey(key::Tab);
  EXPECT_EQ(Wait(1), DialogEvent::TabKey);

  // No window: the wait returns at once and reports no event.
  CloseWindow(0);
  // No input is queued here: a wait that went on to poll would end in ScriptEnded instead of
  // returning 0.
  EXPECT_EQ(Wait(1), 0);
}

// After InitWindows the current window is -1, not the 0 that closing the last window leaves, and
// the wait has to treat both as having no window.
TEST_F(DialogLoop, NoWindowAfterInitWindowsReturnsAtOnce) {
  InitWindows();
  ASSERT_EQ(State().CurrentWindow, -1);
  EXPECT_EQ(Wait(1), 0);
}

// With a button in focus and no field, keys map straight to event numbers. The numbers are written
// out so that a renumbered DialogEvent constant shows up here.
TEST_F(DialogLoop, ButtonModeKeys) {
  OpenButton(1, 2, "OK", 3, 5, 0, 0, ButtonKind::Command);
  struct Case { std::string key; int kind, event; };
  // The function keys run on from 30, so F(n) gives 29 + n: F1 is 30, F5 is 34 and F10 is 39. The
  // kind matters for Space, which gives event 14 with kinds 1 and 6.
  const Case cases[] = {
      {key::Enter, 0, 6},    {key::Tab, 0, 7},       {key::ShiftTab, 0, 8},  {key::Escape, 0, 9},
      {key::Up, 0, 10},      {key::Down, 0, 11},     {key::Left, 0, 12},     {key::Right, 0, 13},
      {" ", 1, 14},          {" ", 6, 14},           {key::Home, 0, 16},     {key::End, 0, 17},
      {key::PageUp, 0, 18},  {key::PageDown, 0, 19}, {"+", 0, 21},           {"-", 4, 22},
      {key::Insert, 0, 23},  {key::F(1), 0, 30},     {key::F(5), 0, 34},     {key::F(10), 0, 39},
      {key::CtrlF10, 0, 40}, {key::CtrlS, 0, 42},
  };
  for (const Case& c : cases) {
    hl::PushKey(c.key);
    EXPECT_EQ(Wait(1, 0, c.kind), c.event) << "kind " << c.kind << " event " << c.event;
  }
  // Ignored: Space unless Decimal or Selector, letters, digits, editing keys, Ctrl-X.
  hl::PushKeys({" ", "a", "Q", "7", key::Delete, key::Backspace, key::CtrlX, key::Alt('F'), key::Enter});
  EXPECT_EQ(Wait(1, 0, FieldKind::Text), DialogEvent::EnterKey);
  EXPECT_EQ(hl::PendingInput(), 0u);
  EXPECT_EQ(hl::Beeps(), 0);
}

// The cursor goes one cell right of a command button's left edge, so column 5 gives C(6), but onto
// the top left cell of an area. Kind 6, a focus of 0 and a handle that is not open have no
// position to check.
TEST_F(DialogLoop, ButtonModeCursorMarksTheFocus) {
  OpenButton(1, 2, "OK", 3, 5, 0, 0, ButtonKind::Command);
  OpenButton(2, 1, "", 6, 9, 8, 11, ButtonKind::Area);
  struct Case { int focus, kind; bool visible; int row, col; };
  const Case cases[] = {{1, 0, true, R(3), C(6)}, {2, 0, true, R(6), C(9)}, {1, 6, false, 0, 0}, {9, 0, false, 0, 0}, {0, 0, false, 0, 0}};
  for (const Case& c : cases) {
    bool seenVisible = false;
    int row = 0, col = 0;
    // The cursor is placed after every mouse poll; look at it from the key read.
    hl::PushKey(key::Escape);
    // Starts from the opposite of the case's visibility, so a cursor state left by the previous
    // case cannot stand in for work done by the wait.
    platform::Page().cursorVisible = !c.visible;
    WaitForDialogEvent(c.focus, 0, c.kind, 0);
    seenVisible = platform::Page().cursorVisible;
    // Hiding the cursor leaves its position alone, so the row and column can still be read once
    // the wait has ended.
    row = platform::Page().cursorRow0 + 1;
    col = CursorCell();
    EXPECT_FALSE(seenVisible) << "the cursor is hidden when the wait ends";
    if (c.visible) {
      EXPECT_EQ(row, c.row) << "focus " << c.focus;
      EXPECT_EQ(col, c.col) << "focus " << c.focus;
    }
    QueryDialogEvent(DialogQuery::Event);
  }
}

// A dialog that ignores a key waits again on the same page: the terminal is
// sent nothing, not even the cursor hidden and shown again.
TEST_F(DialogLoop, AKeyThatChangesNothingSendsNoFrame) {
  OpenButton(1, 2, "OK", 3, 5, 0, 0, ButtonKind::Command);
  OpenButton(2, 1, "Cancel", 3, 15, 0, 0, ButtonKind::Command);
  OpenEditField(1, "AB", 5, 3, 0, 0, 8, 8);
  struct Case {
    const char* mode;
    int button, field;
  };
  const Case cases[] = {{"button mode", 1, 0}, {"field mode", 0, 1}};
  for (const Case& c : cases) {
    hl::PushKey(key::Escape);
    // The frame count is taken after this wait, because entering a mode may draw; only the waits
    // that follow must leave it unchanged.
    Wait(c.button, c.field, FieldKind::Text);  // the first frame of the mode
    const int frames = hl::FramesShown();
    for (const std::string& k : {key::Up, key::Down, key::F(5), key::PageDown, key::Home}) {
      hl::PushKey(k);
      EXPECT_NE(Wait(c.button, c.field, FieldKind::Text), 0);
      // The last byte of the key string is enough to tell the five keys apart in a failure
      // message.
      EXPECT_EQ(hl::FramesShown(), frames) << c.mode << ", key " << static_cast<int>(k.back());
    }
  }
}

// Typing overwrites and moves right until the last cell, where the cursor stays. In three cells 1,
// 2 and 3 fill the field, and 4 then replaces the 3 without a beep, giving 124.
TEST_F(DialogLoop, DecimalFieldOverwritesAndStaysOnTheLastCell) {
  OpenEditField(1, "5", 2, 3, 0, 0, 3, 3);
  hl::PushText("1234");
  hl::PushKey(key::Enter);
  EXPECT_EQ(Wait(0, 1, FieldKind::Decimal), DialogEvent::EnterKey);
  EXPECT_EQ(GetEditFieldText(1), "124");
  EXPECT_EQ(CursorCell(), C(3) + 2);
  EXPECT_EQ(hl::Beeps(), 0);
  EXPECT_EQ(hl::Text(R(2), C(3), 3), "124");
  // The field's own attribute is 0x2E; swapping foreground and background gives 0xE2.
  EXPECT_EQ(hl::Attr(R(2), C(3)), 0xE2) << "shown reversed while edited";
  // Space ends a Decimal wait; letters beep.
  hl::PushKeys({"a", " "});
  // The beep count runs on from the first wait, which made none, so the single beep comes from the
  // letter.
  EXPECT_EQ(Wait(0, 1, FieldKind::Decimal), DialogEvent::SpaceKey);
  EXPECT_EQ(hl::Beeps(), 1);
}

// Typing inserts at the cursor and pushes the last character out of the field. Once the cursor is
// on the last cell there is nothing to push, so the character is replaced with a beep.
TEST_F(DialogLoop, TextFieldInsertsAndDropsTheLastCharacter) {
  struct Case { int rights; std::string typed; std::string want; int beeps; };
  // In the fourth case 1, +, - and . are inserted and bring the cursor to cell 4, where *, : and
  // the backslash replace one another with a beep each, so only the backslash remains.
  const Case cases[] = {
      {1, "X", "AXBCD", 0},      // E is pushed out without a beep
      {4, "X", "ABCDX", 1},      // the last cell is replaced, with a beep
      {0, "ab", "ABABC", 0},     // letters are stored as capitals
      {0, "1+-.*:\\", "1+-.\\", 3},  // from cell 4 on each one replaces the last
      {0, "\"(),/;<=>?@", "ABCDE", 0},  // ignored without a sound
  };
  for (const Case& c : cases) {
    // Opens a fresh window and clears the beep count, without which the beeps of earlier cases
    // would add up.
    SetUp();
    OpenEditField(1, "ABCDE", 2, 3, 0, 0, 5, 5);
    for (int k = 0; k < c.rights; ++k) hl::PushKey(key::Right);
    hl::PushText(c.typed);
    hl::PushKey(key::Enter);
    EXPECT_EQ(Wait(0, 1, FieldKind::Text), DialogEvent::EnterKey);
    EXPECT_EQ(GetEditFieldText(1), c.want) << c.typed;
    EXPECT_EQ(hl::Beeps(), c.beeps) << c.typed;
  }
}

// A refused character beeps and leaves text and cursor alone, so the next accepted one lands in
// the same cell: a, point, b gives AB. NoField drops characters silently, and its lower-case start
// text stays as it was.
TEST_F(DialogLoop, KindsRefuseWhatTheirClassRefuses) {
  struct Case { int kind; std::string start, typed, want; int beeps; };
  const Case cases[] = {
      {FieldKind::Hex, "    ", "a9fg", "A9F ", 1},
      {FieldKind::TextWithoutPoint, "    ", "a.b", "AB  ", 1},
      {FieldKind::Tag, "    ", "a*#", "A*  ", 1},
      {FieldKind::Tag, "    ", "+-", "    ", 2},
      {FieldKind::NoField, "ab  ", "xyz12", "ab  ", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    OpenEditField(1, c.start, 2, 3, 0, 0, 4, 4);
    hl::PushText(c.typed);
    hl::PushKey(key::Enter);
    Wait(0, 1, c.kind);
    EXPECT_EQ(GetEditFieldText(1), c.want) << "kind " << c.kind << " '" << c.typed << "'";
    EXPECT_EQ(hl::Beeps(), c.beeps) << "kind " << c.kind << " '" << c.typed << "'";
  }
}

// The point is on position 4, which is cell 3 counted from 0, so Right goes from cell 2 to cell 4.
// The point itself can't be reached and therefore can't be overwritten.
TEST_F(DialogLoop, FixedPointCursorStepsOverThePoint) {
  // 8 cells, the point on position 4.
  const int walk[] = {0, 1, 2, 4, 5, 6, 7, 7};
  for (int rights = 0; rights < 8; ++rights) {
    SetUp();
    OpenEditField(1, "123.4567", 2, 3, 0, 0, 8, 7);
    for (int k = 0; k < rights; ++k) hl::PushKey(key::Right);
    hl::PushKey(key::Enter);
    Wait(0, 1, FieldKind::FixedPoint, 4);
    EXPECT_EQ(CursorCell() - C(3), walk[rights]) << rights << " x Right";
    // Six steps reach cell 7, the last one; the seventh Right stays there and beeps.
    EXPECT_EQ(hl::Beeps(), rights == 7 ? 1 : 0);
  }
  // Left walks back the same way and beeps at cell 0.
  SetUp();
  OpenEditField(1, "123.4567", 2, 3, 0, 0, 8, 7);
  for (int k = 0; k < 6; ++k) hl::PushKey(key::Right);
  hl::PushKeys({key::Left, key::Left, key::Left, key::Left, key::Enter});
  EXPECT_EQ(Wait(0, 1, FieldKind::FixedPoint, 4), DialogEvent::EnterKey);
  EXPECT_EQ(CursorCell() - C(3), 2) << "7 -> 6 -> 5 -> 4 -> 2";
  EXPECT_EQ(hl::Beeps(), 0);
  // The previous wait ended on cell 2, yet all three Lefts beep, because the new wait begins on
  // cell 0 again.
  hl::PushKeys({key::Left, key::Left, key::Left, key::Enter});
  Wait(0, 1, FieldKind::FixedPoint, 4);
  EXPECT_EQ(CursorCell() - C(3), 0) << "each wait starts on cell 0";
  EXPECT_EQ(hl::Beeps(), 3);
}

// Editing a fixed-point field doesn't shift characters: Backspace and Delete blank a cell, so the
// point keeps its position. Three Rights put the cursor on cell 4, and Backspace there steps back
// over the point and blanks cell 2.
TEST_F(DialogLoop, FixedPointEditing) {
  struct Case { std::vector<std::string> keys; std::string want; int cursor, beeps; };
  // In the fourth case 9, 8 and 7 fill cells 0 to 2, the cursor skips to cell 4, and 6 replaces
  // the 4 there; the cursor ends on cell 5.
  const Case cases[] = {
      {{key::Right, key::Right, key::Right, key::Backspace}, "12 .4567", 2, 0},  // at the cell after the point
      {{key::Right, key::Backspace}, " 23.4567", 0, 0},
      {{key::Backspace}, "123.4567", 0, 1},
      {{"9", "8", "7", "6"}, "987.6567", 5, 0},  // typing steps over the point too
      {{"."}, "123.4567", 0, 1},
      {{key::Right, key::Right, key::Right, key::Delete}, "123. 567", 4, 0},
      {{"a"}, "123.4567", 0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    OpenEditField(1, "123.4567", 2, 3, 0, 0, 8, 7);
    hl::PushKeys(c.keys);
    hl::PushKey(key::Enter);
    Wait(0, 1, FieldKind::FixedPoint, 4);
    EXPECT_EQ(GetEditFieldText(1), c.want) << c.want;
    EXPECT_EQ(CursorCell() - C(3), c.cursor) << c.want;
    EXPECT_EQ(hl::Beeps(), c.beeps) << c.want;
  }
}

// In a text field Delete and Backspace close the gap and fill the end with a space, so the text
// keeps its five cells. Backspace and Left at cell 0 and Right at the last cell change nothing and
// beep.
TEST_F(DialogLoop, DeleteAndBackspaceInText) {
  struct Case { std::vector<std::string> keys; std::string want; int beeps; };
  const Case cases[] = {
      {{key::Right, key::Right, key::Right, key::Right, key::Delete}, "ABCD ", 0},
      {{key::Delete}, "BCDE ", 0},
      {{key::Backspace}, "ABCDE", 1},
      {{key::Right, key::Right, key::Backspace}, "ACDE ", 0},
      {{key::Left}, "ABCDE", 1},
      {{key::Right, key::Right, key::Right, key::Right, key::Right}, "ABCDE", 1},
  };
  for (const Case& c : cases) {
    SetUp();
    OpenEditField(1, "ABCDE", 2, 3, 0, 0, 5, 5);
    hl::PushKeys(c.keys);
    hl::PushKey(key::Enter);
    Wait(0, 1, FieldKind::Text);
    EXPECT_EQ(GetEditFieldText(1), c.want) << c.want;
    EXPECT_EQ(hl::Beeps(), c.beeps) << c.want;
  }
}

// With a length of 0 there is no first or last cell, so typing, cursor moves and deletions must
// leave the text empty and the wait must still reach the Enter.
TEST_F(DialogLoop, AFieldWithoutCellsTakesNoTyping) {
  for (int kind : {1, 2, 3, 4, 7}) {
    OpenEditField(1, "", 2, 3, 0, 0, 0, 0);
    hl::PushKeys({"a", "1", ".", key::Right, key::Left, key::Delete, key::Backspace, key::Enter});
    EXPECT_EQ(Wait(0, 1, kind, 1), DialogEvent::EnterKey) << kind;
    EXPECT_EQ(GetEditFieldText(1), "") << kind;
  }
}

// A selector has no cursor to move, so Left and Right end the wait, as do +, - and Space, and the
// caller can change the choice. Other characters beep.
TEST_F(DialogLoop, SelectorFieldsAreChosenByKeys) {
  OpenEditField(1, "HIGH", 2, 3, 0, 0, 6, 6);
  hl::PushKeys({"1", "a", key::Left});
  EXPECT_EQ(Wait(0, 1, FieldKind::Selector), DialogEvent::LeftKey);
  EXPECT_EQ(hl::Beeps(), 2);
  // The wait empties the stored text but leaves the cells on the page, so a caller has to keep the
  // chosen value itself.
  EXPECT_EQ(GetEditFieldText(1), "") << "a selector's text is emptied by the wait";
  EXPECT_EQ(hl::Text(R(2), C(3), 4), "HIGH") << "and it is not drawn reversed";
  EXPECT_EQ(hl::Attr(R(2), C(3)), 0x2E);
  const std::pair<std::string, int> keys[] = {{"+", 21}, {"-", 22}, {" ", 14}, {key::Right, 13}, {key::Tab, 7}};
  for (const auto& [k, event] : keys) {
    hl::PushKey(k);
    EXPECT_EQ(Wait(0, 1, FieldKind::Selector), event);
  }
  EXPECT_FALSE(platform::Page().cursorVisible);
}

// Tab, Shift-Tab, Up and Down put the field back in its own colours as the wait ends. After the
// other keys listed here it stays reversed, so a wait on the same field can go on without
// redrawing it.
TEST_F(DialogLoop, FieldKeysThatEndTheWait) {
  struct Case { std::string key; int event; bool normalAgain; };
  const Case cases[] = {{key::Enter, 6, false}, {key::Tab, 7, true},   {key::ShiftTab, 8, true}, {key::Escape, 9, false},
                        {key::Up, 10, true},    {key::Down, 11, true}, {key::Home, 16, false},   {key::PageDown, 19, false},
                        {key::F(1), 30, false}, {key::Insert, 23, false}, {key::CtrlS, 42, false}};
  for (const Case& c : cases) {
    SetUp();
    OpenEditField(1, "AB", 2, 3, 0, 0, 4, 4);
    hl::PushKey(c.key);
    EXPECT_EQ(Wait(0, 1, FieldKind::Text), c.event);
    EXPECT_EQ(hl::Attr(R(2), C(3)), c.normalAgain ? 0x2E : 0xE2) << "event " << c.event;
    // The wait stores what the cells show: AB in four cells comes back with two trailing spaces.
    EXPECT_EQ(GetEditFieldText(1), "AB  ") << "padded to the visible length";
  }
}

// Clicking another field ends the edit of the first: its text is kept and its colours return to
// normal. The caller then has to start a wait on the clicked field, whose handle is in the event
// data.
TEST_F(DialogLoop, ClickOnAnotherFieldStoresTheFirst) {
  OpenEditField(1, "AB", 2, 3, 0, 0, 4, 4);
  OpenEditField(2, "XY", 4, 3, 0, 0, 4, 4);
  hl::PushKeys({"c", "d"});
  hl::PushKey(key::Home);
  EXPECT_EQ(Wait(0, 1, FieldKind::Text), DialogEvent::HomeKey);
  // C and D are inserted in front of AB and just fill the four cells, so nothing is pushed out.
  EXPECT_EQ(GetEditFieldText(1), "CDAB");
  EXPECT_EQ(hl::Attr(R(2), C(3)), 0xE2);
  hl::PushClick(R(4), C(5));
  EXPECT_EQ(Wait(0, 1, FieldKind::Text), DialogEvent::FieldClicked);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::EditField), 2);
  EXPECT_EQ(GetEditFieldText(1), "CDAB");
  EXPECT_EQ(hl::Text(R(2), C(3), 4), "CDAB");
  EXPECT_EQ(hl::Attr(R(2), C(3)), 0x2E) << "back in its own colours";
  // The text has no padding yet, because that is added by a wait on the field itself.
  EXPECT_EQ(GetEditFieldText(2), "XY") << "the clicked field is not edited yet";
}

// A command button acts on the release, and on whichever button the mouse is over by then. State 1
// is the normal look, 2 the Default look and 3 the pushed look; after the release each button must
// be back in the state it was opened with.
TEST_F(DialogLoop, CommandButtonPressDragAndRelease) {
  OpenButton(1, 2, "OK", 3, 5, 0, 0, ButtonKind::Command);
  OpenButton(2, 1, "Cancel", 3, 15, 0, 0, ButtonKind::Command);
  // A click gives the event on release.
  hl::PushClick(R(3), C(6));
  EXPECT_EQ(Wait(1), DialogEvent::ButtonPressed);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), 1);
  EXPECT_EQ(GetButtonState(1), 2);

  // Pressed and released outside every target: no event, the Default look is back.
  hl::PushMouse(R(3), C(5), true);
  hl::PushMouse(R(10), C(30), true);
  hl::PushMouse(R(10), C(30), false);
  hl::PushKey(key::Escape);
  EXPECT_EQ(Wait(1), DialogEvent::EscapeKey);
  EXPECT_EQ(GetButtonState(1), 2);
  EXPECT_EQ(hl::Attr(R(3), C(5)), 0x3F);

  // Pressed on OK, dragged onto Cancel and released there.
  hl::PushMouse(R(3), C(5), true);
  hl::PushMouse(R(3), C(16), true);
  hl::PushMouse(R(3), C(16), false);
  EXPECT_EQ(Wait(1), DialogEvent::ButtonPressed);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), 2);
  EXPECT_EQ(GetButtonState(1), 2);
  EXPECT_EQ(GetButtonState(2), 1);
  EXPECT_EQ(hl::Text(R(3), C(15), 10), "< Cancel >");
  EXPECT_EQ(hl::Attr(R(3), C(15)), 0x31);
}

// Covers keys that arrive during a click. Keys read while the button is held are dropped, whereas
// a key read in the same pass as the release can still replace the click's event.
TEST_F(DialogLoop, PushedLookWhileHeldAndKeysOfTheSamePass) {
  OpenButton(1, 1, "OK", 3, 5, 0, 0, ButtonKind::Command);
  // A key typed while the button is held is lost; the click gives its event.
  hl::PushMouse(R(3), C(6), true);
  hl::PushKey(key::Escape);
  hl::PushMouse(R(3), C(6), false);
  EXPECT_EQ(Wait(1), DialogEvent::ButtonPressed);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), 1);
  EXPECT_EQ(hl::PendingInput(), 0u);
  // A key that gives no event leaves the click's event; one that gives an
  // event replaces it, data and all.
  hl::PushClick(R(3), C(6));
  hl::PushKeyTogether("x");
  EXPECT_EQ(Wait(1), DialogEvent::ButtonPressed);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), 1);
  EXPECT_EQ(hl::PendingInput(), 0u);
  hl::PushClick(R(3), C(6));
  hl::PushKeyTogether(key::Escape);
  EXPECT_EQ(Wait(1), DialogEvent::EscapeKey);
  // Escape took the place of the click's event, so the button handle must not be left over in the
  // data.
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), 0);
  EXPECT_EQ(GetButtonState(1), 1) << "the released button is not left pushed";

  // Seen while held: the pushed look, in reversed text colours.
  hl::PushMouse(R(3), C(6), true);
  hl::PushMouse(R(3), C(7), true);
  try {
    // No release is queued, so the wait runs out of input with the button still held. Catching
    // ScriptEnded leaves the page as it was at that moment, which is the one way here to see the
    // pushed look.
    Wait(1);
  } catch (const hl::ScriptEnded&) {
  }
  EXPECT_EQ(GetButtonState(1), 3);
  EXPECT_EQ(hl::Attr(R(3), C(5)), 0x13);
}

// Scroll bars and areas report on the press, without waiting for a release. A bar's first cell
// gives -1 and its last cell -2; the cells between count from 1, so on a bar from row 2 to 13 row
// 5 is 5 - 2 = 3 and row 12 is 10.
TEST_F(DialogLoop, ScrollBarsAndAreasActOnThePress) {
  OpenButton(1, 1, "", 2, 20, 13, 20, ButtonKind::VerticalScrollBar);
  OpenButton(2, 1, "", 12, 2, 12, 10, ButtonKind::HorizontalScrollBar);
  OpenButton(3, 1, "", 6, 2, 8, 11, ButtonKind::Area);
  struct Case { int row, col, button, scroll, areaRow, areaCol; };
  const Case cases[] = {
      {R(2), C(20), 1, -1, 0, 0}, {R(13), C(20), 1, -2, 0, 0}, {R(5), C(20), 1, 3, 0, 0}, {R(12), C(20), 1, 10, 0, 0},
      {R(12), C(2), 2, -1, 0, 0}, {R(12), C(10), 2, -2, 0, 0}, {R(12), C(4), 2, 2, 0, 0},
      {R(7), C(6), 3, 0, 2, 5},   {R(6), C(2), 3, 0, 1, 1},    {R(8), C(11), 3, 0, 3, 10},
  };
  for (const Case& c : cases) {
    hl::PushMouse(c.row, c.col, true);  // no release yet
    EXPECT_EQ(Wait(0), DialogEvent::ButtonPressed);
    EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), c.button);
    EXPECT_EQ(QueryDialogEvent(DialogQuery::ScrollValue), c.scroll);
    EXPECT_EQ(QueryDialogEvent(DialogQuery::AreaRow), c.areaRow);
    EXPECT_EQ(QueryDialogEvent(DialogQuery::AreaColumn), c.areaCol);
    // Queued only after the checks, so that the next case begins with the button up.
    hl::PushMouse(c.row, c.col, false);
  }
}

// Check boxes, option buttons and release areas wait for the release, unlike a plain Area. The
// event only names the button; its state stays 1 until the caller changes it.
TEST_F(DialogLoop, ToggleButtonsGiveTheEventOnRelease) {
  OpenButton(4, 1, "Scan", 3, 5, 0, 0, ButtonKind::CheckBox);
  OpenButton(5, 1, "Low", 4, 5, 0, 0, ButtonKind::OptionButton);
  OpenButton(6, 1, "", 6, 5, 6, 9, ButtonKind::ReleaseArea);
  const std::pair<int, int> clicks[] = {{R(3), 4}, {R(4), 5}, {R(6), 6}};
  for (auto [row, button] : clicks) {
    hl::PushClick(row, C(8));
    EXPECT_EQ(Wait(0), DialogEvent::ButtonPressed);
    EXPECT_EQ(QueryDialogEvent(DialogQuery::Button), button);
    EXPECT_EQ(GetButtonState(button), 1) << "the caller toggles";
  }
  // The mouse on row 1 and the right button do nothing.
  hl::PushClick(1, C(8));
  hl::PushMouse(R(3), C(6), false, true);
  hl::PushMouse(R(3), C(6), false, false);
  // Ends the wait: had one of the clicks before it given an event, that would have come back
  // instead of the Enter.
  hl::PushKey(key::Enter);
  EXPECT_EQ(Wait(0), DialogEvent::EnterKey);
}

// When the current window is not modal, the wait also reports its close box, clicks on other
// windows and menu shortcuts. The menu has to be defined and laid out before F4 can act as a
// shortcut.
TEST_F(DialogLoop, NonModalWindowsCloseBoxOtherWindowsAndMenuChoices) {
  InitMenus();
  DefineMenuEntry(1, 0, 1, "File", 1);
  DefineMenuEntry(1, 1, 1, "Load      F4", 1);
  SetShortcutKey(1, 1, key::F(4));
  LayoutMenuBar();
  OpenWindow(2, 12, 30, 16, 70, 1, 3, 14, 2, 15, 0, 1, 0, 0, 1, "");  // closable, not modal
  EXPECT_EQ(State().WindowTable[2].style, 10);
  OpenButton(1, 2, "OK", 2, 2, 0, 0, ButtonKind::Command);

  // The window's interior starts at row 12, column 30, so its frame corner with the close box is
  // one cell up and to the left.
  hl::PushClick(11, 29);  // the close box
  EXPECT_EQ(Wait(1), DialogEvent::CloseBoxClicked);
  EXPECT_EQ(State().LatchedEventData.closeBoxWindow, 2);

  hl::PushClick(6, 12);  // on window 1
  EXPECT_EQ(Wait(1), DialogEvent::OtherWindowClicked);
  EXPECT_EQ(QueryDialogEvent(DialogQuery::Window), 1);

  hl::PushKey(key::F(4));
  // As a plain key F4 would be event 33; the shortcut turns it into a menu choice, with menu and
  // item read through QueryMenuSelection.
  EXPECT_EQ(Wait(1), DialogEvent::MenuChoice);
  EXPECT_EQ(QueryMenuSelection(MenuQuery::PendingMenu), 1);
  EXPECT_EQ(QueryMenuSelection(MenuQuery::LatchedItem), 1);

  // A modal window ignores clicks on other windows.
  BringWindowToFront(1);
  hl::PushClick(13, 65);
  hl::PushKey(key::Escape);
  EXPECT_EQ(Wait(0), DialogEvent::EscapeKey);
}

// A modal dialog gets F10 as an ordinary key event, the same 39 as in ButtonModeKeys.
TEST_F(DialogLoop, F10InAModalDialogIsTheKeyF10) {
  hl::PushKey(key::F(10));
  EXPECT_EQ(Wait(0), DialogEvent::F10Key);
}

// The target lists must have room for full button and field tables. Buttons come before fields in
// the press list, and only buttons are in the release list, since a field acts on the press.
TEST_F(DialogLoop, HotSpotListsHoldEveryControl) {
  // Lays the buttons out ten to a column, at window columns 1, 11 and 21; handle 25 ends up on row
  // 5 of the third.
  for (int h = 1; h <= 25; ++h) OpenButton(h, 1, "B", 1 + (h - 1) % 10, 1 + 10 * ((h - 1) / 10), 0, 0, ButtonKind::Command);
  OpenEditField(1, "x", 14, 1, 0, 0, 2, 2);
  EXPECT_EQ(BuildReleaseTargets().size(), 25);
  DialogTargetList press = BuildPressTargets();
  ASSERT_EQ(press.size(), 26);
  EXPECT_EQ(press[0].handle, 1);
  EXPECT_EQ(press[0].leftColumn, C(1));
  // "< B >" takes five cells, so the right column is the left one plus 4.
  EXPECT_EQ(press[0].rightColumn, C(1) + 4);
  EXPECT_EQ(press[24].handle, 25);
  EXPECT_EQ(press[25].targetKind, DialogTargetKind::EditField);

  // Full button and field tables in one window: nothing is left out.
  for (int h = 26; h <= kMaxButtons; ++h) OpenButton(h, 1, "B", 11, 1, 0, 0, ButtonKind::Command);
  for (int h = 2; h <= kMaxEditFields; ++h) OpenEditField(h, "x", 13, 1, 0, 0, 2, 2);
  EXPECT_EQ(BuildReleaseTargets().size(), kMaxButtons);
  EXPECT_EQ(BuildPressTargets().size(), kMaxButtons + kMaxEditFields);
}

// Two buttons and twenty fields, as a screen with twenty items has: the last
// field takes a click like the first.
TEST_F(DialogLoop, TheLastOfTwentyFieldsTakesAClick) {
  OpenButton(1, 2, "OK", 13, 5, 0, 0, ButtonKind::Command);
  OpenButton(2, 1, "Cancel", 13, 20, 0, 0, ButtonKind::Command);
  // Fields 1 to 10 stand in column 5 and 11 to 20 in column 30, so field 20 is on row 10 of the
  // second column and is clicked at column 31.
  for (int h = 1; h <= 20; ++h) OpenEditField(h, "0", 1 + (h - 1) % 10, h <= 10 ? 5 : 30, 0, 0, 3, 3);
  // Field 1 is the one being edited, and a click on it ends the wait just as a click on another
  // field does.
  for (int field : {1, 20}) {
    hl::PushClick(R(1 + (field - 1) % 10), C(field <= 10 ? 6 : 31));
    EXPECT_EQ(Wait(0, 1, FieldKind::Decimal), DialogEvent::FieldClicked) << field;
    EXPECT_EQ(QueryDialogEvent(DialogQuery::EditField), field);
  }
}

// The frame lies one cell outside the interior of rows 10 to 15 and columns 20 to 40, which puts
// the close box at 9, 19 and the resize corner at 16, 41. The close box acts on release; the
// resize corner and move bar act on the press, since a drag starts there.
TEST_F(DialogLoop, HotSpotsOfTheFrame) {
  OpenWindow(2, 10, 20, 15, 40, 1, 3, 14, 2, 15, 1, 1, 1, 0, 1, "");  // movable, closable, re-sizable
  DialogTargetList release = BuildReleaseTargets();
  ASSERT_EQ(release.size(), 1);
  EXPECT_EQ(release[0].targetKind, DialogTargetKind::CloseBox);
  EXPECT_EQ(release[0].topRow, 9);
  EXPECT_EQ(release[0].leftColumn, 19);
  DialogTargetList press = BuildPressTargets();
  ASSERT_EQ(press.size(), 2);
  EXPECT_EQ(press[0].targetKind, DialogTargetKind::ResizeCorner);
  EXPECT_EQ(press[0].topRow, 16);
  EXPECT_EQ(press[0].leftColumn, 41);
  EXPECT_EQ(press[1].targetKind, DialogTargetKind::MoveBar);
  // The move bar covers the top frame line without its corners, so it doesn't overlap the close
  // box.
  EXPECT_EQ(press[1].leftColumn, 20);
  EXPECT_EQ(press[1].rightColumn, 40);
}

// Dragging the top frame line moves the window with its contents, and closing it afterwards must
// bring back the background at both the old and the new place.
TEST_F(DialogLoop, MovingAWindowKeepsItsContents) {
  CloseWindow(0);
  PaintPattern();
  std::string before = PageBytes();
  OpenWindow(2, 10, 20, 13, 40, 1, 3, 14, 2, 15, 1, 0, 0, 0, 1, "Mv");
  SetWindowCursor(2, 3);
  PrintInWindow(1, "contents");
  ScreenRectImage look;
  // Takes the frame along with the interior, so the comparison after the move covers every cell of
  // the window except its shadow.
  SaveScreenRect(9, 19, 14, 41, look);
  hl::PushMouse(9, 25, true);
  hl::PushMouse(12, 30, true);
  hl::PushMouse(15, 35, true);
  hl::PushMouse(15, 35, false);
  EXPECT_EQ(Wait(0), DialogEvent::WindowMoved);
  const WindowRecord& w = State().WindowTable[2];
  // The mouse went from 9, 25 to 15, 35, that is 6 rows down and 10 columns right: top 10 + 6 = 16
  // and left 20 + 10 = 30.
  EXPECT_EQ(w.top, 16);
  EXPECT_EQ(w.left, 30);
  EXPECT_EQ(w.bottom, 19);
  EXPECT_EQ(w.right, 50);
  ScreenRectImage moved;
  SaveScreenRect(15, 29, 20, 51, moved);
  EXPECT_EQ(moved, look);
  // The shadow is the row below the frame, beginning two columns right of the frame's left edge at
  // 29.
  EXPECT_EQ(hl::Attr(21, 31), kShadowAttribute);
  EXPECT_TRUE(State().ScreenSaveBuffers[2][2].empty());
  EXPECT_EQ(platform::TheMachine().mouse.maxY, 24 * 8) << "the pointer is free again";
  CloseWindow(0);
  EXPECT_EQ(FirstDifference(PageBytes(), before), "");
}

// The drag asks for 16 rows down and 24 columns left, which would put bottom at 29 and left at -4.
// The window stops at 24 and 2, where its frame takes row 25 and column 1, the edge of the screen.
TEST_F(DialogLoop, MovingIsConfinedToTheScreen) {
  OpenWindow(2, 10, 20, 13, 40, 1, 3, 14, 2, 15, 1, 0, 0, 0, 1, "");
  hl::PushMouse(9, 25, true);
  hl::PushMouse(25, 1, true);
  hl::PushMouse(25, 1, false);
  EXPECT_EQ(Wait(0), DialogEvent::WindowMoved);
  const WindowRecord& w = State().WindowTable[2];
  EXPECT_EQ(w.bottom, 24);
  EXPECT_EQ(w.left, 2);
}

// Dragging the corner by 4 rows and 9 columns moves bottom from 13 to 17 and right from 40 to 49,
// while top and left stay.
TEST_F(DialogLoop, ResizingMovesTheBottomRightCorner) {
  CloseWindow(0);
  PaintPattern();
  std::string before = PageBytes();
  OpenWindow(2, 10, 20, 13, 40, 1, 3, 14, 2, 15, 0, 0, 1, 0, 1, "");
  OpenButton(1, 1, "", 1, 1, 4, 1, ButtonKind::VerticalScrollBar);
  hl::PushMouse(14, 41, true);
  hl::PushMouse(18, 50, true);
  hl::PushMouse(18, 50, false);
  EXPECT_EQ(Wait(0), DialogEvent::WindowResized);
  const WindowRecord& w = State().WindowTable[2];
  EXPECT_EQ(w.bottom, 17);
  EXPECT_EQ(w.right, 49);
  // The controls were laid out for the old size, so resizing closes them.
  EXPECT_EQ(State().OpenButtonCount, 0) << "the caller re-opens its controls";
  // The new bottom frame line runs from column 19 to 50, which is 32 cells: the corner, 30 line
  // characters and the + that marks the resize corner.
  EXPECT_EQ(hl::Text(18, 19, 32), "└" + FrameLine(30) + "+");
  EXPECT_EQ(hl::Attr(19, 21), kShadowAttribute);
  CloseWindow(0);
  // The background that was uncovered and covered while the size changed must be restored in full
  // as well.
  EXPECT_EQ(FirstDifference(PageBytes(), before), "");
}

}  // namespace
}  // namespace toolkit_test
