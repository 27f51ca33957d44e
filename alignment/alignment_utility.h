#pragma once
// 472TUNE's main program: the start-up questions, the connection check, the
// adjustment menu and its items, the exit and the program-wide error handler.
#include <functional>
#include <memory>
#include <string>

#include "alignment/alignment_port.h"

namespace alignment {

// Opens the radio's port with a settings text ("COM1:9600,N,8,2,BIN,CS0,DS0,RS").
using PortOpener = std::function<std::unique_ptr<AlignmentPort>(const std::string& settings)>;

struct UtilityOutcome {
  int exitCode = 0;
  // The stop report of an error that ended the program, else "". It is on
  // the page too; the caller shows it again once the terminal is given back.
  std::string stopReport;
  // A line under the report where it alone does not say what went wrong
  // (the port that could not be opened, and why), else "".
  std::string stopReason;
};

// Runs the utility to its end (0 on every way out the program takes itself).
UtilityOutcome RunAlignmentUtility(const PortOpener& openPort);

// The menu texts of items 1..7 (27 characters each).
const char* MenuText(int item);

// For the exit hook: unkeys the radio with lines written at once, without
// waiting for any reply (it may run inside a signal handler).
void UnkeyOnTheWayOut() noexcept;

}  // namespace alignment
