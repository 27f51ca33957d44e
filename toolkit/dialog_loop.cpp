/*
 * Turns mouse polls and key reads into one event at a time for the current window.
 * WaitForDialogEvent builds two lists of screen rectangles, one for presses and one for releases,
 * then loops until a mouse action or a key leaves an event number in the shared toolkit state.
 * Typing in a field changes a buffer that belongs to the wait and reaches the field record only
 * when the wait ends. The caller then asks QueryDialogEvent for the event first, which makes its
 * details available to the later queries. Moving and resizing a window run their own drag loops
 * inside a wait, until the mouse button is released.
 */
#include "toolkit/dialog_loop.h"

#include <algorithm>

#include "platform/fixed_text.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "toolkit/buttons.h"
#include "toolkit/edit_fields.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace toolkit {

// A target beyond kCapacity is dropped silently and then never reacts to the mouse.
void DialogTargetList::Add(const DialogTarget& t) {
  if (count_ < kCapacity) entries_[static_cast<size_t>(count_++)] = t;
}

// The edges count as inside, and the first entry that contains the point wins, so the order in
// which the lists are built decides between overlapping targets.
const DialogTarget* DialogTargetList::Find(int row, int col) const {
  for (int i = 0; i < count_; ++i) {
    const DialogTarget& t = entries_[static_cast<size_t>(i)];
    if (row >= t.topRow && row <= t.bottomRow && col >= t.leftColumn && col <= t.rightColumn) return &t;
  }
  return nullptr;
}

namespace {

bool IsLabelledButton(int kind) {
  return kind == ButtonKind::Command || kind == ButtonKind::CheckBox || kind == ButtonKind::OptionButton;
}

// Converts window positions to screen positions, both counted from 1: in a window whose top is 5,
// a button on row 3 lies on screen row 5 + 3 - 1 = 7. For labelled buttons the stored bottom and
// right are not used; the width comes from the trimmed label. "OK" starting at screen column 10
// reaches to 10 + 2 + 3 = 15, four cells more than its text.
DialogTarget ButtonTarget(const WindowRecord& w, const ButtonRecord& b) {
  DialogTarget t;
  t.targetKind = DialogTargetKind::Button;
  t.handle = b.handle;
  t.buttonKind = b.kind;
  t.topRow = w.top + b.top - 1;
  t.leftColumn = w.left + b.left - 1;
  if (IsLabelledButton(b.kind)) {
    t.bottomRow = t.topRow;
    t.rightColumn = t.leftColumn + static_cast<int>(b.label.trimmed().size()) + 3;
  } else if (b.kind == ButtonKind::VerticalScrollBar) {
    t.bottomRow = w.top + b.bottom - 1;
    t.rightColumn = t.leftColumn;
  } else if (b.kind == ButtonKind::HorizontalScrollBar) {
    t.bottomRow = t.topRow;
    t.rightColumn = w.left + b.right - 1;
  } else {
    t.bottomRow = w.top + b.bottom - 1;
    t.rightColumn = w.left + b.right - 1;
  }
  return t;
}

// One wait's working state.
struct Wait {
  // Points at the live window record, so a move or resize during the wait shows at once in
  // fieldRow and fieldCol.
  WindowRecord* window = nullptr;
  int fieldKind = 0;
  int decimalPos = 0;
  // Set when the start field was found; keys then go to FieldModeKey instead of ButtonModeKey.
  bool fieldMode = false;
  int fieldIndex = 0;
  std::string editBuffer;  // EditBuffer
  // Counted from 0 within the field; each wait starts it at the first cell.
  int editOffset = 0;      // EditOffset
  bool hasFocus = false;
  // Where the cursor stands for the focused button, in screen positions counted from 1.
  int focusRow = 0, focusCol = 0;
  DialogTargetList releaseTargets, pressTargets;
  bool buttonDown = false;  // a press was seen in this wait
  int pushedButton = 0;     // the command button shown Pushed, 0 for none
  int rememberedState = 0;  // its state before

  DialogEventData& pending() { return State().PendingEventData; }
  bool eventPending() { return pending().event != 0; }
  EditFieldRecord& field() { return State().EditFieldTable[fieldIndex]; }
  int visible() { return field().visibleLength; }
  int fieldRow() { return window->top + field().row - 1; }
  int fieldCol() { return window->left + field().column - 1; }
};

// Sets the number only, so the details must be written into pending() as well. Any number other
// than 0 ends the polling loops.
void Raise(Wait& wt, int event) { wt.pending().event = event; }

// While the mouse button is held only the mouse drives: a key typed
// meanwhile is read and lost, as it was on the PC. The polls wait for input
// once the loop has found nothing a while.
void DropKeyWhileButtonHeld() { (void)platform::ReadKey(); }

// Does nothing when no button is shown pushed, so it may be called on every way out of a press.
// The remembered state matters because a default button has to come back as the default, not as a
// normal one.
void RestorePushed(Wait& wt) {
  if (wt.pushedButton == 0) return;
  SetButtonState(wt.pushedButton, wt.rememberedState);
  wt.pushedButton = 0;
}

// The toolkit counts rows and columns from 1, the platform from 0.
void SetHardwareCursor(int row, int col) { platform::SetCursorPosition(row - 1, col - 1); }

// The blanks go first so that cells beyond a short buffer are cleared too. The width is kept from
// going negative, which the cast to size_t would turn into a huge count. Reversed drawing swaps
// the two field colours, marks the field as being edited and puts the cursor back at editOffset.
void DrawFieldBuffer(Wait& wt, bool reversed) {
  const EditFieldRecord& f = wt.field();
  int n = std::max(wt.visible(), 0);
  int fore = reversed ? f.background : f.foreground;
  int back = reversed ? f.foreground : f.background;
  HideMousePointer();
  PrintAt(wt.fieldRow(), wt.fieldCol(), platform::Blanks(n), fore, back);
  PrintAt(wt.fieldRow(), wt.fieldCol(), wt.editBuffer.substr(0, static_cast<size_t>(n)), fore, back);
  ShowMousePointer();
  if (reversed) SetHardwareCursor(wt.fieldRow(), wt.fieldCol() + wt.editOffset);
}

void ReversedRedraw(Wait& wt) { DrawFieldBuffer(wt, true); }

// The field back in its own colours, as when the focus leaves it.
void NormalRedraw(Wait& wt) {
  // A Selector's text is never loaded into editBuffer, so drawing from it would blank the field.
  if (wt.fieldKind == FieldKind::Selector) return;
  DrawFieldBuffer(wt, false);
}

void PlaceButtonCursor(Wait& wt) {
  if (!wt.hasFocus || wt.fieldKind == FieldKind::Selector) {
    platform::SetCursorVisible(false);
    return;
  }
  SetHardwareCursor(wt.focusRow, wt.focusCol);
  platform::SetCursorVisible(true);
}

void PlaceFieldCursor(Wait& wt) {
  platform::SetCursorShape(7, 7);
  SetHardwareCursor(wt.fieldRow(), wt.fieldCol() + wt.editOffset);
  platform::SetCursorVisible(wt.fieldKind != FieldKind::Selector);
}

// Runs at every poll while the button is held, so it must bear being called again on the same
// target. Labelled buttons raise nothing here and wait for the release; areas, scroll bars, edit
// fields and the window's frame parts raise their event at once. With the pointer off all targets,
// a pushed button pops back up.
void PressOn(Wait& wt, const DialogTarget* t, int row, int col) {
  DialogEventData& p = wt.pending();
  if (!t) {
    RestorePushed(wt);
    return;
  }
  switch (t->targetKind) {
    case DialogTargetKind::Button:
      switch (t->buttonKind) {
        case ButtonKind::Command:
          // Only a change of button may store the state: on a second poll of the same button the
          // state read would be Pushed, and restoring it would leave the button down.
          if (wt.pushedButton != t->handle) {
            RestorePushed(wt);
            wt.rememberedState = GetButtonState(t->handle);
            wt.pushedButton = t->handle;
            SetButtonState(t->handle, CommandButtonState::Pushed);
          }
          SetHardwareCursor(t->topRow, t->leftColumn + 1);
          break;
        case ButtonKind::CheckBox:
        case ButtonKind::OptionButton:
          SetHardwareCursor(t->topRow, t->leftColumn + 1);
          break;
        case ButtonKind::Area:
          RestorePushed(wt);
          p.button = t->handle;
          // The place within the area is counted from 1, so its top left cell is row 1, column 1.
          p.areaRow = row - t->topRow + 1;
          p.areaColumn = col - t->leftColumn + 1;
          Raise(wt, DialogEvent::ButtonPressed);
          break;
        case ButtonKind::VerticalScrollBar:
        case ButtonKind::HorizontalScrollBar: {
          bool vertical = t->buttonKind == ButtonKind::VerticalScrollBar;
          // One rule serves both directions. For a bar on rows 5 to 15, row 5 is the first arrow,
          // row 15 the last arrow, and row 9 reports 9 - 5 = 4.
          int at = vertical ? row : col;
          int first = vertical ? t->topRow : t->leftColumn;
          int last = vertical ? t->bottomRow : t->rightColumn;
          RestorePushed(wt);  // the wait ends here: no button stays shown pushed
          p.button = t->handle;
          p.scrollValue = at == first  ? ScrollBarHit::ArrowUpOrLeft
                          : at == last ? ScrollBarHit::ArrowDownOrRight
                                       : at - first;
          Raise(wt, DialogEvent::ButtonPressed);
          break;
        }
        default:
          break;
      }
      break;
    case DialogTargetKind::EditField:
      // The focus is about to leave this field, so it gets its own colours back before the click
      // is reported.
      if (wt.fieldMode && wt.fieldKind != FieldKind::NoField && wt.fieldKind != FieldKind::Selector)
        NormalRedraw(wt);
      p.editField = t->handle;
      Raise(wt, DialogEvent::FieldClicked);
      if (wt.fieldKind != FieldKind::Selector) RestorePushed(wt);
      break;
    case DialogTargetKind::ResizeCorner:
      ResizeWindowWithMouse();
      // The drag loop has already consumed the release; without this the next poll would take it
      // for a click on whatever lies under the pointer.
      wt.buttonDown = false;
      Raise(wt, DialogEvent::WindowResized);
      if (wt.fieldKind != FieldKind::Selector) RestorePushed(wt);
      break;
    case DialogTargetKind::MoveBar:
      MoveWindowWithMouse(row, col);
      wt.buttonDown = false;
      // The targets hold screen positions, which the move has shifted.
      wt.releaseTargets = BuildReleaseTargets();
      wt.pressTargets = BuildPressTargets();
      Raise(wt, DialogEvent::WindowMoved);
      if (wt.fieldKind != FieldKind::Selector) RestorePushed(wt);
      break;
    default:
      break;
  }
}

// The target under the pointer at the release decides, not the one first pressed: pressing one
// button and sliding to another chooses the second, and letting go beside them all chooses none.
// The pushed look is undone last, whichever case applied.
void ReleaseAt(Wait& wt, int row, int col) {
  DialogEventData& p = wt.pending();
  const DialogTarget* t = wt.releaseTargets.Find(row, col);
  if (t && t->targetKind == DialogTargetKind::Button) {
    p.button = t->handle;
    Raise(wt, DialogEvent::ButtonPressed);
  } else if (t && t->targetKind == DialogTargetKind::CloseBox) {
    p.closeBoxWindow = t->handle;
    Raise(wt, DialogEvent::CloseBoxClicked);
  } else if (!t && wt.window->style >= 0) {
    // Reached only for a window whose style is not negative, so a modal dialog never reports
    // clicks on other windows.
    int other = FindWindowAt(row, col);
    if (other != 0 && other != State().CurrentWindow) {
      p.window = other;
      Raise(wt, DialogEvent::OtherWindowClicked);
    }
  }
  RestorePushed(wt);
}

// One mouse poll. While the left button is held the loop stays here, acting on
// what lies under the pointer; keys typed meanwhile are lost.
void PollDialogMouse(Wait& wt) {
  int row = 0, col = 0, left = 0, right = 0;
  PollMouse(row, col, left, right);
  // Each round of this inner loop acts on the pointer's present position, so a pushed button
  // follows the pointer on and off. Screen row 1 is left out of both press and release.
  while (left && !wt.eventPending()) {
    wt.buttonDown = true;
    if (row != 1) PressOn(wt, wt.pressTargets.Find(row, col), row, col);
    if (wt.eventPending()) break;
    DropKeyWhileButtonHeld();
    PollMouse(row, col, left, right);
  }
  // buttonDown tells a real release from a mouse that was up all along. A press that has already
  // raised its event skips this, so one click gives one event.
  if (!left && wt.buttonDown && !wt.eventPending()) {
    wt.buttonDown = false;
    if (row != 1)
      ReleaseAt(wt, row, col);
    else
      RestorePushed(wt);
  }
  // PressOn may have moved the cursor to a clicked button, so in button mode it is set back to the
  // focused one.
  if (!wt.fieldMode) PlaceButtonCursor(wt);
}

// Function keys arrive as two characters, a zero and the scan code. Codes 59 to 68 are F1 to F10,
// so 61 gives F1Key + 2; this needs the ten event values to be consecutive.
int FunctionKeyEvent(const std::string& k) {
  if (k.size() != 2 || k[0] != '\0') return 0;
  int scan = static_cast<uint8_t>(k[1]);
  if (scan >= 59 && scan <= 68) return DialogEvent::F1Key + scan - 59;
  if (scan == 103) return DialogEvent::CtrlF10Key;
  return 0;
}

// Keys with the same meaning in both modes.
int CommonKeyEvent(const std::string& k) {
  using namespace platform::key;
  if (k == Enter) return DialogEvent::EnterKey;
  if (k == Tab) return DialogEvent::TabKey;
  if (k == ShiftTab) return DialogEvent::ShiftTabKey;
  if (k == Escape) return DialogEvent::EscapeKey;
  if (k == Up) return DialogEvent::UpKey;
  if (k == Down) return DialogEvent::DownKey;
  if (k == Home) return DialogEvent::HomeKey;
  if (k == End) return DialogEvent::EndKey;
  if (k == PageUp) return DialogEvent::PageUpKey;
  if (k == PageDown) return DialogEvent::PageDownKey;
  if (k == Insert) return DialogEvent::InsertKey;
  if (k == CtrlS) return DialogEvent::CtrlSKey;
  if (k == "menu") return DialogEvent::MenuChoice;
  return FunctionKeyEvent(k);
}

// Returning 0 means the key is ignored and the wait goes on. That happens to the space bar unless
// the caller passed the kind Decimal or Selector, which can be given without a field.
int ButtonModeKey(Wait& wt, const std::string& k) {
  using namespace platform::key;
  if (k == Left) return DialogEvent::LeftKey;
  if (k == Right) return DialogEvent::RightKey;
  if (k == " ")
    return (wt.fieldKind == FieldKind::Decimal || wt.fieldKind == FieldKind::Selector) ? DialogEvent::SpaceKey : 0;
  if (k == "+") return DialogEvent::PlusKey;
  if (k == "-") return DialogEvent::MinusKey;
  return CommonKeyEvent(k);
}

bool IsEditingKind(int kind) {
  return kind == FieldKind::Decimal || kind == FieldKind::Hex || kind == FieldKind::Text ||
         kind == FieldKind::TextWithoutPoint || kind == FieldKind::Tag;
}

// Editing kinds stop at the last cell with a beep. A FixedPoint field also jumps over its point:
// decimalPos counts from 1, so for "123.45" it is 4, the point is at offset 3, and the cursor goes
// from 2 straight to 4. A step past the end beeps and is pulled back to the last cell.
void CursorRight(Wait& wt) {
  int n = wt.visible(), d = wt.decimalPos;
  if (IsEditingKind(wt.fieldKind)) {
    if (wt.editOffset >= n - 1)
      platform::Beep();
    else
      ++wt.editOffset;
  } else if (wt.fieldKind == FieldKind::FixedPoint) {
    wt.editOffset += wt.editOffset == d - 2 ? 2 : 1;
    if (wt.editOffset >= n) {
      platform::Beep();
      wt.editOffset = n - 1;
    }
  }
}

void CursorLeft(Wait& wt) {
  int d = wt.decimalPos;
  if (IsEditingKind(wt.fieldKind)) {
    if (wt.editOffset <= 0)
      platform::Beep();
    else
      --wt.editOffset;
  } else if (wt.fieldKind == FieldKind::FixedPoint) {
    // The mirror of the jump to the right: with decimalPos 4, the cursor goes from offset 4 to 2.
    wt.editOffset -= wt.editOffset == d ? 2 : 1;
    if (wt.editOffset < 0) {
      platform::Beep();
      wt.editOffset = 0;
    }
  }
}

void DeleteAtCursor(Wait& wt) {
  std::string& buf = wt.editBuffer;
  int n = wt.visible();
  if (buf.empty() || wt.editOffset >= static_cast<int>(buf.size()) || wt.editOffset >= n) {
    platform::Beep();
    return;
  }
  // Editing kinds close the gap and add a blank, which keeps the buffer's length: "ABCD" with the
  // cursor on B becomes "ACD ". A FixedPoint field only blanks the cell, because its digits must
  // keep their places around the point.
  if (IsEditingKind(wt.fieldKind)) {
    buf.erase(static_cast<size_t>(wt.editOffset), 1);
    buf += ' ';
    ReversedRedraw(wt);
  } else if (wt.fieldKind == FieldKind::FixedPoint) {
    if (wt.editOffset == wt.decimalPos - 1) return;  // the point stays
    buf[static_cast<size_t>(wt.editOffset)] = ' ';
    ReversedRedraw(wt);
  }
}

void BackspaceAtCursor(Wait& wt) {
  std::string& buf = wt.editBuffer;
  if (wt.editOffset <= 0 || buf.size() <= 1) {
    platform::Beep();
    return;
  }
  if (IsEditingKind(wt.fieldKind)) {
    buf.erase(static_cast<size_t>(wt.editOffset - 1), 1);
    buf += ' ';
    --wt.editOffset;
    ReversedRedraw(wt);
  } else if (wt.fieldKind == FieldKind::FixedPoint) {
    // Just behind the point, the digit to remove is the one before it: with decimalPos 4 and the
    // cursor at offset 4, offset 2 is blanked and the cursor goes there, leaving the point at 3
    // alone.
    if (wt.editOffset == wt.decimalPos) {
      buf[static_cast<size_t>(wt.editOffset - 2 >= 0 ? wt.editOffset - 2 : 0)] = ' ';
      wt.editOffset = std::max(wt.editOffset - 2, 0);
    } else {
      buf[static_cast<size_t>(wt.editOffset - 1)] = ' ';
      --wt.editOffset;
    }
    ReversedRedraw(wt);
  }
}

// Redraws just the one cell, in the swapped colours the whole field has while it is edited. In a
// FixedPoint field with decimalPos 4, a digit typed at offset 2 moves the cursor to 4, past the
// point. On the last cell the cursor stays, so further typing replaces that cell.
void Overwrite(Wait& wt, char c) {
  std::string& buf = wt.editBuffer;
  int n = wt.visible();
  if (wt.editOffset >= static_cast<int>(buf.size())) buf.resize(static_cast<size_t>(wt.editOffset) + 1, ' ');
  buf[static_cast<size_t>(wt.editOffset)] = c;
  const EditFieldRecord& f = wt.field();
  HideMousePointer();
  PutCell(wt.fieldRow(), wt.fieldCol() + wt.editOffset, static_cast<uint8_t>(c), f.background, f.foreground);
  ShowMousePointer();
  bool pastPoint = wt.fieldKind == FieldKind::FixedPoint && wt.editOffset == wt.decimalPos - 2;
  wt.editOffset += pastPoint ? 2 : 1;
  if (wt.editOffset >= n) wt.editOffset = n - 1;
}

// A full field drops its last character to make room.
void Insert(Wait& wt, char c) {
  std::string& buf = wt.editBuffer;
  int n = wt.visible();
  // With four cells holding "ABCD" and the cursor on B, typing X drops D and gives "AXBC" with the
  // cursor on the old B. On the last cell the dropped character is the one being replaced, and the
  // beep warns of it unless it was a blank.
  if (static_cast<int>(buf.size()) == n) {
    if (wt.editOffset == n - 1 && buf[static_cast<size_t>(n - 1)] != ' ') platform::Beep();
    buf.pop_back();
  }
  size_t at = std::min(static_cast<size_t>(wt.editOffset), buf.size());
  buf.insert(at, 1, c);
  wt.editOffset = std::min(wt.editOffset + 1, n - 1);
  ReversedRedraw(wt);
}

// Returns 0 for a key that was used up or ignored and an event number for one that ends the wait.
// The order of the tests matters: navigation and command keys are taken out before anything is
// treated as typed text.
int FieldModeKey(Wait& wt, const std::string& k) {
  using namespace platform::key;
  // These keys may take the focus elsewhere, so the field is put back in its own colours first.
  // Enter and Escape do not do this; after Enter, DialogForm prints the text again itself.
  if (k == Tab || k == ShiftTab || k == Up || k == Down) {
    NormalRedraw(wt);
    return CommonKeyEvent(k);
  }
  if (k == Right) {
    if (wt.fieldKind == FieldKind::Selector) return DialogEvent::RightKey;
    CursorRight(wt);
    return 0;
  }
  if (k == Left) {
    if (wt.fieldKind == FieldKind::Selector) return DialogEvent::LeftKey;
    CursorLeft(wt);
    return 0;
  }
  if (k == Delete) {
    DeleteAtCursor(wt);
    return 0;
  }
  if (k == Backspace) {
    BackspaceAtCursor(wt);
    return 0;
  }
  if (int event = CommonKeyEvent(k)) return event;
  // What is left with more than one character is a special key that no rule above knows, not text.
  if (k.size() != 1) return 0;
  if (wt.visible() <= 0) return 0;  // a field without cells takes no typing

  char c = k[0];
  // The filter judges the character as it was typed; platform::Upper is applied afterwards, and
  // its result is what goes into the buffer.
  FieldCharRule rule = FilterFieldChar(wt.fieldKind, c);
  c = platform::Upper(c);
  switch (rule.action) {
    case FieldAction::Ignore:
      break;
    case FieldAction::Refuse:
      platform::Beep();
      break;
    // The character itself is not stored; the rule's event is reported in its place.
    case FieldAction::EndWait:
      return rule.event;
    case FieldAction::Overwrite:
      Overwrite(wt, c);
      break;
    case FieldAction::Insert:
      Insert(wt, c);
      break;
    case FieldAction::DecimalPoint:
      // A typed point is accepted only with the cursor on the point's own cell.
      if (wt.editOffset == wt.decimalPos - 1) {
        Overwrite(wt, '.');
      } else {
        platform::Beep();
      }
      break;
  }
  return 0;
}

}  // namespace

// What reacts when the mouse button comes up: the close box, labelled buttons and release areas.
// The first character of the border string decides whether the window has a close box, which sits
// on the frame's top left corner, one cell outside the interior. Without a current window the list
// is empty.
DialogTargetList BuildReleaseTargets() {
  DialogTargetList list;
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return list;
  const ToolkitState& s = State();
  if (WindowBorderString(*w)[0] == '=') {
    DialogTarget t;
    t.targetKind = DialogTargetKind::CloseBox;
    t.handle = w->handle;
    t.topRow = t.bottomRow = w->top - 1;
    t.leftColumn = t.rightColumn = w->left - 1;
    list.Add(t);
  }
  for (int i = 1; i <= s.OpenButtonCount; ++i) {
    const ButtonRecord& b = s.ButtonTable[i];
    // The table holds the buttons of all windows, with indices from 1.
    if (b.windowHandle != w->handle) continue;
    if (IsLabelledButton(b.kind) || b.kind == ButtonKind::ReleaseArea) list.Add(ButtonTarget(*w, b));
  }
  return list;
}

// What reacts while the button goes down. The frame parts are recognised by characters of the
// border string: the ninth for the resize corner at the bottom right, the second for the move bar
// along the top edge. Labelled buttons are in this list and in the release list, since they look
// pushed now and report later.
DialogTargetList BuildPressTargets() {
  DialogTargetList list;
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return list;
  const ToolkitState& s = State();
  std::string border = WindowBorderString(*w);
  if (border[8] == '+') {
    DialogTarget t;
    t.targetKind = DialogTargetKind::ResizeCorner;
    t.handle = w->handle;
    t.topRow = t.bottomRow = w->bottom + 1;
    t.leftColumn = t.rightColumn = w->right + 1;
    list.Add(t);
  }
  if (border[1] == '\xB0') {
    DialogTarget t;
    t.targetKind = DialogTargetKind::MoveBar;
    t.handle = w->handle;
    t.topRow = t.bottomRow = w->top - 1;
    t.leftColumn = w->left;
    t.rightColumn = w->right;
    list.Add(t);
  }
  for (int i = 1; i <= s.OpenButtonCount; ++i) {
    const ButtonRecord& b = s.ButtonTable[i];
    if (b.windowHandle != w->handle) continue;
    if (b.kind == ButtonKind::ReleaseArea) continue;
    if (b.kind >= ButtonKind::Command && b.kind <= ButtonKind::HorizontalScrollBar) list.Add(ButtonTarget(*w, b));
  }
  // Fields come after the buttons, so a button lying over a field gets the click. A field at
  // column 5 with 8 cells, in a window whose left is 10, covers columns 14 to 21; one with no
  // cells ends before it starts and is never hit.
  for (int i = 1; i <= s.OpenEditFieldCount; ++i) {
    const EditFieldRecord& f = s.EditFieldTable[i];
    if (f.windowHandle != w->handle) continue;
    DialogTarget t;
    t.targetKind = DialogTargetKind::EditField;
    t.handle = f.handle;
    t.topRow = t.bottomRow = w->top + f.row - 1;
    t.leftColumn = w->left + f.column - 1;
    t.rightColumn = t.leftColumn + f.visibleLength - 1;
    list.Add(t);
  }
  return list;
}

// A start field that exists takes precedence over the start button. If its handle is unknown the
// wait runs in button mode, and if neither is found no control has the cursor. Without a current
// window it returns at once with event 0.
void WaitForDialogEvent(int startButton, int startField, int fieldKind, int decimalPos) {
  ToolkitState& s = State();
  // A new wait never reports the previous wait's event again.
  s.PendingEventData.event = 0;
  Wait wt;
  wt.window = CurrentWindowRecord();  // none for CurrentWindow 0 or -1
  if (!wt.window) return;
  wt.fieldKind = fieldKind;
  wt.decimalPos = decimalPos;
  wt.releaseTargets = BuildReleaseTargets();
  wt.pressTargets = BuildPressTargets();

  wt.fieldIndex = startField != 0 ? FindEditFieldIndex(startField) : 0;
  wt.fieldMode = wt.fieldIndex != 0;
  if (wt.fieldMode) {
    if (fieldKind != FieldKind::Selector) {
      const std::string_view t = wt.field().text.view();
      // The stored text counts up to its first zero character. It is then filled with blanks to
      // the visible width, so that each cell the cursor can reach has a character behind it.
      wt.editBuffer = t.substr(0, t.find('\0'));
      if (static_cast<int>(wt.editBuffer.size()) < wt.visible())
        wt.editBuffer.resize(static_cast<size_t>(wt.visible()), ' ');
      ReversedRedraw(wt);
    }
  } else if (int b = startButton != 0 ? FindButtonIndex(startButton) : 0) {
    const ButtonRecord& rec = s.ButtonTable[b];
    wt.hasFocus = true;
    wt.focusRow = wt.window->top + rec.top - 1;
    // On buttons other than areas the cursor stands one cell in from the left edge.
    wt.focusCol = wt.window->left + rec.left - 1 + (rec.kind == ButtonKind::Area ? 0 : 1);
  }

  // The cursor the passes show is in place before the first poll shows the
  // page: the last wait hid it, and a key that changes nothing must not make
  // the terminal hide and show it again.
  wt.fieldMode ? PlaceFieldCursor(wt) : PlaceButtonCursor(wt);

  // One wait runs in passes until an event is pending. A pass polls the
  // mouse (in field mode once more after the text cursor is put on the
  // field); a press held on a target keeps the pass in that poll until the
  // release, and keys typed meanwhile are lost. It then reads one key, for a
  // modeless window through the menu bar's reader so that Alt and the
  // shortcut keys reach the menu; a key's event replaces a mouse event of
  // the same pass. A pass with no event starts again: once a hundred reads
  // found nothing the platform blocks the read until input or the next
  // deadline, so an open dialog costs nothing. At the end the text typed in
  // field mode is stored into the field; QueryDialogEvent latches the event.
  const bool modal = wt.window->style < 0;
  while (!wt.eventPending()) {
    PollDialogMouse(wt);
    if (wt.fieldMode) {
      PlaceFieldCursor(wt);
      PollDialogMouse(wt);
    }
    std::string k = modal ? platform::ReadKey() : ReadMenuKey();
    // Going back to the loop test, rather than leaving, lets a mouse event from this pass end the
    // wait.
    if (k.empty()) continue;
    int event = wt.fieldMode ? FieldModeKey(wt, k) : ButtonModeKey(wt, k);
    if (event != 0) {
      // The key's event replaces a mouse event of the same pass.
      s.PendingEventData = DialogEventData{};
      Raise(wt, event);
    }
  }

  // The field record keeps its old text until here, so GetEditFieldText shows nothing of the
  // typing while the wait is running.
  if (wt.fieldMode) {
    wt.field().text = EditFieldStoredText(wt.fieldKind == FieldKind::Selector ? "" : wt.editBuffer);
  }
  platform::SetCursorVisible(false);
}

// Asking for Event moves the pending details into the latched set, from which all the other
// queries answer, so it has to come first after each wait. Ask for it once: a second time it still
// returns the same number, but the details it latches are then the cleared ones.
int QueryDialogEvent(int query) {
  ToolkitState& s = State();
  DialogEventData& p = s.PendingEventData;
  DialogEventData& l = s.LatchedEventData;
  switch (query) {
    case DialogQuery::Event: {
      int event = p.event;
      l = p;
      l.event = 0;
      p = DialogEventData{};
      p.event = event;
      return event;
    }
    case DialogQuery::Button: return l.button;
    case DialogQuery::EditField: return l.editField;
    case DialogQuery::Window: return l.window;
    case DialogQuery::AreaRow: return l.areaRow;
    case DialogQuery::AreaColumn: return l.areaColumn;
    case DialogQuery::ScrollValue: return l.scrollValue;
    default: return 0;
  }
}

namespace {

// The frame rectangle of a window, and the outline shown while it moves.
Frame FrameOf(const WindowRecord& w) { return {w.top - 1, w.left - 1, w.bottom + 1, w.right + 1}; }

// Saves just the four edges the outline will cover, which is enough because the interior is not
// saved or put back during a drag. Neighbouring strips share their corner cells.
void SaveOutlineStrips(const Frame& f) {
  auto& strips = State().OutlineStrips;
  SaveScreenRect(f.top, f.left, f.top, f.right, strips[0]);
  SaveScreenRect(f.bottom, f.left, f.bottom, f.right, strips[1]);
  SaveScreenRect(f.top, f.left, f.bottom, f.left, strips[2]);
  SaveScreenRect(f.top, f.right, f.bottom, f.right, strips[3]);
}

// f must be the frame the strips were saved for, so the drag loops call this before they change
// the window's position or size.
void RestoreOutlineStrips(const Frame& f) {
  auto& strips = State().OutlineStrips;
  HideMousePointer();
  RestoreScreenRect(f.top, f.right, strips[3]);
  RestoreScreenRect(f.top, f.left, strips[2]);
  RestoreScreenRect(f.bottom, f.left, strips[1]);
  RestoreScreenRect(f.top, f.left, strips[0]);
  ShowMousePointer();
}

// The screen below must be saved before the box is drawn, or the outline would save itself and
// leave a trail.
void ShowOutline(WindowRecord& w) {
  Frame f = FrameOf(w);
  HideMousePointer();
  SaveOutlineStrips(f);
  DrawBox(f.top, f.left, f.bottom, f.right, w.highlightColour, w.frameBackground, WindowBorderString(w), 0);
  DrawWindowTitle();
  ShowMousePointer();
}

// The contents are saved while they are still on the screen; putting the background back wipes
// them out.
void LiftCurrentWindow(WindowRecord& w) {
  SaveWindowContents(w.handle);
  RestoreWindowBackground(w.handle);
  RemoveWindowShadow();
}

}  // namespace

void MoveWindowWithMouse(int pointerRow, int pointerCol) {
  WindowRecord* w = CurrentWindowRecord();
  if (!w || WindowBorderString(*w)[1] != '\xB0') return;
  const int height = w->bottom - w->top + 1;
  HideMousePointer();
  LiftCurrentWindow(*w);
  ShowMousePointer();
  ShowOutline(*w);
  // The limits keep the whole frame on a screen of 25 by 80 and off row 1. With left 20, right 40
  // and the pointer at column 25, it may go from 7 to 64, which puts the frame's edges at columns
  // 1 and 80 at the extremes. A height of 10 allows rows 2 to 14, the last putting the lower edge
  // on row 25.
  SetMouseRange(2, pointerCol - w->left + 2, 24 - height, pointerCol - w->right + 79);

  int row = pointerRow, col = pointerCol, left = -1, right = 0;
  int lastRow = row, lastCol = col;
  for (;;) {
    DropKeyWhileButtonHeld();
    PollMouse(row, col, left, right);
    // The driver may report the last move together with the release.
    if (row != lastRow || col != lastCol) {
      RestoreOutlineStrips(FrameOf(*w));
      // Both edges shift by the same amount, so the size stays as it was while the window follows
      // the pointer.
      w->top += row - lastRow, w->bottom += row - lastRow;
      w->left += col - lastCol, w->right += col - lastCol;
      lastRow = row, lastCol = col;
      ShowOutline(*w);
    }
    if (!left) break;
  }

  RestoreOutlineStrips(FrameOf(*w));
  HideMousePointer();
  // The background at the new place has to be saved before the contents are drawn over it.
  SaveWindowBackground(w->handle);
  RestoreWindowContents(w->handle);
  DrawWindowShadow();
  State().ScreenSaveBuffers[w->handle][2].clear();
  ShowMousePointer();
  SetMouseRange(1, 1, 25, 80);
}

// The window's buttons are closed and not opened again, and the saved contents are not put back.
// After WindowResized the dialog therefore has to fill the new interior itself.
void ResizeWindowWithMouse() {
  WindowRecord* w = CurrentWindowRecord();
  if (!w || !IsWindowResizable(*w)) return;
  CloseButton(0);
  HideMousePointer();
  LiftCurrentWindow(*w);
  ShowOutline(*w);
  ShowMousePointer();
  // The pointer drags the frame's corner, one cell outside the interior. Its upper limits
  // therefore leave at least 3 rows and 6 columns inside: row top + 3 makes bottom top + 2, and
  // column left + 6 makes right left + 5.
  SetMouseRange(w->top + 3, w->left + 6, 25, 80);

  const int oldBottom = w->bottom, oldRight = w->right;
  // Starts from the corner, not from the pointer, so that the first poll elsewhere already counts
  // as a move.
  int row = w->bottom + 1, col = w->right + 1, left = -1, right = 0;
  int lastRow = row, lastCol = col;
  for (;;) {
    DropKeyWhileButtonHeld();
    PollMouse(row, col, left, right);
    if (row != lastRow || col != lastCol) {
      RestoreOutlineStrips(FrameOf(*w));
      w->bottom = row - 1, w->right = col - 1;
      lastRow = row, lastCol = col;
      ShowOutline(*w);
    }
    if (!left) break;
  }

  RestoreOutlineStrips(FrameOf(*w));
  HideMousePointer();
  // The background was saved for the old rectangle.
  int newBottom = w->bottom, newRight = w->right;
  // The old size is set back just for this restore. The new size then returns before the
  // background is saved again, so that the saved area matches the window a later close will
  // remove.
  w->bottom = oldBottom, w->right = oldRight;
  RestoreWindowBackground(w->handle);
  w->bottom = newBottom, w->right = newRight;
  SaveWindowBackground(w->handle);
  Frame f = FrameOf(*w);
  // Replaces the highlighted outline of the drag with the frame in its usual colours.
  DrawBox(f.top, f.left, f.bottom, f.right, w->frameForeground, w->frameBackground, WindowBorderString(*w), 0);
  State().ScreenSaveBuffers[w->handle][2].clear();
  DrawWindowTitle();
  DrawWindowShadow();
  ShowMousePointer();
  SetMouseRange(1, 1, 25, 80);
}

}  // namespace toolkit
