/*
 * Keeps the open buttons of all windows in one table in the shared toolkit state and draws them on
 * the screen. Slots 1 to OpenButtonCount are in use, and a button is found by its handle together
 * with the current window, so calls made while another window is current do not reach it. Changing
 * a state stores it in the record and then redraws from the record. Closing a button moves later
 * records down, so an index or reference into the table holds only until the next close.
 */
#include "toolkit/buttons.h"

#include <algorithm>

#include "platform/fixed_text.h"
#include "platform/program.h"
#include "platform/video.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/window_manager.h"

namespace toolkit {

namespace {

// Cells between the two arrows: rows 2 to 13 give 10. Arrows that touch give 0.
int TrackLength(const ButtonRecord& b) {
  return b.kind == ButtonKind::VerticalScrollBar ? b.bottom - b.top - 1 : b.right - b.left - 1;
}

bool IsScrollBar(int kind) {
  return kind == ButtonKind::VerticalScrollBar || kind == ButtonKind::HorizontalScrollBar;
}

bool StateFitsKind(int kind, int state) {
  switch (kind) {
    case ButtonKind::Command:
      return state >= 1 && state <= 3;
    case ButtonKind::CheckBox:
    case ButtonKind::OptionButton:
      return state == 1 || state == 2;
    case ButtonKind::Area:
    case ButtonKind::ReleaseArea:
    case ButtonKind::VerticalScrollBar:
    case ButtonKind::HorizontalScrollBar:
      return true;
    default:
      return false;
  }
}

// What PRINT at the text cursor did: the characters go where the hardware
// cursor stands, in light grey on black.
void PrintAtTextCursor(const std::string& text) {
  const platform::VideoPage& page = platform::Page();
  PrintAt(page.cursorRow0 + 1, page.cursorCol0 + 1, text, 7, 0);
}

}  // namespace

int FindButtonIndex(int handle) {
  const ToolkitState& s = State();
  int window = s.CurrentWindow;
  if (window < 1) return 0;
  for (int i = 1; i <= s.OpenButtonCount; ++i)
    if (s.ButtonTable[i].handle == handle && s.ButtonTable[i].windowHandle == window) return i;
  return 0;
}

void DrawButton(int handle) {
  const WindowRecord* w = CurrentWindowRecord();
  int index = FindButtonIndex(handle);
  if (!w || index == 0) return;
  const ButtonRecord& b = State().ButtonTable[index];
  const int row = w->top + b.top - 1;
  const int col = w->left + b.left - 1;
  const int fore = w->textForeground, back = w->textBackground;
  const std::string label = b.label.trimmed();

  // From here each case leaves by break, because the pointer comes back only at the end of the
  // function.
  HideMousePointer();
  switch (b.kind) {
    case ButtonKind::Command:
      if (b.state == CommandButtonState::Normal) {
        PrintAt(row, col, "< " + label + " >", fore, back);
      } else if (b.state == CommandButtonState::Default) {
        PrintAt(row, col, "<", w->highlightColour, back);
        PrintAt(row, col + 1, " " + label + " ", fore, back);
        // The closing bracket sits after "<", a space, the label and a space: with "OK" at col +
        // 5.
        PrintAt(row, col + 3 + static_cast<int>(label.size()), ">", w->highlightColour, back);
      } else if (b.state == CommandButtonState::Pushed) {
        PrintAt(row, col, "< " + label + " >", back, fore);
      }
      break;
    case ButtonKind::CheckBox:
      if (b.state == ToggleState::Off || b.state == ToggleState::On)
        PrintAt(row, col, (b.state == ToggleState::On ? "[X] " : "[ ] ") + label, fore, back);
      break;
    case ButtonKind::OptionButton:
      if (b.state == ToggleState::Off || b.state == ToggleState::On)
        PrintAt(row, col, (b.state == ToggleState::On ? "(\x04) " : "( ) ") + label, fore, back);
      break;
    case ButtonKind::Area:
    case ButtonKind::ReleaseArea:
      break;
    case ButtonKind::VerticalScrollBar: {
      int track = TrackLength(b);
      PutCell(row, col, 24, 0, 7);
      for (int p = 1; p <= track; ++p) PutCell(row + p, col, p == b.state ? 219 : 176, 0, 7);
      PutCell(w->top + b.bottom - 1, col, 25, 0, 7);
      break;
    }
    case ButtonKind::HorizontalScrollBar: {
      int track = TrackLength(b);
      int right = w->left + b.right - 1;
      PutCell(row, col, 27, 0, 7);
      for (int p = 1; p <= track; ++p) PutCell(row, col + p, 176, 0, 7);
      PutCell(row, right, 26, 0, 7);
      // A bar too short for a track, or a position off the track, shows no thumb.
      if (b.state >= 1 && b.state <= track) PutCell(row, col + b.state, 219, 0, 7);
      break;
    }
    default:
      PrintAt(row, col, "Error in Button Parameter", fore, back);
      break;
  }
  ShowMousePointer();
}

int OpenButton(int handle, int state, const std::string& label, int row1, int col1, int row2,
               int col2, int kind) {
  ToolkitState& s = State();
  const WindowRecord* w = CurrentWindowRecord();
  // Handle 0 has to stop here, since CloseButton(0) further down would close all buttons of the
  // window.
  if (!w || handle < 1) return state;
  // Kinds below the scroll bars are not opened on a resizable window.
  if (IsWindowResizable(*w) && kind < ButtonKind::VerticalScrollBar) return state;

  if (IsScrollBar(kind)) {
    int track = kind == ButtonKind::VerticalScrollBar ? row2 - row1 - 1 : col2 - col1 - 1;
    // The upper limit is applied last, so a bar whose arrows touch ends with state 0 and shows no
    // thumb; on a track of 10, state 15 becomes 10.
    if (state < 1) state = 1;
    if (state > track) state = track;
  }
  // An unknown kind, or a state outside the kind's range such as 0 for a check box, ends the
  // program. Scroll bars always pass, having been limited above.
  if (!StateFitsKind(kind, state)) {
    PrintAtTextCursor("Cannot open button on window that can be re-sized!");
    platform::ExitProgram(0);
  }

  // Closing first makes a re-opened handle replace its button and frees its slot, so replacing
  // works even when the table is full.
  CloseButton(handle);
  if (s.OpenButtonCount >= kMaxButtons) return state;  // the table is full

  ButtonRecord& b = s.ButtonTable[++s.OpenButtonCount];
  b = ButtonRecord{};
  b.handle = handle;
  b.windowHandle = s.CurrentWindow;
  b.label = label;
  b.state = state;
  b.spare = 0;
  b.top = row1, b.left = col1, b.bottom = row2, b.right = col2;
  b.kind = kind;
  DrawButton(handle);
  return state;
}

void CloseButton(int handle) {
  ToolkitState& s = State();
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  if (handle == 0) {
    // Runs downwards because each close moves the later records down one slot; counting up would
    // skip the one after.
    for (int i = s.OpenButtonCount; i >= 1; --i)
      if (s.ButtonTable[i].windowHandle == s.CurrentWindow) CloseButton(s.ButtonTable[i].handle);
    return;
  }
  int index = FindButtonIndex(handle);
  if (index == 0) return;

  const ButtonRecord& b = s.ButtonTable[index];
  const int row = w->top + b.top - 1, col = w->left + b.left - 1;
  const int fore = w->frameForeground, back = w->frameBackground;
  HideMousePointer();
  switch (b.kind) {
    case ButtonKind::Command:
    case ButtonKind::CheckBox:
    case ButtonKind::OptionButton:
      // The 4 extra cells are the brackets and spaces around the label, or the mark in front of
      // it.
      PrintAt(row, col, std::string(b.label.trimmed().size() + 4, ' '), fore, back);
      break;
    case ButtonKind::VerticalScrollBar:
      for (int r = row; r <= w->top + b.bottom - 1; ++r) PutCell(r, col, ' ', fore, back);
      break;
    case ButtonKind::HorizontalScrollBar:
      PrintAt(row, col, platform::Blanks(b.right - b.left + 1), fore, back);
      break;
    default:
      break;
  }
  ShowMousePointer();

  // From here b names whatever record moves into the slot, so it must not be read as the closed
  // button.
  for (int i = index; i < s.OpenButtonCount; ++i) s.ButtonTable[i] = s.ButtonTable[i + 1];
  s.ButtonTable[s.OpenButtonCount] = ButtonRecord{};
  --s.OpenButtonCount;
}

int GetButtonState(int handle) {
  int index = FindButtonIndex(handle);
  return index ? State().ButtonTable[index].state : 0;
}

// A state the kind does not allow is ignored, though the button is still redrawn. A scroll bar
// position is stored unlimited, unlike in OpenButton; off the track it shows no thumb.
void SetButtonState(int handle, int state) {
  int index = FindButtonIndex(handle);
  if (index == 0) return;
  ButtonRecord& b = State().ButtonTable[index];
  switch (b.kind) {
    case ButtonKind::Command:
      if (state >= 1 && state <= 3) b.state = state;
      break;
    case ButtonKind::CheckBox:
    case ButtonKind::OptionButton:
      if (state == 1 || state == 2) b.state = state;
      break;
    case ButtonKind::VerticalScrollBar:
    case ButtonKind::HorizontalScrollBar:
      b.state = state;  // the redraw puts the thumb there
      break;
    default:
      break;
  }
  DrawButton(handle);
}

// Swaps 1 and 2, which for a command button are Normal and Default; a pushed button keeps its
// state.
void ToggleButton(int handle) {
  int index = FindButtonIndex(handle);
  if (index == 0) return;
  ButtonRecord& b = State().ButtonTable[index];
  if (b.state == 1)
    b.state = 2;
  else if (b.state == 2)
    b.state = 1;
  DrawButton(handle);
}

int GetScrollBarLength(int handle) {
  int index = FindButtonIndex(handle);
  if (index == 0) return 0;
  const ButtonRecord& b = State().ButtonTable[index];
  return IsScrollBar(b.kind) ? TrackLength(b) : 0;
}

}  // namespace toolkit
