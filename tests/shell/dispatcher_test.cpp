/*
 * Checks the menu bar's tables and what happens when a menu entry or a shortcut key is chosen. A
 * command is reached either by scripted keys through RunLoop(), or by Choose(), which sets the
 * pending choice and calls the dispatcher directly. Two techniques recur: letting the keys run out
 * so that a command's window stays on the screen to be looked at, and comparing the page's bytes
 * before and after to show that the window is gone again. Tests and loop turns begin with Start()
 * or StartAndDraw(), so that one command's leftovers do not reach the next.
 */
#include "shell/dispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "shell/main_program.h"
#include "shell/printed_reports.h"
#include "tests/shell/main_screen_fixture.h"
#include "toolkit/menu_bar.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/toolkit_state.h"

namespace shell_test {
namespace {

using platform::headless::Row;
using toolkit::MenuEntryState;
using toolkit::State;

const toolkit::MenuItemRecord& Item(int menu, int item) { return State().MenuItemTable[menu][item]; }
const toolkit::MenuTitleRecord& Title(int menu) { return State().MenuTitleTable[menu]; }

// Positions count from 1, so a 0 would wrap round to a huge index.
char AccessLetter(const std::string& text, int pos) { return text[static_cast<size_t>(pos - 1)]; }

bool ScreenShows(const std::string& text) {
  return platform::headless::Dump().find(text) != std::string::npos;
}

// Runs a menu choice as the main loop would.
void Choose(int menu, int item) {
  // No key is read to make the choice. Keys that the command itself will ask for must be queued
  // before this call.
  State().MenuState.pendingMenu = menu;
  State().MenuState.pendingItem = item;
  shell::DispatchMenuCommand();
}

TEST_F(MainScreenTest, MenuEntriesAndAccessLetters) {
  Start();
  struct Case {
    int menu, item;
    const char* text;
    char letter;
  };
  // Item 0 stands for the title of the menu. The letter is found through its position, and a
  // leading blank counts: the D of " Data" is at position 2, as is the x of Exit.
  const Case cases[] = {
      {1, 0, "File", 'F'},
      {1, 1, "Load      F4", 'L'},
      {1, 3, "Delete", 'D'},
      {1, 5, "-", '-'},
      {1, 7, "Exit      Ctrl-X", 'x'},
      {2, 0, " Data", 'D'},
      {2, 2, "Common Data    F9", 'm'},
      {2, 6, "Print FCC code on printer", 'P'},
      {3, 0, " Transfer", 'T'},
      {3, 2, "Read         F7", 'R'},
      {4, 0, " SetUp", 'S'},
      {4, 2, " Monochrome Monitor", 'M'},
      {4, 3, " COM1", '1'},
      {4, 4, " COM2", '2'},
      {4, 6, " Default data path", 'D'},
      {6, 0, "      Alt= Menu", ' '},
      {8, 0, " Version 2.9  **", ' '},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const std::string text = k.item == 0 ? Title(k.menu).text.str() : Item(k.menu, k.item).text.str();
    const int pos = k.item == 0 ? Title(k.menu).accessKeyPos : Item(k.menu, k.item).accessKeyPos;
    // Trailing blanks are cut off before comparing. A text of blanks alone gives npos + 1 = 0 and
    // so an empty string.
    EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), k.text);
    EXPECT_EQ(AccessLetter(text, pos), k.letter);
  }
  // The item counts of the four menus, and the titles without items.
  const int counts[] = {7, 6, 2, 6};
  for (int m = 1; m <= 4; ++m) {
    EXPECT_EQ(Title(m).state, MenuEntryState::Enabled);
    // Looking as far as item 20 also catches an item left over beyond the end of its menu.
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(Item(m, i).state == MenuEntryState::Undefined, i > counts[m - 1]);
  }
  EXPECT_EQ(Title(5).state, MenuEntryState::Undefined);  // blank: no room on the bar
  for (int m : {6, 7, 8}) EXPECT_EQ(Title(m).state, MenuEntryState::Disabled);
}

TEST_F(MainScreenTest, ShortcutKeysNewestFirstAndNotDoubledByARebuild) {
  Start();
  struct Entry {
    int menu, item;
    std::string key;
  };
  // Ctrl-X needs the explicit length of 2, because its second byte is zero and would end an
  // ordinary literal.
  const Entry expected[] = {
      {3, 2, platform::key::F(7)}, {3, 1, platform::key::F(6)}, {2, 3, platform::key::F(8)},
      {2, 2, platform::key::F(9)}, {2, 4, platform::key::F(3)}, {1, 7, std::string("\x18\0", 2)},
      {1, 6, platform::key::F(1)}, {1, 4, platform::key::F(5)}, {1, 2, platform::key::F(2)},
      {1, 1, platform::key::F(4)},
  };
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    const auto& t = State().ShortcutKeyTable;
    int e = 0;
    for (const Entry& x : expected) {
      // An entry takes four bytes: item, menu and the two bytes of the key. Ctrl-X, the sixth
      // entry, starts at byte 20.
      EXPECT_EQ(t[e * 4], x.item) << e;
      EXPECT_EQ(t[e * 4 + 1], x.menu) << e;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(&t[e * 4 + 2]), 2), x.key) << e;
      ++e;
    }
    // Ten entries fill 40 bytes. If a rebuild added them a second time, the second pass would find
    // bytes beyond that in use.
    for (size_t b = 40; b < t.size(); ++b) EXPECT_EQ(t[b], 0) << b;
    shell::BuildMenuBar();
  }
}

TEST_F(MainScreenTest, CheckMarksAndMenuColoursFollowTheSettings) {
  struct Case {
    const char* cfg;
    int checkedMonitor, checkedPort;
    toolkit::MenuColourSet colours;
  };
  // The first line of display.cfg is the monitor, the second the port. Items 1 and 2 of the SetUp
  // menu are the monitors, items 3 and 4 the ports, so one of each pair must be checked.
  const Case cases[] = {
      {" 0 \r\n 1 \r\n", 2, 3, {0, 7, 15, 8, 7, 0, 15}},
      {"-1 \r\n 2 \r\n", 1, 4, {0, 7, 4, 8, 15, 0, 12}},
      {"-1 \r\n 0 \r\n", 1, 4, {0, 7, 4, 8, 15, 0, 12}},  // no port chosen marks COM2
      // A colour monitor other than -1 gets the monochrome menu colours.
      {" 1 \r\n 1 \r\n", 1, 3, {0, 7, 15, 8, 7, 0, 15}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cfg);
    // Written before Start(), so that the settings are there when the menus are built.
    dir_.Write("display.cfg", k.cfg);
    Start();
    for (int i = 1; i <= 4; ++i) {
      const bool checked = i == k.checkedMonitor || i == k.checkedPort;
      EXPECT_EQ(Item(4, i).state, checked ? MenuEntryState::Checked : MenuEntryState::Enabled) << i;
    }
    const toolkit::MenuColourSet& c = State().MenuColours;
    EXPECT_EQ(c.highlight, k.colours.highlight);
    EXPECT_EQ(c.cursorFore, k.colours.cursorFore);
    EXPECT_EQ(c.cursorHighlight, k.colours.cursorHighlight);
    // These four values are the same for both kinds of monitor.
    EXPECT_EQ(c.fore, 0);
    EXPECT_EQ(c.back, 7);
    EXPECT_EQ(c.disabled, 8);
    EXPECT_EQ(c.cursorBack, 0);
  }
}

TEST_F(MainScreenTest, PortChoiceChangesOnlyTheMarksAndThePort) {
  StartAndDraw();
  const std::string before = PageBytes();
  // Alt-S opens SetUp and 2 is the access letter of COM2, so this choice goes through the bar and
  // the pull-down. The one for COM1 below goes straight to the dispatcher.
  platform::headless::PushAlt('S');
  platform::headless::PushKey("2");
  EXPECT_FALSE(RunLoop());
  EXPECT_EQ(model::Config().ComPort, 2);
  EXPECT_EQ(Item(4, 4).state, MenuEntryState::Checked);
  EXPECT_EQ(Item(4, 3).state, MenuEntryState::Enabled);
  EXPECT_EQ(Item(4, 2).state, MenuEntryState::Checked);  // the monitor's mark stays
  EXPECT_EQ(PageBytes(), before);  // the pull-down is gone and nothing was redrawn

  Choose(shell::Menu::SetUp, shell::SetUpItem::Com1);
  EXPECT_EQ(model::Config().ComPort, 1);
  EXPECT_EQ(Item(4, 3).state, MenuEntryState::Checked);
  EXPECT_EQ(Item(4, 4).state, MenuEntryState::Enabled);
}

TEST_F(MainScreenTest, MonitorChoiceRebuildsTheWholeScreen) {
  StartAndDraw();
  // Set after the first drawing, so the new values can show up only if the command draws the title
  // and the status line again.
  model::Config().SerialNumber = "U00ABCD";
  model::Config().SystemCount = 2;
  struct Step {
    int item;
    int monitor, screenBack, statusBack, titleBack, menuHighlight;
  };
  // The program starts with the monochrome monitor marked, so taking colour first makes both steps
  // a real change.
  for (const Step& s : {Step{shell::SetUpItem::ColourMonitor, -1, 1, 4, 4, 4},
                        Step{shell::SetUpItem::MonochromeMonitor, 0, 0, 0, 7, 15}}) {
    SCOPED_TRACE(s.item);
    // Background 2 is used by neither step for the screen, so a remnant would show in the text of
    // the row or in its colour.
    toolkit::PrintAt(10, 10, "stale", 15, 2);
    Choose(shell::Menu::SetUp, s.item);
    EXPECT_EQ(model::Config().MonitorIsColour, s.monitor);
    EXPECT_EQ(Item(4, s.item).state, MenuEntryState::Checked);
    // 3 less the item is the other monitor: 1 gives 2, and 2 gives 1.
    EXPECT_EQ(Item(4, 3 - s.item).state, MenuEntryState::Enabled);
    EXPECT_EQ(State().MenuColours.highlight, s.menuHighlight);
    EXPECT_EQ(Row(10), std::string(80, ' '));
    EXPECT_EQ(Back(10, 10), s.screenBack);
    EXPECT_EQ(Row(1).substr(0, 8), "  File  ");
    EXPECT_EQ(Back(1, 3), 7);
    EXPECT_EQ(Row(2).substr(0, 24), " Number Of System(s): 2 ");
    EXPECT_EQ(Back(2, 1), s.statusBack);
    EXPECT_EQ(Back(2, 22), s.statusBack);
    EXPECT_EQ(Back(2, 80), s.statusBack);
    EXPECT_EQ(platform::headless::Text(22, 42, 7), "U00ABCD");
    EXPECT_EQ(Back(21, 30), s.titleBack);
  }
}

TEST_F(MainScreenTest, ShortcutKeysReachTheirCommands) {
  struct Case {
    std::string key;
    const char* shows;
  };
  // F5 is left to the next test, which replaces the print hooks.
  const Case cases[] = {
      {platform::key::F(1), "Displays this help file"},
      {platform::key::F(2), "SAVE DATA FILE"},
      {platform::key::F(3), "Delete all systems ?"},
      {platform::key::F(4), "LOAD DATA FILE"},
      {platform::key::F(8), " System 1 : Trunking MOTOROLA "},
      {platform::key::F(9), "COMMON DATA"},
      {platform::key::CtrlX, "Do you really want to go back to DOS ?"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shows);
    StartAndDraw();
    // The shortcut is the whole script, so the keys run out while the command's window is still
    // open, and the dump shows it.
    platform::headless::PushKey(k.key);
    EXPECT_FALSE(RunLoop());
    EXPECT_TRUE(ScreenShows(k.shows)) << platform::headless::Dump();
  }
}

TEST_F(MainScreenTest, PrintCommandsStartTheirReport) {
  // Both reports begin by checking the printer under a status window.
  for (bool byShortcut : {true, false}) {
    SCOPED_TRACE(byShortcut ? "F5" : "Data > Print FCC code on printer");
    StartAndDraw();
    std::string status;
    // The first status text is the one kept, as later ones would write over the printer check. The
    // hook refers to status, a local of this turn of the loop, so the hooks have to be reset
    // before the turn ends.
    shell::PrintHooks().openStatusWindow = [&status](const std::string& a, const std::string& b,
                                                     const std::string& c) {
      if (status.empty()) status = a + b + c;
    };
    shell::PrintHooks().closeStatusWindow = [] {};
    shell::PrintHooks().showPrinterFault = [] {};
    // Answers the title question with 1 without reading a key, so the report can go on unattended.
    shell::PrintHooks().askPrintoutTitle = [](std::string&) { return 1; };
    if (byShortcut) {
      platform::headless::PushKey(platform::key::F(5));
      EXPECT_FALSE(RunLoop());
    } else {
      Choose(shell::Menu::Data, shell::DataItem::PrintFcc);
    }
    EXPECT_NE(status.find("Checking"), std::string::npos) << status;
    shell::ResetPrintHooks();
  }
}

// Each command shows its own window and, closed again, leaves the main screen
// as it was: only Load, Read and the monitor choices redraw parts of it.
TEST_F(MainScreenTest, CommandsOpenTheirWindowsAndRestoreTheScreen) {
  using platform::key::Enter;
  using platform::key::Escape;
  struct Case {
    int menu, item;
    const char* shows;
    std::vector<std::string> close;
    const char* writes;  // a file the command leaves in the start directory
  };
  // The keys in the fourth column close the window again. Two commands open no window and are
  // judged by the file they write.
  const Case cases[] = {
      {1, 1, "LOAD DATA FILE", {Escape}, nullptr},
      {1, 2, "SAVE DATA FILE", {Escape}, nullptr},
      {1, 3, "No data file exist", {Enter}, nullptr},
      {1, 4, "PRINTOUT TITLE", {Escape}, nullptr},
      {1, 6, "Displays this help file", {Escape}, nullptr},
      {2, 1, " Radio Configuration ", {Escape}, nullptr},
      {2, 2, "COMMON DATA", {Escape}, nullptr},
      {2, 3, " System 1 : Trunking MOTOROLA ", {Escape}, nullptr},
      {2, 4, "Delete all systems ?", {Escape}, nullptr},
      {2, 5, "***** FCC Codes *****", {Enter}, nullptr},
      {2, 6, nullptr, {}, "LPT1"},
      {4, 5, nullptr, {}, "default.def"},
      {4, 6, "DEFAULT PATH", {Escape}, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.menu) + "." + std::to_string(k.item));
    if (k.shows) {
      StartAndDraw();
      dir_.Write("LPT1", "");
      // With no key queued the command throws ScriptEnded at its first wait, and its window stays
      // on the screen. The command has then been broken off halfway, so the second run starts
      // afresh.
      EXPECT_THROW(Choose(k.menu, k.item), platform::headless::ScriptEnded);
      EXPECT_TRUE(ScreenShows(k.shows)) << platform::headless::Dump();
    }
    StartAndDraw();
    // LPT1 begins empty, so what it holds afterwards was printed by the command. In the same way
    // default.def is removed, so that an older one cannot pass for the new one.
    dir_.Write("LPT1", "");
    std::filesystem::remove(dir_ / "default.def");
    const std::string page = PageBytes();
    platform::headless::PushKeys(k.close);
    Choose(k.menu, k.item);
    // The keys must be used up exactly: one left over would mean that a window closed early or did
    // not open.
    EXPECT_EQ(platform::headless::PendingInput(), 0u);
    EXPECT_EQ(PageBytes(), page) << platform::headless::Dump();
    if (k.writes) {
      EXPECT_FALSE(dir_.Read(k.writes).empty()) << k.writes;
    }
    EXPECT_FALSE(shell::Shell().ExitRequested);
  }
  // Exit only asks the main loop to end.
  StartAndDraw();
  const std::string page = PageBytes();
  // No question is asked here. It appears when Ctrl-X goes through the main loop, while the
  // dispatcher just sets the flag and leaves the page alone.
  Choose(shell::Menu::File, shell::FileItem::Exit);
  EXPECT_TRUE(shell::Shell().ExitRequested);
  EXPECT_EQ(PageBytes(), page);
}

TEST_F(MainScreenTest, SystemDataStartsOnSystemOneAndItsFirstGroup) {
  struct Case {
    const char* name;
    int groupsOfOne, groupsOfTwo;
    model::Integer group;
  };
  // In the last case the three groups of system 2 fill slots 1 to 3, which makes 4 the first free
  // one.
  const Case cases[] = {
      {"no system", 0, 0, 1},
      {"system 1 with groups", 2, 3, 1},
      // Without a group of its own: the first free slot.
      {"system 1 without groups", 0, 3, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StartAndDraw();
    model::Configuration& c = model::Config();
    if (k.groupsOfTwo > 0) {
      c.SystemCount = 2;
      int slot = 1;
      for (int s = 1; s <= 2; ++s)
        for (int g = 0; g < (s == 1 ? k.groupsOfOne : k.groupsOfTwo); ++g)
          c.GroupTable[slot++].ownerSystem = static_cast<model::Integer>(s);
      // The ranges are derived from the owners, so they have to be rebuilt once the table has been
      // filled by hand.
      model::RebuildGroupRanges();
    }
    // Both values are wrong for each of the cases, so the command has to set them itself.
    c.CurrentSystem = 2;
    c.CurrentGroup = 50;
    platform::headless::PushKey(platform::key::Escape);
    Choose(shell::Menu::Data, shell::DataItem::SystemData);
    EXPECT_EQ(c.CurrentSystem, 1);
    EXPECT_EQ(c.CurrentGroup, k.group);
    EXPECT_EQ(c.ReenterSystemEditor, 0);
  }
}

// A configuration that fails the checks before programming: after the
// check's alert the system editor opens on the failing system, and the
// radio is never asked for.
TEST_F(MainScreenTest, AFailedCheckBeforeProgrammingOpensTheFailingSystem) {
  // System 2 keeps the default type, Motorola trunking, and is the one that fails. Were it system
  // 1, an editor that simply opens on the first system would pass the test too.
  auto build = [] {
    model::Configuration& c = model::Config();
    c.SystemCount = 2;
    c.SystemTable[1].systemType = model::SystemType::Conventional;
    c.SystemTable[2].systemTag = "NOCTRL";  // Motorola without a control channel
    c.GroupTable[1].ownerSystem = 1;
    c.GroupTable[1].fccChannel() = 5;
    c.GroupTable[2].ownerSystem = 2;
    c.GroupTable[2].sizeCode = 4;
    model::RebuildGroupRanges();
  };
  StartAndDraw();
  build();
  // Enter answers the alert, then the keys run out inside the editor, which leaves it on the
  // screen.
  platform::headless::PushKey(platform::key::Enter);
  EXPECT_THROW(Choose(shell::Menu::Transfer, shell::TransferItem::Program), platform::headless::ScriptEnded);
  EXPECT_TRUE(ScreenShows(" System 2 : Trunking MOTOROLA ")) << platform::headless::Dump();
  EXPECT_TRUE(ScreenShows("NOCTRL"));

  StartAndDraw();
  build();
  // The status line shows the number of systems. It is brought up to date before the page is
  // recorded, or the two systems set by build() could make the pages differ.
  model::UpdateStatusLine();
  const std::string page = PageBytes();
  // One key for the alert and one for the editor. If the command went on to the radio after that,
  // it would show its prompt or change the page.
  platform::headless::PushKeys({platform::key::Enter, platform::key::Escape});
  Choose(shell::Menu::Transfer, shell::TransferItem::Program);
  EXPECT_EQ(platform::headless::PendingInput(), 0u);
  EXPECT_EQ(PageBytes(), page) << "the command ended with the editor";
  EXPECT_FALSE(ScreenShows("Press the Monitor button"));
}

TEST_F(MainScreenTest, ChoicesWithoutACommandDoNothing) {
  StartAndDraw();
  const std::string page = PageBytes();
  const model::Integer port = model::Config().ComPort;
  // The separator of the File menu, an item past the end of SetUp, an item under a disabled title,
  // and a number past the eight titles checked above.
  for (auto [menu, item] : {std::pair{1, 5}, std::pair{4, 9}, std::pair{6, 1}, std::pair{9, 9}}) {
    Choose(menu, item);
    // The choice must be cleared even when no command belongs to it, or it would still be pending
    // the next time the main loop looks.
    EXPECT_EQ(toolkit::QueryMenuSelection(toolkit::MenuQuery::ChoicePending), 0);
  }
  EXPECT_EQ(PageBytes(), page);
  EXPECT_EQ(model::Config().ComPort, port);
  EXPECT_FALSE(shell::Shell().ExitRequested);
}

}  // namespace
}  // namespace shell_test
