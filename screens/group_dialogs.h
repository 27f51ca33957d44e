#pragma once
// The two small dialogs of the group screens: which group to copy onto
// which, and which group to show. Numbers are typed within the system;
// the results name GroupTable slots.
#include <functional>

namespace screens {

// What the copy dialog ends with.
struct CopyResult {
  enum : int {
    Copy = 0,            // CopySource and CopyTarget hold the slots
    CopyOntoScreen = 1,  // the same; the target is the group on screen
    CopyFromScreen = 2,  // the same; the source is the group on screen, not stored yet
    Refused = 3,         // memory, or the group on screen failed its check
    Cancelled = 5,
  };
};
// What the go-to dialog ends with.
struct GoToResult {
  enum : int { Chosen = 0, Cancelled = 2 };
};

// The copy dialog, ending with a CopyResult.
// A copy onto a new group whose source is the group on screen first runs
// storeOnScreen (its check and store; false refuses), so no group is added
// for a copy that cannot happen; what is on screen is then stored, and the
// result is Copy.
int AskCopyGroup(const std::function<bool()>& storeOnScreen);
// The go-to dialog. Chosen: CopySource holds the slot chosen.
int AskGoToGroup();

}  // namespace screens
