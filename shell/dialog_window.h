#pragma once
// The window and the texts of the shell's own dialogs (file names, default
// path, printout title): black on white in a single frame.
#include <string>

#include "toolkit/window_manager.h"

namespace shell {

// Opens the dialog's window on the first free handle and returns it.
inline int OpenDialogWindow(int top, int left, int bottom, int right) {
  const int window = toolkit::GetFreeWindowHandle();
  toolkit::OpenWindow(window, top, left, bottom, right, 0, 7, 0, 7, 15, 0, 0, 0, 1,
                      toolkit::BorderLine::Single, "");
  return window;
}

// Text at a place of the current window, cut at its edge.
inline void PrintInWindowAt(int row, int column, const std::string& text) {
  toolkit::SetWindowCursor(row, column);
  toolkit::PrintInWindow(toolkit::PrintMode::Truncate, text);
}

}  // namespace shell
