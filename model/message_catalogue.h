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

// The values of ContextCode that have a help text.
struct HelpTopic {
  enum : Integer {
    MainMenu = 1,
    CommonDataScreen = 3,
    TxTimeOutScreen = 4,
    DtmfScreen = 5,
    ScanScreen = 6,
    MotorolaAdvancedScreen = 8,
    AdvancedScreen = 9,
    ControlChannelScreen = 10,
    RepeaterChannelScreen = 11,
    SystemScreen = 12,
    ConventionalGroupScreen = 15,
    TrunkedGroupScreen = 16,
  };
};

// An alert's text and its window on the screen.
struct AlertText {
  std::string text;
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The help text of a topic; an empty text for a value without one.
AlertText HelpText(int topic);

// The text of a catalogue message with its inserted number; empty for a
// number the catalogue does not hold.
std::string CatalogueMessageText(int number, int value);

// Beeps and shows the catalogue message; returns the button chosen (1..3),
// 0 when the alert could not be shown or was escaped without a Cancel button
// (and for a number the catalogue does not hold, without a beep).
Integer ShowMessage(int number, int value);

// Shows the help text of ContextCode without a beep; nothing for a value
// without one.
void ShowContextHelp();

// Beeps and shows a centred alert with one button in the window given by
// its corners on the screen.
void ShowCentredAlert(const std::string& text, int top, int left, int bottom, int right,
                      const std::string& button);

}  // namespace model
