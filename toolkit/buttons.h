#pragma once
// The controls of a dialog window other than edit fields: command buttons,
// check boxes, option buttons, invisible mouse areas and scroll bars. A button
// belongs to the window that was current when it was opened; positions are
// relative to that window's interior. Every operation works on the current window.
#include <string>

namespace toolkit {

struct ButtonKind {
  enum Value : int {
    Command = 1,
    CheckBox = 2,
    OptionButton = 3,
    Area = 4,
    ReleaseArea = 5,
    VerticalScrollBar = 6,
    HorizontalScrollBar = 7,
  };
};

struct CommandButtonState {
  enum Value : int { Normal = 1, Default = 2, Pushed = 3 };
};

struct ToggleState {
  enum Value : int { Off = 1, On = 2 };
};

// Opens and draws a button; re-opening a handle replaces the button. Returns
// the state stored (a scroll bar's position is brought into its track).
int OpenButton(int handle, int state, const std::string& label, int row1, int col1, int row2,
               int col2, int kind);
// 0 closes every button of the current window.
void CloseButton(int handle);
int GetButtonState(int handle);
void SetButtonState(int handle, int state);
void ToggleButton(int handle);
void DrawButton(int handle);
int FindButtonIndex(int handle);
int GetScrollBarLength(int handle);

}  // namespace toolkit
