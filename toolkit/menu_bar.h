#pragma once
// The menu bar on screen row 1: up to 10 titles, each with a pull-down of up
// to 20 items, and up to 25 shortcut keys. The program defines the entries,
// lays the bar out, draws it and polls it with ReadMenuKey; a choice is
// picked up with QueryMenuSelection.
#include <string>

namespace toolkit {

struct MenuEntryState {
  enum Value : int { Undefined = -1, Disabled = 0, Enabled = 1, Checked = 2 };
};

struct MenuQuery {
  enum Value : int { PendingMenu = 0, LatchedItem = 1, ChoicePending = 2 };
};

void InitMenus();
// item 0 defines the title. Returns the access position stored (lowered to the
// text's length when it lies beyond it).
int DefineMenuEntry(int menu, int item, int state, const std::string& text, int accessPos);
void SetMenuEntryState(int menu, int item, int state);
void ToggleMenuItemCheck(int menu, int item);
// A one-character key, or NUL + scan code; an empty key only removes the
// item's shortcut.
void SetShortcutKey(int menu, int item, const std::string& key);
void DeleteShortcutKey(int menu, int item);
void DispatchShortcutKey(const std::string& key);
void SetMenuColours(int fore, int back, int highlight, int disabled, int cursorFore, int cursorBack,
                    int cursorHighlight);
void EnableMenuBar();
void DisableMenuBar();
void LayoutMenuBar();
void DrawMenuBar();
// One key without waiting; "menu" when a menu choice is pending.
std::string ReadMenuKey();
void PollMenuActivation();
int QueryMenuSelection(int query);
// The interactive menu (menu_interaction.cpp).
void RunMenuBar();

// A shortcut key as the table holds it: two characters, or "" for a key of another length.
std::string NormaliseShortcutKey(const std::string& key);
// The tone of a refused menu call (40 timer ticks).
void MenuWarningTone(int hz);

}  // namespace toolkit
