#pragma once
// The two small dialogs of the group screens: which group to copy onto
// which, and which group to show. Numbers are typed within the system;
// the results name GroupTable slots.
#include <functional>

namespace screens {

// The copy dialog. 0, 1 and 2: a copy chosen, CopySource and CopyTarget hold
// the slots (1: the target is the group on screen, 2: the source is); 3:
// refused (memory, or the group on screen failed its check); 5: cancelled.
// A copy onto a new group whose source is the group on screen first runs
// storeOnScreen (its check and store; false refuses), so no group is added
// for a copy that cannot happen; what is on screen is then stored, and the
// result is 0.
int AskCopyGroup(const std::function<bool()>& storeOnScreen);
// The go-to dialog. 0: CopySource holds the slot chosen; 2: cancelled.
int AskGoToGroup();

}  // namespace screens
