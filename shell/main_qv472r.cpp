// QV472R: the programming application.
#include <cstring>

#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/terminal.h"
#include "platform/video.h"

namespace {

void Show(int row, int col, const char* text, uint8_t attr) {
  platform::SetCursorPosition(row - 1, col - 1);
  platform::PutText(text, static_cast<int>(std::strlen(text)), attr);
}

void Run() {
  platform::InstallTerminal();
  platform::BiosScroll(0, 0, 24, 79, 0, 0x1F);
  Show(20, 23, "             KELDARA             ", 0x4F);
  Show(21, 23, "       QV472R  Version 2.9       ", 0x4F);
  platform::SetCursorVisible(false);
  for (;;) {
    std::string k = platform::WaitKey();
    if (k == platform::key::CtrlX || k == platform::key::Escape) break;
  }
  platform::BiosScroll(0, 0, 24, 79, 0, 0x0F);
  platform::SetCursorPosition(19, 0);
  platform::ExitProgram(0);
}

}  // namespace

int main() { platform::RunProgram(Run); }
