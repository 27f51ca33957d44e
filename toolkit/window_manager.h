#pragma once
// Bordered, shadowed text windows stacked on the screen, at most ten open.
// The topmost window is the current one: printing, buttons, edit fields and
// the dialog loop act on it. The screen under each window is kept as an image,
// so windows close and re-stack without their owners redrawing anything.
#include <cstdint>
#include <string>

#include "toolkit/toolkit_state.h"

namespace toolkit {

struct WindowStyle {
  enum Value : int {
    Movable = 1,
    Closable = 2,
    Resizable = 4,
    SingleLineBorder = 8,
    DoubleLineBorder = 16,
    Plain = 99,
  };
};

struct BorderLine {
  enum Value : int { Single = 1, Double = 2 };
};

struct PrintMode {
  enum Value : int { Truncate = 1, WrapAtWidth = 2, WrapAtWord = 3, Centred = 4 };
};

// A rectangle on the screen, rows top..bottom and columns left..right: a
// window's interior where a window is opened.
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const Frame&) const = default;
};

// Dark grey on black; shadow cells keep their characters.
constexpr uint8_t kShadowAttribute = 8;

void InitWindows();
int GetFreeWindowHandle();
// Interior rows row1..row2, columns col1..col2; refused unless the frame fits
// in rows 2..25 and columns 1..80. The flags are true when non-zero.
void OpenWindow(int handle, int row1, int col1, int row2, int col2, int textFore, int textBack,
                int frameFore, int frameBack, int highlight, int movable, int closable,
                int resizable, int modal, int border, const std::string& title);
// The window every dialog and alert opens: black on light grey with a white
// highlight, a single line, modal, no title, neither moved, closed nor re-sized.
void OpenDialogWindow(int handle, const Frame& frame);
// 0 closes every open window, the top one first.
void CloseWindow(int handle);
int GetCurrentWindow();
int GetWindowWidth(int handle);
int GetWindowHeight(int handle);
void SetWindowTextColour(int fore, int back);
void SetWindowCursor(int row, int col);
void PrintInWindow(int mode, const std::string& text);
void ScrollWindow(int lines);
void ClearWindow();
void DrawWindowSeparator(int row);
void DrawBoxInWindow(int row1, int col1, int row2, int col2);
void DrawWindowTitle();
std::string GetBorderString(int style);
int FindWindowAt(int row, int col);
void BringWindowToFront(int handle);
void SaveWindowBackground(int handle);
void RestoreWindowBackground(int handle);
void SaveWindowContents(int handle);
void RestoreWindowContents(int handle);
void DrawWindowShadow();
void RemoveWindowShadow();

// For the other toolkit units.
bool IsWindowOpen(int handle);
// The current window's record, or nullptr when no window is open.
WindowRecord* CurrentWindowRecord();
std::string WindowBorderString(const WindowRecord& w);
// Position 9 of the border string is the re-size corner.
bool IsWindowResizable(const WindowRecord& w);

}  // namespace toolkit
