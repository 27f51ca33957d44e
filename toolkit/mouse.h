#pragma once
// The optional mouse driver (interrupt 33h). Without a driver every routine
// returns at once and no pointer is shown.

namespace toolkit {

// One driver call, registers in and out. The first call of the run decides
// whether a driver exists (MenuState.mousePresent).
void CallMouseDriver(int& ax, int& bx, int& cx, int& dx);

void ResetMouse();
void ShowMousePointer();
void HideMousePointer();

// Pointer cell (1-based) and button flags (-1 pressed, 0 released).
void PollMouse(int& row, int& col, int& left, int& right);

// Keeps the pointer inside the text rectangle.
void SetMouseRange(int row1, int col1, int row2, int col2);

}  // namespace toolkit
