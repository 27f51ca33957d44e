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
  const int whole = twice / 2;
  if (twice % 2 == 0) return whole;
  return whole % 2 == 0 ? whole : whole + 1;
}

}  // namespace

Integer HasInvalidDialCharacters() {
  std::string& text = Config().ScratchText;
  text = platform::Trim(text);
  for (char ch : text)
    if (!IsDialCharacter(ch)) return 1;
  return 0;
}

int TakeDefaultButton(int buttonCount) { return toolkit::TakeDefaultButton(buttonCount); }

void CycleDialogFocus(Integer& focusField, Integer& focusButton, int buttonCount, int firstButton,
                      int firstField) {
  int field = focusField, button = focusButton;
  toolkit::CycleDialogFocus(field, button, buttonCount, firstButton, firstField);
  focusField = static_cast<Integer>(field);
  focusButton = static_cast<Integer>(button);
}

void StepValue(int event, Integer& value, int minimum, int maximum, int step) {
  int v = value;
  switch (event) {
    case DialogEvent::UpKey:
    case DialogEvent::LeftKey:
    case DialogEvent::MinusKey:
      v -= step;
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
  const int left = 37 - width / 2;
  toolkit::OpenDialogWindow(c.StatusWindow, {.top = 6, .left = left, .bottom = 12, .right = 80 - left});
  const std::string* lines[] = {&c.StatusText1, &c.StatusText2, &c.StatusText3};
  for (int k = 1; k <= 3; ++k) {
    c.ScratchText = *lines[k - 1];
    toolkit::SetWindowCursor(2 * k, 2);
    toolkit::PrintInWindow(toolkit::PrintMode::Centred, platform::TrimRight(c.ScratchText));
  }
}

void ShowEditFieldText(int field, int row, int column) {
  Configuration& c = Config();
  c.ScratchText = toolkit::GetEditFieldText(field);
  toolkit::ShowEditFieldText(field, row, column);
}

void MapKeyToButton(int barKind, int event, Integer& button) {
  if (barKind == 0) {
    button = static_cast<Integer>(TakeDefaultButton(8));
    switch (event) {
      case DialogEvent::HomeKey: button = SystemScreenButton::GroupInfo; break;
      case DialogEvent::InsertKey: button = SystemScreenButton::Add; break;
      case DialogEvent::PageUpKey: button = SystemScreenButton::PreviousSystem; break;
      case DialogEvent::PageDownKey: button = SystemScreenButton::NextSystem; break;
      case DialogEvent::F1Key: button = SystemScreenButton::Help; break;
      case DialogEvent::F3Key: button = SystemScreenButton::Delete; break;
      default: break;
    }
    return;
  }
  button = static_cast<Integer>(TakeDefaultButton(9));
  switch (event) {
    case DialogEvent::HomeKey: button = GroupScreenButton::GoToGroup; break;
    case DialogEvent::EndKey: button = GroupScreenButton::Copy; break;
    case DialogEvent::PageUpKey: button = GroupScreenButton::PreviousGroup; break;
    case DialogEvent::PageDownKey: button = GroupScreenButton::NextGroup; break;
    case DialogEvent::InsertKey: button = GroupScreenButton::Add; break;
    case DialogEvent::F1Key: button = GroupScreenButton::Help; break;
    case DialogEvent::F3Key: button = GroupScreenButton::Delete; break;
    default: break;
  }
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
    switch (c.SystemWork.systemType) {
      case SystemType::Conventional: title += " : CONVENTIONAL "; break;
      case SystemType::MotorolaTrunking: title += " : Trunking MOTOROLA "; break;
      case SystemType::LtrTrunking: title += " : Trunking LTR "; break;
      default: break;
    }
  } else {
    const int first = FirstGroupSlot(c.CurrentSystem);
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
