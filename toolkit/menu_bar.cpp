/*
 * Keeps the menu definitions in the shared ToolkitState and turns them into a bar on the screen.
 * Entries are defined first, LayoutMenuBar then works out columns and rows from them, and
 * DrawMenuBar and the interactive menu rely on those positions, so a changed text needs a new
 * layout. ReadMenuKey drives the rest: it tries a key as a shortcut, then looks at Alt and the
 * mouse. A choice from either path ends up in MenuState.pendingMenu and pendingItem and stays
 * there until QueryMenuSelection collects it.
 */
#include "toolkit/menu_bar.h"

#include <algorithm>

#include "platform/fixed_text.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/toolkit_state.h"

namespace toolkit {

namespace {

constexpr int kAltBit = 3;
// Item, menu, then the two key characters.
constexpr int kEntryBytes = 4;

bool ValidEntry(int menu, int item) { return menu >= 1 && menu <= kMaxMenus && item >= 0 && item <= kMaxMenuItems; }

// Item in the low byte, menu in the high one: menu 2, item 5 is stored as 5, 2 and reads back as
// 517.
int EntryCode(const ToolkitState& s, int entry) {
  return s.ShortcutKeyTable[static_cast<size_t>(entry * kEntryBytes)] |
         (s.ShortcutKeyTable[static_cast<size_t>(entry * kEntryBytes + 1)] << 8);
}

// Used entries stand packed at the front of the table, so the first empty one ends a search.
bool EntryEmpty(const ToolkitState& s, int entry) {
  for (int b = 0; b < kEntryBytes; ++b)
    if (s.ShortcutKeyTable[static_cast<size_t>(entry * kEntryBytes + b)] != 0) return false;
  return true;
}

}  // namespace

void MenuWarningTone(int hz) { platform::Tone(hz, 40); }

void InitMenus() {
  ToolkitState& s = State();
  for (int m = 1; m <= kMaxMenus; ++m) {
    MenuTitleRecord& t = s.MenuTitleTable[m];
    t.text = "";
    t.state = MenuEntryState::Undefined;
    t.pullDownRight = t.pullDownLeft = t.titleRight = t.titleLeft = t.itemWidth = 0;
    t.accessKeyPos = 1;
    for (int i = 1; i <= kMaxMenuItems; ++i) {
      MenuItemRecord& it = s.MenuItemTable[m][i];
      it.text = "";
      it.state = MenuEntryState::Undefined;
      it.shownItem = 0;
      it.row = 0;
      it.accessKeyPos = 1;
    }
  }
  ResetMouse();
  s.MenuState.altArmed = -1;
  s.ShortcutKeyTable.fill(0);
  s.MenuState.barEnabled = -1;
  s.MenuColours = MenuColourSet{};
}

int DefineMenuEntry(int menu, int item, int state, const std::string& text, int accessPos) {
  // Lowered but never raised: an empty text gives 0, which the menu code reads as no access
  // letter.
  if (accessPos > static_cast<int>(text.size())) accessPos = static_cast<int>(text.size());
  if (!ValidEntry(menu, item)) return accessPos;
  ToolkitState& s = State();
  if (item == 0) {
    if (state < -1 || state > 1) {
      MenuWarningTone(3000);
      return accessPos;
    }
    MenuTitleRecord& t = s.MenuTitleTable[menu];
    t.text = text;
    t.state = state;
    t.accessKeyPos = accessPos;
  } else {
    if (state < -1 || state > 2) {
      MenuWarningTone(4000);
      return accessPos;
    }
    MenuItemRecord& it = s.MenuItemTable[menu][item];
    it.text = text;
    it.state = state;
    it.accessKeyPos = accessPos;
  }
  return accessPos;
}

void SetMenuEntryState(int menu, int item, int state) {
  if (!ValidEntry(menu, item)) return;
  ToolkitState& s = State();
  if (item == 0) {
    MenuTitleRecord& t = s.MenuTitleTable[menu];
    // An undefined entry cannot be brought to life here, nor a defined one removed;
    // DefineMenuEntry does both.
    if ((state == 0 || state == 1) && t.state != MenuEntryState::Undefined)
      t.state = state;
    else
      MenuWarningTone(5000);
  } else {
    MenuItemRecord& it = s.MenuItemTable[menu][item];
    if (state >= 0 && state <= 2 && it.state != MenuEntryState::Undefined)
      it.state = state;
    else
      MenuWarningTone(6000);
  }
}

void ToggleMenuItemCheck(int menu, int item) {
  if (!ValidEntry(menu, item)) return;
  if (item == 0) {  // a title holds no check mark
    MenuWarningTone(2000);
    return;
  }
  MenuItemRecord& it = State().MenuItemTable[menu][item];
  if (it.state != MenuEntryState::Enabled && it.state != MenuEntryState::Checked) {
    MenuWarningTone(2000);
    return;
  }
  // Swaps Enabled and Checked: 3 - 1 = 2 and 3 - 2 = 1.
  it.state = 3 - it.state;
}

std::string NormaliseShortcutKey(const std::string& key) {
  // The NUL goes second here but first in a scan-code key, so "A" (65, 0) cannot collide with F1
  // (0, 59).
  if (key.size() == 1) return key + '\0';
  if (key.size() == 2) return key;
  return "";
}

void DeleteShortcutKey(int menu, int item) {
  ToolkitState& s = State();
  int code = menu * 256 + item;
  for (int e = 0; e < kShortcutEntries; ++e) {
    if (EntryEmpty(s, e)) return;
    if (EntryCode(s, e) != (code & 0xFFFF)) continue;
    auto& t = s.ShortcutKeyTable;
    // Closes the gap: removing entry 3 moves bytes 16 onwards down to 12. A hole of zeros would
    // hide the entries behind it from the searches.
    std::copy(t.begin() + (e + 1) * kEntryBytes, t.end(), t.begin() + e * kEntryBytes);
    std::fill(t.end() - kEntryBytes, t.end(), 0);
    return;
  }
}

void SetShortcutKey(int menu, int item, const std::string& key) {
  std::string k = NormaliseShortcutKey(key);
  // Runs before the test for an empty key, so that such a key still removes the old shortcut; it
  // also keeps an item from holding two.
  DeleteShortcutKey(menu, item);
  if (k.empty()) return;
  auto& t = State().ShortcutKeyTable;
  int code = menu * 256 + item;
  // Copies from the end because the ranges overlap. The new entry goes in front, so it wins over
  // an older one with the same key; when the table is full, the last entry drops out.
  std::copy_backward(t.begin(), t.end() - kEntryBytes, t.end());
  t[0] = static_cast<uint8_t>(code & 0xFF);
  t[1] = static_cast<uint8_t>((code >> 8) & 0xFF);
  t[2] = static_cast<uint8_t>(k[0]);
  t[3] = static_cast<uint8_t>(k[1]);
}

void DispatchShortcutKey(const std::string& key) {
  ToolkitState& s = State();
  if (s.MenuState.barEnabled != -1) return;
  std::string k = NormaliseShortcutKey(key);
  if (k.empty()) return;
  for (int e = 0; e < kShortcutEntries; ++e) {
    if (EntryEmpty(s, e)) return;
    const auto* bytes = &s.ShortcutKeyTable[static_cast<size_t>(e * kEntryBytes)];
    if (bytes[2] != static_cast<uint8_t>(k[0]) || bytes[3] != static_cast<uint8_t>(k[1])) continue;
    int menu = bytes[1], item = bytes[0];
    // The first entry with the key ends the search. For a disabled item no choice is stored, so
    // the key can still reach the caller of ReadMenuKey.
    if (ValidEntry(menu, item) && item >= 1 &&
        s.MenuItemTable[menu][item].state > 0) {
      s.MenuState.pendingMenu = menu;
      s.MenuState.pendingItem = item;
    }
    return;
  }
}

void SetMenuColours(int fore, int back, int highlight, int disabled, int cursorFore, int cursorBack,
                    int cursorHighlight) {
  State().MenuColours = {fore, back, highlight, disabled, cursorFore, cursorBack, cursorHighlight};
}

// -1 stands for on. The flag stops shortcuts and RunMenuBar; DrawMenuBar draws the bar either way.
void EnableMenuBar() { State().MenuState.barEnabled = -1; }
void DisableMenuBar() { State().MenuState.barEnabled = 0; }

void LayoutMenuBar() {
  ToolkitState& s = State();
  s.MenuColumnMap.fill(0);
  int c = 2;
  for (int m = 1; m <= kMaxMenus; ++m) {
    MenuTitleRecord& t = s.MenuTitleTable[m];
    auto& items = s.MenuItemTable[m];
    std::string text = t.text.trimmed();
    if (t.state == MenuEntryState::Undefined || text.empty()) {
      t.pullDownRight = t.pullDownLeft = t.titleRight = t.titleLeft = t.itemWidth = 0;
      t.state = MenuEntryState::Undefined;
      continue;
    }
    int length = static_cast<int>(text.size());
    t.titleLeft = c;
    // A blank cell on each side belongs to the title. "File" as the first title takes columns 2 to
    // 7 with its letters in 3 to 6, and the next title starts at column 8.
    t.titleRight = c + length + 1;
    t.pullDownLeft = c - 1;
    if (t.titleRight > 80) {
      platform::Beep();
      auto& page = platform::Page().bytes;
      for (size_t i = 0; i < page.size(); i += 2) page[i] = ' ', page[i + 1] = 7;
      PrintAt(1, 1, "Menu bar longer than screen!  Cannot function!", 7, 0);
      platform::ExitProgram(0);
    }
    // Two bytes per column, the menu number first. MouseOnBar looks titles up here, so the blanks
    // at the sides take a click too.
    for (int col = c; col <= c + length + 1; ++col) {
      s.MenuColumnMap[static_cast<size_t>((col - 1) * 2)] = static_cast<uint8_t>(m);
      s.MenuColumnMap[static_cast<size_t>((col - 1) * 2 + 1)] = 0;
    }
    c += length + 2;

    // Pull-down lines beyond the defined items show nothing.
    for (int n = 1; n <= kMaxMenuItems; ++n) items[n].shownItem = 0;
    int r = 3;
    t.itemWidth = 0;
    for (int i = 1; i <= kMaxMenuItems; ++i) {
      MenuItemRecord& it = items[i];
      items[r - 2].shownItem = 0;
      if (it.state == MenuEntryState::Undefined) continue;
      // Undefined items leave no gap: if only items 1 and 3 are defined, they get rows 3 and 4,
      // and slots 1 and 2 hold 1 and 3. The mouse code uses the slot to get from a row back to an
      // item.
      items[r - 2].shownItem = i;
      it.row = r;
      ++r;
      t.itemWidth = std::max(t.itemWidth, static_cast<int>(it.text.trimmed().size()));
    }
    // A title without items has nothing to open. The Disabled state is stored in the title, and
    // later layouts do not lift it.
    if (r == 3) {
      t.state = MenuEntryState::Disabled;
    } else {
      // Frame, mark, text, blank and frame make width + 4 columns. The limit of 78 leaves two for
      // the shadow: width 10 at column 70 would end at 83, so both edges move 5 to the left, to 65
      // and 78.
      t.pullDownRight = t.pullDownLeft + t.itemWidth + 3;
      if (t.pullDownRight > 78) {
        int excess = t.pullDownRight - 78;
        t.pullDownLeft -= excess;
        t.pullDownRight -= excess;
      }
    }
    // With three items on rows 3 to 5, r is 6, the bottom line, and lastRow is 7, the shadow's
    // row.
    t.lastRow = r + 1;
  }
}

// Needs the columns from LayoutMenuBar. Access letters are not marked here; MenuRun marks them
// while the keyboard drives the menu.
void DrawMenuBar() {
  const ToolkitState& s = State();
  const MenuColourSet& k = s.MenuColours;
  HideMousePointer();
  PrintAt(1, 1, std::string(80, ' '), k.fore, k.back);
  for (int m = 1; m <= kMaxMenus; ++m) {
    const MenuTitleRecord& t = s.MenuTitleTable[m];
    if (t.state != MenuEntryState::Disabled && t.state != MenuEntryState::Enabled) continue;
    PrintAt(1, t.titleLeft + 1, t.text.trimmed(), t.state == MenuEntryState::Disabled ? k.disabled : k.fore,
            k.back);
  }
  ShowMousePointer();
}

std::string ReadMenuKey() {
  // A look at the Alt flag first lets the keyboard know the menu bar reads
  // this key: an Alt key typed ahead (with the Esc that closed a dialog, say)
  // then opens the menu instead of arriving as a plain key.
  (void)IsShiftFlagSet(kAltBit);
  std::string k = platform::ReadKey();
  DispatchShortcutKey(k);
  // The test does not clear the choice, so "menu" comes back on each call until the program asks
  // for MenuQuery::PendingMenu.
  if (QueryMenuSelection(MenuQuery::ChoicePending) != 0) return "menu";
  PollMenuActivation();
  if (QueryMenuSelection(MenuQuery::ChoicePending) != 0) return "menu";
  return k;
}

void PollMenuActivation() {
  ToolkitState& s = State();
  if (IsShiftFlagSet(kAltBit)) {
    if (s.MenuState.altArmed) {
      RunMenuBar();
      // One opening per press: without this, leaving the menu with Alt still down would open it
      // again on the next poll. Alt must be seen up to arm it again.
      s.MenuState.altArmed = 0;
    }
  } else {
    s.MenuState.altArmed = -1;
  }
  int row = 0, col = 0, left = 0, right = 0;
  PollMouse(row, col, left, right);
  if (row == 1 && left) RunMenuBar();
}

int QueryMenuSelection(int query) {
  MenuStateWords& w = State().MenuState;
  switch (query) {
    // Asking for the menu takes the choice: after menu 2, item 5 this returns 2 and clears the
    // pending pair, and LatchedItem then gives 5 as often as asked. Asked first, LatchedItem would
    // still give the item of the choice before.
    case MenuQuery::PendingMenu:
      w.latchedMenu = w.pendingMenu;
      w.latchedItem = w.pendingItem;
      w.pendingMenu = w.pendingItem = 0;
      return w.latchedMenu;
    case MenuQuery::LatchedItem:
      return w.latchedItem;
    case MenuQuery::ChoicePending:
      return (w.pendingMenu != 0 && w.pendingItem != 0) ? -1 : 0;
    default:
      return 0;
  }
}

}  // namespace toolkit
