#include "platform/colour_map.h"

namespace platform {

int DosColourToTerminal(int dosColour) {
  // The PC numbers its colours with blue in bit 0 and red in bit 2 (1 blue,
  // 4 red); ANSI has red in bit 0 and blue in bit 2 (1 red, 4 blue). Bits 0
  // and 2 trade places; green, brightness and the rest stay.
  static constexpr int kTable[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  return kTable[dosColour & 15];
}

TerminalColours MapAttribute(uint8_t attr, int terminalColours) {
  TerminalColours c;
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x0F;
  if (terminalColours >= 16) {
    c.foreground = DosColourToTerminal(fg);
    c.background = DosColourToTerminal(bg);
  } else {
    c.foreground = DosColourToTerminal(fg & 7);
    c.background = DosColourToTerminal(bg & 7);
    c.bold = (fg & 8) != 0;
  }
  return c;
}

}  // namespace platform
