#pragma once
// The one shape of an alert (its text, window, buttons and beep) and the one
// routine that shows it; the numbered alerts several screens share and the
// help texts, each written with its window.
#include <array>
#include <optional>
#include <string>

#include "model/configuration.h"
#include "toolkit/alert_box.h"
#include "toolkit/window_manager.h"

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

// An alert: its lines ("|" ends one), the window's interior on the screen,
// how the lines stand (an AlertStyle), the buttons from the left (an empty
// label for none; none at all gives "OK") and whether a beep comes first.
struct AlertText {
  std::string text;
  toolkit::Frame frame;
  int style = toolkit::AlertStyle::Centred;
  std::array<std::string, 3> buttons = {"OK", "", ""};
  bool beep = true;
  bool operator==(const AlertText&) const = default;
};

// Beeps when the alert says so and shows it; returns the button chosen
// (1..3), 0 when it could not be shown or was escaped without a Cancel button.
Integer ShowAlert(const AlertText& alert);

// The help text of a topic, left-aligned with "OK" and no beep; an empty
// text for a value without one.
AlertText HelpText(int topic);

// A catalogue message with its inserted number; nothing for a number the
// catalogue does not hold.
std::optional<AlertText> CatalogueAlert(int number, int value);
// Its text; empty for a number the catalogue does not hold.
std::string CatalogueMessageText(int number, int value);

// Shows the catalogue message (with its beep); returns what ShowAlert does,
// and 0 without a beep for a number the catalogue does not hold.
Integer ShowMessage(int number, int value);

// Shows the help text of ContextCode; nothing for a value without one.
void ShowContextHelp();

}  // namespace model
