/*
 * Runs the frame that the system screens of each type share: Edit copies the current table record
 * into SystemWork, the engine edits that copy, and the command buttons decide what goes back to
 * the table. done_ closes this screen, while ReenterSystemEditor, set by StepSystem and
 * ChangeType, makes RunSystemEditor open a screen again for CurrentSystem. Edits must be stored
 * before StepSystem runs, because it moves CurrentSystem and with it the record CurrentRecord
 * returns. Cancel relies on the backups RunSystemEditor holds.
 */
#include "screens/system_screen.h"

#include <string>

#include "model/dialog_routines.h"
#include "model/field_labels.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/reset_tables.h"
#include "model/value_texts.h"
#include "screens/group_screens.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace screens {
namespace {

using model::Config;
using model::Configuration;
using model::Integer;
using model::SystemScreenButton;
using model::SystemType;
using toolkit::DialogEvent;

constexpr int kTypeItem = 1;
constexpr int kTagItem = 2;

model::SystemRecord& CurrentRecord() {
  Configuration& c = Config();
  return c.SystemTable[c.CurrentSystem];
}

}  // namespace

// The wrap needs a count of at least 1, so the system on screen is counted first: with SystemCount
// 0 and system 1 on screen, Previous gives 0 and wraps to 1 instead of staying at 0. With three
// systems, Next from 3 gives 4 and wraps to 1.
void StepSystem(int direction) {
  Configuration& c = Config();
  if (c.SystemCount < c.CurrentSystem) ++c.SystemCount;
  model::RebuildGroupRanges();
  model::UpdateStatusLine();
  int next = c.CurrentSystem + (direction == 0 ? -1 : 1);
  if (next > c.SystemCount) next = 1;
  if (next < 1) next = c.SystemCount;
  c.CurrentSystem = static_cast<Integer>(next);
  const int first = model::FirstGroupSlot(next);
  // A system without groups starts at the slot after the last counted group: GroupCount 12 gives
  // 13.
  c.CurrentGroup = static_cast<Integer>(first != 0 ? first : c.GroupCount + 1);
  c.ReenterSystemEditor = 1;
}

SystemScreen::SystemScreen(const SystemScreenShape& shape)
    : EditingScreen(Config().ScreenFocusField, Config().ScreenFocusButton) {
  layout_ = {.top = 5,
             .left = 2,
             .bottom = shape.bottom,
             .right = 78,
             .separatorRow = shape.separatorRow,
             .texts = {{2, 40, "[+/-] :"}, {3, 26, "[8-char: A-Z,0-9,*] :"}},
             .labelScreen = shape.labelScreen,
             .helpTopic = model::HelpTopic::SystemScreen,
             .bar = {model::SystemScreenBar().begin(), model::SystemScreenBar().end()},
             .buttonRow = shape.separatorRow + 1};
}

void SystemScreen::Edit() {
  Configuration& c = Config();
  const model::SystemRecord& record = CurrentRecord();
  model::SystemRecord& work = c.SystemWork;
  // Type and tag are copied here because fields_ does not carry them. A default for a blank tag
  // goes into the working copy only and reaches the record with the next store.
  work.systemType = record.systemType;
  work.systemTag = record.systemTag.isBlank() ? "SYS" + model::IntegerText(c.CurrentSystem)
                                              : record.systemTag.str();
  fields_.Load(work, record);
  Run();
}

ScreenItem SystemScreen::TypeItem() {
  return SelectorItem(kTypeItem, 2, 49, Config().SystemWork.systemType, SystemType::Conventional,
                      SystemType::LtrTrunking, PlusMinusSteps,
                      ShowValue(2, 48, 16, AlwaysKind(model::ValueKind::SystemTypeText)), 12);
}

ScreenItem SystemScreen::TagItem() { return screens::TagItem(kTagItem, 3, 49, Config().SystemWork.systemTag); }

void SystemScreen::DrawTitle() { model::ShowSystemGroupTitle(0); }

// The engine's own Escape only sets done_; going through Cancel also restores the backups, which
// undoes what a type change or a sub-screen already wrote to the table.
void SystemScreen::Escape() { RunButton(SystemScreenButton::Cancel); }

// With the focus on a button there is no item to check, so only a focused item can hold a command
// back.
bool SystemScreen::LeaveFocusedItem() {
  return focusButton_ != 0 || focusField_ <= 0 || LeaveItem(focusField_);
}

bool SystemScreen::CheckSystem() { return LeaveFocusedItem(); }

void SystemScreen::StoreSystemWork() {
  const model::SystemRecord& work = Config().SystemWork;
  model::SystemRecord& record = CurrentRecord();
  record.systemType = work.systemType;
  record.systemTag = work.systemTag;
  fields_.Store(record, work);
}

void SystemScreen::PerformButton(int button) {
  Configuration& c = Config();
  switch (button) {
    case SystemScreenButton::Ok:
      if (!CheckSystem()) return;
      StoreSystemWork();
      if (c.SystemCount < c.CurrentSystem) ++c.SystemCount;
      model::RebuildGroupRanges();
      model::UpdateStatusLine();
      done_ = true;
      return;
    case SystemScreenButton::Cancel:
      // A type change writes to the table before any OK, so the record and the whole group table
      // are both put back, and the ranges are rebuilt after that.
      CurrentRecord() = c.SystemBackup;
      c.GroupTable = c.GroupTableBackup;
      model::RebuildGroupRanges();
      model::UpdateStatusLine();
      done_ = true;
      return;
    case SystemScreenButton::Help:
      c.ContextCode = model::HelpTopic::SystemScreen;
      model::ShowContextHelp();
      return;
    case SystemScreenButton::Delete:
      if (model::ShowMessage(model::CatalogueMessage::ConfirmDeleteSystem, 0) != 1) return;
      model::DeleteSystem(c.CurrentSystem);
      // After the last system is deleted CurrentSystem can lie past the end: at 4 with 3 left it
      // becomes 3. With none left it keeps its value rather than becoming 0.
      if (c.SystemCount < c.CurrentSystem && c.SystemCount > 0) c.CurrentSystem = c.SystemCount;
      done_ = true;
      return;
    case SystemScreenButton::Add:
      if (!CheckSystem()) return;
      StoreSystemWork();
      // The edits are already stored at this point; a result other than 1 keeps this screen open.
      if (model::AddSystem() == 1) done_ = true;
      return;
    case SystemScreenButton::PreviousSystem:
    case SystemScreenButton::NextSystem:
      if (!CheckSystem()) return;
      StoreSystemWork();
      StepSystem(button == SystemScreenButton::NextSystem ? 1 : 0);
      done_ = true;
      return;
    case SystemScreenButton::GroupInfo:
      // SystemWork keeps the main screen's fields across the group screens.
      if (!LeaveFocusedItem()) return;
      if (OpenSystemGroups() == 0) OpenFields();
      return;
    default:
      return;
  }
}

bool SystemScreen::StepAccepted(int item, Integer before) {
  if (item != kTypeItem) return true;
  const Configuration& c = Config();
  const Integer now = c.SystemWork.systemType;
  // A type outside the three (a damaged file, a radio) costs the dearest,
  // so a change from it, like one to a lower type, takes no memory.
  const bool known = before >= SystemType::Conventional && before <= SystemType::LtrTrunking;
  if (!known || now < before) return true;
  const bool counted = c.SystemCount >= c.CurrentSystem;
  // A counted system already pays for its old type, so just the difference is charged; one not yet
  // counted pays in full. With FreeUnits 5 an extra of 5 passes and 6 is refused; with fewer than
  // 2 units free a step up is refused whatever it costs.
  const int extra =
      counted ? model::SystemCost(now) - model::SystemCost(before) : model::SystemCost(now);
  if (c.FreeUnits - 2 >= 0 && c.FreeUnits - extra >= 0) return true;
  model::ShowMessage(model::CatalogueMessage::OutOfMemory, 0);
  return false;
}

void SystemScreen::ValueChanged(int item) {
  if (item == kTypeItem) ChangeType();
}

// The same system on the screen of its new type: a reset record of that
// type, its groups emptied in their slots. The backups of the first screen
// stay, so Cancel there brings the system back as it was.
void SystemScreen::ChangeType() {
  Configuration& c = Config();
  c.SkipSystemBackup = 1;
  model::ResetSystemRecord(c.CurrentSystem);
  // Written after the reset so that the reset cannot undo it: RunSystemEditor picks the next
  // screen by the type in the table, not by the one in SystemWork.
  CurrentRecord().systemType = c.SystemWork.systemType;
  c.ReenterSystemEditor = 1;
  model::RebuildGroupRanges();
  model::UpdateStatusLine();
  done_ = true;
}

int SystemScreen::OpenSystemGroups() {
  Configuration& c = Config();
  const model::SystemRecord& work = c.SystemWork;
  // Holds the units that would remain, not those required. A system not yet counted takes its
  // advance cost, and a first group one unit more: 3 free, a cost of 3 and no group give -1, so
  // nothing opens.
  int need = c.FreeUnits;
  if (c.SystemCount < c.CurrentSystem) need -= model::AdvanceCost(work.systemType);
  const int first = model::FirstGroupSlot(c.CurrentSystem);
  if (first == 0) need -= 1;
  if (need < 0) {
    model::ShowMessage(model::CatalogueMessage::OutOfMemory, 0);
    return 5;
  }
  c.CurrentGroup = static_cast<Integer>(first != 0 ? first : c.GroupCount + 1);
  CloseFields();
  ShowTypeAndTag();
  switch (work.systemType) {
    case SystemType::Conventional: EditConventionalGroup(); break;
    case SystemType::MotorolaTrunking: EditMotorolaGroup(); break;
    default: EditLtrGroup(); break;
  }
  return 0;
}

void SystemScreen::OpenGroupsFromItem(int item) {
  const bool ran = OpenSystemGroups() == 0;
  // The focus is set before OpenFields, which highlights it. After a refusal the fields are still
  // open, so drawing the highlight is enough.
  focusButton_ = 0;
  focusField_ = static_cast<Integer>(item);
  if (ran)
    OpenFields();
  else
    Highlight();
}

void SystemScreen::ShowTypeAndTag() {
  const model::SystemRecord& work = Config().SystemWork;
  toolkit::SetWindowCursor(2, 48);
  toolkit::PrintInWindow(toolkit::PrintMode::Truncate, model::SystemTypeEntry(work.systemType));
  toolkit::SetWindowCursor(3, 49);
  toolkit::PrintInWindow(toolkit::PrintMode::Truncate, work.systemTag.str());
}

void SystemScreen::RunOverFields(int item, void (*subScreen)()) {
  subScreen();
  focusButton_ = 0;
  focusField_ = static_cast<Integer>(item);
  Highlight();
}

void SystemScreen::RunWithFieldsClosed(int item, void (*subScreen)(), bool showTypeAndTag) {
  CloseFields();
  if (showTypeAndTag) ShowTypeAndTag();
  subScreen();
  focusButton_ = 0;
  focusField_ = static_cast<Integer>(item);
  OpenFields();
}

}  // namespace screens
