#include "model/message_catalogue.h"

#include "platform/sound.h"

namespace model {
namespace {

// The integer text writes a blank in front of a non-negative number.
std::string IntegerText(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

}  // namespace

std::string CatalogueMessageText(int number, int value) {
  switch (number) {
    case CatalogueMessage::NoSystemAvailable: return "No system available";
    case CatalogueMessage::ComPortUnavailable: return "COM port is unavailable";
    case CatalogueMessage::InvalidGroupRange:
      return "Invalid Group|Group must be within the range [1.." + std::to_string(value) + "]";
    case CatalogueMessage::OutOfMemory: return "Out Of Memory";
    case CatalogueMessage::InvalidDisconnectCode:
      return "Invalid Disconnect Code|Code should only contain 0-9, *, #";
    case CatalogueMessage::ConfirmDeleteSystem: return "Delete this system ???";
    case CatalogueMessage::InvalidFloatingSystem:
      return "Invalid Floating System|Only" + IntegerText(value) + " systems are now available";
    case CatalogueMessage::InvalidFccCode:
      return "Invalid FCC Code|FCC Code must be within the|range  [1-602]";
    case CatalogueMessage::RxIdRequired:
      return "  At least one RX ID must be entered.|"
             "  For 'interconnect only', enter the|"
             "     interconnect ID as the RX ID|";
    case CatalogueMessage::ConfirmDeleteGroup: return "Delete this group ???";
    case CatalogueMessage::InvalidFloatingGroup: return "Invalid Floating Group";
    default: return {};
  }
}

// Until the toolkit's alert box is there these only sound the beep.
Integer ShowMessage(int number, int value) {
  (void)CatalogueMessageText(number, value);
  platform::Beep();
  return 1;
}

void ShowCentredAlert(const std::string& text, int top, int left, int bottom, int right,
                      const std::string& button) {
  (void)text, (void)top, (void)left, (void)bottom, (void)right, (void)button;
  platform::Beep();
}

}  // namespace model
