// 472TUNE: the alignment utility.
#include <cstring>

#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/terminal.h"
#include "platform/video.h"

namespace {

void Run() {
  platform::InstallTerminal();
  platform::BiosScroll(0, 0, 24, 79, 0, 0x07);
  const char* title = "472TUNE";
  platform::SetCursorPosition(0, 36);
  platform::PutText(title, static_cast<int>(std::strlen(title)), 0x0F);
  for (;;) {
    std::string k = platform::WaitKey();
    if (k == platform::key::Escape) break;
  }
  platform::ExitProgram(0);
}

}  // namespace

int main() { platform::RunProgram(Run); }
