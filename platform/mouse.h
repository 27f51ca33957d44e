#pragma once
// The mouse driver on interrupt 33h, functions 0, 1, 2, 3, 7 and 8.
// Positions are in pixels of the 640 x 200 virtual screen (8 x 8 a text cell).

namespace platform {

// What the interrupt vector says: false when no driver is installed.
bool MouseDriverInstalled();

// One driver call; registers in and out.
void MouseInterrupt(int& ax, int& bx, int& cx, int& dx);

// Show/hide counter of the driver (0 = shown, negative = hidden).
int MousePointerCounter();

}  // namespace platform
