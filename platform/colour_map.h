#pragma once
// DOS text attributes to terminal colours.
#include <cstdint>

namespace platform {

// The terminal's colour number (0..7 normal, 8..15 bright) for DOS colour 0..15.
int DosColourToTerminal(int dosColour);

struct TerminalColours {
  int foreground = 7;  // terminal colour numbers
  int background = 0;
  bool bold = false;   // stands in for a bright foreground on 8-colour terminals
};

// The colours of an attribute byte on a terminal with terminalColours colours
// (8 or 16 and more). Bit 7 never blinks: it is the bright background where the
// terminal has one, else dropped.
TerminalColours MapAttribute(uint8_t attr, int terminalColours);

}  // namespace platform
