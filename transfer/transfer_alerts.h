#pragma once
// What the transfers show the user: radio bytes made safe to show, and the
// status window of a transfer.
#include <string>
#include <string_view>

namespace transfer {

// Bytes that came from the radio, with every code outside 32..126 replaced
// by "?": a control byte must never reach the screen, a report or a file.
std::string PrintableText(std::string_view bytes);

// The status window of a programming or read under way: its title, "< ESC:
// Abort >" and a progress line that is written only while the window is the
// current one (an alert on top owns the screen until it closes).
class TransferStatusWindow {
 public:
  // Opens the window, width columns wide, and puts it on the terminal.
  void Open(const std::string& title, int width);
  // Closes the window, if it is still open.
  void Close();
  // Writes the progress line in the given print mode.
  void Progress(int mode, const std::string& text);

 private:
  int window_ = 0;
};

}  // namespace transfer
