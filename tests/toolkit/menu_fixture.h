/*
 * Brings the toolkit into the state its main loop would find: a complete menu defined from one
 * table, drawn, polled once and ready for scripted input. The order in SetUp matters, because
 * states can be set on defined entries only, the layout works from the definitions, and drawing
 * works from the layout. Tests then push input, call PollBar and fetch the result with TakeChoice,
 * and compare the page with the snapshot in bar_ to see whether the screen was restored.
 */
#pragma once
// The programming application's menu bar, as its shell defines it, for the
// menu tests.
#include <string>

#include "platform/keyboard.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/menu_bar.h"

namespace toolkit_test {

// Item 0 is the menu's title. access is the one-based position of the access letter in text, so a
// leading blank counts: 2 in " Data" is the D. The key name at the end of a text is display only;
// shortcut is what gets registered.
struct MenuLine {
  int menu, item;
  std::string text;
  int access;
  std::string shortcut;
};

inline const MenuLine kProgramMenu[] = {
    {1, 0, "File", 1, ""},
    {1, 1, "Load      F4", 1, platform::key::F(4)},
    {1, 2, "Save      F2", 1, platform::key::F(2)},
    {1, 3, "Delete      ", 1, ""},
    {1, 4, "Print     F5", 1, platform::key::F(5)},
    {1, 5, "-", 1, ""},
    {1, 6, "Help      F1", 1, platform::key::F(1)},
    {1, 7, "Exit      Ctrl-X", 2, platform::key::CtrlX},
    {2, 0, " Data", 2, ""},
    {2, 1, "Radio Configuration", 1, ""},
    {2, 2, "Common Data    F9", 3, platform::key::F(9)},
    {2, 3, "System Data    F8", 1, platform::key::F(8)},
    {2, 4, "Clear          F3", 1, platform::key::F(3)},
    {2, 5, "Display FCC code on monitor", 1, ""},
    {2, 6, "Print FCC code on printer", 1, ""},
    {3, 0, " Transfer", 2, ""},
    {3, 1, "Program      F6", 1, platform::key::F(6)},
    {3, 2, "Read         F7", 1, platform::key::F(7)},
    {4, 0, " SetUp", 2, ""},
    {4, 1, " Color Monitor      ", 2, ""},
    {4, 2, " Monochrome Monitor ", 2, ""},
    {4, 3, " COM1               ", 5, ""},
    {4, 4, " COM2               ", 5, ""},
    {4, 5, " Save common data as default", 2, ""},
    {4, 6, " Default data path", 2, ""},
    {5, 0, "      ", 1, ""},
    {6, 0, "      Alt= Menu", 1, ""},
    {7, 0, " ** QV472R", 1, ""},
    {8, 0, " Version 2.9  **", 1, ""},
};

class MenuTest : public ToolkitTest {
 protected:
  // Tests also call this in the middle of their bodies to start a further case from a fresh bar.
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::InitMenus();
    for (const MenuLine& l : kProgramMenu) toolkit::DefineMenuEntry(l.menu, l.item, 1, l.text, l.access);
    // State 2 is a checked item: Color Monitor and COM1 start out checked.
    toolkit::SetMenuEntryState(4, 1, 2);
    toolkit::SetMenuEntryState(4, 3, 2);
    for (const MenuLine& l : kProgramMenu)
      if (!l.shortcut.empty()) toolkit::SetShortcutKey(l.menu, l.item, l.shortcut);
    toolkit::EnableMenuBar();
    toolkit::LayoutMenuBar();
    toolkit::DrawMenuBar();
    // The main loop has polled before the first key: the flags were read last.
    toolkit::ReadMenuKey();
    bar_ = PageBytes();
  }
  // Polls the bar as the main loop does; true when a choice became pending.
  static bool PollBar(int polls = 6) {
    for (int n = 0; n < polls; ++n)
      if (toolkit::ReadMenuKey() == "menu") return true;
    return false;
  }
  // Reads the menu before the item. With no choice pending the result is {0, 0}, and since a
  // choice can be taken once, a second call does not return it again.
  static std::pair<int, int> TakeChoice() {
    int menu = toolkit::QueryMenuSelection(toolkit::MenuQuery::PendingMenu);
    return {menu, toolkit::QueryMenuSelection(toolkit::MenuQuery::LatchedItem)};
  }
  std::string bar_;  // the page with the bar drawn
};

}  // namespace toolkit_test
