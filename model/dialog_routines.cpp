/*
 * Wraps the toolkit's windows, buttons and edit fields for the dialogs and editing screens, taking
 * its data from the shared Config() record. Two constant tables describe the command bars, and the
 * same table both opens the buttons and later turns a key into a button handle, so labels and keys
 * stay in step. ScratchText is common working storage: the dial check, the status window, the
 * field display and the titles overwrite it, so a caller must take what it needs before calling
 * another of them.
 */
#include "model/dialog_routines.h"

#include <string>

#include "model/record_operations.h"
#include "platform/fixed_text.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_form.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

using toolkit::CommandButtonState;
using toolkit::DialogEvent;

// The integer text: a blank in front of a non-negative number.
std::string IntegerText(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

bool IsDialCharacter(char ch) {
  return (ch >= '0' && ch <= '9') || ch == ' ' || ch == '*' || ch == '#' || ch == 'P' || ch == 'p';
}

// Rounds half to even, as the original's integer conversion did.
int RoundHalfEven(int twice) {
  // The argument is double the wanted value, which keeps the half exact in integers: 51 stands for
  // 25.5 and gives 26, 49 stands for 24.5 and gives 24.
  const int whole = twice / 2;
  if (twice % 2 == 0) return whole;
  return whole % 2 == 0 ? whole : whole + 1;
}

}  // namespace

Integer HasInvalidDialCharacters() {
  // A reference, so the trimmed text is what the caller finds in ScratchText afterwards. Blanks
  // inside the text stay and are accepted, and an empty text passes.
  std::string& text = Config().ScratchText;
  text = platform::Trim(text);
  for (char ch : text)
    if (!IsDialCharacter(ch)) return 1;
  return 0;
}

int TakeDefaultButton(int buttonCount) { return toolkit::TakeDefaultButton(buttonCount); }

void CycleDialogFocus(Integer& focusField, Integer& focusButton, int buttonCount, int firstButton,
                      int firstField) {
  // The toolkit takes int references, which cannot bind to 16-bit Integers, so the pair goes
  // through local copies and is written back.
  int field = focusField, button = focusButton;
  toolkit::CycleDialogFocus(field, button, buttonCount, firstButton, firstField);
  focusField = static_cast<Integer>(field);
  focusButton = static_cast<Integer>(button);
}

void StepValue(int event, Integer& value, int minimum, int maximum, int step) {
  // Stepping in int lets the bounds be tested before the result is narrowed to 16 bits.
  int v = value;
  switch (event) {
    case DialogEvent::UpKey:
    case DialogEvent::LeftKey:
    case DialogEvent::MinusKey:
      v -= step;
      // Wrapping lands on the bound itself and drops the excess: with 0..60 and step 5, going up
      // from 58 gives 63 and so 0, not 2.
      if (v < minimum) v = maximum;
      break;
    case DialogEvent::DownKey:
    case DialogEvent::RightKey:
    case DialogEvent::SpaceKey:
    case DialogEvent::PlusKey:
      v += step;
      if (v > maximum) v = minimum;
      break;
    default:
      return;
  }
  value = static_cast<Integer>(v);
}

void OpenStatusWindow(int width) {
  Configuration& c = Config();
  c.StatusWindow = static_cast<Integer>(toolkit::GetFreeWindowHandle());
  // Left and right edges mirror each other around column 40; width 40 gives columns 17 to 63. An
  // odd width gives the same window as the even one below it.
  const int left = 37 - width / 2;
  toolkit::OpenDialogWindow(c.StatusWindow, {.top = 6, .left = left, .bottom = 12, .right = 80 - left});
  const std::string* lines[] = {&c.StatusText1, &c.StatusText2, &c.StatusText3};
  for (int k = 1; k <= 3; ++k) {
    c.ScratchText = *lines[k - 1];
    // The texts go on window rows 2, 4 and 6, leaving a blank row between them.
    toolkit::SetWindowCursor(2 * k, 2);
    toolkit::PrintInWindow(toolkit::PrintMode::Centred, platform::TrimRight(c.ScratchText));
  }
}

void ShowEditFieldText(int field, int row, int column) {
  Configuration& c = Config();
  c.ScratchText = toolkit::GetEditFieldText(field);
  toolkit::ShowEditFieldText(field, row, column);
}

namespace {

// Handles must run from 1 without gaps, because the default-button search covers 1 to the size of
// the bar.
constexpr BarButton kSystemScreenBar[] = {
    {SystemScreenButton::Ok, "OK", 0, 5, 0},
    {SystemScreenButton::Cancel, "Cancel", 0, 14, 0},
    {SystemScreenButton::Help, "F1: Help", 0, 27, DialogEvent::F1Key},
    {SystemScreenButton::Delete, "F3: Delete", 0, 42, DialogEvent::F3Key},
    {SystemScreenButton::Add, "Insert: Add", 0, 59, DialogEvent::InsertKey},
    {SystemScreenButton::PreviousSystem, "PageUp: Previous Sys", 2, 3, DialogEvent::PageUpKey},
    {SystemScreenButton::NextSystem, "PageDown: Next Sys", 2, 31, DialogEvent::PageDownKey},
    {SystemScreenButton::GroupInfo, "Home: Group Info", 2, 57, DialogEvent::HomeKey},
};

constexpr BarButton kGroupScreenBar[] = {
    {GroupScreenButton::Ok, "OK", 0, 2, 0},
    {GroupScreenButton::Cancel, "Cancel", 0, 9, 0},
    {GroupScreenButton::Help, "F1: Help", 0, 20, DialogEvent::F1Key},
    {GroupScreenButton::Delete, "F3: Delete", 0, 33, DialogEvent::F3Key},
    {GroupScreenButton::Add, "Insert: Add", 0, 48, DialogEvent::InsertKey},
    {GroupScreenButton::Copy, "End: Copy", 0, 64, DialogEvent::EndKey},
    {GroupScreenButton::PreviousGroup, "PageUp: Previous Grp", 2, 4, DialogEvent::PageUpKey},
    {GroupScreenButton::NextGroup, "PageDown: Next Grp", 2, 32, DialogEvent::PageDownKey},
    {GroupScreenButton::GoToGroup, "Home: Goto Grp", 2, 58, DialogEvent::HomeKey},
};

const BarButton* KeyButton(std::span<const BarButton> bar, int event) {
  // Buttons without a key hold 0, so the first test keeps an event of 0 from matching OK.
  for (const BarButton& b : bar)
    if (b.key != 0 && b.key == event) return &b;
  return nullptr;
}

}  // namespace

std::span<const BarButton> SystemScreenBar() { return kSystemScreenBar; }
std::span<const BarButton> GroupScreenBar() { return kGroupScreenBar; }

void OpenCommandBar(std::span<const BarButton> bar, int row) {
  // The loop must bind by reference: the first button is recognised by its address, which a copy
  // would not share.
  for (const BarButton& b : bar)
    toolkit::OpenButton(b.handle, &b == bar.data() ? CommandButtonState::Default : CommandButtonState::Normal,
                        b.label, row + b.rowOffset, b.column, 0, 0, toolkit::ButtonKind::Command);
}

int BarButtonForKey(std::span<const BarButton> bar, int event) {
  const BarButton* b = KeyButton(bar, event);
  // Leaves before the default mark is touched, so an unrelated key does not disturb the bar.
  if (!b) return 0;
  TakeDefaultButton(static_cast<int>(bar.size()));
  return b->handle;
}

void MapKeyToButton(int barKind, int event, Integer& button) {
  const std::span<const BarButton> bar = barKind == 0 ? SystemScreenBar() : GroupScreenBar();
  // The default is taken first and stands unless the key has its own button: F3 on a system screen
  // replaces it with 4.
  button = static_cast<Integer>(TakeDefaultButton(static_cast<int>(bar.size())));
  if (const BarButton* b = KeyButton(bar, event)) button = static_cast<Integer>(b->handle);
}

void OpenOkCancelHelpButtons(int row, int column1, int column2, int column3) {
  OpenOkCancelButtons(row, column1, column2);
  toolkit::OpenButton(3, CommandButtonState::Normal, "F1: Help", row, column3, 0, 0, toolkit::ButtonKind::Command);
}

void OpenOkCancelButtons(int row, int column1, int column2) {
  using toolkit::ButtonKind;
  toolkit::OpenButton(1, CommandButtonState::Default, "OK", row, column1, 0, 0, ButtonKind::Command);
  toolkit::OpenButton(2, CommandButtonState::Normal, "Cancel", row, column2, 0, 0, ButtonKind::Command);
}

void ShowSystemGroupTitle(int titleKind) {
  Configuration& c = Config();
  std::string title;
  int row = 0;
  if (titleKind == 0) {
    title = " System" + IntegerText(c.CurrentSystem);
    // The type comes from the working copy, not SystemTable. An unlisted type leaves the title
    // with the number alone.
    switch (c.SystemWork.systemType) {
      case SystemType::Conventional: title += " : CONVENTIONAL "; break;
      case SystemType::MotorolaTrunking: title += " : Trunking MOTOROLA "; break;
      case SystemType::LtrTrunking: title += " : Trunking LTR "; break;
      default: break;
    }
  } else {
    const int first = FirstGroupSlot(c.CurrentSystem);
    // Turns the absolute slot into a number within the system: slot 12 with first slot 10 is group
    // 3. A system without groups shows group 1, as does a slot just before the first.
    int k = first == 0 ? 1 : c.CurrentGroup - first + 1;
    if (k == 0) k = 1;
    title = " Group" + IntegerText(k) + " Of System" + IntegerText(c.CurrentSystem) + " ";
    row = 1;
  }
  c.ScratchText = title;
  const int column = RoundHalfEven(76 - static_cast<int>(title.size()));
  toolkit::SetWindowCursor(row, column);
  toolkit::PrintInWindow(toolkit::PrintMode::Truncate, c.ScratchText);
}

}  // namespace model
