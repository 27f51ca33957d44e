/*
 * Runs the dialog helpers on a headless screen and checks what they leave behind: return values
 * and reference arguments, the buttons' states, the shared ScratchText and the characters drawn.
 * The tests that need a screen open a window first and place buttons, titles or fields in it, then
 * read the result back in screen coordinates. Text travels through the global configuration rather
 * than through arguments, so state outlives a call. For that reason several table-driven tests
 * call SetUp again for each row.
 */
#include "model/dialog_routines.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "model/record_operations.h"
#include "model/reset_tables.h"
#include "platform/headless.h"
#include "tests/support/fresh_program.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

namespace hl = platform::headless;
using toolkit::CommandButtonState;
using toolkit::DialogEvent;

class DialogRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
  }
  // A system-screen sized window, rows 5..19 of the screen.
  void OpenScreenWindow() {
    // The expected screen positions in the tests rest on the 5 and 2 given here: interior row r is
    // screen row r + 4 and column n is screen column n + 1. Moving the window shifts them all.
    const int h = toolkit::GetFreeWindowHandle();
    toolkit::OpenWindow(h, 5, 2, 19, 78, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  }
  // Button k stands at column 2 + 8k, so nine buttons end at column 74. Numbers start at 1, so a
  // defaultButton of 0 leaves no button marked as the default.
  void OpenButtons(int count, int defaultButton) {
    for (int k = 1; k <= count; ++k)
      toolkit::OpenButton(k, k == defaultButton ? CommandButtonState::Default : CommandButtonState::Normal,
                          "B" + std::to_string(k), 10, 2 + 8 * k, 0, 0, toolkit::ButtonKind::Command);
  }
  // Counts the marks, so a test can tell that a default moved and was not merely added on a second
  // button.
  int DefaultButtons(int count) {
    int n = 0;
    for (int k = 1; k <= count; ++k) n += toolkit::GetButtonState(k) == CommandButtonState::Default;
    return n;
  }
  // Bound when the fixture is constructed, before SetUp runs, so the tests rely on FreshProgram
  // keeping the same Config() object.
  Configuration& c = Config();
};

TEST_F(DialogRoutines, DialCharacterCheckTrimsScratchText) {
  struct Case {
    std::string in, trimmed;
    int want;
  };
  // A result of 1 means a refused character. Outer blanks are trimmed even when the text is
  // refused (" x " becomes "x"), while a blank between digits stays and is accepted, as is an
  // empty text.
  const Case cases[] = {
      {"  12*#P  ", "12*#P", 0}, {"12A", "12A", 1}, {"1 2", "1 2", 0},     {"", "", 0},
      {"    ", "", 0},           {"p9", "p9", 0},   {"9,1", "9,1", 1},     {" x ", "x", 1},
  };
  for (const auto& k : cases) {
    c.ScratchText = k.in;
    EXPECT_EQ(HasInvalidDialCharacters(), k.want) << '"' << k.in << '"';
    EXPECT_EQ(c.ScratchText, k.trimmed) << '"' << k.in << '"';
  }
}

TEST_F(DialogRoutines, StepValueWrapsAtBothBounds) {
  struct Case {
    int event, value, minimum, maximum, step, want;
  };
  // Up, Left and Minus step down; Down, Right, Plus and Space step up; other keys leave the value
  // alone. A step past a bound lands on the opposite bound and drops the excess: 8 + 5 = 13 is
  // above 10 and gives 0, not 2.
  const Case cases[] = {
      {DialogEvent::UpKey, 1, 1, 9, 1, 9},      {DialogEvent::SpaceKey, 9, 1, 9, 1, 1},
      {DialogEvent::EnterKey, 5, 1, 9, 1, 5},   {DialogEvent::LeftKey, 5, 1, 9, 1, 4},
      {DialogEvent::MinusKey, 0, 0, 255, 1, 255}, {DialogEvent::PlusKey, 255, 0, 255, 1, 0},
      {DialogEvent::DownKey, 3, 1, 11, 1, 4},   {DialogEvent::RightKey, 8, 0, 10, 5, 0},
      {DialogEvent::SpaceKey, 0, 0, 1, 1, 1},   {DialogEvent::SpaceKey, 1, 0, 1, 1, 0},
      {DialogEvent::TabKey, 3, 1, 9, 1, 3},     {DialogEvent::MinusKey, 2, 1, 41, 1, 1},
  };
  for (const auto& k : cases) {
    Integer v = static_cast<Integer>(k.value);
    StepValue(k.event, v, k.minimum, k.maximum, k.step);
    EXPECT_EQ(v, k.want) << "event " << k.event << " from " << k.value;
  }
}

TEST_F(DialogRoutines, TakeDefaultButtonReturnsTheDefaultAndClearsIt) {
  OpenScreenWindow();
  OpenButtons(3, 2);
  // The first call must clear the mark on button 2, since the second depends on finding none and
  // then answers count + 1, here 3 + 1 = 4.
  EXPECT_EQ(TakeDefaultButton(3), 2);
  EXPECT_EQ(toolkit::GetButtonState(2), CommandButtonState::Normal);
  EXPECT_EQ(TakeDefaultButton(3), 4);  // none left: nothing changes
  EXPECT_EQ(DefaultButtons(3), 0);
}

TEST_F(DialogRoutines, TabCyclesFieldsAndButtons) {
  OpenScreenWindow();
  OpenButtons(3, 1);
  Integer field = 2, button = 0;
  struct Step {
    int field, button, defaultButton;
  };
  // Each row is the state after one more Tab, carried over from the row before. A field of 0 means
  // the focus is on a button, and a button of 0 that it is in a field. On return to field 1 the
  // default mark goes back from button 3 to button 1.
  const Step steps[] = {{0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {1, 0, 1}, {0, 1, 1}};
  for (const auto& s : steps) {
    CycleDialogFocus(field, button, 3, 1, 1);
    EXPECT_EQ(field, s.field);
    EXPECT_EQ(button, s.button);
    EXPECT_EQ(toolkit::GetButtonState(s.defaultButton), CommandButtonState::Default);
    EXPECT_EQ(DefaultButtons(3), 1);
  }
}

TEST_F(DialogRoutines, KeysOfTheCommandBars) {
  struct Case {
    int barKind, event, want;
  };
  // A key with no button of its own on the bar falls back to the default button. End does so on
  // bar 0, but on bar 1 it means Copy.
  const Case cases[] = {
      {0, DialogEvent::HomeKey, SystemScreenButton::GroupInfo},
      {0, DialogEvent::InsertKey, SystemScreenButton::Add},
      {0, DialogEvent::PageUpKey, SystemScreenButton::PreviousSystem},
      {0, DialogEvent::PageDownKey, SystemScreenButton::NextSystem},
      {0, DialogEvent::F1Key, SystemScreenButton::Help},
      {0, DialogEvent::F3Key, SystemScreenButton::Delete},
      {0, DialogEvent::EndKey, 5},  // the default button, here 5
      {1, DialogEvent::HomeKey, GroupScreenButton::GoToGroup},
      {1, DialogEvent::EndKey, GroupScreenButton::Copy},
      {1, DialogEvent::PageUpKey, GroupScreenButton::PreviousGroup},
      {1, DialogEvent::PageDownKey, GroupScreenButton::NextGroup},
      {1, DialogEvent::InsertKey, GroupScreenButton::Add},
      {1, DialogEvent::F1Key, GroupScreenButton::Help},
      {1, DialogEvent::F3Key, GroupScreenButton::Delete},
      {1, DialogEvent::F2Key, 5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "bar " << k.barKind << " event " << k.event);
    SetUp();
    OpenScreenWindow();
    OpenButtons(9, 5);
    Integer button = 0;
    MapKeyToButton(k.barKind, k.event, button);
    EXPECT_EQ(button, k.want);
    // The default mark is cleared even when the key chose another button, which is why each row
    // needs newly opened buttons.
    EXPECT_EQ(DefaultButtons(9), 0);
  }
  // No default button: the count + 1 of the bar.
  SetUp();
  OpenScreenWindow();
  OpenButtons(9, 0);
  Integer button = 0;
  MapKeyToButton(0, DialogEvent::EndKey, button);
  // This 9 is one past the bar's own eight buttons, not the ninth button opened above.
  EXPECT_EQ(button, 9);
  MapKeyToButton(1, DialogEvent::EndKey, button);
  EXPECT_EQ(button, GroupScreenButton::Copy);
}

TEST_F(DialogRoutines, OkCancelHelpRow) {
  OpenScreenWindow();
  OpenOkCancelHelpButtons(12, 5, 15, 28);
  EXPECT_EQ(toolkit::GetButtonState(1), CommandButtonState::Default);
  EXPECT_EQ(toolkit::GetButtonState(2), CommandButtonState::Normal);
  EXPECT_EQ(toolkit::GetButtonState(3), CommandButtonState::Normal);
  // Interior row 12 is screen row 16; column 5 is screen column 6.
  EXPECT_EQ(hl::Text(16, 6, 6), "< OK >");
  EXPECT_EQ(hl::Text(16, 16, 10), "< Cancel >");
  EXPECT_EQ(hl::Text(16, 29, 12), "< F1: Help >");
}

TEST_F(DialogRoutines, OkCancelRowHasNoHelpButton) {
  OpenScreenWindow();
  OpenOkCancelButtons(12, 5, 15);
  EXPECT_EQ(toolkit::GetButtonState(1), CommandButtonState::Default);
  EXPECT_EQ(toolkit::GetButtonState(2), CommandButtonState::Normal);
  EXPECT_EQ(hl::Text(16, 6, 6), "< OK >");
  EXPECT_EQ(hl::Text(16, 16, 10), "< Cancel >");
  // Blank in the twelve cells where the three-button row draws its Help label.
  EXPECT_EQ(hl::Text(16, 29, 12), std::string(12, ' '));
}

TEST_F(DialogRoutines, StatusWindowColumnsFollowTheWidth) {
  struct Case {
    int width, left, right;
  };
  // The window reaches width / 2 + 3 columns, the half rounded down, to each side of column 40.
  // Width 47 gives 23 + 3 = 26, so 14 to 66; widths 14 and 15 both give 30 to 50.
  const Case cases[] = {{24, 25, 55}, {47, 14, 66}, {14, 30, 50}, {15, 30, 50}};
  for (const auto& k : cases) {
    SetUp();
    c.StatusText1 = "....Saving....";
    c.StatusText2 = "Please Wait";
    c.StatusText3 = "<ESC : Abort>   ";
    OpenStatusWindow(k.width);
    ASSERT_NE(c.StatusWindow, 0);
    EXPECT_EQ(toolkit::GetCurrentWindow(), c.StatusWindow);
    EXPECT_EQ(toolkit::GetWindowWidth(c.StatusWindow), k.right - k.left + 1) << k.width;
    EXPECT_EQ(c.ScratchText, "<ESC : Abort>   ");
    // The lines stand on interior rows 2, 4 and 6: screen rows 7, 9 and 11.
    EXPECT_NE(hl::Row(7).find("....Saving...."), std::string::npos) << hl::Dump();
    EXPECT_NE(hl::Row(9).find("Please Wait"), std::string::npos);
    EXPECT_NE(hl::Row(11).find("<ESC : Abort>"), std::string::npos);
  }
}

TEST_F(DialogRoutines, TitlesOfSystemAndGroupScreens) {
  struct Case {
    int kind, system, type, first, currentGroup;
    std::string want;
    int column;
  };
  // The column is 38 minus half the title's length, with an exact half going to the even number:
  // 21 characters give 27.5 and so 28, 23 give 26.5 and so 26. The group number is currentGroup -
  // first + 1, as in 109 - 100 + 1 = 10, and is shown as 1 when there is no range or the result
  // would be 0. A type with no name, such as 5, ends the title after the system number.
  const Case cases[] = {
      {0, 3, SystemType::LtrTrunking, 0, 0, " System 3 : Trunking LTR ", 26},
      {0, 10, SystemType::Conventional, 0, 0, " System 10 : CONVENTIONAL ", 25},
      {0, 1, SystemType::MotorolaTrunking, 0, 0, " System 1 : Trunking MOTOROLA ", 23},
      {0, 2, 5, 0, 0, " System 2", 34},
      {1, 2, 0, 4, 5, " Group 2 Of System 2 ", 28},
      {1, 10, 0, 100, 109, " Group 10 Of System 10 ", 26},  // 26.5 goes to 26
      {1, 3, 0, 0, 7, " Group 1 Of System 3 ", 28},   // no group yet
      {1, 3, 0, 8, 7, " Group 1 Of System 3 ", 28},   // k would be 0
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.want);
    SetUp();
    OpenScreenWindow();
    c.CurrentSystem = static_cast<Integer>(k.system);
    c.SystemWork.systemType = static_cast<Integer>(k.type);
    // The first slot is kept at the system's number and the last at that number plus kMaxSystems.
    // With first 8 and current group 7 the last is 8, so the current group lies just before the
    // range.
    c.GroupRange[k.system] = static_cast<Integer>(k.first);
    // A range in order, through the current group at least.
    c.GroupRange[k.system + model::kMaxSystems] = static_cast<Integer>(k.first == 0 ? 0 : std::max(k.first, k.currentGroup));
    c.CurrentGroup = static_cast<Integer>(k.currentGroup);
    ShowSystemGroupTitle(k.kind);
    EXPECT_EQ(c.ScratchText, k.want);
    // Window row 0 is the top border (screen row 4), row 1 screen row 5;
    // window column 1 is screen column 2.
    const int row = k.kind == 0 ? 4 : 5;
    EXPECT_EQ(hl::Text(row, k.column + 1, static_cast<int>(k.want.size())), k.want) << hl::Dump();
  }
}

TEST_F(DialogRoutines, EditFieldTextStaysAsPlainText) {
  OpenScreenWindow();
  toolkit::OpenEditField(4, "SYS 7", 3, 30, 7, 0, 8, 8);
  ShowEditFieldText(4, 3, 30);
  EXPECT_EQ(c.ScratchText, "SYS 7");
  // Window row 3, column 30 is screen row 7, column 31, in the window's colours.
  EXPECT_EQ(hl::Text(7, 31, 5), "SYS 7");
  // Colour 0 on background 7, the pair the window was opened with; the field was given 7 and 0, so
  // the text must have been redrawn.
  EXPECT_EQ(hl::Attr(7, 31), 0x70);
  ShowEditFieldText(9, 3, 30);  // no such field: an empty text
  EXPECT_EQ(c.ScratchText, "");
}

}  // namespace
}  // namespace model
