#include "screens/screen_engine.h"

#include <algorithm>
#include <utility>

#include "model/dialog_routines.h"
#include "model/field_labels.h"
#include "model/item_checks.h"
#include "model/message_catalogue.h"
#include "model/value_texts.h"
#include "platform/fixed_text.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace screens {

using toolkit::CommandButtonState;
using toolkit::DialogEvent;
using toolkit::FieldKind;

// The value is kept by address, so the caller's variable must outlive the item. The limits and the
// allowed step keys are stored for HandleEvent, which does the stepping.
ScreenItem SelectorItem(int item, int row, int column, Integer& value, int minimum, int maximum,
                        int steps, ValueView view, int length) {
  ScreenItem it;
  it.item = it.field = item;
  it.kind = ItemKind::Selector;
  it.fieldKind = FieldKind::Selector;
  it.row = row, it.column = column, it.length = it.maxLength = length;
  it.value = &value;
  it.minimum = minimum, it.maximum = maximum;
  it.steps = steps;
  it.view = std::move(view);
  return it;
}

ScreenItem TextItem(int item, int fieldKind, int row, int column, int length,
                    std::function<std::string()> text) {
  ScreenItem it;
  it.item = it.field = item;
  it.kind = ItemKind::Text;
  it.fieldKind = fieldKind;
  it.row = row, it.column = column, it.length = it.maxLength = length;
  it.text = std::move(text);
  return it;
}

// Item and field numbers differ here: the item number drives the focus and the label, the field
// number is what a click reports. SubScreenOfField translates back.
ScreenItem SubScreenItem(int item, int field, int row, int column, int length, std::string text) {
  ScreenItem it;
  it.item = item;
  it.field = field;
  it.kind = ItemKind::SubScreen;
  it.fieldKind = FieldKind::Selector;
  it.row = row, it.column = column, it.length = it.maxLength = length;
  it.text = [text] { return text; };
  return it;
}

ScreenItem TagItem(int item, int row, int column, model::FixedText<8>& tag) {
  ScreenItem it = TextItem(item, FieldKind::Tag, row, column, 8, [&tag] { return OrBlank(tag.trimmed()); });
  it.leave = [item, &tag] {
    tag = TrimmedFieldText(item);
    return true;
  };
  return it;
}

ValueView ShowValue(int row, int column, int width, std::function<int(int)> kind, int unitColumn,
                    std::string unit) {
  ValueView v;
  v.row = row, v.column = column, v.width = width;
  v.kind = std::move(kind);
  v.unitColumn = unitColumn;
  v.unit = std::move(unit);
  return v;
}

std::function<int(int)> AlwaysKind(int kind) {
  return [kind](int) { return kind; };
}

// For values where 0 means something other than an amount: the kind is chosen anew from the value
// at each drawing.
std::function<int(int)> ZeroKind(int zeroKind, int otherKind) {
  return [zeroKind, otherKind](int value) { return value == 0 ? zeroKind : otherKind; };
}

ValueView OnOff(int row, int column, int width) {
  return ShowValue(row, column, width, AlwaysKind(model::ValueKind::EnableDisable));
}

ScreenItem OnOffItem(int item, int row, int column, Integer& value, int valueColumn, int width,
                     int length) {
  return SelectorItem(item, row, column, value, 0, 1, SpaceSteps, OnOff(row, valueColumn, width), length);
}

std::string OrBlank(const std::string& text) { return text.empty() ? " " : text; }

std::string NumberOrBlank(long number) { return number == 0 ? " " : std::to_string(number); }

int OpenScreenWindow(int top, int left, int bottom, int right, int separatorRow) {
  const int window = toolkit::GetFreeWindowHandle();
  if (window == 0) return 0;  // ten windows open: nothing to draw on
  toolkit::OpenDialogWindow(window, {.top = top, .left = left, .bottom = bottom, .right = right});
  if (toolkit::GetCurrentWindow() != window) return 0;
  if (separatorRow != 0) toolkit::DrawWindowSeparator(separatorRow);
  return window;
}

void PrintAt(int row, int column, int mode, const std::string& text) {
  toolkit::SetWindowCursor(row, column);
  toolkit::PrintInWindow(mode, text);
}

// Limits are applied only when the key changed the value. With a range of 0 to 255, a stored 300
// is left alone by other keys, and a step that leaves it above 255 brings it to 255.
void StepWithin(int event, Integer& value, int minimum, int maximum) {
  const Integer before = value;
  model::StepValue(event, value, minimum, maximum, 1);
  if (value == before) return;  // not a stepping key
  if (value < minimum) value = static_cast<Integer>(minimum);
  if (value > maximum) value = static_cast<Integer>(maximum);
}

std::string TrimmedFieldText(int field) { return platform::Trim(toolkit::GetEditFieldText(field)); }

// The empty string counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

long FieldNumber(int field) { return TextNumber(TrimmedFieldText(field)); }

long TextNumber(const std::string& text) { return model::TextNumber(text); }

// --- The loop ---

void EditingScreen::Run() {
  bar_ = layout_.bar;
  if (bar_.empty()) {
    bar_ = {{ScreenButton::Ok, "OK", 0, layout_.buttonColumns[0], 0},
            {ScreenButton::Cancel, "Cancel", 0, layout_.buttonColumns[1], 0},
            {ScreenButton::Help, "F1: Help", 0, layout_.buttonColumns[2], DialogEvent::F1Key}};
  }
  window_ = OpenScreenWindow(layout_.top, layout_.left, layout_.bottom, layout_.right);
  if (window_ == 0) return;
  DrawStatic();
  focusButton_ = 0;
  focusField_ = 1;
  OpenFields();
  done_ = false;
  while (!done_) {
    const ScreenItem* it = focusButton_ == 0 ? FindItem(focusField_) : nullptr;
    int kind = FieldKind::NoField;
    if (focusButton_ == 0) kind = it ? it->fieldKind : FieldKind::Selector;
    toolkit::WaitForDialogEvent(focusButton_, focusButton_ == 0 ? WaitField(focusField_) : 0, kind,
                                0);
    HandleEvent(toolkit::QueryDialogEvent(toolkit::DialogQuery::Event));
  }
  toolkit::CloseWindow(window_);
}

void EditingScreen::DrawTitle() {
  PrintAt(0, layout_.titleColumn, toolkit::PrintMode::Truncate, layout_.title);
}

void EditingScreen::DrawStatic() {
  toolkit::DrawWindowSeparator(layout_.separatorRow);
  DrawTitle();
  for (const ScreenItem& it : items_)
    if (it.Present()) model::DrawFieldLabel(DrawMode::Plain, layout_.labelScreen, it.item);
  for (const StaticText& t : layout_.texts) {
    if (t.item != 0) {
      const ScreenItem* it = FindItem(t.item);
      if (it && !it->Present()) continue;
    }
    PrintAt(t.row, t.column, toolkit::PrintMode::Truncate, t.text);
  }
  OpenButtons();
}

void EditingScreen::OpenButtons() { model::OpenCommandBar(bar_, layout_.buttonRow); }

void EditingScreen::HandleEvent(int event) {
  const bool onItem = focusButton_ == 0 && focusField_ > 0;
  switch (event) {
    case DialogEvent::FieldClicked:
      FieldClicked(toolkit::QueryDialogEvent(toolkit::DialogQuery::EditField));
      return;
    case DialogEvent::EscapeKey:
      Escape();
      return;
    case DialogEvent::EnterKey:
      if (!onItem) {
        RunButton(model::TakeDefaultButton(ButtonCount()));
        return;
      }
      EnterOnItem();
      return;
    case DialogEvent::ButtonPressed: {
      const int button = toolkit::QueryDialogEvent(toolkit::DialogQuery::Button);
      model::TakeDefaultButton(ButtonCount());
      RunButton(button);
      return;
    }
    case DialogEvent::TabKey:
      if (onItem) {
        if (!LeaveItem(focusField_)) return;
        DrawItem(focusField_, DrawMode::Plain);
      }
      Tab();
      return;
    case DialogEvent::UpKey:
    case DialogEvent::DownKey:
      if (!onItem || !LeaveItem(focusField_)) return;
      DrawItem(focusField_, DrawMode::Plain);
      MoveFocus(event);
      Highlight();
      return;
    case DialogEvent::RightKey:
      if (onItem && OpenFocusedSubScreen()) return;
      break;
    case DialogEvent::SpaceKey:
    case DialogEvent::PlusKey:
    case DialogEvent::MinusKey:
      if (onItem && StepFocusedItem(event)) return;
      break;
    default:
      break;
  }
  if (const int button = ButtonForKey(event); button > 0) {
    RunButton(button);
    return;
  }
  OtherEvent(event);
}

void EditingScreen::EnterOnItem() {
  if (!LeaveItem(focusField_)) return;
  DrawItem(focusField_, DrawMode::Plain);
  if (const int next = NextItem(focusField_); next > 0) {
    focusField_ = static_cast<Integer>(next);
    Highlight();
  } else {
    FocusOk();
  }
}

bool EditingScreen::OpenFocusedSubScreen() {
  const ScreenItem* it = FindItem(focusField_);
  if (!it) return false;
  const bool sub = it->kind == ItemKind::SubScreen || (it->subField != 0 && (!it->subPresent || it->subPresent()));
  if (!sub) return false;
  OpenSubScreen(it->item);
  return true;
}

bool EditingScreen::StepFocusedItem(int event) {
  ScreenItem* it = FindItem(focusField_);
  const int need = event == DialogEvent::SpaceKey ? SpaceSteps : PlusMinusSteps;
  // An absent item's value is kept as it is, hidden.
  if (!it || !it->Present() || !it->value || !(it->steps & need)) return false;
  const int item = it->item;
  const Integer before = *it->value;
  StepWithin(event, *it->value, it->minimum, StepMaximum(*it));
  if (StepAccepted(item, before))
    ValueChanged(item);
  else if (ScreenItem* again = FindItem(item); again && again->value)
    *again->value = before;
  if (!done_) DrawItem(item, DrawMode::Highlighted);
  return true;
}

void EditingScreen::FieldClicked(int field) {
  if (focusButton_ == 0 && focusField_ > 0) {
    if (!LeaveItem(focusField_)) return;
    DrawItem(focusField_, DrawMode::Plain);
  }
  const int target = FocusForField(field);
  // The leave can take the clicked item away (its field closed under the
  // pointer): the focus stays where it was.
  if (!Focusable(target)) {
    Highlight();
    return;
  }
  focusButton_ = 0;
  focusField_ = static_cast<Integer>(target);
  Highlight();
  if (const int item = SubScreenOfField(field); item > 0) OpenSubScreen(item);
}

int EditingScreen::SubScreenOfField(int field) const {
  // 0 stands for no field; without this test it could match an item whose field number is 0.
  if (field == 0) return 0;
  for (const ScreenItem& it : items_) {
    if (it.kind == ItemKind::SubScreen && it.field == field) return it.item;
    if (it.subField != 0 && it.subField == field) return it.item;
  }
  return 0;
}

int EditingScreen::NextItem(int item) {
  for (int next = item + 1; next <= LastItemNumber(); ++next)
    if (FindItem(next) && Focusable(next)) return next;
  return 0;
}

int EditingScreen::LastItemNumber() const {
  int last = 0;
  for (const ScreenItem& it : items_) last = std::max(last, it.item);
  return last;
}

bool EditingScreen::Focusable(int item) const {
  for (const ScreenItem& it : items_)
    if (it.item == item) return it.Present();
  return true;  // a number the table does not hold is the screen's own
}

void EditingScreen::KeepFocusOnPresentItem() {
  if (focusButton_ != 0 || focusField_ <= 0 || Focusable(focusField_)) return;
  focusField_ = static_cast<Integer>(NextItem(0));
  if (focusField_ == 0) FocusOk();
}

// The offset shifts ordinary fields only: with an offset of 20, field 3 is opened as 23, while a
// sub-screen keeps the number it was given.
int EditingScreen::FieldOf(const ScreenItem& it) const {
  return it.kind == ItemKind::SubScreen ? it.field : it.field + layout_.fieldOffset;
}

int EditingScreen::FocusForField(int field) {
  for (const ScreenItem& it : items_)
    if (it.kind != ItemKind::SubScreen && FieldOf(it) == field) return it.item;
  return field;
}

// A sub-screen item is waited on by its item number, the others by their opened field.
int EditingScreen::WaitField(int item) {
  const ScreenItem* it = FindItem(item);
  return it && it->kind != ItemKind::SubScreen ? FieldOf(*it) : item;
}

// An item without a leave function can always be left.
bool EditingScreen::LeaveItem(int item) {
  const ScreenItem* it = FindItem(item);
  return !it || !it->leave || it->leave();
}

// Up and Down step by item number and pass over absent items.
void EditingScreen::MoveFocus(int event) {
  const int last = LastItemNumber();
  if (last < 1) return;
  Integer item = focusField_;
  for (int tries = 0; tries < last; ++tries) {
    model::StepValue(event, item, 1, last, 1);
    if (FindItem(item) && Focusable(item)) break;
  }
  focusField_ = item;
}

void EditingScreen::Tab() {
  model::CycleDialogFocus(focusField_, focusButton_, ButtonCount(), 1, 1);
  KeepFocusOnPresentItem();
  if (focusButton_ == 0) Highlight();
}

int EditingScreen::ButtonForKey(int event) { return model::BarButtonForKey(bar_, event); }

void EditingScreen::RunButton(int button) {
  if (focusButton_ == 0 && focusField_ > 0) DrawItem(focusField_, DrawMode::Plain);
  PerformButton(button);
  if (done_) return;
  toolkit::SetButtonState(button, CommandButtonState::Default);
  if (focusField_ == 0) {
    focusButton_ = 0;
    focusField_ = 1;
  }
  KeepFocusOnPresentItem();
  Highlight();
}

void EditingScreen::PerformButton(int button) {
  switch (button) {
    case ScreenButton::Ok:
      if (focusField_ > 0 && !LeaveItem(focusField_)) return;
      Store();
      done_ = true;
      return;
    case ScreenButton::Cancel:
      done_ = true;
      return;
    case ScreenButton::Help:
      model::Config().ContextCode = static_cast<Integer>(layout_.helpTopic);
      model::ShowContextHelp();
      return;
    default:
      return;
  }
}

void EditingScreen::FocusOk() {
  model::TakeDefaultButton(ButtonCount());
  toolkit::SetButtonState(ScreenButton::Ok, CommandButtonState::Default);
  focusButton_ = ScreenButton::Ok;
  focusField_ = 0;
}

// --- Drawing ---

ScreenItem* EditingScreen::FindItem(int item) {
  for (ScreenItem& it : items_)
    if (it.item == item) return &it;
  return nullptr;
}

// At 0 the unit is overwritten with as many blanks as it has characters, which clears "sec." left
// from an earlier value.
void EditingScreen::DrawUnit(const ValueView& view, int value) {
  if (view.unit.empty()) return;
  PrintAt(view.row, view.unitColumn, toolkit::PrintMode::Truncate,
          value == 0 ? std::string(view.unit.size(), ' ') : view.unit);
}

// The width DrawFieldValue blanks (2 more than this): the item's own, and
// never less than the widest text of its values, so that no value leaves
// a cell of a longer one behind.
int EditingScreen::ValueWidth(const ScreenItem& it) {
  if (!it.value || !it.view.kind) return it.view.width;
  const int value = *it.value;
  int width = it.view.widthFor ? it.view.widthFor(value) : it.view.width;
  const auto widen = [&](int v) {
    width = std::max(width, static_cast<int>(model::ValueText(it.view.kind(v), v).size()) - 2);
  };
  for (int v = it.minimum; v <= StepMaximum(it); ++v) widen(v);
  widen(value);  // one from a file outside the range
  return width;
}

void EditingScreen::DrawItem(int item, int mode) {
  const ScreenItem* it = FindItem(item);
  if (it && !it->Present()) return;  // an absent item's label is not on screen either
  model::DrawFieldLabel(mode, layout_.labelScreen, item);
  if (!it) return;
  if (it->draw) {
    it->draw(mode);
    return;
  }
  switch (it->kind) {
    case ItemKind::Selector:
      if (it->value && it->view.kind) {
        DrawUnit(it->view, *it->value);
        model::DrawFieldValue(mode, it->view.kind(*it->value), it->view.row, it->view.column,
                              ValueWidth(*it), *it->value);
      }
      return;
    case ItemKind::Text:
      // A focused text item shows its live field; a left one its text, plain.
      if (mode != DrawMode::Highlighted) model::ShowEditFieldText(FieldOf(*it), it->row, it->column);
      return;
    case ItemKind::SubScreen:
      return;
  }
}

void EditingScreen::OpenSubField(const ScreenItem& it) {
  toolkit::OpenEditField(it.subField, it.subText, it.subRow, it.subColumn, 0, 0, it.subLength,
                         it.subLength);
}

void EditingScreen::OpenFields() {
  const Integer field = focusField_, button = focusButton_;
  for (const ScreenItem& it : items_) {
    if (!it.Present()) {
      if (FieldOf(it) != 0) toolkit::CloseEditField(FieldOf(it));
      if (it.subField != 0) toolkit::CloseEditField(it.subField);
      continue;
    }
    OpenItemField(it);
  }
  for (const ScreenItem& it : items_)
    if (it.Present() && it.subField != 0 && (!it.subPresent || it.subPresent())) OpenSubField(it);
  for (const ScreenItem& it : items_)
    if (it.Present() && it.kind == ItemKind::Selector) DrawItem(it.item, DrawMode::Plain);
  focusField_ = field;
  focusButton_ = button;
  KeepFocusOnPresentItem();
  Highlight();
}

// A selector's field holds just a blank and exists to take focus and clicks; its value is painted
// over it by DrawItem.
void EditingScreen::OpenItemField(const ScreenItem& it) {
  const std::string text = it.kind == ItemKind::Selector ? " " : it.text ? it.text() : " ";
  toolkit::OpenEditField(FieldOf(it), text, it.row, it.column, 0, 0, it.length, it.maxLength);
}

void EditingScreen::ReopenField(int item, const std::string& text) {
  const ScreenItem* it = FindItem(item);
  if (!it || !it->Present()) return;
  toolkit::CloseEditField(FieldOf(*it));
  toolkit::OpenEditField(FieldOf(*it), OrBlank(text), it->row, it->column, 0, 0,
                         it->length, it->maxLength);
}

// Goes over absent items as well, so no field is left open whatever is shown at the moment.
void EditingScreen::CloseFields() {
  for (const ScreenItem& it : items_) {
    toolkit::CloseEditField(FieldOf(it));
    if (it.subField != 0) toolkit::CloseEditField(it.subField);
  }
}

void EditingScreen::UpdateShownItems() {
  for (const ScreenItem& it : items_) {
    if (!it.present) continue;
    const int field = FieldOf(it);
    const bool open = toolkit::FindEditFieldIndex(field) != 0;
    if (it.Present() == open) continue;
    for (const StaticText& t : layout_.texts) {
      if (t.item != it.item) continue;
      PrintAt(t.row, t.column, toolkit::PrintMode::Truncate,
              open ? std::string(t.text.size(), ' ') : t.text);
    }
    if (open) {
      toolkit::CloseEditField(field);
      if (const model::FieldLabel label = model::FieldLabelFor(layout_.labelScreen, it.item);
          label.placed && !label.text.empty()) {
        PrintAt(label.row, label.column, toolkit::PrintMode::Truncate, std::string(label.text.size(), ' '));
      }
      if (const int width = ValueWidth(it); width > 0 && it.view.kind) {
        PrintAt(it.view.row, it.view.column, toolkit::PrintMode::Truncate,
                std::string(static_cast<size_t>(width + 2), ' '));
      }
      continue;
    }
    OpenItemField(it);
    DrawItem(it.item, ModeOf(it.item));
  }
  if (!Focusable(focusField_) && focusButton_ == 0) {
    KeepFocusOnPresentItem();
    Highlight();
  }
}

}  // namespace screens
