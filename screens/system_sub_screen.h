#pragma once
// What the sub-screens of a system screen share (the TX time-out timer and
// the advanced features of each type): a window over the system screen
// with OK, Cancel and "F1: Help", a working copy in SystemWork taken from
// SystemTable(CurrentSystem) on opening, and OK writing it straight back
// into that record; Cancel and Escape store nothing. A sub-screen adds its
// layout, its items, the fields it copies and any repair of a stored value.
#include "model/configuration.h"
#include "screens/screen_engine.h"

namespace screens {

class SystemSubScreen : public EditingScreen {
 public:
  // Repairs, loads SystemWork and runs the sub-screen to its end.
  void Edit();

 protected:
  SystemSubScreen();

  // Puts right a stored value the sub-screen cannot show, in the record
  // itself, before it is loaded.
  virtual void Repair(model::SystemRecord& record) { (void)record; }

  // Leaving a Disconnect Code item with this edit field: one dial
  // character or a blank.
  static bool LeaveDisconnectCode(int field);

  // The sub-screen's fields, loaded into SystemWork and stored back.
  StoredFields<model::SystemRecord> fields_;

 private:
  void Store() final;
};

}  // namespace screens
