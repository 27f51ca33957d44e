#pragma once
// The small routines every dialog and editing screen shares: dial-character
// check, Tab order, the default-button mark, stepping values, the status
// window, the command-bar keys, the OK / Cancel / Help row and the title of
// the system and group screens. They work on the current window.
#include <span>

#include "model/configuration.h"

namespace model {

// The command buttons of the system screens, as the screens open them.
struct SystemScreenButton {
  enum : Integer {
    Ok = 1, Cancel = 2, Help = 3, Delete = 4, Add = 5,
    PreviousSystem = 6, NextSystem = 7, GroupInfo = 8,
  };
};
// The command buttons of the group screens.
struct GroupScreenButton {
  enum : Integer {
    Ok = 1, Cancel = 2, Help = 3, Delete = 4, Add = 5,
    Copy = 6, PreviousGroup = 7, NextGroup = 8, GoToGroup = 9,
  };
};

// One command button of a bar: its handle, its label, its place (rows below
// the bar's first row, column) and the key that stands for it, 0 for none.
struct BarButton {
  int handle = 0;
  const char* label = "";
  int rowOffset = 0, column = 0;
  int key = 0;  // a DialogEvent
};
// The bars of the system screens (five on the first row, three two rows
// below) and of the group screens (six and three).
std::span<const BarButton> SystemScreenBar();
std::span<const BarButton> GroupScreenBar();
// Opens a bar's buttons from row; its first button is the default.
void OpenCommandBar(std::span<const BarButton> bar, int row);
// The button a key stands for on a bar, 0 for none; for a key that stands
// for one the default mark is taken off.
int BarButtonForKey(std::span<const BarButton> bar, int event);

// Trims ScratchText in place; 1 when it holds a character that is not a
// dial character (0-9, blank, *, #, P, p), else 0.
Integer HasInvalidDialCharacters();
// The Tab key: fields -> first button -> ... -> last button -> first field.
void CycleDialogFocus(Integer& focusField, Integer& focusButton, int buttonCount, int firstButton,
                      int firstField);
// Puts the default button of buttons 1..buttonCount back to normal and
// returns it; buttonCount + 1 when none is the default.
int TakeDefaultButton(int buttonCount);
// Up, Left, "-" subtract the step, Down, Right, Space, "+" add it; a result
// past a bound wraps to the other bound. Other events change nothing.
void StepValue(int event, Integer& value, int minimum, int maximum, int step);
// Opens the three-line status window (StatusText1..3) and leaves it open;
// its handle goes to StatusWindow.
void OpenStatusWindow(int width);
// Prints an edit field's text as plain text at (row, column) of the window.
void ShowEditFieldText(int field, int row, int column);
// The command button a key of a system screen (barKind 0) or a group
// screen (any other barKind) stands for, by its bar; any other key gives the
// default button. The default mark is taken off.
void MapKeyToButton(int barKind, int event, Integer& button);
// Command buttons 1 "OK" (default), 2 "Cancel", 3 "F1: Help" on one row.
void OpenOkCancelHelpButtons(int row, int column1, int column2, int column3);
// The same without "F1: Help", for the dialogs that have no help.
void OpenOkCancelButtons(int row, int column1, int column2);
// The title of a system screen (titleKind 0) or a group screen, centred on
// its row; the title stays in ScratchText.
void ShowSystemGroupTitle(int titleKind);

}  // namespace model
