#pragma once
// The one place where keys and mouse actions reach a dialog: WaitForDialogEvent
// runs on the current window until one DialogEvent is pending; the caller asks
// QueryDialogEvent what happened and owns the dialog's logic.
#include <array>
#include <string>

#include "toolkit/toolkit_state.h"

namespace toolkit {

struct DialogEvent {
  enum Value : int {
    ButtonPressed = 1,
    FieldClicked = 2,
    OtherWindowClicked = 3,
    CloseBoxClicked = 4,
    WindowResized = 5,
    EnterKey = 6,
    TabKey = 7,
    ShiftTabKey = 8,
    EscapeKey = 9,
    UpKey = 10,
    DownKey = 11,
    LeftKey = 12,
    RightKey = 13,
    SpaceKey = 14,
    WindowMoved = 15,
    HomeKey = 16,
    EndKey = 17,
    PageUpKey = 18,
    PageDownKey = 19,
    MenuChoice = 20,
    PlusKey = 21,
    MinusKey = 22,
    InsertKey = 23,
    F1Key = 30,
    F2Key = 31,
    F3Key = 32,
    F4Key = 33,
    F5Key = 34,
    F6Key = 35,
    F7Key = 36,
    F8Key = 37,
    F9Key = 38,
    F10Key = 39,
    CtrlF10Key = 40,
    CtrlSKey = 42,
  };
};

struct DialogQuery {
  enum Value : int { Event = 0, Button = 1, EditField = 2, Window = 3, AreaRow = 17, AreaColumn = 18, ScrollValue = 19 };
};

struct ScrollBarHit {
  enum Value : int { ArrowUpOrLeft = -1, ArrowDownOrRight = -2 };
};

struct DialogTargetKind {
  enum Value : int { Button = 1, EditField = 2, CloseBox = 4, ResizeCorner = 5, MoveBar = 15 };
};

// A hot spot in screen coordinates, inclusive.
struct DialogTarget {
  int topRow = 0, bottomRow = 0, leftColumn = 0, rightColumn = 0;
  int targetKind = 0;  // DialogTargetKind
  int handle = 0;
  int buttonKind = 0;  // ButtonKind of a button target
};

// Hot spots tested in order, the first match winning. Room for every control
// the tables can hold besides the frame's two, so that every button and
// field of a window takes a click (the original stopped at 20).
class DialogTargetList {
 public:
  static constexpr int kCapacity = kMaxButtons + kMaxEditFields + 2;
  void Add(const DialogTarget& t);
  const DialogTarget* Find(int row, int col) const;
  int size() const { return count_; }
  const DialogTarget& operator[](int i) const { return entries_[static_cast<size_t>(i)]; }

 private:
  std::array<DialogTarget, kCapacity> entries_{};
  int count_ = 0;
};

// The hot spots of the current window.
DialogTargetList BuildReleaseTargets();
DialogTargetList BuildPressTargets();

// startButton: the button with the keyboard focus (button mode), or 0.
// startField: the edit field to type into (a valid one selects field mode), or 0.
// fieldKind: the FieldKind filter; decimalPos: the point's 1-based position
// in a FixedPoint field. A wait with no window open returns with no event.
void WaitForDialogEvent(int startButton, int startField, int fieldKind, int decimalPos);
// DialogQuery::Event latches the event's data and returns the event; the
// other queries read the latched data.
int QueryDialogEvent(int query);

// Window move and re-size with the mouse (for windows that have a move bar or
// a re-size corner); both return when the left button is released.
void MoveWindowWithMouse(int pointerRow, int pointerCol);
void ResizeWindowWithMouse();

}  // namespace toolkit
