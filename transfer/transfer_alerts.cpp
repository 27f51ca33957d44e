/*
 * Masks unprintable bytes for display and drives one status window through the shared
 * configuration: Open fills the status texts and keeps the handle it gets back, which Progress and
 * Close then work on.
 */
#include "transfer/transfer_alerts.h"

#include "model/configuration.h"
#include "model/dialog_routines.h"
#include "platform/machine.h"
#include "toolkit/window_manager.h"

namespace transfer {

std::string PrintableText(std::string_view bytes) {
  std::string out(bytes);
  // Compared as unsigned char, so byte E9h counts as 233 and becomes "?" even where plain char is
  // signed.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  return out;
}

void TransferStatusWindow::Open(const std::string& title, int width) {
  model::Configuration& c = model::Config();
  c.StatusText1 = title;
  c.StatusText2.clear();
  c.StatusText3 = "< ESC: Abort >";
  model::OpenStatusWindow(width);
  window_ = c.StatusWindow;
}

void TransferStatusWindow::Close() {
  if (window_ != 0 && toolkit::IsWindowOpen(window_)) toolkit::CloseWindow(window_);
  // Zero means no window, so a repeated Close or a late Progress does nothing.
  window_ = 0;
}

void TransferStatusWindow::Progress(int mode, const std::string& text) {
  constexpr int kProgressRow = 4;
  constexpr int kProgressColumn = 2;
  if (window_ == 0 || toolkit::GetCurrentWindow() != window_) return;
  toolkit::SetWindowCursor(kProgressRow, kProgressColumn);
  toolkit::PrintInWindow(mode, text);
}

}  // namespace transfer
