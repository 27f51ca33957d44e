#pragma once
// What the advanced features of the two trunked system types share: the
// sub-screen frame with the Floating System and Floating Group pair, whose
// rules hold when either item is left and again on OK.
#include "screens/screen_engine.h"
#include "screens/system_sub_screen.h"

namespace screens {

class TrunkedAdvancedScreen : public SystemSubScreen {
 protected:
  // Floating System is item systemItem on row `row`, Floating Group the
  // next item on the row below; both fields start at `column`.
  TrunkedAdvancedScreen(int systemItem, int row, int column)
      : systemItem_(systemItem), row_(row), column_(column) {}

  ScreenItem FloatingSystemItem();
  ScreenItem FloatingGroupItem();

  // OK stores the pair only while it keeps the group rule, whichever of the
  // two items was changed last.
  void PerformButton(int button) override;

 private:
  // A floating group the new system does not have sends the focus to the
  // Floating Group, where it is put right.
  bool LeaveFloatingSystemItem();
  bool LeaveFloatingGroupItem();
  void FocusFloatingGroup();
  int GroupItem() const { return systemItem_ + 1; }

  int systemItem_, row_, column_;
};

}  // namespace screens
