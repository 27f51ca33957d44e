#include "transfer/transfer_alerts.h"

#include "platform/machine.h"
#include "platform/sound.h"
#include "toolkit/alert_box.h"

namespace transfer {

int TransferAlert(bool beep, int style, const std::string& text, int row1, int col1, int row2, int col2,
                  const std::string& button1, const std::string& button2) {
  if (beep) platform::Beep();
  return toolkit::ShowAlertBox(style, text, row1, col1, row2, col2, button1, button2, "");
}

int CentredAlert(const std::string& text, int row1, int col1, int row2, int col2, const std::string& button1,
                 const std::string& button2) {
  return TransferAlert(true, toolkit::AlertStyle::Centred, text, row1, col1, row2, col2, button1, button2);
}

std::string PrintableText(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  return out;
}

void ShowScreenNow() { platform::PumpInput(0); }

}  // namespace transfer
