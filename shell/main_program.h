#pragma once
// The programming application itself: start-up in its fixed order, the main
// screen (menu bar on row 1, status line on row 2, the title block near the
// bottom), the main loop that hands menu choices to the dispatcher, the exit
// question and shut-down.
#include <string>

namespace shell {

// The shell's program-wide state.
struct ShellState {
  // Set by File > Exit and Ctrl-X; ends the polling of the main loop.
  bool ExitRequested = false;
};

ShellState& Shell();

// The whole run; ends the process with exit code 0.
[[noreturn]] void RunMainProgram();

// The three phases of the run, for RunMainProgram and the tests.
void StartUpMainProgram();
// Polls the menu bar until the exit question is answered "OK".
void RunMainLoop();
// Writes display.cfg and leaves a clear screen with the cursor on row 20.
void ShutDownMainProgram();

// Rebuilds and redraws the whole screen, menu bar included, in the colours
// of the current monitor setting.
void RedrawMainScreen();
// Row 2: the labels and the three counters.
void DrawStatusLine();
// The panel on rows 19 to 23, with the serial number and the radio's
// message when they are known.
void DrawTitleBlock();

// Colours of the main screen parts for the current monitor setting.
int MainScreenBackground();
int StatusLineBackground();
int TitleBlockForeground();
int TitleBlockBackground();

// The title panel: 33 columns from column 23.
constexpr int kTitleBlockColumn = 23;
constexpr int kTitleBlockWidth = 33;
// The maker's line, centred in the panel.
std::string TitleMakerLine();

}  // namespace shell
