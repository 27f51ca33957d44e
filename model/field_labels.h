#pragma once
// The captions of every editing screen's items and where they stand in the
// screen's window. Item numbers are the screens' focus numbers, so the order
// here is also the order Up and Down move through a screen.
#include <string>

#include "model/configuration.h"

namespace model {

struct EditScreen {
  enum : Integer {
    CommonDataScreen = 1,
    ScanScreen = 2,
    DtmfScreen = 3,
    ConventionalSystemScreen = 4,
    MotorolaSystemScreen = 5,
    MotorolaAdvancedScreen = 6,
    ControlChannelScreen = 7,
    LtrSystemScreen = 8,
    LtrAdvancedScreen = 9,
    RepeaterChannelScreen = 10,
    ConventionalGroupScreen = 11,
    MotorolaGroupScreen = 12,
    LtrGroupScreen = 13,
    TxTimeOutScreen = 14,
    ConventionalAdvancedScreen = 15,
    SystemListScreen = 16,
  };
};

// Where an item's label goes and what it says. `placed` is false when the
// text position is left alone (an unknown screen, a channel number the
// channel screens do not have); `text` is empty when nothing is printed.
struct FieldLabel {
  bool placed = false;
  int row = 0, column = 0;  // inside the screen's window
  std::string text;
  int printMode = 1;        // toolkit PrintMode: 1 Truncate, 2 WrapAtWidth
};

// The catalogue entry of (screen, item). Reads GroupWork for the two tone
// labels of the conventional group screen.
FieldLabel FieldLabelFor(int screen, int item);

// Prints the label into the current window, which must be the screen's own;
// mode 2 prints it in inverse video, any other mode in the window's colours.
void DrawFieldLabel(int mode, int screen, int item);

}  // namespace model
