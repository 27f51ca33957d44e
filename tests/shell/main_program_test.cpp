#include "shell/main_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "model/configuration.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/video.h"
#include "shell/settings_files.h"
#include "tests/shell/main_screen_fixture.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/toolkit_state.h"

namespace shell_test {
namespace {

using platform::headless::Attr;
using platform::headless::Row;
using platform::headless::Text;

constexpr const char* kExitQuestion = "Do you really want to go back to DOS ?";

// One line of a settings file as the program writes it.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string bytes;
  for (const char* l : lines) bytes += std::string(l) + "\r\n";
  return bytes;
}

bool ScreenShows(const std::string& text) {
  return platform::headless::Dump().find(text) != std::string::npos;
}

TEST_F(MainScreenTest, StartUpReadsTheSettingsFilesAfterTheReset) {
  // The reset makes the monitor monochrome and empties the serial number:
  // display.cfg and default.def must still win, and nothing of an earlier
  // run may survive.
  model::Config().SerialNumber = "U123456";
  model::Config().ErrorClass = 9;
  model::Config().SystemCount = 3;
  dir_.Write("display.cfg", Lines({"-1 ", " 2 ", "C:\\RADIOS"}));
  model::CommonDataRecord defaults;
  defaults.homeSystem = 2;
  defaults.dialSpeed = 7;
  shell::TextLines lines = shell::EncodeCommonDefaults(defaults);
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  dir_.Write("default.def", bytes);

  Start();
  const model::Configuration& c = model::Config();
  EXPECT_EQ(c.MonitorIsColour, -1);
  EXPECT_EQ(c.ComPort, 2);
  EXPECT_EQ(c.DefaultDataPath, "C:\\RADIOS");
  EXPECT_EQ(c.CurrentDataPath, "C:\\RADIOS");
  EXPECT_EQ(c.CommonData.homeSystem, 2);
  EXPECT_EQ(c.CommonData.dialSpeed, 7);
  EXPECT_EQ(c.SerialNumber, "");
  EXPECT_EQ(c.ErrorClass, 0);
  EXPECT_EQ(c.SystemCount, 0);
  EXPECT_EQ(c.FreeUnits, 110);
  // The screen was drawn in the colours display.cfg gave.
  EXPECT_EQ(Back(10, 40), 1);
  EXPECT_EQ(toolkit::State().MenuState.barEnabled, -1);
}

TEST_F(MainScreenTest, MainScreenRowsAndColours) {
  struct Case {
    const char* monitor;
    int screenBack, statusBack, titleFore, titleBack;
  };
  for (const Case& k : {Case{"-1 ", 1, 4, 15, 4}, Case{" 0 ", 0, 0, 0, 7}}) {
    SCOPED_TRACE(k.monitor);
    dir_.Write("display.cfg", Lines({k.monitor, " 1 ", ""}));
    StartAndDraw();

    EXPECT_EQ(Row(1), "  File   Data   Transfer   SetUp        Alt= Menu   ** QV472R   Version 2.9  ** ");
    EXPECT_EQ(Row(2), " Number Of System(s): 0        Number Of Group(s): 0          Free Memory: 110  ");
    EXPECT_EQ(Attr(1, 3), 0x70);   // menu titles: black on light grey
    EXPECT_EQ(Attr(1, 40), 0x78);  // the titles without items: disabled grey
    for (int col : {1, 40, 80}) {
      EXPECT_EQ(Fore(2, col), 15);
      EXPECT_EQ(Back(2, col), k.statusBack);
    }
    EXPECT_EQ(Back(12, 1), k.screenBack);
    EXPECT_EQ(Fore(12, 1), 15);

    EXPECT_EQ(Text(19, 23, 33), std::string(33, ' '));
    EXPECT_EQ(Text(20, 23, 33), "             KELDARA             ");
    EXPECT_EQ(Text(21, 23, 33), "       QV472R  Version 2.9       ");
    EXPECT_EQ(Text(22, 23, 33), std::string(33, ' '));
    for (int row = 19; row <= 22; ++row) {
      for (int col : {23, 40, 55}) {
        EXPECT_EQ(Fore(row, col), k.titleFore) << row << "," << col;
        EXPECT_EQ(Back(row, col), k.titleBack) << row << "," << col;
      }
      EXPECT_EQ(Back(row, 22), k.screenBack);
      EXPECT_EQ(Back(row, 56), k.screenBack);
    }
    // Without a serial number or a message, row 23 is the screen's own.
    EXPECT_EQ(Back(23, 40), k.screenBack);
  }
}

TEST_F(MainScreenTest, MenuTitleAreas) {
  Start();
  const auto& titles = toolkit::State().MenuTitleTable;
  const std::pair<int, int> areas[] = {{2, 7}, {8, 14}, {15, 25}, {26, 33}, {0, 0}, {34, 50}, {51, 62}, {63, 80}};
  for (int m = 1; m <= 8; ++m) {
    EXPECT_EQ(titles[m].titleLeft, areas[m - 1].first) << m;
    EXPECT_EQ(titles[m].titleRight, areas[m - 1].second) << m;
  }
}

TEST_F(MainScreenTest, TitleBlockWithSerialNumberAndMessage) {
  struct Case {
    std::string serial, message;
    int messageColumn;  // 0: no message on row 23
  };
  const Case cases[] = {
      {"U12AB34", "", 0},
      {"", "ABCDEFGHIJKLMNOPQRSTUVW", 28},  // 23 characters
      {"", "A", 39},
      {"", std::string(22, 'M'), 28},
      {"", std::string(20, 'M') + "   ", 30},  // trailing blanks do not count
      {"", std::string(18, 'M'), 30},
      {"U000001", std::string(16, 'M'), 32},
      // Longer than the radio holds: cut to 23, it stays inside the panel.
      {"", std::string(30, 'L'), 28},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.serial + "/" + k.message);
    StartAndDraw();
    // Something of the screen under the panel's last row, to see what is written.
    toolkit::PrintAt(23, 23, std::string(33, '#'), 15, 1);
    model::Config().SerialNumber = k.serial;
    model::Config().IdMessage = k.message;
    shell::DrawTitleBlock();

    if (!k.serial.empty()) {
      EXPECT_EQ(Text(22, 29, 12), " Serial No.:");
      EXPECT_EQ(Text(22, 42, 7), k.serial);
    } else {
      EXPECT_EQ(Text(22, 23, 33), std::string(33, ' '));
    }
    const std::string t = k.message.substr(0, std::min<size_t>(k.message.find_last_not_of(' ') + 1, 23));
    if (k.messageColumn > 0) {
      EXPECT_EQ(Text(23, k.messageColumn, static_cast<int>(t.size())), t);
      EXPECT_EQ(Back(23, k.messageColumn), 7);
    }
    // Row 23 is blanked only with a serial number; otherwise only the
    // message itself is written.
    const std::string left = Text(23, 23, 5);
    EXPECT_EQ(left, k.serial.empty() ? "#####" : "     ");
    EXPECT_EQ(Text(23, 56, 1), " ");  // the panel never reaches past column 55
  }
}

TEST_F(MainScreenTest, ExitQuestionCancelledKeepsPolling) {
  for (const std::string& answer : {platform::key::Escape, std::string(platform::key::Tab) + "\r"}) {
    StartAndDraw();
    const int systemsBefore = static_cast<int>(model::Config().SystemCount);
    platform::headless::PushKey(platform::key::CtrlX);
    for (char ch : answer) platform::headless::PushKey(std::string(1, ch));
    // A status line spoilt under the question shows that it is drawn again.
    toolkit::PrintAt(2, 1, std::string(80, 'x'), 15, 4);
    EXPECT_FALSE(RunLoop()) << "the loop ended on a refused exit";
    EXPECT_FALSE(ScreenShows(kExitQuestion));
    EXPECT_EQ(Row(2), " Number Of System(s): 0        Number Of Group(s): 0          Free Memory: 110  ");
    EXPECT_FALSE(shell::Shell().ExitRequested);
    EXPECT_EQ(model::Config().SystemCount, systemsBefore);
  }
}

TEST_F(MainScreenTest, ExitQuestionIsAskedEachTime) {
  StartAndDraw();
  platform::headless::PushKeys({platform::key::CtrlX, platform::key::Escape, platform::key::CtrlX});
  EXPECT_FALSE(RunLoop());
  EXPECT_TRUE(ScreenShows(kExitQuestion)) << platform::headless::Dump();
}

TEST_F(MainScreenTest, ExitByCtrlXOrTheFileMenu) {
  struct Case {
    const char* how;
    void (*push)();
  };
  const Case cases[] = {
      {"Ctrl-X", [] { platform::headless::PushKey(platform::key::CtrlX); }},
      {"Alt+F, x", [] {
         platform::headless::PushAlt('F');
         platform::headless::PushKey("x");
       }},
      {"F10, Enter on File, Up to Exit", [] {
         platform::headless::PushKeys({platform::key::F(10), "\r", platform::key::Up, "\r"});
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    StartAndDraw();
    k.push();
    platform::headless::PushKey("\r");  // OK at the question
    EXPECT_TRUE(RunLoop()) << platform::headless::Dump();
  }
}

TEST_F(MainScreenTest, IdleLoopWaitsOnTheClock) {
  StartAndDraw();
  const std::string drawn = PageBytes();
  const int64_t before = platform::headless::ClockMs();
  EXPECT_FALSE(RunLoop());
  // The poll gave up only after a long stretch of fake time, which passes
  // only while the loop waits for input.
  EXPECT_GE(platform::headless::ClockMs() - before, 60000);
  // Waiting is all it did: no exit question, no window, no sound, and the
  // screen as it was drawn.
  EXPECT_EQ(PageBytes(), drawn) << platform::headless::Dump();
  EXPECT_EQ(toolkit::State().OpenWindowCount, 0);
  EXPECT_EQ(platform::headless::Beeps(), 0);
  EXPECT_EQ(platform::headless::PendingInput(), 0u);
}

TEST_F(MainScreenTest, ShutDownWritesDisplayConfigAndClearsTheScreen) {
  StartAndDraw();
  model::Config().MonitorIsColour = -1;
  model::Config().ComPort = 2;
  model::Config().DefaultDataPath = "C:\\QV";
  shell::ShutDownMainProgram();
  EXPECT_EQ(dir_.Read("display.cfg"), Lines({"-1 ", " 2 ", "C:\\QV"}));
  for (int row : {1, 2, 20, 25}) {
    EXPECT_EQ(Row(row), std::string(80, ' '));
    EXPECT_EQ(Attr(row, 1), 0x0F);
  }
  EXPECT_EQ(platform::Page().cursorRow0, 19);
  EXPECT_EQ(platform::Page().cursorCol0, 0);
}

TEST_F(MainScreenTest, ConfirmedExitEndsWithCodeZeroAfterWritingDisplayConfig) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // On the way out, after shut-down: what display.cfg holds then.
        platform::AddExitHook([] {
          std::ifstream in(platform::TheMachine().startDir + "/display.cfg", std::ios::binary);
          std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          for (size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.replace(at, 2, "|");
          std::fprintf(stderr, "display.cfg=[%s] cursor row %d\n", bytes.c_str(), platform::Page().cursorRow0 + 1);
        });
        platform::headless::PushKeys({platform::key::CtrlX, "\r"});
        shell::RunMainProgram();
      },
      testing::ExitedWithCode(0), "display.cfg=\\[ 0 \\| 1 \\|\\|\\] cursor row 20");
}

}  // namespace
}  // namespace shell_test
