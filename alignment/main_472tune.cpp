// 472TUNE: the alignment utility.
#include <cstdio>
#include <memory>

#include "alignment/alignment_link.h"
#include "alignment/alignment_port.h"
#include "alignment/alignment_utility.h"
#include "platform/program.h"
#include "platform/terminal.h"

namespace {

std::unique_ptr<alignment::AlignmentPort> OpenPort(const std::string& settings) {
  auto port = std::make_unique<alignment::SerialAlignmentPort>();
  port->Open(settings);
  return port;
}

void Run() {
  // Ctrl-C leaves and Ctrl-Z suspends, from the start-up questions on: no
  // key of the program is a control key.
  platform::InstallTerminal({.signalKeys = true});
  // A signal or a closed terminal must not leave the radio on the air.
  platform::AddExitHook([] { alignment::UnkeyOnTheWayOut(); });
  // Nor a suspend: the item keys it again at its next adjusting key.
  platform::AddSuspendHook([] { alignment::UnkeyForSuspend(); });
  alignment::UtilityOutcome outcome = alignment::RunAlignmentUtility(OpenPort);
  if (!outcome.stopReport.empty()) {
    // The page goes with the terminal; the report must stay readable.
    platform::RestoreConsole();
    std::fprintf(stderr, "%s\n", outcome.stopReport.c_str());
    if (!outcome.stopReason.empty()) std::fprintf(stderr, "%s\n", outcome.stopReason.c_str());
  }
  platform::ExitProgram(outcome.exitCode);
}

}  // namespace

int main() { platform::RunProgram(Run); }
