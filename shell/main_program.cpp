/*
 * Runs the program from start-up to exit. RunMainProgram sets up the state and the screen, polls
 * the menu bar until the exit question is confirmed, then has the settings written and ends the
 * process. The loop and the commands meet in the flag Shell().ExitRequested, while the settings
 * live in model::Config(). The colour functions read the monitor setting at each call, so a
 * changed setting takes effect with the next drawing.
 */
#include "shell/main_program.h"

#include <memory>

#include "model/configuration.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/reset_tables.h"
#include "platform/fixed_text.h"
#include "platform/program.h"
#include "platform/video.h"
#include "shell/data_file.h"
#include "shell/dispatcher.h"
#include "shell/settings_files.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace shell {

namespace {

constexpr int kTitleBlockTop = 19;
constexpr int kIdMessageWidth = 23;
// The message area is centred in the panel: columns 28 to 50 within 23 to 55, with five columns
// free on either side.
constexpr int kIdMessageColumn = 28;

bool Colour() { return model::Config().MonitorIsColour != 0; }

void ClearScreen(int fore, int back) {
  // A BIOS scroll by 0 lines blanks the whole rectangle. Its rows and columns count from 0, unlike
  // those of PrintAt, where the screen starts at column 1.
  platform::BiosScroll(0, 0, platform::kScreenRows - 1, platform::kScreenCols - 1, 0,
                       toolkit::MakeAttribute(fore, back));
}

void PrintTitleRow(int row, const std::string& text) {
  toolkit::PrintAt(row, kTitleBlockColumn, text, TitleBlockForeground(), TitleBlockBackground());
}

}  // namespace

ShellState& Shell() {
  static ShellState state;
  return state;
}

int MainScreenBackground() { return Colour() ? 1 : 0; }
int StatusLineBackground() { return Colour() ? 4 : 0; }
int TitleBlockForeground() { return Colour() ? 15 : 0; }
int TitleBlockBackground() { return Colour() ? 4 : 7; }

std::string TitleMakerLine() {
  const std::string maker = "KELDARA";
  // A name of 7 letters gets (33 - 7) / 2 = 13 blanks in front and 33 - 13 - 7 = 13 behind. When
  // the rest is odd, the extra blank goes behind, so the line still fills the panel.
  const int before = (kTitleBlockWidth - static_cast<int>(maker.size())) / 2;
  return platform::Blanks(before) + maker +
         platform::Blanks(kTitleBlockWidth - before - static_cast<int>(maker.size()));
}

void StartUpMainProgram() {
  // Everything shared is made afresh for the run.
  {
    // The new record is built on the heap, not on the stack, and is released as soon as it has
    // been copied.
    auto fresh = std::make_unique<model::Configuration>();
    model::Config() = *fresh;
  }
  toolkit::ResetToolkitState();
  Shell() = ShellState{};

  model::Configuration& c = model::Config();
  c.SerialNumber.clear();
  c.ErrorClass = 0;
  model::InitRadioData();
  toolkit::InitMenus();
  toolkit::InitWindows();
  toolkit::ShowMousePointer();
  // Comes after the resets, which would otherwise wipe what it loads, and before the redraw, which
  // takes its colours from the configuration.
  LoadStartupFiles();
  RedrawMainScreen();
}

void RedrawMainScreen() {
  toolkit::HideMousePointer();
  // Building the bar does not draw it. The screen is cleared before DrawMenuBar, since clearing
  // afterwards would wipe the bar away.
  BuildMenuBar();
  // The page is always 25 rows of 80 columns here.
  ClearScreen(15, MainScreenBackground());
  platform::SetCursorVisible(false);
  toolkit::DrawMenuBar();
  toolkit::ShowMousePointer();
}

void DrawStatusLine() {
  const int back = StatusLineBackground();
  toolkit::PrintAt(2, 1, platform::Blanks(80), 15, back);
  toolkit::PrintAt(2, 2, "Number Of System(s):", 15, back);
  toolkit::PrintAt(2, 32, "Number Of Group(s):", 15, back);
  toolkit::PrintAt(2, 63, "Free Memory:", 15, back);
  // Fills in the counters, so it has to follow the blank row and the labels.
  model::UpdateStatusLine();
}

void DrawTitleBlock() {
  const model::Configuration& c = model::Config();
  PrintTitleRow(kTitleBlockTop, platform::Blanks(kTitleBlockWidth));
  PrintTitleRow(kTitleBlockTop + 1, TitleMakerLine());
  PrintTitleRow(kTitleBlockTop + 2, "       QV472R  Version 2.9       ");
  PrintTitleRow(kTitleBlockTop + 3, platform::Blanks(kTitleBlockWidth));
  if (!c.SerialNumber.empty()) {
    toolkit::PrintAt(22, 29, " Serial No.:", TitleBlockForeground(), TitleBlockBackground());
    toolkit::PrintAt(22, 42, c.SerialNumber, TitleBlockForeground(), TitleBlockBackground());
    // Blanks row 23 before the message is drawn, because the message covers just part of the
    // panel's width.
    PrintTitleRow(23, platform::Blanks(kTitleBlockWidth));
  }
  if (!c.IdMessage.empty()) {
    // The message is centred over the 23 columns from column 28; a longer
    // one than the radio holds is cut so that it stays inside the panel.
    const std::string message = c.IdMessage.substr(0, kIdMessageWidth);
    const std::string t = platform::TrimRight(message);
    const int n = static_cast<int>(t.size());
    // A message of blanks alone is printed as it stands, from the panel's left edge, with nothing
    // to centre.
    if (n == 0) {
      toolkit::PrintAt(23, kTitleBlockColumn, message, TitleBlockForeground(), TitleBlockBackground());
    } else {
      // A message of 13 characters leaves 23 - 13 = 10, half of which is 5, so it starts in column
      // 28 + 5 = 33.
      const int h = toolkit::RoundHalfEven(kIdMessageWidth - n, 2);
      toolkit::PrintAt(23, kIdMessageColumn + h, t, TitleBlockForeground(), TitleBlockBackground());
    }
  }
}

void RunMainLoop() {
  for (;;) {
    DrawStatusLine();
    DrawTitleBlock();
    // Cleared before polling starts again; otherwise a cancelled exit would bring the question
    // straight back.
    Shell().ExitRequested = false;
    while (!Shell().ExitRequested) {
      // ReadMenuKey runs the shortcut keys and the menu bar itself.
      model::Config().ScratchText = toolkit::ReadMenuKey();
      while (toolkit::QueryMenuSelection(toolkit::MenuQuery::ChoicePending) != 0) DispatchMenuCommand();
    }
    const int answer = model::ShowAlert({.text = "Do you really want to go back to DOS ?",
                                         .frame = {.top = 8, .left = 18, .bottom = 11, .right = 62},
                                         .buttons = {"OK", "Cancel"},
                                         .beep = false});
    // Any other answer returns to the top of the loop, which redraws the status line and title
    // block.
    if (answer == 1) return;
  }
}

void ShutDownMainProgram() {
  // Whatever writing it reports, the program ends.
  model::Config().ContextCode = SaveMode::DisplayConfig;
  // SaveFiles takes no argument: the mode put in ContextCode just before tells it what to write.
  SaveFiles();
  toolkit::HideMousePointer();
  ClearScreen(15, 0);
  // Rows count from 0 here, so this is the twentieth row.
  platform::SetCursorPosition(19, 0);
  platform::SetCursorVisible(true);
}

void RunMainProgram() {
  StartUpMainProgram();
  RunMainLoop();
  ShutDownMainProgram();
  platform::ExitProgram(0);
}

}  // namespace shell
