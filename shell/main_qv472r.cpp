// QV472R: the programming application.
#include "platform/program.h"
#include "platform/terminal.h"
#include "shell/main_program.h"

// Runs the shell inside the platform's wrapper, with the terminal installed first.
int main() {
  platform::RunProgram([] {
    platform::InstallTerminal();
    shell::RunMainProgram();
  });
}
