/*
 * Runs a modal dialog as a loop of waits: Run opens the window and its controls, waits for one
 * event on the focused field or button, offers it to onEvent, and otherwise lets Handle act on it.
 * The focus is held in focusField_ and focusButton_ while the default mark lives in the button
 * states, so the two can stand on different buttons. The loop stops once a callback or Handle has
 * made result_ non-negative.
 */
#include "toolkit/dialog_form.h"

#include <stdexcept>

#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace toolkit {

// The scan stops at the first marked button, so it relies on at most one being marked. Enter
// passes the result straight to Press: with three buttons and no mark, onPress is given 4.
int TakeDefaultButton(int buttonCount) {
  for (int k = 1; k <= buttonCount; ++k) {
    if (GetButtonState(k) == CommandButtonState::Default) {
      SetButtonState(k, CommandButtonState::Normal);
      return k;
    }
  }
  return buttonCount + 1;
}

// The mark is cleared first because it may stand on another button than the focus. With three
// buttons, first button 1 and first field 1, repeated calls take focusButton from 0 to 1, 2, 3 and
// back to 0, the last step setting focusField to 1.
void CycleDialogFocus(int& focusField, int& focusButton, int buttonCount, int firstButton, int firstField) {
  TakeDefaultButton(buttonCount);
  if (focusButton == 0) {
    SetButtonState(firstButton, CommandButtonState::Default);
    focusField = 0;
    focusButton = firstButton;
    return;
  }
  const int k = focusButton - firstButton + 1;
  if (k >= 1 && k <= buttonCount - 1) {
    SetButtonState(focusButton, CommandButtonState::Normal);
    ++focusButton;
    SetButtonState(focusButton, CommandButtonState::Default);
  } else if (k == buttonCount) {
    SetButtonState(firstButton, CommandButtonState::Default);
    SetButtonState(buttonCount, CommandButtonState::Normal);
    focusField = firstField;
    focusButton = 0;
  }
}

void ShowEditFieldText(int field, int row, int column) {
  SetWindowCursor(row, column);
  PrintInWindow(PrintMode::Truncate, GetEditFieldText(field));
}

DialogForm::DialogForm(FormLayout layout) : layout_(std::move(layout)) {
  const int fields = fieldCount();
  if (fields > 0 && (layout_.firstFocus < 1 || layout_.firstFocus > fields))
    throw std::invalid_argument("dialog form: the first focus names no field");
  // FieldOf returns the first match, so a later duplicate finds an earlier field. If field 1 is
  // given handle 2 and field 2 none, both resolve to 2, FieldOf(2) gives 1, and the check of field
  // 2 throws.
  for (int f = 1; f <= fields; ++f)
    if (FieldOf(HandleOf(f)) != f) throw std::invalid_argument("dialog form: two fields with one handle");
}

int DialogForm::HandleOf(int field) const {
  const int handle = FieldAt(field).handle;
  return handle != 0 ? handle : field;
}

int DialogForm::FieldOf(int handle) const {
  for (int f = 1; f <= fieldCount(); ++f)
    if (HandleOf(f) == handle) return f;
  return 0;
}

// End only sets result_, so the rest of the callback still runs and the loop ends at its next
// test; a negative result would keep the dialog open.
int DialogForm::Run() {
  result_ = -1;
  if (!Open()) return result_ = layout_.cancelResult;
  while (result_ < 0) {
    if (focusField_ != 0) {
      const FormField& field = FieldAt(focusField_);
      WaitForDialogEvent(0, HandleOf(focusField_), field.kind, field.decimalPos);
    } else {
      WaitForDialogEvent(focusButton_, 0, FieldKind::NoField, 0);
    }
    const int event = QueryDialogEvent(DialogQuery::Event);
    if (!(onEvent && onEvent(*this, event))) Handle(event);
  }
  // The texts are copied while the edit fields are still open, since Text answers from this copy
  // after the dialog has ended.
  texts_.clear();
  for (int f = 1; f <= fieldCount(); ++f) texts_.push_back(GetEditFieldText(HandleOf(f)));
  CloseWindow(window_);
  return result_;
}

bool DialogForm::Open() {
  const FormLayout& l = layout_;
  window_ = GetFreeWindowHandle();
  if (window_ == 0) return false;
  OpenDialogWindow(window_, {.top = l.top, .left = l.left, .bottom = l.bottom, .right = l.right});
  if (GetCurrentWindow() != window_) return false;
  for (const FormText& t : l.texts) {
    SetWindowCursor(t.row, t.column);
    PrintInWindow(t.mode, t.text);
  }
  if (l.separatorRow != 0) DrawWindowSeparator(l.separatorRow);
  for (int f = 1; f <= fieldCount(); ++f) {
    const FormField& field = FieldAt(f);
    OpenEditField(HandleOf(f), field.text, field.row, field.column, 0, 0, field.visibleLength, field.maxLength);
  }
  for (std::size_t b = 0; b < l.buttons.size(); ++b)
    OpenButton(static_cast<int>(b + 1), b == 0 ? CommandButtonState::Default : CommandButtonState::Normal,
               l.buttons[b].label, l.buttons[b].row, l.buttons[b].column, 0, 0, ButtonKind::Command);
  // Without a field the focus is on button 1, which opened as the default.
  focusField_ = fieldCount() > 0 ? l.firstFocus : 0;
  focusButton_ = fieldCount() > 0 || !l.buttonFocus ? 0 : 1;
  if (onOpen) onOpen(*this);
  return true;
}

bool DialogForm::MayLeave() { return focusField_ == 0 || !leaveField || leaveField(*this, focusField_); }

// Leaves the default mark where it is, so Enter in a PressDefault field still presses a button
// marked earlier by Tab or MarkDefault.
void DialogForm::FocusField(int field) {
  focusField_ = field;
  focusButton_ = 0;
}

void DialogForm::FocusButton(int button) {
  TakeDefaultButton(buttonCount());
  SetButtonState(button, CommandButtonState::Default);
  focusField_ = 0;
  focusButton_ = button;
}

void DialogForm::MarkDefault(int button) {
  TakeDefaultButton(buttonCount());
  SetButtonState(button, CommandButtonState::Default);
}

void DialogForm::Press(int button) {
  if (onPress) onPress(*this, button);
}

std::string DialogForm::Text(int field) const {
  if (result_ >= 0 && field >= 1 && field <= static_cast<int>(texts_.size()))
    return texts_[static_cast<std::size_t>(field - 1)];
  if (field < 1 || field > fieldCount()) return {};
  return GetEditFieldText(HandleOf(field));
}

void DialogForm::Enter() {
  if (focusField_ == 0) {
    // The mark is already off when onPress runs; a callback that keeps the dialog open sets it
    // again with FocusButton or MarkDefault if it is wanted.
    Press(TakeDefaultButton(buttonCount()));
    return;
  }
  const FormField& field = FieldAt(focusField_);
  // Pressing the default leaves no field: the button checks what it needs.
  if (field.enter == FieldEnter::PressDefault) {
    Press(TakeDefaultButton(buttonCount()));
    return;
  }
  if (!MayLeave()) return;
  ShowEditFieldText(HandleOf(focusField_), field.row, field.column);
  if (field.enter == FieldEnter::NextField) {
    focusField_ = focusField_ % fieldCount() + 1;
    return;
  }
  // A mark that Tab left on another button goes: only OK carries it.
  FocusButton(1);
}

void DialogForm::Handle(int event) {
  const int fields = fieldCount();
  switch (event) {
    case DialogEvent::FieldClicked: {
      const int clicked = FieldOf(QueryDialogEvent(DialogQuery::EditField));
      if (clicked != 0 && MayLeave()) FocusField(clicked);
      break;
    }
    case DialogEvent::EscapeKey:
      End(layout_.cancelResult);
      break;
    case DialogEvent::EnterKey:
      Enter();
      break;
    case DialogEvent::ButtonPressed: {
      const int pressed = QueryDialogEvent(DialogQuery::Button);
      if (layout_.clickTakesDefault) TakeDefaultButton(buttonCount());
      Press(pressed);
      break;
    }
    case DialogEvent::TabKey:
      if (fields == 0 && !layout_.buttonFocus) {
        MarkDefault(1);
        break;
      }
      // Without fields Tab runs through the buttons only.
      if (MayLeave()) CycleDialogFocus(focusField_, focusButton_, buttonCount(), 1, fields > 0 ? 1 : 0);
      // With no fields, stepping past the last button leaves the focus nowhere, so it goes round
      // to button 1.
      if (fields == 0 && focusButton_ == 0) FocusButton(1);
      break;
    case DialogEvent::UpKey:
      // Both directions wrap: with three fields, Up from 1 gives (1 + 3 - 2) % 3 + 1 = 3, and Down
      // from 3 gives 3 % 3 + 1 = 1.
      if (focusField_ != 0 && fields > 1 && MayLeave()) focusField_ = (focusField_ + fields - 2) % fields + 1;
      break;
    case DialogEvent::DownKey:
      if (focusField_ != 0 && fields > 1 && MayLeave()) focusField_ = focusField_ % fields + 1;
      break;
    default:
      break;
  }
}

}  // namespace toolkit
