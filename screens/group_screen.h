#pragma once
// What the conventional, LTR and Motorola group screens share: the group on
// screen as a working copy loaded from and stored into its GroupTable slot,
// the nine-button command bar and its keys, Add, Delete, Copy, Previous,
// Next and Go to, and F4 handing a code from the FCC code checker to the
// screen's FCC item. Each screen keeps only its items, checks and fields.
#include <functional>
#include <string>

#include "model/configuration.h"
#include "model/dialog_routines.h"
#include "screens/screen_engine.h"

namespace screens {

// The group on screen's number within its system, 1 for a system without
// a group; it numbers blank tags and decides the template rule.
int GroupPosition();
// The slot the screen loads its type's fields from: the one before when the
// group's key fields are empty and it is not the system's first, so that a
// new group starts as a copy of the group before it.
int TemplateSlot(bool keyFieldsEmpty);
// Previous (0) or next (any other) group of the current system, wrapping
// inside it; FocusField := 1.
void StepGroup(int direction);

class GroupScreen : public EditingScreen {
 public:
  // Runs the screen on CurrentGroup until OK, Cancel or Escape.
  void RunGroupScreen();

 protected:
  GroupScreen();

  // --- What each group screen fills in ---
  // Its type's fields of GroupWork from the slots: by default all of them
  // from the template slot (the template rule).
  virtual void LoadFields();
  // Whether the group's key fields are empty (it starts from the template).
  virtual bool KeyFieldsEmpty(const model::GroupRecord& slot) const { (void)slot; return false; }
  // The check before every store; false stops the command.
  virtual bool CheckGroupWork() { return focusField_ <= 0 || LeaveItem(focusField_); }
  // The item F4 hands the checker's code to; 0: the screen has no F4.
  virtual int FccItem() const { return 0; }
  // The row of the "F4" hint, 0 for none.
  int fccHintRow_ = 0;
  // The type's fields of a group, loaded into GroupWork and stored into its slot.
  StoredFields<model::GroupRecord> fields_;
  // Item 1, the group's tag, at row and column.
  static ScreenItem GroupTagItem(int row, int column);

  // Loads GroupWork from CurrentGroup and shows it (after every group change).
  void LoadGroupWork();
  void StoreGroupWork();
  void RunGroupCommand(int command);

  void DrawTitle() override;
  void OpenButtons() override;
  void PerformButton(int button) override { RunGroupCommand(button); }
  void Escape() override { RunButton(model::GroupScreenButton::Cancel); }
  void OtherEvent(int event) override;

 private:
  // The group's tag and the type's fields into GroupWork.
  void LoadWork();
  void CopyCommand();
  void CheckFccCodeKey();
};

}  // namespace screens
