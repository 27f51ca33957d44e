#pragma once
// The program-wide state of the text-screen toolkit: the window, button and
// edit-field tables, the saved screen images, the dialog event words and the
// menu bar's tables. One instance for the whole program, reached through State().
#include <array>
#include <cstdint>
#include <string>

#include "platform/fixed_text.h"

namespace toolkit {

// A saved screen rectangle: byte 0 width - 1, byte 1 height - 1, then the
// cells row by row (character, attribute). Empty when nothing is held.
using ScreenRectImage = std::string;

constexpr int kMaxWindows = 10;
constexpr int kMaxButtons = 50;
constexpr int kMaxEditFields = 20;
constexpr int kMaxMenus = 10;
constexpr int kMaxMenuItems = 20;
constexpr int kShortcutEntries = 25;

constexpr int kWindowTitleWidth = 15;
constexpr int kButtonLabelWidth = 30;
constexpr int kEditFieldTextWidth = 255;
constexpr int kMenuTitleWidth = 16;  // holds " Version 2.9  **", the widest title of the program
constexpr int kMenuItemWidth = 30;

struct WindowRecord {
  int handle = -1;  // slot number while open, -1 when free
  int top = 0, left = 0, bottom = 0, right = 0;  // interior, screen coordinates
  int cursorRow = 0, cursorColumn = 0;           // 1-based inside the interior
  int highlightColour = 0;
  int textForeground = 0, textBackground = 0;
  int frameForeground = 0, frameBackground = 0;
  int style = 0;  // WindowStyle, negative when modal
  platform::FixedText<kWindowTitleWidth> title;
};

struct ButtonRecord {
  int handle = -1;  // -1 in a free slot
  int windowHandle = -1;
  platform::FixedText<kButtonLabelWidth> label;
  int state = 0;
  int spare = 0;
  int top = 0, left = 0, bottom = 0, right = 0;  // window-relative
  int kind = 0;                                  // ButtonKind
};

struct EditFieldRecord {
  int handle = 0;  // 0 in a free slot
  int windowHandle = 0;
  platform::FixedText<kEditFieldTextWidth> text;  // value, NUL, blanks
  int foreground = 0, background = 0;
  int row = 0, column = 0;  // window-relative
  int visibleLength = 0;
  int maxLength = 0;
};

struct DialogEventData {
  int editField = 0;
  int closeBoxWindow = 0;
  int button = 0;
  int window = 0;
  int event = 0;  // the pending DialogEvent (pending copy only)
  int scrollValue = 0;
  int areaRow = 0;
  int areaColumn = 0;
};

struct MenuTitleRecord {
  platform::FixedText<kMenuTitleWidth> text;
  int state = -1;  // MenuEntryState
  int lastRow = 0;
  int pullDownRight = 0;
  int pullDownLeft = 0;
  int titleRight = 0;
  int titleLeft = 0;
  int itemWidth = 0;
  int accessKeyPos = 1;
};

struct MenuItemRecord {
  platform::FixedText<kMenuItemWidth> text;
  int state = -1;     // MenuEntryState
  int shownItem = 0;  // of record (m, n): the item shown on line n of pull-down m
  int row = 0;
  int accessKeyPos = 1;
};

struct MenuStateWords {
  int mousePresent = 0;
  int latchedMenu = 0;
  int latchedItem = 0;
  int pendingMenu = 0;
  int pendingItem = 0;
  int barEnabled = -1;
  int altArmed = -1;
};

struct MenuColourSet {
  int fore = 0;
  int back = 7;
  int highlight = 15;
  int disabled = 8;
  int cursorFore = 7;
  int cursorBack = 0;
  int cursorHighlight = 15;
};

// Row kShadowRow of the screen save buffers holds the shadow, not a window.
constexpr int kShadowRow = kMaxWindows + 1;

struct ToolkitState {
  // Window manager: the stack holds the open windows bottom to top in
  // entries 1..OpenWindowCount, -1 in the others.
  platform::OneBased<WindowRecord, kMaxWindows> WindowTable{};
  platform::OneBased<int, kMaxWindows> WindowStack = platform::OneBased<int, kMaxWindows>::Filled(-1);
  int CurrentWindow = -1;
  int OpenWindowCount = 0;
  // Row h, column 1: the screen under window h; column 2: window h while lifted.
  // Row kShadowRow: the current window's shadow strips (1 right, 2 bottom).
  platform::OneBased<platform::OneBased<ScreenRectImage, 2>, kShadowRow> ScreenSaveBuffers{};

  // Buttons and edit fields: slots 1..count in use, packed, for all windows.
  platform::OneBased<ButtonRecord, kMaxButtons> ButtonTable{};
  int OpenButtonCount = 0;
  platform::OneBased<EditFieldRecord, kMaxEditFields> EditFieldTable{};
  int OpenEditFieldCount = 0;

  // Dialog event loop.
  DialogEventData PendingEventData{};
  DialogEventData LatchedEventData{};
  std::array<ScreenRectImage, 4> OutlineStrips{};

  // Mouse unit.
  int MouseDriverChecked = 0;
  int MouseButtonWord = 0;  // the driver's last button report

  // Menu bar.
  MenuStateWords MenuState{};
  MenuColourSet MenuColours{};
  platform::OneBased<MenuTitleRecord, kMaxMenus> MenuTitleTable{};
  platform::OneBased<platform::OneBased<MenuItemRecord, kMaxMenuItems>, kMaxMenus> MenuItemTable{};
  std::array<uint8_t, 160> MenuColumnMap{};
  std::array<uint8_t, 4 * kShortcutEntries> ShortcutKeyTable{};
};

ToolkitState& State();

// numerator / denominator to the nearest integer, halves to the even one (as
// the original's integer conversion rounded). denominator > 0.
constexpr int RoundHalfEven(int numerator, int denominator) {
  int q = numerator / denominator, r = numerator % denominator;
  if (r < 0) --q, r += denominator;  // floor division
  if (2 * r > denominator || (2 * r == denominator && (q & 1))) ++q;
  return q;
}

// A fresh toolkit state, as at program start (tests use it between cases).
void ResetToolkitState();

}  // namespace toolkit
