/*
 * Keeps the entry fields of the current window in one shared table and decides what a typed
 * character does in each field kind. Opening a field stores its text padded to a fixed width,
 * draws it and places the cursor; closing one blanks its cells and closes the gap in the table.
 * Lookups match handle and current window together, so the right window must be current before a
 * field is opened, read or closed. The character filter keeps no state and only returns a rule for
 * its caller to carry out.
 */
#include "toolkit/edit_fields.h"

#include <algorithm>
#include <cstring>

#include "platform/fixed_text.h"
#include "platform/video.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace toolkit {

namespace {

// These equal SpaceKey, PlusKey and MinusKey in DialogEvent and must change together with them.
constexpr int kSpaceEvent = 14, kPlusEvent = 21, kMinusEvent = 22;

// One row of the class table: the action in kinds 0..7.
struct ClassRow {
  // Indexed directly by FieldKind, so each string needs exactly eight characters.
  const char* actions;  // '-' ignore, 'O' overwrite, 'I' insert, 'B' beep, 'E' event, 'P' point
  int event;
};

FieldCharRule FromRow(const ClassRow& row, int kind) {
  switch (row.actions[kind]) {
    case 'O': return {FieldAction::Overwrite, 0};
    case 'I': return {FieldAction::Insert, 0};
    case 'B': return {FieldAction::Refuse, 0};
    case 'E': return {FieldAction::EndWait, row.event};
    case 'P': return {FieldAction::DecimalPoint, 0};
    default: return {FieldAction::Ignore, 0};
  }
}

void PrintField(const WindowRecord& w, const EditFieldRecord& f, const std::string& text) {
  PrintAt(w.top + f.row - 1, w.left + f.column - 1, platform::Fit(text, f.visibleLength), f.foreground,
          f.background);
}

}  // namespace

// Picks the row for the character's class, then the column for the kind: 'a' in a Hex field
// reaches kHexLetter, column 2, 'O', and overwrites, while 'g' reaches kLetter, column 2, 'B', and
// is refused.
FieldCharRule FilterFieldChar(int kind, char c) {
  // Keeps the column index inside the eight-character rows; other kinds ignore every character.
  if (kind < FieldKind::NoField || kind > FieldKind::Tag) return {};
  //                              kinds 01234567
  static const ClassRow kDigit = {"-OOOIIBI", 0};
  static const ClassRow kHexLetter = {"-BOBIIBI", 0};
  static const ClassRow kLetter = {"-BBBIIBI", 0};
  static const ClassRow kSpace = {"-EBBIIEI", kSpaceEvent};
  static const ClassRow kPlus = {"-BBBIIEB", kPlusEvent};
  static const ClassRow kMinus = {"-BBBIIEB", kMinusEvent};
  static const ClassRow kPoint = {"-BBPIBBB", 0};
  static const ClassRow kStar = {"-BBBIIBI", 0};
  static const ClassRow kSymbol = {"-BBBIIBB", 0};
  // Unlike kSymbol, the kinds that do not take these characters drop them without a beep.
  static const ClassRow kPath = {"----II--", 0};

  // The zero test is needed because strchr also matches the terminating NUL of its list.
  unsigned char u = static_cast<unsigned char>(c);
  const ClassRow* row = nullptr;
  if (c >= '0' && c <= '9')
    row = &kDigit;
  else if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))
    row = &kHexLetter;
  else if ((c >= 'G' && c <= 'Z') || (c >= 'g' && c <= 'z'))
    row = &kLetter;
  else if (c == ' ')
    row = &kSpace;
  else if (c == '+')
    row = &kPlus;
  else if (c == '-')
    row = &kMinus;
  else if (c == '.')
    row = &kPoint;
  else if (c == '*')
    row = &kStar;
  else if (u != 0 && std::strchr("!#$%&'[]^_{|}~`", c))
    row = &kSymbol;
  else if (c == ':' || c == '\\')
    row = &kPath;
  if (!row) return {};
  return FromRow(*row, kind);
}

// "AB" becomes A, B, NUL and then blanks up to the width. Text that fills the width gets no NUL,
// so readers must accept its absence.
std::string EditFieldStoredText(const std::string& text) {
  std::string stored = text.substr(0, kEditFieldTextWidth);
  if (stored.size() < static_cast<size_t>(kEditFieldTextWidth)) stored += '\0';
  stored.resize(kEditFieldTextWidth, ' ');
  return stored;
}

// Entries run from 1, which leaves 0 free to mean not found. Two windows may use the same handle.
int FindEditFieldIndex(int handle) {
  const ToolkitState& s = State();
  int window = s.CurrentWindow;
  if (window < 1) return 0;
  for (int i = 1; i <= s.OpenEditFieldCount; ++i)
    if (s.EditFieldTable[i].handle == handle && s.EditFieldTable[i].windowHandle == window) return i;
  return 0;
}

void OpenEditField(int handle, const std::string& text, int row, int col, int fore, int back,
                   int visibleLength, int maxLength) {
  ToolkitState& s = State();
  const WindowRecord* w = CurrentWindowRecord();
  if (!w || handle == 0) return;
  if (IsWindowResizable(*w)) {
    PrintAt(w->top + w->cursorRow - 1, w->left + w->cursorColumn - 1,
            "EditField cannot be opened on a window that can be re-sized!", w->textForeground,
            w->textBackground);
    return;
  }
  // Reopening a handle replaces its field. Closing first also frees a slot, so this works even
  // when the table is full.
  CloseEditField(handle);
  if (s.OpenEditFieldCount >= kMaxEditFields) return;  // the table is full
  if (fore == 0 && back == 0) {
    fore = w->frameForeground;
    back = w->frameBackground;
  }
  EditFieldRecord& f = s.EditFieldTable[++s.OpenEditFieldCount];
  f.handle = handle;
  f.windowHandle = s.CurrentWindow;
  f.text = EditFieldStoredText(text);
  f.foreground = fore;
  f.background = back;
  f.row = row;
  f.column = col;
  f.visibleLength = visibleLength;
  f.maxLength = maxLength;

  HideMousePointer();
  PrintField(*w, f, text);
  ShowMousePointer();
  // The cursor call takes coordinates one lower than PrintAt does for the field's first cell.
  platform::SetCursorPosition(w->top + row - 2, w->left + col - 2);
  platform::SetCursorShape(6, 7);
  platform::SetCursorVisible(true);
}

void CloseEditField(int handle) {
  ToolkitState& s = State();
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  if (handle == 0) {
    // Runs downwards because each close shifts later entries down one place; only entries already
    // visited move. Stored handles are never 0, so the inner call cannot land in this branch
    // again.
    for (int i = s.OpenEditFieldCount; i >= 1; --i)
      if (s.EditFieldTable[i].windowHandle == s.CurrentWindow) CloseEditField(s.EditFieldTable[i].handle);
    return;
  }
  int index = FindEditFieldIndex(handle);
  if (index == 0) return;
  // This refers to the table slot itself, so the blanking must finish before the shift below
  // overwrites it.
  const EditFieldRecord& f = s.EditFieldTable[index];
  HideMousePointer();
  PrintAt(w->top + f.row - 1, w->left + f.column - 1,
          platform::Blanks(f.visibleLength), w->frameForeground,
          w->frameBackground);
  ShowMousePointer();
  // With five fields and index 2, entries 3 to 5 move to 2 to 4 and slot 5 is cleared.
  for (int i = index; i < s.OpenEditFieldCount; ++i) s.EditFieldTable[i] = s.EditFieldTable[i + 1];
  s.EditFieldTable[s.OpenEditFieldCount] = EditFieldRecord{};
  --s.OpenEditFieldCount;
}

std::string GetEditFieldText(int handle) {
  int index = FindEditFieldIndex(handle);
  if (index == 0) return "";
  const std::string_view t = State().EditFieldTable[index].text.view();
  // Without a NUL, find returns npos and substr yields the whole stored width.
  return std::string(t.substr(0, t.find('\0')));
}

}  // namespace toolkit
