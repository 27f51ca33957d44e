// QV472R: the programming application.
#include "platform/program.h"
#include "platform/terminal.h"
#include "shell/main_program.h"

int main() {
  platform::RunProgram([] {
    // Ctrl-Z suspends; Ctrl-C, Ctrl-S and Ctrl-X stay keys.
    platform::InstallTerminal({.suspendKey = true});
    shell::RunMainProgram();
  });
}
