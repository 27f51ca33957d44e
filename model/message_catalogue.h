#pragma once
// The numbered alerts several screens share, and the alert box they and the
// record operations show.
#include <string>

#include "model/configuration.h"

namespace model {

struct CatalogueMessage {
  enum : Integer {
    NoSystemAvailable = 1,
    ComPortUnavailable = 2,
    InvalidGroupRange = 3,
    OutOfMemory = 4,
    InvalidDisconnectCode = 5,
    ConfirmDeleteSystem = 6,
    InvalidFloatingSystem = 7,
    InvalidFccCode = 8,
    RxIdRequired = 9,
    ConfirmDeleteGroup = 10,
    InvalidFloatingGroup = 12,
  };
};

// The text of a catalogue message with its inserted number; empty for a
// number the catalogue does not hold.
std::string CatalogueMessageText(int number, int value);

// Beeps and shows the catalogue message; returns the button chosen (1..3),
// 0 when the alert could not be shown or was escaped without a Cancel button.
Integer ShowMessage(int number, int value);

// Beeps and shows a centred alert with one button in the window given by
// its corners on the screen.
void ShowCentredAlert(const std::string& text, int top, int left, int bottom, int right,
                      const std::string& button);

}  // namespace model
