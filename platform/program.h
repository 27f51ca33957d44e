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

}  // namespace platform
