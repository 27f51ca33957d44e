/*
 * Wraps the mouse driver's register calls and converts its pixel positions to text cells. Every
 * call passes through CallMouseDriver, which remembers in ToolkitState whether a driver answered.
 */
#include "toolkit/mouse.h"

#include "platform/mouse.h"
#include "toolkit/toolkit_state.h"

namespace toolkit {

void CallMouseDriver(int& ax, int& bx, int& cx, int& dx) {
  ToolkitState& s = State();
  bool firstCall = s.MouseDriverChecked == 0;
  if (firstCall && !platform::MouseDriverInstalled()) {
    s.MenuState.mousePresent = 0;
    s.MouseDriverChecked = -1;
  }
  if (s.MenuState.mousePresent == 0 && s.MouseDriverChecked == -1) return;
  platform::MouseInterrupt(ax, bx, cx, dx);
  if (firstCall) {
    // Function 0 reports in AX whether a driver is present, so the first call of the run should be
    // ResetMouse, as InitMenus makes it.
    s.MenuState.mousePresent = (ax & 0xFFFF) != 0 ? -1 : 0;
    s.MouseDriverChecked = -1;
  }
}

namespace {
void CallFunction(int function) {
  int ax = function, bx = 0, cx = 0, dx = 0;
  CallMouseDriver(ax, bx, cx, dx);
}
}  // namespace

void ResetMouse() { CallFunction(0); }
void ShowMousePointer() { CallFunction(1); }
void HideMousePointer() { CallFunction(2); }

void PollMouse(int& row, int& col, int& left, int& right) {
  ToolkitState& s = State();
  int ax = 3, bx = s.MouseButtonWord, cx = col, dx = row;
  CallMouseDriver(ax, bx, cx, dx);
  s.MouseButtonWord = bx;
  // The driver reports multiples of 8 in text mode.
  row = RoundHalfEven(dx, 8) + 1;
  col = RoundHalfEven(cx, 8) + 1;
  left = (bx & 1) ? -1 : 0;
  right = (bx & 2) ? -1 : 0;
}

void SetMouseRange(int row1, int col1, int row2, int col2) {
  // Function 7 limits the columns and function 8 the rows; column 80 becomes 632.
  int ax = 7, bx = 0, cx = (col1 - 1) * 8, dx = (col2 - 1) * 8;
  CallMouseDriver(ax, bx, cx, dx);
  ax = 8, bx = 0, cx = (row1 - 1) * 8, dx = (row2 - 1) * 8;
  CallMouseDriver(ax, bx, cx, dx);
}

}  // namespace toolkit
