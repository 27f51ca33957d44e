#pragma once
// The two printed reports on LPT1: the radio-configuration report (File >
// Print, F5) and the FCC code table (Data > "Print FCC code on printer").
//
// The report meets the screen only through ReportHooks (the status window,
// the fault alert, the title dialog, the Esc key), so that what it sends to
// the printer can be checked without the windows drawn around it.
#include <functional>
#include <string>
#include <string_view>

#include "model/configuration.h"

namespace shell {

struct ReportKind {
  enum : model::Integer { ConfigurationReport = 1, FccCodeReport = 2 };
};

// Where a report meets the user and the printer. The defaults reach the
// toolkit and platform/; a test may replace any of them.
struct ReportHooks {
  // The three-line status window, and its closing (once per opening).
  std::function<void(const std::string&, const std::string&, const std::string&)> openStatusWindow;
  std::function<void()> closeStatusWindow;
  // Beeps and shows the "Printer fault" alert.
  std::function<void()> showPrinterFault;
  // The printout-title dialog: 0 and the title, or 1 on Cancel / Esc.
  std::function<int(std::string& title)> askPrintoutTitle;
  // One key without waiting, "" when none is waiting.
  std::function<std::string()> readKey;
};

// The program's hooks; Reset puts the defaults back.
ReportHooks& PrintHooks();
void ResetPrintHooks();

// Prints one report (a ReportKind); another kind prints nothing.
void PrintReport(int kind);

// The printout-title dialog: returns 0 and the title on "OK", 1 and a single
// blank on "Cancel" or Esc.
int AskPrintoutTitle(std::string& title);

// The title as the report keeps it: without leading and trailing blanks, a
// single blank when that leaves nothing.
std::string PrintoutTitle(std::string_view entered);

}  // namespace shell
