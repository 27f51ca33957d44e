/*
 * Runs the menu as a loop of its own until the user chooses an item or leaves. Keyboard and mouse
 * move one shared cursor, m_ and i_, and can hand over to each other within a run: key names go
 * from ReadKeyName to Handle, mouse polls to MouseHeldAt while the button is down and to
 * MouseReleased when it comes up. The ways out close the pull-down first, which puts the screen
 * under it back, and then set or clear the pending choice in MenuState. Positions come from
 * LayoutMenuBar, which must have run before.
 */
#include "toolkit/menu_interaction.h"

#include <algorithm>
#include <array>

#include "platform/fixed_text.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/sound.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace toolkit {

// Space becomes "", which ReadKeyName treats as no key. Small letters become capitals because
// access letters are compared as capitals. Keys without a name here pass unchanged.
std::string MenuKeyName(const std::string& k) {
  using namespace platform::key;
  if (k == Escape) return "escape";
  if (k == " ") return "";
  if (k == Enter) return "enter";
  if (k == Up) return "up";
  if (k == Down) return "down";
  if (k == Left) return "left";
  if (k == Right) return "right";
  for (int n = 1; n <= 10; ++n)
    if (k == F(n)) return "F" + std::to_string(n);
  if (k == CtrlX) return "Ctrl-X";
  if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z') return platform::Upper(k);
  return k;
}

// Tries the three lengths a key name can have: "Quit F10" is settled by its last three characters,
// "Save F2" by its last two, "Cut Ctrl-X" by its last six. The length tests keep substr from
// starting before the text.
bool ItemTextEndsWithKey(const std::string& text, const std::string& name) {
  std::string t = platform::TrimRight(text);
  size_t len = t.size();
  if (len <= 2) return false;
  std::string last3 = t.substr(len - 3);
  if (last3[0] == 'F') return last3 == name;
  if (last3[1] == 'F') return last3.substr(1) == name;
  if (len > 5) return t.substr(len - 6) == name;
  return false;
}

namespace {

constexpr int kAltBit = 3;
// The same byte as the '\xAF' in DrawEntry. Change both together, or the mark would change when
// the cursor passes over it.
constexpr uint8_t kCheckMark = 175;

// The character at a 1-based position, NUL when there is none.
template <std::size_t N>
char CharAt(const platform::FixedText<N>& text, int pos) {
  return pos >= 1 && pos <= static_cast<int>(N) ? text[static_cast<std::size_t>(pos - 1)] : '\0';
}

MenuTitleRecord& Title(int m) { return State().MenuTitleTable[m]; }
MenuItemRecord& Item(int m, int i) {
  return State().MenuItemTable[m][i];
}
bool IsSeparator(const MenuItemRecord& it) { return it.text.trimmed() == "-"; }
bool Defined(const MenuItemRecord& it) { return it.state != MenuEntryState::Undefined; }
// True for Enabled and Checked. A separator may carry either state, so callers that choose an item
// test IsSeparator as well.
bool Selectable(const MenuItemRecord& it) { return it.state > 0; }
bool IsFunctionKeyName(const std::string& n) {
  if (n == "Ctrl-X") return true;
  for (int k = 1; k <= 10; ++k)
    if (n == "F" + std::to_string(k)) return true;
  return false;
}

// The state of one run. In mouse mode m_ may be 0, the pointer being on no enabled title; a
// release there ends the run, so the keyboard code starts from a real title.
class MenuRun {
 public:
  void Run();

 private:
  int m_ = 0, i_ = 0;  // the menu cursor: menu, item (0 = on the bar)
  bool mouseMode_ = false;
  bool pullDownOpen_ = false;
  // Whose image ClosePullDown puts back; meaningful while pullDownOpen_ is set.
  int openMenu_ = 0;
  bool done_ = false;
  // altUp_: Alt has been seen up since it was last held. loneAlt_: it then went down and no key
  // has come with it so far.
  bool altUp_ = false, loneAlt_ = false;
  platform::OneBased<ScreenRectImage, kMaxMenus> pullDownImage_{};  // PullDownImage
  platform::OneBased<bool, kMaxMenus> saved_{};
  int mouseRow_ = 0, mouseCol_ = 0;
  int heldRow_ = 0, heldCol_ = 0;  // where the button was last seen down

  static const MenuColourSet& Colours() { return State().MenuColours; }
  static bool TitleEnabled(int m) {
    return m >= 1 && m <= kMaxMenus && Title(m).state == MenuEntryState::Enabled;
  }

  std::string ReadKeyName();
  void Handle(const std::string& name);
  void Choose(int m, int i);
  void Leave();
  void AccessLetters(bool show);
  void OpenPullDown(int m);
  void ClosePullDown();
  void DrawEntry(bool cursor);
  static int FirstItem(int m);
  int StepItem(int step) const;
  int StepTitle(int step) const;
  void Down();
  int SearchItems(const std::string& key, bool functionKey) const;
  void TakeFound(int found);
  void TitleLetterSearch(char key);
  void MouseHeldAt();
  void MouseOnBar();
  void MouseInPullDown();
  void MouseReleased();
};

void MenuRun::Run() {
  // With the bar disabled the call returns without touching a pending choice.
  if (State().MenuState.barEnabled != -1) return;
  int left = 0, right = 0;
  PollMouse(mouseRow_, mouseCol_, left, right);
  if (left) {
    mouseMode_ = true;
    m_ = 0, i_ = 0;
  } else {
    mouseMode_ = false;
    m_ = 1, i_ = 0;
    AccessLetters(true);
  }
  // The position of the poll that found the button down counts as the first
  // position held.
  bool held = mouseMode_;
  while (!done_) {
    if (mouseMode_) {
      if (!held) PollMouse(mouseRow_, mouseCol_, left, right);
      held = false;
      // A release reported at a new cell moves there first.
      if (!left && (mouseRow_ != heldRow_ || mouseCol_ != heldCol_)) MouseHeldAt();
      if (left) {
        MouseHeldAt();
      } else {
        mouseMode_ = false;
        MouseReleased();
        if (!pullDownOpen_) AccessLetters(true);
      }
    } else {
      // The cursor is on screen only while a key is awaited. It is taken off before Handle, which
      // can then change m_ and i_ without leaving a marked entry behind.
      DrawEntry(true);
      std::string name = ReadKeyName();
      DrawEntry(false);
      Handle(name);
    }
  }
  AccessLetters(false);
}

std::string MenuRun::ReadKeyName() {
  for (;;) {
    std::string k = platform::ReadKey();
    if (IsShiftFlagSet(kAltBit)) {
      // Alt pressed and released alone yields "altReleased". The Alt press that opened the menu
      // does not count, since altUp_ starts false and is set only once Alt is seen up.
      if (k.empty() && altUp_) loneAlt_ = true;
      if (!k.empty()) {
        loneAlt_ = false;
        k = AltKeyToChar(k);
      }
      // Keeps the rest of the same hold from counting as a lone Alt after a key was used with it.
      altUp_ = false;
    } else if (loneAlt_) {
      k = "altReleased";
      loneAlt_ = false;
    } else {
      altUp_ = true;
      k = MenuKeyName(k);
    }
    int left = 0, right = 0;
    PollMouse(mouseRow_, mouseCol_, left, right);
    // A pressed button takes precedence over a key read in the same pass.
    if (left) k = "mouse";
    if (!k.empty()) return k;
  }
}

void MenuRun::Choose(int m, int i) {
  State().MenuState.pendingMenu = m;
  State().MenuState.pendingItem = i;
  done_ = true;
}

void MenuRun::Leave() {
  // Cleared so that QueryMenuSelection reports no choice after the user backs out.
  State().MenuState.pendingMenu = 0;
  State().MenuState.pendingItem = 0;
  done_ = true;
}

void MenuRun::AccessLetters(bool show) {
  const MenuColourSet& k = Colours();
  HideMousePointer();
  for (int m = 1; m <= kMaxMenus; ++m) {
    const MenuTitleRecord& t = Title(m);
    char letter = CharAt(t.text, t.accessKeyPos);
    if (t.state != MenuEntryState::Enabled || !letter) continue;
    // titleLeft is the blank before the text, so access position 1 lands on the first letter:
    // "File" with titleLeft 2 has its F in column 3.
    PutCell(1, t.titleLeft + t.accessKeyPos, static_cast<uint8_t>(letter), show ? k.highlight : k.fore, k.back);
  }
  ShowMousePointer();
}

void MenuRun::OpenPullDown(int m) {
  if (!TitleEnabled(m)) return;
  // At most one pull-down is open, so its saved image never contains another.
  if (pullDownOpen_ && openMenu_ != m) ClosePullDown();
  const MenuColourSet& k = Colours();
  MenuTitleRecord& t = Title(m);
  HideMousePointer();
  // Saved once per menu and run. Down can call this for a pull-down that is already open, and a
  // second save would take the menu itself for the background. The widening also makes room for
  // the shadow of a narrow menu.
  if (!saved_[m]) {
    if (t.pullDownRight - t.pullDownLeft < 15) t.pullDownRight = t.pullDownLeft + 15;
    // Widened near the right edge, the rectangle would pass column 80 and the
    // save be refused: the pull-down would then stay on screen when it closes.
    SaveScreenRect(1, t.pullDownLeft, t.lastRow, std::min(t.pullDownRight + 2, 80),
                   pullDownImage_[m]);
    saved_[m] = true;
  }
  pullDownOpen_ = true;
  openMenu_ = m;
  const int w = t.itemWidth == 0 ? 6 : t.itemWidth;
  // From L on: frame, check mark, w text cells, blank, frame. With L = 1 and w = 10 the text fills
  // columns 3 to 12, the right frame is in 14 and the shadow in 15 and 16.
  const int L = t.pullDownLeft;
  const int bottom = t.lastRow - 1;
  const std::string line(static_cast<size_t>(w + 2), '\xC4');

  PrintAt(1, t.titleLeft, " " + t.text.trimmed() + " ", k.cursorFore, k.cursorBack);
  PrintAt(2, L, "\xDA" + line + "\xBF", k.fore, k.back);
  for (int i = 1; i <= kMaxMenuItems; ++i) {
    const MenuItemRecord& it = Item(m, i);
    if (!Defined(it)) continue;
    if (IsSeparator(it)) {
      PrintAt(it.row, L, "\xC3" + line + "\xB4", k.fore, k.back);
      continue;
    }
    PutCell(it.row, L, 0xB3, k.fore, k.back);
    PutCell(it.row, L + 1, it.state == MenuEntryState::Checked ? kCheckMark : ' ', k.fore, k.back);
    const std::string text = platform::Fit(it.text.view(), w);
    PrintAt(it.row, L + 2, text, Selectable(it) ? k.fore : k.disabled, k.back);
    PrintAt(it.row, L + 2 + w, " \xB3", k.fore, k.back);
    char letter = CharAt(it.text, it.accessKeyPos);
    if (Selectable(it) && letter) PutCell(it.row, L + it.accessKeyPos + 1, static_cast<uint8_t>(letter), k.highlight, k.back);
  }
  PrintAt(bottom, L, "\xC0" + line + "\xD9", k.fore, k.back);
  // The shadow starts one row down and two columns in. The saved rectangle reaches to lastRow and
  // two columns past the right edge so that closing removes it too.
  SetRectAttribute(3, L + w + 4, bottom, L + w + 5, kShadowAttribute);
  SetRectAttribute(bottom + 1, L + 2, bottom + 1, L + w + 5, kShadowAttribute);
  ShowMousePointer();
}

void MenuRun::ClosePullDown() {
  // Makes the call harmless with nothing open, so callers need not ask. The image is kept for a
  // later opening in the same run.
  if (!pullDownOpen_) return;
  HideMousePointer();
  RestoreScreenRect(1, Title(openMenu_).pullDownLeft, pullDownImage_[openMenu_]);
  ShowMousePointer();
  pullDownOpen_ = false;
}

void MenuRun::DrawEntry(bool cursor) {
  if (m_ < 1 || m_ > kMaxMenus) return;
  const MenuColourSet& k = Colours();
  const MenuTitleRecord& t = Title(m_);
  if (t.state == MenuEntryState::Undefined) return;
  HideMousePointer();
  if (i_ == 0) {
    int fore = cursor ? k.cursorFore : (t.state == MenuEntryState::Disabled ? k.disabled : k.fore);
    int back = cursor ? k.cursorBack : k.back;
    PrintAt(1, t.titleLeft, " " + t.text.trimmed() + " ", fore, back);
    char letter = CharAt(t.text, t.accessKeyPos);
    // The access letter stands out under the cursor only in keyboard mode, where typing it has an
    // effect.
    if (letter && cursor && !mouseMode_)
      PutCell(1, t.titleLeft + t.accessKeyPos, static_cast<uint8_t>(letter), k.cursorHighlight, k.cursorBack);
    // PrintAt has just painted over the letter, so its mark from AccessLetters is put back.
    if (letter && !cursor && t.state == MenuEntryState::Enabled)
      PutCell(1, t.titleLeft + t.accessKeyPos, static_cast<uint8_t>(letter), k.highlight, k.back);
  } else {
    const MenuItemRecord& it = Item(m_, i_);
    if (Defined(it) && !IsSeparator(it)) {
      const int L = t.pullDownLeft;
      const std::string text = platform::Fit(it.text.view(), t.itemWidth);
      std::string cells = std::string(1, it.state == MenuEntryState::Checked ? '\xAF' : ' ') + text + " ";
      int fore = cursor ? k.cursorFore : (Selectable(it) ? k.fore : k.disabled);
      int back = cursor ? k.cursorBack : k.back;
      PrintAt(it.row, L + 1, cells, fore, back);
      char letter = CharAt(it.text, it.accessKeyPos);
      if (Selectable(it) && letter)
        PutCell(it.row, L + it.accessKeyPos + 1, static_cast<uint8_t>(letter), cursor ? k.cursorHighlight : k.highlight, back);
    }
  }
  ShowMousePointer();
}

// Disabled items count, so the cursor can rest on them. With separators only the result is 0, and
// the cursor stays on the bar although the pull-down is open.
int MenuRun::FirstItem(int m) {
  for (int i = 1; i <= kMaxMenuItems; ++i)
    if (Defined(Item(m, i)) && !IsSeparator(Item(m, i))) return i;
  return 0;
}

int MenuRun::StepItem(int step) const {
  for (int k = 1; k <= kMaxMenuItems; ++k) {
    // Adding kMaxMenuItems before the second % keeps a step back from going negative: with 20
    // items, "up" from item 1 gives (-1 + 20) % 20 + 1 = 20. A whole cycle may end on the current
    // item.
    int it = ((i_ - 1 + k * step) % kMaxMenuItems + kMaxMenuItems) % kMaxMenuItems + 1;
    if (Defined(Item(m_, it)) && !IsSeparator(Item(m_, it))) return it;
  }
  return i_;
}

int MenuRun::StepTitle(int step) const {
  int from = m_ < 1 ? 1 : m_;
  for (int k = 1; k <= kMaxMenus; ++k) {
    int t = ((from - 1 + k * step) % kMaxMenus + kMaxMenus) % kMaxMenus + 1;
    // Disabled titles are passed over, unlike disabled items in StepItem.
    if (TitleEnabled(t)) return t;
  }
  return m_;
}

// "down" on the bar: only a title that can open its pull-down does anything.
void MenuRun::Down() {
  if (!TitleEnabled(m_)) return;
  // Must come before OpenPullDown: the saved rectangle includes row 1, and marked letters in it
  // would return when the pull-down closes.
  AccessLetters(false);
  OpenPullDown(m_);
  i_ = FirstItem(m_);
}

// One full cycle from the current item. The result is the first selectable
// item that matches; failing that, minus the first disabled one; else 0.
int MenuRun::SearchItems(const std::string& key, bool functionKey) const {
  int disabled = 0;
  // The current item is tested first, so typing the letter of the item under the cursor chooses
  // it.
  int start = i_ < 1 ? 1 : i_;
  for (int k = 0; k < kMaxMenuItems; ++k) {
    int it = (start - 1 + k) % kMaxMenuItems + 1;
    const MenuItemRecord& rec = Item(m_, it);
    if (!Defined(rec) || IsSeparator(rec)) continue;
    bool match = functionKey ? ItemTextEndsWithKey(rec.text.str(), key)
                             : (CharAt(rec.text, rec.accessKeyPos) != '\0' && platform::Upper(CharAt(rec.text, rec.accessKeyPos)) == key[0]);
    if (!match) continue;
    if (Selectable(rec)) return it;
    if (disabled == 0) disabled = it;
  }
  // If items 2 (disabled) and 5 (enabled) both match and the search starts at 1, the loop has
  // already returned 5; with item 2 alone this gives -2. Without a match it is 0.
  return -disabled;
}

void MenuRun::TakeFound(int found) {
  if (found == 0) return;
  if (found < 0) {
    // A disabled match only moves the cursor there; the pull-down stays open and the run goes on.
    i_ = -found;
    platform::Beep();
    return;
  }
  i_ = found;
  ClosePullDown();
  Choose(m_, i_);
}

void MenuRun::TitleLetterSearch(char key) {
  int start = m_ < 1 ? 1 : m_;
  for (int k = 0; k < kMaxMenus; ++k) {
    int t = (start - 1 + k) % kMaxMenus + 1;
    const MenuTitleRecord& rec = Title(t);
    char letter = CharAt(rec.text, rec.accessKeyPos);
    // A disabled title with the same letter is skipped in silence, and the search goes on to the
    // next one.
    if (letter && platform::Upper(letter) == key && rec.state == MenuEntryState::Enabled) {
      m_ = t;
      Down();
      return;
    }
  }
}

void MenuRun::Handle(const std::string& name) {
  const bool onBar = i_ == 0;
  if (name == "up") {
    if (!onBar) i_ = StepItem(-1);
  } else if (name == "down") {
    if (onBar)
      Down();
    else
      i_ = StepItem(+1);
  } else if (name == "left" || name == "right") {
    // On the bar only the title changes; from an item, the neighbour's pull-down opens at its
    // first item.
    int step = name == "left" ? -1 : +1;
    if (onBar) {
      m_ = StepTitle(step);
    } else {
      ClosePullDown();
      m_ = StepTitle(step);
      i_ = 0;
      Down();
    }
  } else if (name == "enter") {
    if (onBar) {
      if (!TitleEnabled(m_))
        platform::Beep();
      else
        Down();
    } else if (!Selectable(Item(m_, i_)) || IsSeparator(Item(m_, i_))) {
      platform::Beep();
    } else {
      ClosePullDown();
      Choose(m_, i_);
    }
  } else if (name == "escape") {
    ClosePullDown();
    Leave();
  } else if (name == "altReleased") {
    // Backs out one level at a time: from an item to the bar, from the bar out of the menu.
    if (onBar) {
      ClosePullDown();
      Leave();
    } else {
      ClosePullDown();
      i_ = 0;
      // After ClosePullDown, whose restored row 1 would otherwise paint plain letters over the
      // marked ones.
      AccessLetters(true);
    }
  } else if (name == "mouse") {
    mouseMode_ = true;
    heldRow_ = heldCol_ = 0;  // the next poll's cell is a new one
    if (onBar) AccessLetters(false);
    // m_ and an open pull-down are kept, so the mouse can go straight on to an item of the menu
    // the keyboard had opened.
    i_ = 0;
  } else if (IsFunctionKeyName(name)) {
    if (onBar)
      platform::Beep();
    else
      TakeFound(SearchItems(name, true));
  } else if (name.size() == 1) {
    if (onBar)
      TitleLetterSearch(name[0]);
    else
      TakeFound(SearchItems(name, false));
  }
}

void MenuRun::MouseHeldAt() {
  // Run compares these with the cell of the release, to catch a last move that came together with
  // it.
  heldRow_ = mouseRow_, heldCol_ = mouseCol_;
  if (mouseRow_ == 1)
    MouseOnBar();
  else
    MouseInPullDown();
}

void MenuRun::MouseOnBar() {
  int t = 0;
  if (mouseCol_ >= 1 && mouseCol_ <= 80) t = State().MenuColumnMap[static_cast<size_t>((mouseCol_ - 1) * 2)];
  // A disabled title counts as none, so sliding onto it closes the open pull-down.
  if (!TitleEnabled(t)) t = 0;
  // Nothing to redraw on the same title. If the keyboard cursor was already there with its
  // pull-down closed, the release opens it through Down.
  if (t == m_) return;
  ClosePullDown();
  m_ = t;
  i_ = 0;
  OpenPullDown(t);
}

void MenuRun::MouseInPullDown() {
  if (!pullDownOpen_ || m_ == 0) return;
  const MenuTitleRecord& title = Title(m_);
  int t = 0;
  if (mouseCol_ >= title.pullDownLeft && mouseCol_ <= title.pullDownRight && mouseRow_ <= title.lastRow &&
      mouseRow_ >= 3 && mouseRow_ - 2 <= kMaxMenuItems)  // row 2 is the top line: no item
    t = Item(m_, mouseRow_ - 2).shownItem;
  if (t == i_) return;
  if (i_ != 0) DrawEntry(false);
  i_ = t;
  DrawEntry(true);
}

void MenuRun::MouseReleased() {
  if (m_ == 0) {
    ClosePullDown();
    Leave();
    return;
  }
  if (i_ == 0) {
    // A release on the title counts as a click: the pull-down stays open and the keyboard goes on
    // from its first item. Anywhere else off the items, the menu is left.
    if (mouseRow_ == 1) {
      Down();
    } else {
      ClosePullDown();
      Leave();
    }
    return;
  }
  const MenuItemRecord& it = Item(m_, i_);
  // The pointer can make a separator current, though DrawEntry shows no cursor on it; releasing
  // there leaves without a choice.
  if (IsSeparator(it)) {
    ClosePullDown();
    Leave();
  } else if (!Selectable(it)) {
    platform::Beep();  // the item stays current; the keyboard takes over
  } else {
    ClosePullDown();
    Choose(m_, i_);
  }
}

}  // namespace

void RunMenuBar() {
  // A new object for each run, so no screen image saved in an earlier run is ever put back.
  MenuRun run;
  run.Run();
}

}  // namespace toolkit
