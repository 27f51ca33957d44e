/*
 * Keeps overlapping text windows on the screen by saving and restoring the cells beneath them. An
 * open window has a record in WindowTable, a place in WindowStack and an image of what it covers;
 * CurrentWindow names the top entry, and printing, scrolling and title drawing act on that window.
 * The images fit only when windows are lifted and laid in stack order, so a lower window is
 * brought to the front before it closes. Only the current window has a shadow, which must come off
 * before the stack changes.
 */
#include "toolkit/window_manager.h"

#include <algorithm>
#include <cstdlib>

#include "platform/fixed_text.h"
#include "toolkit/buttons.h"
#include "toolkit/edit_fields.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_primitives.h"

namespace toolkit {

namespace {


// The search starts at 12 because the first twelve characters are border glyphs and the marks
// follow them.
bool HasMark(const WindowRecord& w, char mark) {
  return WindowBorderString(w).find(mark, 12) != std::string::npos;
}
bool CastsShadow(const WindowRecord& w) { return HasMark(w, 'S'); }

int Width(const WindowRecord& w) { return w.right - w.left + 1; }
int Height(const WindowRecord& w) { return w.bottom - w.top + 1; }

}  // namespace

// The range test comes before the table access, so 0 and -1, both used in CurrentWindow for
// "none", are simply not open.
bool IsWindowOpen(int handle) {
  return handle >= 1 && handle <= kMaxWindows && State().WindowTable[handle].handle != -1;
}

WindowRecord* CurrentWindowRecord() {
  int h = State().CurrentWindow;
  return IsWindowOpen(h) ? &State().WindowTable[h] : nullptr;
}

std::string WindowBorderString(const WindowRecord& w) { return GetBorderString(w.style); }

// Position 8 is the bottom right corner, where GetBorderString puts '+' for a resizable style.
bool IsWindowResizable(const WindowRecord& w) { return WindowBorderString(w)[8] == '+'; }

// Resets the tables only: nothing is redrawn, and the saved screen images stay until a later save
// replaces them.
void InitWindows() {
  ToolkitState& s = State();
  for (auto& w : s.WindowTable) w = WindowRecord{};
  for (auto& b : s.ButtonTable) b = ButtonRecord{};
  for (auto& f : s.EditFieldTable) f = EditFieldRecord{};
  s.WindowStack.fill(-1);
  s.OpenWindowCount = 0;
  s.OpenButtonCount = 0;
  s.OpenEditFieldCount = 0;
  s.CurrentWindow = -1;
}

// The lowest free slot, or 0 when all are taken, which OpenWindow refuses. Nothing is reserved: a
// second call before OpenWindow gives the same handle.
int GetFreeWindowHandle() {
  for (int h = 1; h <= kMaxWindows; ++h)
    if (!IsWindowOpen(h)) return h;
  return 0;
}

// Positions 0 to 8 are the box as DrawBox reads it, 9 to 11 the left end, line and right end of a
// separator. The sign is dropped, so -17 and 17 both give the double-line set with f = 1. Styles 1
// to 7 keep blank lines but still get their feature marks.
std::string GetBorderString(int style) {
  int s = std::abs(style);
  std::string b(12, ' ');
  if (s >= 8 && s <= 15)
    b = "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9\xC3\xC4\xB4";
  else if (s >= 16 && s <= 23)
    b = "\xC9\xCD\xBB\xBA \xBA\xC8\xCD\xBC\xCC\xCD\xB9";
  if (s >= 1 && s <= 23) {
    int f = s % 8;
    if (f & WindowStyle::Closable) b[0] = '=';
    if (f & WindowStyle::Movable) b[1] = '\xB0';
    if (f & WindowStyle::Resizable) b[8] = '+';
  }
  return b + "ST";
}

// Takes the rectangle from the record, frame included, so the record must be filled in and the
// window not yet drawn. The mouse pointer is left to the caller to hide.
void SaveWindowBackground(int handle) {
  if (!IsWindowOpen(handle)) return;
  const WindowRecord& w = State().WindowTable[handle];
  SaveScreenRect(w.top - 1, w.left - 1, w.bottom + 1, w.right + 1, State().ScreenSaveBuffers[handle][1]);
}

void RestoreWindowBackground(int handle) {
  if (!IsWindowOpen(handle)) return;
  const WindowRecord& w = State().WindowTable[handle];
  RestoreScreenRect(w.top - 1, w.left - 1, State().ScreenSaveBuffers[handle][1]);
}

void SaveWindowContents(int handle) {
  if (!IsWindowOpen(handle)) return;
  const WindowRecord& w = State().WindowTable[handle];
  SaveScreenRect(w.top - 1, w.left - 1, w.bottom + 1, w.right + 1, State().ScreenSaveBuffers[handle][2]);
}

void RestoreWindowContents(int handle) {
  if (!IsWindowOpen(handle)) return;
  const WindowRecord& w = State().WindowTable[handle];
  RestoreScreenRect(w.top - 1, w.left - 1, State().ScreenSaveBuffers[handle][2]);
}

// The shadow lies one row down and two columns right of the frame and is
// cut off at the screen's right and bottom edges.
void DrawWindowShadow() {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  auto& buffers = State().ScreenSaveBuffers[kShadowRow];
  // The width of the right strip less one. With right = 70 the strip is columns 72 to 73; with 78
  // only column 80 is left; with 79 there is no right strip, and -1 makes the bottom strip end at
  // column 80.
  int extra = w->right < 78 ? 1 : (w->right == 78 ? 0 : -1);
  HideMousePointer();
  if (w->right <= 78) {
    // The cells are saved before they are darkened, as RemoveWindowShadow puts back exactly this
    // image.
    SaveScreenRect(w->top, w->right + 2, w->bottom + 1, w->right + 2 + extra, buffers[1]);
    SetRectAttribute(w->top, w->right + 2, w->bottom + 1, w->right + 2 + extra, kShadowAttribute);
  }
  if (w->bottom <= 23) {
    SaveScreenRect(w->bottom + 2, w->left + 1, w->bottom + 2, w->right + 2 + extra, buffers[2]);
    SetRectAttribute(w->bottom + 2, w->left + 1, w->bottom + 2, w->right + 2 + extra, kShadowAttribute);
  }
  ShowMousePointer();
}

// Works out the strip positions again from the current record, so it must run before CurrentWindow
// or the window's coordinates change.
void RemoveWindowShadow() {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  auto& buffers = State().ScreenSaveBuffers[kShadowRow];
  HideMousePointer();
  if (w->right <= 78) RestoreScreenRect(w->top, w->right + 2, buffers[1]);
  if (w->bottom <= 23) RestoreScreenRect(w->bottom + 2, w->left + 1, buffers[2]);
  ShowMousePointer();
}

void DrawWindowTitle() {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w || !HasMark(*w, 'T')) return;
  std::string title = w->title.trimmed();
  if (title.empty()) return;
  int width = Width(*w);
  int length = static_cast<int>(title.size());
  std::string text = " " + title + " ";
  HideMousePointer();
  // Centres the title between two blanks: left 10, width 20 and a 5-letter title start the text at
  // column 9 + 7 = 16. A title without that much room starts at the left edge and is cut to the
  // width, which spares the frame corners.
  if (length + 2 < width)
    PrintAt(w->top - 1, w->left - 1 + (width - length) / 2, text, w->highlightColour, w->frameBackground);
  else
    PrintAt(w->top - 1, w->left, text.substr(0, static_cast<size_t>(width)), w->highlightColour,
            w->frameBackground);
  ShowMousePointer();
}

void OpenWindow(int handle, int row1, int col1, int row2, int col2, int textFore, int textBack,
                int frameFore, int frameBack, int highlight, int movable, int closable,
                int resizable, int modal, int border, const std::string& title) {
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  // The frame lies one cell outside the interior, so it must still fit on the page; row 1 is kept
  // free as well. A refusal is silent and comes before CloseWindow, so a window already open under
  // this handle stays.
  if (!(col1 > 1 && row1 > 2 && col2 < 80 && row2 < 25)) return;
  if (handle < 1 || handle > kMaxWindows) return;
  ToolkitState& s = State();
  if (IsWindowOpen(handle)) CloseWindow(handle);

  int style = (movable ? WindowStyle::Movable : 0) + (closable ? WindowStyle::Closable : 0) +
              (resizable ? WindowStyle::Resizable : 0) +
              (border == BorderLine::Single ? WindowStyle::SingleLineBorder : 0) +
              (border == BorderLine::Double ? WindowStyle::DoubleLineBorder : 0);
  // Zero could not carry the minus sign that marks a modal window.
  if (style == 0) style = WindowStyle::Plain;
  if (modal) style = -style;
  std::string borderString = GetBorderString(style);

  HideMousePointer();
  if (s.OpenWindowCount > 0) {
    const WindowRecord* top = CurrentWindowRecord();
    // Done while CurrentWindow still names the old window, and before the background is saved;
    // otherwise the shadow would become part of the new window's background image.
    if (top && CastsShadow(*top)) RemoveWindowShadow();
  }

  WindowRecord& w = s.WindowTable[handle];
  w.handle = handle;
  w.top = row1, w.left = col1, w.bottom = row2, w.right = col2;
  w.cursorRow = 1, w.cursorColumn = 1;
  w.highlightColour = highlight;
  w.textForeground = textFore, w.textBackground = textBack;
  w.frameForeground = frameFore, w.frameBackground = frameBack;
  w.style = style;
  w.title = title;

  SaveWindowBackground(handle);
  DrawBox(row1 - 1, col1 - 1, row2 + 1, col2 + 1, frameFore, frameBack, borderString, 1);

  ShowMousePointer();
  // Must be set before the title and shadow are drawn, since both work on the current window.
  s.CurrentWindow = handle;
  s.WindowStack[++s.OpenWindowCount] = handle;

  DrawWindowTitle();
  if (CastsShadow(w)) DrawWindowShadow();
}

void OpenDialogWindow(int handle, const Frame& frame) {
  OpenWindow(handle, frame.top, frame.left, frame.bottom, frame.right, 0, 7, 0, 7, 15, 0, 0, 0, 1,
             BorderLine::Single, "");
}

void CloseWindow(int handle) {
  ToolkitState& s = State();
  if (handle == 0) {
    while (s.OpenWindowCount > 0) {
      int before = s.OpenWindowCount;
      CloseWindow(s.WindowStack[s.OpenWindowCount]);
      if (s.OpenWindowCount == before) break;  // a stack entry that is not open
    }
    return;
  }
  if (!IsWindowOpen(handle)) return;

  // The background image can be put back only when no other window lies over this one. This also
  // makes it the top stack entry, which is the one removed below.
  BringWindowToFront(handle);
  WindowRecord& w = s.WindowTable[handle];
  if (CastsShadow(w)) RemoveWindowShadow();
  CloseEditField(0);
  CloseButton(0);

  HideMousePointer();
  RestoreWindowBackground(handle);
  s.ScreenSaveBuffers[handle][1].clear();
  s.ScreenSaveBuffers[handle][2].clear();
  // Marked free only now, because RestoreWindowBackground ignores a window that is not open.
  w.handle = -1;

  s.WindowStack[s.OpenWindowCount] = -1;
  --s.OpenWindowCount;
  if (s.OpenWindowCount > 0) {
    s.CurrentWindow = s.WindowStack[s.OpenWindowCount];
    const WindowRecord* top = CurrentWindowRecord();
    if (top && CastsShadow(*top)) DrawWindowShadow();
  } else {
    s.CurrentWindow = 0;
  }
  ShowMousePointer();
}

// With the stack 3, 5, 7 and handle 3, windows 7, 5 and 3 are lifted, then 5, 7 and 3 are laid
// down, giving 5, 7, 3. Windows below the chosen one are not touched.
void BringWindowToFront(int handle) {
  ToolkitState& s = State();
  if (!IsWindowOpen(handle) || handle == s.CurrentWindow) return;
  int count = s.OpenWindowCount;
  int place = 0;
  for (int j = 1; j <= count; ++j)
    if (s.WindowStack[j] == handle) place = j;
  if (place == 0) return;

  HideMousePointer();
  const WindowRecord* top = CurrentWindowRecord();
  if (top && CastsShadow(*top)) RemoveWindowShadow();

  // Goes from the top down, since each background image shows the screen as it was without the
  // windows above it.
  for (int j = count; j > place; --j) {
    SaveWindowContents(s.WindowStack[j]);
    RestoreWindowBackground(s.WindowStack[j]);
  }
  SaveWindowContents(handle);
  RestoreWindowBackground(handle);

  // The background is saved afresh because a different set of windows may now lie beneath, and
  // this has to happen before the contents cover it.
  auto layDown = [&](int h) {
    SaveWindowBackground(h);
    RestoreWindowContents(h);
    s.ScreenSaveBuffers[h][2].clear();
  };
  for (int j = place + 1; j <= count; ++j) {
    layDown(s.WindowStack[j]);
    s.WindowStack[j - 1] = s.WindowStack[j];
  }
  layDown(handle);
  s.WindowStack[count] = handle;
  s.CurrentWindow = handle;
  ShowMousePointer();
  if (CastsShadow(s.WindowTable[handle])) DrawWindowShadow();
}

int GetCurrentWindow() { return State().CurrentWindow; }

int GetWindowWidth(int handle) {
  return IsWindowOpen(handle) ? Width(State().WindowTable[handle]) : 0;
}

int GetWindowHeight(int handle) {
  return IsWindowOpen(handle) ? Height(State().WindowTable[handle]) : 0;
}

void SetWindowTextColour(int fore, int back) {
  WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  w->textForeground = fore;
  w->textBackground = back;
}

void SetWindowCursor(int row, int col) {
  WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  w->cursorRow = row;
  w->cursorColumn = col;
}

// Moves the interior only; the window's cursor stays where it was. ScrollScreenRect turns the
// colour passed here into the background of the vacated cells, 7 becoming attribute 112.
void ScrollWindow(int lines) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  HideMousePointer();
  ScrollScreenRect(w->top, w->left, w->bottom, w->right, lines, w->frameBackground);
  ShowMousePointer();
}

void ClearWindow() { ScrollWindow(0); }

// Modes 1 and -1 cut the text at the right edge, 2 and -2 wrap at any character, 3 and -3 wrap at
// blanks, and 4 centres. A positive mode ends with a new line, a negative one leaves the cursor
// behind the text. An empty text prints nothing in the wrapping modes, not even the new line.
void PrintInWindow(int mode, const std::string& text) {
  WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  if (mode < -3 || mode == 0 || mode > 4) return;
  const int width = Width(*w), height = Height(*w);
  auto room = [&] { return std::max(0, width - w->cursorColumn + 1); };
  auto emit = [&](const std::string& piece) {
    PrintAt(w->top + w->cursorRow - 1, w->left + w->cursorColumn - 1, piece, w->textForeground,
            w->textBackground);
  };
  auto newLine = [&] {
    ++w->cursorRow;
    w->cursorColumn = 1;
    if (w->cursorRow > height) {
      ScrollWindow(1);
      w->cursorRow = height;
    }
  };
  auto advance = [&](size_t length) {
    // Column width + 1 stands for a full line, where room() is 0. The limit also lets mode -1 pass
    // the uncut length.
    w->cursorColumn = std::min(w->cursorColumn + static_cast<int>(length), width + 1);
  };

  HideMousePointer();
  switch (mode) {
    case 1:
    case -1:
      emit(text.substr(0, static_cast<size_t>(room())));
      if (mode == 1)
        newLine();
      else
        advance(text.size());
      break;
    case 2:
    case -2:
    case 3:
    case -3: {
      const bool byWord = mode == 3 || mode == -3;
      std::string rest = text;
      while (!rest.empty()) {
        // On a full line this is 0: nothing is taken, newLine runs, and the next pass has the
        // whole width, so the loop still ends.
        size_t r = static_cast<size_t>(room());
        if (rest.size() <= r) {
          emit(rest);
          if (mode > 0)
            newLine();
          else
            advance(rest.size());
          break;
        }
        size_t take = r;
        if (byWord) {
          // The last blank within the first room + 1 characters ends the line.
          std::string look = (rest + " ").substr(0, r + 1);
          // Looking one character further lets a word that exactly fills the line stay whole: with
          // room 11, "hello brave world" has a blank at index 11, so "hello brave" is printed.
          // Without a usable blank the text is cut at the edge.
          size_t blank = look.find_last_of(' ');
          if (blank != std::string::npos && blank > 0) take = blank;
        }
        emit(rest.substr(0, take));
        rest.erase(0, take);
        if (byWord) {
          size_t first = rest.find_first_not_of(' ');
          rest.erase(0, first == std::string::npos ? rest.size() : first);
        }
        newLine();
      }
      break;
    }
    case 4: {
      int length = static_cast<int>(text.size());
      int row = w->top + w->cursorRow - 1;
      if (length < width) {
        // Twice the start column, so the half survives until rounding. Left 11, width 4 and length
        // 3 give 21, hence 10.5, rounded to 10; that is the frame column, and the clamp moves it
        // to 11. The cursor column plays no part in this mode.
        int twice = 2 * (w->left - 1 + (width + 1) / 2) - length;
        int start = RoundHalfEven(twice, 2);
        // An odd text in an even window would otherwise start on the frame.
        start = std::clamp(start, w->left, w->left + width - length);
        PrintAt(row, start, text, w->textForeground, w->textBackground);
      } else {
        PrintAt(row, w->left, text.substr(0, static_cast<size_t>(width)), w->textForeground,
                w->textBackground);
      }
      newLine();
      break;
    }
  }
  ShowMousePointer();
}

void DrawWindowSeparator(int row) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  int width = Width(*w);
  if (row < 1 || row > Height(*w)) return;
  std::string b = WindowBorderString(*w);
  // The line runs over both frame sides, hence width + 2 cells, so its end pieces join the border.
  // A border with blank lines gets a plain single line instead.
  std::string line = b[10] == ' ' ? std::string(static_cast<size_t>(width + 2), '\xC4')
                                   : b[9] + std::string(static_cast<size_t>(width), b[10]) + b[11];
  HideMousePointer();
  PrintAt(w->top + row - 1, w->left - 1, line, w->frameForeground, w->frameBackground);
  ShowMousePointer();
}

// Coordinates are 1-based within the interior, so (1, 1) is the cell at top, left. The final 0
// leaves the cells inside the box as they are.
void DrawBoxInWindow(int row1, int col1, int row2, int col2) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  DrawBox(w->top + row1 - 1, w->left + col1 - 1, w->top + row2 - 1, w->left + col2 - 1,
          w->frameForeground, w->frameBackground, "", 0);
}

// Searches from the top of the stack, so where windows overlap the visible one wins. The frame
// counts as part of the window, the shadow does not; 0 means no window is there.
int FindWindowAt(int row, int col) {
  const ToolkitState& s = State();
  for (int j = s.OpenWindowCount; j >= 1; --j) {
    int h = s.WindowStack[j];
    if (!IsWindowOpen(h)) continue;
    const WindowRecord& w = s.WindowTable[h];
    if (row >= w.top - 1 && row <= w.bottom + 1 && col >= w.left - 1 && col <= w.right + 1) return h;
  }
  return 0;
}

}  // namespace toolkit
