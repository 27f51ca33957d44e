#pragma once
// The program's menu bar (titles, items, access letters, check marks,
// shortcut keys, colours) and the dispatcher that runs the command of a
// pending menu choice to completion.

namespace shell {

// Menus and items by number, as the bar holds them.
struct Menu {
  enum : int { File = 1, Data = 2, Transfer = 3, SetUp = 4 };
};
struct FileItem {
  enum : int { Load = 1, Save = 2, Delete = 3, Print = 4, Separator = 5, Help = 6, Exit = 7 };
};
struct DataItem {
  enum : int {
    RadioConfiguration = 1, CommonData = 2, SystemData = 3, Clear = 4, DisplayFcc = 5, PrintFcc = 6
  };
};
struct TransferItem {
  enum : int { Program = 1, Read = 2 };
};
struct SetUpItem {
  enum : int {
    ColourMonitor = 1, MonochromeMonitor = 2, Com1 = 3, Com2 = 4, SaveCommonDefaults = 5,
    DefaultDataPath = 6
  };
};

// Defines every title and item afresh with the check marks of ComPort and
// MonitorIsColour, the shortcut keys and the colours, and lays the bar out;
// drawing is left to the caller.
void BuildMenuBar();

// Takes the pending menu choice and runs its command.
void DispatchMenuCommand();

}  // namespace shell
