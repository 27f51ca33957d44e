#pragma once
// The terminal backend: ncurses output, raw input bytes, xterm mouse.
#include <memory>

#include "platform/console.h"

namespace platform {

struct TerminalOptions {
  // Ctrl-C and Ctrl-Z act as the terminal's interrupt and suspend keys
  // (SIGINT, SIGTSTP) instead of reaching the program as keys.
  bool signalKeys = false;
  // Only Ctrl-Z acts as the suspend key; Ctrl-C stays a key.
  bool suspendKey = false;
};

// Installs the terminal backend and a real clock. Also installs the
// handlers that give the terminal back on SIGTERM, SIGHUP and crash signals,
// and those that stop the program on SIGTSTP and take the terminal again on
// SIGCONT. A terminal that cannot place the cursor ends the program (exit 1).
void InstallTerminal(TerminalOptions options = {});

}  // namespace platform
