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

// While one lives, SIGTERM, SIGHUP, SIGINT and a closed terminal do not end
// the program at once: the end waits for the scope's end, and then it comes
// as it would have (exit hooks, terminal given back, the signal's status).
// Meanwhile EndPending() says nobody is there to look or answer, and a SIGINT
// or a second SIGTERM makes EndUrged() true: stop at the next safe point.
class EndHeld {
 public:
  EndHeld();
  ~EndHeld();
  EndHeld(const EndHeld&) = delete;
  EndHeld& operator=(const EndHeld&) = delete;
};
bool EndPending();
bool EndUrged();
// For the console backend: the terminal is gone. True when an end is held for
// it; otherwise the caller ends the program.
bool HoldEndForLostTerminal();

// While one lives, a suspend (Ctrl-Z, SIGTSTP) is dropped: a serial transfer's
// timing must not stop.
class SuspendsIgnored {
 public:
  SuspendsIgnored();
  ~SuspendsIgnored();
  SuspendsIgnored(const SuspendsIgnored&) = delete;
  SuspendsIgnored& operator=(const SuspendsIgnored&) = delete;
};
bool SuspendsAreIgnored();

}  // namespace platform
