/*
 * Checks how edit fields are drawn, stored and looked up, and which characters each field kind
 * accepts. Fields live in one table shared by all windows, packed from index 1 in the order they
 * were opened, and a handle is looked up among the current window's fields only. The fixture's
 * window is therefore part of each field test, and the tests that open or close windows change
 * what a handle refers to. The last test needs no window, because FilterFieldChar decides from the
 * kind and the character alone.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/edit_fields.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;

using EditFields = FieldWindowTest;

// Opening draws the text padded with spaces to the visible length, sets the cursor on the first
// cell and shows it. Text beyond the visible length is cut on the page only.
TEST_F(EditFields, OpenDrawsTheVisibleCells) {
  OpenEditField(1, "12", 2, 5, 0, 0, 5, 5);
  EXPECT_EQ(hl::Text(R(2), C(5), 6), "12   " + hl::Text(R(2), C(10), 1));
  // An attribute is background times 16 plus foreground: 2 * 16 + 14 = 0x2E.
  EXPECT_EQ(hl::Attr(R(2), C(5)), 0x2E) << "0, 0 takes the frame colours";
  EXPECT_EQ(State().EditFieldTable[1].foreground, 14);
  EXPECT_EQ(State().EditFieldTable[1].background, 2);
  const platform::VideoPage& page = platform::Page();
  EXPECT_EQ(page.cursorRow0, R(2) - 1);
  EXPECT_EQ(page.cursorCol0, C(5) - 1);
  EXPECT_TRUE(page.cursorVisible);
  EXPECT_EQ(page.cursorStart, 6);
  EXPECT_EQ(page.cursorEnd, 7);

  OpenEditField(2, "ABCDEF", 3, 5, 15, 1, 5, 5);
  EXPECT_EQ(hl::Text(R(3), C(5), 6), "ABCDE ");
  EXPECT_EQ(hl::Attr(R(3), C(5)), 0x1F);
  // Column 10 is the first cell after the field and must keep the window's colours, not 15 on 1.
  EXPECT_EQ(hl::Attr(R(3), C(10)), 0x2E);
  EXPECT_EQ(GetEditFieldText(2), "ABCDEF") << "the whole text is stored";
}

// The record holds exactly 255 characters: the text, a NUL, then spaces. A text of 254 still
// leaves the last place for the NUL; from 255 on there is none, and longer text is cut to 255, so
// a reader of the record can't rely on finding a NUL.
TEST_F(EditFields, StoredTextKeepsItsNulUpTo254Characters) {
  struct Case { size_t length; bool nul; };
  const Case cases[] = {{0, true}, {1, true}, {254, true}, {255, false}, {300, false}};
  for (const Case& c : cases) {
    std::string text(c.length, 'T');
    OpenEditField(1, text, 1, 1, 0, 0, 10, 10);
    const std::string stored = State().EditFieldTable[1].text.str();
    ASSERT_EQ(stored.size(), 255u);
    EXPECT_EQ(stored.find('\0') != std::string::npos, c.nul) << c.length;
    // The check is limited to texts that have a NUL because substr would throw for the length of
    // 300, which is past the end of the stored string.
    if (c.nul) {
      EXPECT_EQ(stored.substr(c.length + 1), std::string(254 - c.length, ' ')) << c.length;
    }
    EXPECT_EQ(GetEditFieldText(1), text.substr(0, 255)) << c.length;
  }
}

// Opening a handle that is already in use closes the old field first and appends the new one, so
// the order becomes 1, 3, 2. Closing field 1 then moves the others down to indexes 1 and 2.
TEST_F(EditFields, ReopenCloseAndPacking) {
  OpenEditField(1, "one", 1, 1, 0, 0, 5, 5);
  OpenEditField(2, "two", 2, 1, 0, 0, 5, 5);
  OpenEditField(3, "three", 3, 1, 0, 0, 5, 5);
  OpenEditField(2, "new", 4, 1, 0, 0, 5, 5);
  EXPECT_EQ(GetEditFieldText(2), "new");
  EXPECT_EQ(hl::Text(R(2), C(1), 5), "     ") << "the old field is erased";
  EXPECT_EQ(State().OpenEditFieldCount, 3);

  CloseEditField(1);
  EXPECT_EQ(State().OpenEditFieldCount, 2);
  EXPECT_EQ(FindEditFieldIndex(3), 1);
  EXPECT_EQ(FindEditFieldIndex(2), 2);
  EXPECT_EQ(GetEditFieldText(3), "three");
  EXPECT_EQ(hl::Text(R(1), C(1), 5), "     ");
  EXPECT_EQ(hl::Attr(R(1), C(1)), 0x2E);
  // The slot freed at the end of the table is reset, not left with a copy of the field that moved
  // down.
  const EditFieldRecord& vacated = State().EditFieldTable[3];
  EXPECT_EQ(vacated.handle, 0);
  EXPECT_EQ(vacated.windowHandle, 0);
  EXPECT_EQ(vacated.text, std::string(255, ' '));
  EXPECT_EQ(vacated.visibleLength, 0);
  EXPECT_EQ(GetEditFieldText(1), "");
  // Free slots carry handle 0, so a search that went past the open fields would find one. Index 0
  // means not found.
  EXPECT_EQ(FindEditFieldIndex(0), 0) << "free slots are not searched";

  // Fields of another window are not this window's.
  OpenWindow(2, 10, 30, 20, 70, 1, 3, 14, 2, 15, 0, 0, 0, 1, 1, "");
  // Handle 3 is still open in window 1, but the current window is now 2, so the lookup gives an
  // empty text and the same handle can be opened again here.
  EXPECT_EQ(GetEditFieldText(3), "");
  OpenEditField(3, "w2", 1, 1, 0, 0, 4, 4);
  // Handle 0 closes the current window's fields and leaves the two of window 1.
  CloseEditField(0);
  EXPECT_EQ(State().OpenEditFieldCount, 2);
  // Closing a window takes its fields out of the table too, even though window 1 is not the
  // current one.
  CloseWindow(1);
  EXPECT_EQ(State().OpenEditFieldCount, 0);
}

// The table holds 20 fields; a further open is dropped without disturbing the others. A re-sizable
// window takes no fields at all and prints a message from its top left cell.
TEST_F(EditFields, AFullTableAndAResizableWindowRefuse) {
  for (int h = 1; h <= kMaxEditFields; ++h) OpenEditField(h, "x", 1, h, 0, 0, 1, 1);
  OpenEditField(21, "x", 2, 1, 0, 0, 1, 1);
  EXPECT_EQ(State().OpenEditFieldCount, 20);
  EXPECT_EQ(GetEditFieldText(21), "");

  OpenWindow(2, 10, 30, 20, 70, 1, 3, 14, 2, 15, 0, 0, 1, 1, 1, "");
  OpenEditField(30, "y", 1, 1, 0, 0, 1, 1);
  EXPECT_EQ(FindEditFieldIndex(30), 0);
  // The table is still full from the first half, so it is this text that shows the window was the
  // reason for the refusal.
  EXPECT_EQ(hl::Text(10, 30, 20), "EditField cannot be ");
}

// Opening, reading and closing must all return quietly when no window is open.
TEST_F(EditFields, NoWindowNoField) {
  CloseWindow(0);
  OpenEditField(1, "x", 1, 1, 0, 0, 1, 1);
  EXPECT_EQ(State().OpenEditFieldCount, 0);
  EXPECT_EQ(GetEditFieldText(1), "");
  CloseEditField(1);
}

// The character classes of every kind.
TEST(FieldKindMatrix, EveryClassInEveryKind) {
  // '-' ignore, O overwrite, I insert, B beep, a number: the event that ends the wait, P the point rule.
  struct Row { std::string chars; std::vector<std::string> byKind; };
  // The columns are kinds 0 to 7. The same key can differ widely between them: Space ends the wait
  // in kinds 1 and 6, beeps in 2 and 3 and is inserted in 4, 5 and 7.
  const Row rows[] = {
      {"0123456789", {"-", "O", "O", "O", "I", "I", "B", "I"}},
      {"ABCDEFabcdef", {"-", "B", "O", "B", "I", "I", "B", "I"}},
      {"GHKXZghxz", {"-", "B", "B", "B", "I", "I", "B", "I"}},
      {" ", {"-", "14", "B", "B", "I", "I", "14", "I"}},
      {"+", {"-", "B", "B", "B", "I", "I", "21", "B"}},
      {"-", {"-", "B", "B", "B", "I", "I", "22", "B"}},
      {".", {"-", "B", "B", "P", "I", "B", "B", "B"}},
      {"*", {"-", "B", "B", "B", "I", "I", "B", "I"}},
      {"!#$%&'[]^_{|}~`", {"-", "B", "B", "B", "I", "I", "B", "B"}},
      {":\\", {"-", "-", "-", "-", "I", "I", "-", "-"}},
      {"\"(),/;<=>?@\x01\x7F", {"-", "-", "-", "-", "-", "-", "-", "-"}},
  };
  // Turns a rule into the short code used in the table, so that a failed comparison prints both
  // sides in the same form. A rule that ends the wait becomes its event number.
  auto name = [](const FieldCharRule& r) -> std::string {
    switch (r.action) {
      case FieldAction::Ignore: return "-";
      case FieldAction::Overwrite: return "O";
      case FieldAction::Insert: return "I";
      case FieldAction::Refuse: return "B";
      case FieldAction::EndWait: return std::to_string(r.event);
      case FieldAction::DecimalPoint: return "P";
    }
    return "?";
  };
  for (const Row& row : rows)
    for (char c : row.chars)
      for (int kind = 0; kind <= 7; ++kind)
        EXPECT_EQ(name(FilterFieldChar(kind, c)), row.byKind[static_cast<size_t>(kind)])
            << "char '" << c << "' (" << static_cast<int>(static_cast<uint8_t>(c)) << ") kind " << kind;
  // Kinds outside 0 to 7 must act like kind 0 and ignore everything, including Space, + and the
  // point, which have special rules in other kinds.
  for (char c : std::string("09AZ +.:"))
    for (int kind : {-1, 8, 99}) EXPECT_EQ(name(FilterFieldChar(kind, c)), "-") << c << " kind " << kind;
}

}  // namespace
}  // namespace toolkit_test
