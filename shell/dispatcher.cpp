/*
 * Defines the menu bar from tables and runs the function that belongs to a chosen item. Three
 * tables hold the texts, the shortcut keys and the commands, tied together by menu and item number
 * alone. BuildMenuBar hands the first two to the toolkit and takes check marks and colours from
 * the shared configuration, which the SetUp commands change. DispatchMenuCommand looks the pending
 * choice up in the third. Commands take no arguments, so small wrappers pass the report kind or
 * set a mode in the configuration first.
 */
#include "shell/dispatcher.h"

#include <string>

#include "model/configuration.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "platform/keyboard.h"
#include "screens/common_data_screen.h"
#include "screens/fcc_code_screens.h"
#include "screens/radio_configuration_screen.h"
#include "screens/system_editor.h"
#include "shell/clear_data.h"
#include "shell/data_file.h"
#include "shell/data_path.h"
#include "shell/file_dialogs.h"
#include "shell/main_program.h"
#include "shell/printed_reports.h"
#include "shell/transfer_commands.h"
#include "toolkit/menu_bar.h"

namespace shell {

namespace {

using toolkit::MenuEntryState;

struct MenuEntry {
  int menu;
  int item;  // 0: the title
  const char* text;
  // Place of the access letter in the text, counted from 1: 2 in "Exit" is the "x", 5 in " COM1"
  // is the "1". A leading blank counts, so a change to the text may need a new place.
  int accessPos;
};

// Titles 5 to 8 have no items: the blank one takes no room on the bar, the
// others are drawn in the disabled colour.
constexpr MenuEntry kMenuTree[] = {
    {Menu::File, 0, "File", 1},
    {Menu::File, FileItem::Load, "Load      F4", 1},
    {Menu::File, FileItem::Save, "Save      F2", 1},
    {Menu::File, FileItem::Delete, "Delete      ", 1},
    {Menu::File, FileItem::Print, "Print     F5", 1},
    {Menu::File, FileItem::Separator, "-", 1},
    {Menu::File, FileItem::Help, "Help      F1", 1},
    {Menu::File, FileItem::Exit, "Exit      Ctrl-X", 2},
    {Menu::Data, 0, " Data", 2},
    {Menu::Data, DataItem::RadioConfiguration, "Radio Configuration", 1},
    {Menu::Data, DataItem::CommonData, "Common Data    F9", 3},
    {Menu::Data, DataItem::SystemData, "System Data    F8", 1},
    {Menu::Data, DataItem::Clear, "Clear          F3", 1},
    {Menu::Data, DataItem::DisplayFcc, "Display FCC code on monitor", 1},
    {Menu::Data, DataItem::PrintFcc, "Print FCC code on printer", 1},
    {Menu::Transfer, 0, " Transfer", 2},
    {Menu::Transfer, TransferItem::Program, "Program      F6", 1},
    {Menu::Transfer, TransferItem::Read, "Read         F7", 1},
    {Menu::SetUp, 0, " SetUp", 2},
    {Menu::SetUp, SetUpItem::ColourMonitor, " Color Monitor      ", 2},
    {Menu::SetUp, SetUpItem::MonochromeMonitor, " Monochrome Monitor ", 2},
    {Menu::SetUp, SetUpItem::Com1, " COM1               ", 5},
    {Menu::SetUp, SetUpItem::Com2, " COM2               ", 5},
    {Menu::SetUp, SetUpItem::SaveCommonDefaults, " Save common data as default", 2},
    {Menu::SetUp, SetUpItem::DefaultDataPath, " Default data path", 2},
    {5, 0, "      ", 1},
    {6, 0, "      Alt= Menu", 1},
    {7, 0, " ** QV472R", 1},
    {8, 0, " Version 2.9  **", 1},
};

// The key names in the texts of kMenuTree are plain text: a key changed here must be changed there
// too, as with F(4) and "Load      F4".
struct Shortcut {
  int menu;
  int item;
  std::string key;
};

// In the order of registration: the table then holds them newest first.
const Shortcut kShortcuts[] = {
    {Menu::File, FileItem::Load, platform::key::F(4)},
    {Menu::File, FileItem::Save, platform::key::F(2)},
    {Menu::File, FileItem::Print, platform::key::F(5)},
    {Menu::File, FileItem::Help, platform::key::F(1)},
    {Menu::File, FileItem::Exit, platform::key::CtrlX},
    {Menu::Data, DataItem::Clear, platform::key::F(3)},
    {Menu::Data, DataItem::CommonData, platform::key::F(9)},
    {Menu::Data, DataItem::SystemData, platform::key::F(8)},
    {Menu::Transfer, TransferItem::Program, platform::key::F(6)},
    {Menu::Transfer, TransferItem::Read, platform::key::F(7)},
};

// Marks one entry of a SetUp pair and clears the other, so that the two behave as alternatives.
void Check(int item, int other) {
  toolkit::SetMenuEntryState(Menu::SetUp, item, MenuEntryState::Checked);
  toolkit::SetMenuEntryState(Menu::SetUp, other, MenuEntryState::Enabled);
}

// Raises a flag and returns; RunMainLoop sees it once the pending choices are done and asks for
// confirmation there.
void Exit() { Shell().ExitRequested = true; }

void PrintConfiguration() { PrintReport(ReportKind::ConfigurationReport); }
void PrintFccCodes() { PrintReport(ReportKind::FccCodeReport); }

void Load() {
  LoadDataFile();
  // The main loop draws the status line when it starts and after a declined exit, so a load has to
  // refresh the figures itself.
  model::UpdateStatusLine();
}

void Save() {
  // SaveFiles takes no argument and is told what to write through ContextCode. The help command
  // and the shutdown use the same field, so it is set immediately before the call and not relied
  // on afterwards.
  model::Config().ContextCode = SaveMode::DataFile;
  SaveFiles();
}

void Help() {
  // Here the shared code names a help topic instead of a save mode.
  model::Config().ContextCode = model::HelpTopic::MainMenu;
  model::ShowContextHelp();
}

void ColourMonitor() {
  Check(SetUpItem::ColourMonitor, SetUpItem::MonochromeMonitor);
  // Set before the redraw, which picks the menu colours, check marks and background from it. The
  // redraw clears the whole page, so the title block and the status line have to be drawn again
  // after it.
  model::Config().MonitorIsColour = -1;
  RedrawMainScreen();
  DrawTitleBlock();
  DrawStatusLine();
}

void MonochromeMonitor() {
  Check(SetUpItem::MonochromeMonitor, SetUpItem::ColourMonitor);
  // Zero selects the monochrome colours in the menu bar and in the main program's colour
  // functions; the order of steps matters as in ColourMonitor.
  model::Config().MonitorIsColour = 0;
  RedrawMainScreen();
  DrawTitleBlock();
  DrawStatusLine();
}

void Com1() {
  Check(SetUpItem::Com1, SetUpItem::Com2);
  model::Config().ComPort = 1;
}

void Com2() {
  Check(SetUpItem::Com2, SetUpItem::Com1);
  model::Config().ComPort = 2;
}

// The system editor from system 1, on its first group or, without one, on
// the first free slot.
void EditSystemData() {
  model::Configuration& c = model::Config();
  c.CurrentSystem = 1;
  const int first = model::FirstGroupSlot(1);
  // A result of 0 means that system 1 has no group: with 12 groups in use elsewhere, the editor
  // then opens on slot 13.
  c.CurrentGroup = static_cast<model::Integer>(first != 0 ? first : c.GroupCount + 1);
  // The editor is called without arguments, so its starting position and both switches must be in
  // the configuration beforehand.
  c.ReenterSystemEditor = 1;
  c.SkipSystemBackup = 0;
  screens::RunSystemEditor();
}

void SaveCommonDefaults() {
  model::Config().ContextCode = SaveMode::CommonDefaults;
  SaveFiles();
}

// Ties a menu and item number to the function that carries the choice out; the first matching row
// wins, so a pair should appear once.
struct Command {
  int menu;
  int item;
  void (*run)();
};

// Choices missing here do nothing.
constexpr Command kCommands[] = {
    {Menu::File, FileItem::Load, Load},
    {Menu::File, FileItem::Save, Save},
    {Menu::File, FileItem::Delete, DeleteDataFile},
    {Menu::File, FileItem::Print, PrintConfiguration},
    {Menu::File, FileItem::Help, Help},
    {Menu::File, FileItem::Exit, Exit},
    {Menu::Data, DataItem::RadioConfiguration, screens::EditRadioConfiguration},
    {Menu::Data, DataItem::CommonData, screens::EditCommonData},
    {Menu::Data, DataItem::SystemData, EditSystemData},
    {Menu::Data, DataItem::Clear, ClearAllData},
    {Menu::Data, DataItem::DisplayFcc, screens::PickFccCode},  // the code it leaves is not used
    {Menu::Data, DataItem::PrintFcc, PrintFccCodes},
    {Menu::Transfer, TransferItem::Program, RunProgramCommand},
    {Menu::Transfer, TransferItem::Read, RunReadCommand},
    {Menu::SetUp, SetUpItem::ColourMonitor, ColourMonitor},
    {Menu::SetUp, SetUpItem::MonochromeMonitor, MonochromeMonitor},
    {Menu::SetUp, SetUpItem::Com1, Com1},
    {Menu::SetUp, SetUpItem::Com2, Com2},
    {Menu::SetUp, SetUpItem::SaveCommonDefaults, SaveCommonDefaults},
    {Menu::SetUp, SetUpItem::DefaultDataPath, EditDefaultDataPath},
};

}  // namespace

void BuildMenuBar() {
  const model::Configuration& c = model::Config();
  // The entries are defined first, as enabled; the check marks set below would be lost if this
  // loop ran after them.
  for (const MenuEntry& e : kMenuTree)
    toolkit::DefineMenuEntry(e.menu, e.item, MenuEntryState::Enabled, e.text, e.accessPos);

  // Any port value other than 1 marks COM2, so one of the two entries is marked whatever the
  // configuration holds.
  toolkit::SetMenuEntryState(Menu::SetUp, c.ComPort == 1 ? SetUpItem::Com1 : SetUpItem::Com2,
                             MenuEntryState::Checked);
  toolkit::SetMenuEntryState(
      Menu::SetUp, c.MonitorIsColour != 0 ? SetUpItem::ColourMonitor : SetUpItem::MonochromeMonitor,
      MenuEntryState::Checked);

  for (const Shortcut& s : kShortcuts) toolkit::SetShortcutKey(s.menu, s.item, s.key);

  toolkit::EnableMenuBar();
  if (c.MonitorIsColour == -1)
    toolkit::SetMenuColours(0, 7, 4, 8, 15, 0, 12);
  else
    toolkit::SetMenuColours(0, 7, 15, 8, 7, 0, 15);
  toolkit::LayoutMenuBar();
}

void DispatchMenuCommand() {
  const int menu = toolkit::QueryMenuSelection(toolkit::MenuQuery::PendingMenu);
  const int item = toolkit::QueryMenuSelection(toolkit::MenuQuery::LatchedItem);
  for (const Command& command : kCommands) {
    if (command.menu == menu && command.item == item) {
      // The command runs to its end inside this call, dialogs included, and the main loop reads no
      // further key until it returns.
      command.run();
      return;
    }
  }
}

}  // namespace shell
