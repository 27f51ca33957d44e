#pragma once
// What the three system screens share: the window from row 5, the title of
// the system on the top border, items 1 (System Type) and 2 (System Tag),
// the eight command buttons and their keys, the change of system type, the
// working copy written back before OK, Add, Previous and Next, Cancel
// through the backups, and the way to the group screens. A screen of one
// type adds only its items, its checks and the fields it copies.
#include "model/configuration.h"
#include "screens/screen_engine.h"

namespace screens {

// Previous (direction 0) or next system, with wrap-around; the system on
// screen is counted first when it was not.
void StepSystem(int direction);

// Where a system screen's window ends and what it labels.
struct SystemScreenShape {
  int bottom = 19;        // last row of the window
  int separatorRow = 12;  // command bar one row below
  int labelScreen = 0;    // EditScreen of the label catalogue
};

class SystemScreen : public EditingScreen {
 public:
  // Loads SystemWork from SystemTable(CurrentSystem) and runs the screen
  // until OK, Cancel, Escape or a command that shows another system.
  void Edit();

 protected:
  explicit SystemScreen(const SystemScreenShape& shape);

  // The item table begins with these two.
  static ScreenItem TypeItem();
  static ScreenItem TagItem();

  // --- Per type ---
  // The checks before OK, Add, Previous and Next store the system: by
  // default only the leave check of the focused item.
  virtual bool CheckSystem();
  // Writes the main screen's fields back into SystemTable(CurrentSystem).
  virtual void StoreSystemWork();

  // --- Services ---
  // The group screens of the system on screen: 0 they ran (the caller opens
  // the fields again), 5 memory is short and nothing opened.
  int OpenSystemGroups();
  // A sub-screen item that leads to the group screens: leave nothing (the
  // engine has), run them, then the focus on the item.
  void OpenGroupsFromItem(int item);
  // A sub-screen opened over the system screen's open fields; the focus then
  // goes to its item.
  void RunOverFields(int item, void (*subScreen)());
  // A sub-screen that needs the edit fields (a channel list, the trunked
  // advanced features): the system screen's fields are closed while it
  // runs and opened again after; the focus then goes to its item. With
  // showTypeAndTag the type and the tag stay readable in their fields'
  // place meanwhile.
  void RunWithFieldsClosed(int item, void (*subScreen)(), bool showTypeAndTag = false);

  // The fields of the main screen, loaded into SystemWork and stored back;
  // type and tag are the frame's.
  StoredFields<model::SystemRecord> fields_;

  void DrawTitle() override;
  void Escape() override;
  void PerformButton(int button) override;
  bool StepAccepted(int item, model::Integer before) override;
  void ValueChanged(int item) override;

 private:
  bool LeaveFocusedItem();
  void ChangeType();
  void ShowTypeAndTag();
};

}  // namespace screens
