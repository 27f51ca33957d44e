#pragma once
// A headless PC started in a scratch directory with the program brought up
// to its main screen, as the user first sees it.
#include <gtest/gtest.h>

#include <string>

#include "model/configuration.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "shell/main_program.h"
#include "tests/platform/scratch_dir.h"
#include "toolkit/menu_bar.h"
#include "toolkit/toolkit_state.h"

namespace shell_test {

class MainScreenTest : public ::testing::Test {
 protected:
  // Settings files to find at start-up may be written before Start().
  // Each start is on a fresh machine, as when the program is run again.
  void Start() {
    platform::headless::Install();
    platform::TheMachine().startDir = dir_.path();
    shell::StartUpMainProgram();
  }

  // The main loop's first drawing: status line and title block.
  void StartAndDraw() {
    Start();
    shell::DrawStatusLine();
    shell::DrawTitleBlock();
    // The loop has been polling a while before the user types: the keyboard
    // plays an Alt key only to a poller that looks at the shift flags.
    toolkit::ReadMenuKey();
  }

  // Runs the main loop over the keys pushed so far; true when it ended at
  // the exit question, false when it was still polling as the keys ran out.
  static bool RunLoop() {
    try {
      shell::RunMainLoop();
      return true;
    } catch (const platform::headless::ScriptEnded&) {
      return false;
    }
  }

  static std::string PageBytes() {
    const auto& b = platform::Page().bytes;
    return std::string(b.begin(), b.end());
  }
  static int Fore(int row, int col) { return platform::headless::Attr(row, col) & 0x0F; }
  static int Back(int row, int col) { return platform::headless::Attr(row, col) >> 4; }

  testdir::ScratchDir dir_;
};

}  // namespace shell_test
