#pragma once
// Program entry and exit under the platform.
#include <functional>

namespace platform {

// Runs body. A Condition that nothing handled ends the program as DOS did:
// terminal restored, the message with its number and where, a key, exit 255.
[[noreturn]] void RunProgram(const std::function<void()>& body);

// Restores the terminal and ends the process with code.
[[noreturn]] void ExitProgram(int code);

// Gives the terminal back (idempotent; also used by the signal handlers).
void RestoreConsole();

// Runs hook once on the way out, before the terminal is given back: on
// ExitProgram, an unhandled condition, SIGTERM, SIGHUP and SIGINT. On a signal
// it runs inside the handler, so a hook must be quick and must not wait.
void AddExitHook(std::function<void()> hook);

// Runs hook when the program is about to stop on a suspend (Ctrl-Z where the
// terminal sends it, SIGTSTP), at the key poll that takes the suspend and
// before the terminal is given back; it may talk to devices and wait.
void AddSuspendHook(std::function<void()> hook);
// For the console backend: runs the suspend hooks.
void RunSuspendHooks();

// The handlers that give the terminal back on SIGTERM, SIGHUP, SIGINT, crash
// signals and at exit; InstallTerminal installs them.
void InstallRestoreHandlers();

}  // namespace platform
