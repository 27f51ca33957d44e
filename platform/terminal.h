#pragma once
// The terminal backend: ncurses output, raw input bytes, xterm mouse.
#include <memory>

#include "platform/console.h"

namespace platform {

// Installs the terminal backend and a real clock. Also installs the
// handlers that give the terminal back on SIGTERM, SIGHUP and crash signals.
void InstallTerminal();

}  // namespace platform
