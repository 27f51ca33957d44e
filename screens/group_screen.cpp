#include "screens/group_screen.h"

#include <string>

#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/value_texts.h"
#include "screens/fcc_code_screens.h"
#include "screens/group_dialogs.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace screens {

using model::Config;
using model::Configuration;
using model::GroupScreenButton;
using toolkit::CommandButtonState;
using toolkit::DialogEvent;

namespace {

// A range read from a damaged file can put the first slot after the last:
// such a system has no group either.
bool HasStoredGroup(long system) { return !model::GroupSlots(system).empty(); }

}  // namespace

int GroupPosition() {
  const Configuration& c = Config();
  const int first = model::FirstGroupSlot(c.CurrentSystem);
  const int k = first == 0 ? 1 : c.CurrentGroup - first + 1;
  return k == 0 ? 1 : k;
}

int TemplateSlot(bool keyFieldsEmpty) {
  const int current = Config().CurrentGroup;
  return keyFieldsEmpty && GroupPosition() > 1 ? current - 1 : current;
}

void StepGroup(int direction) {
  Configuration& c = Config();
  const int first = model::FirstGroupSlot(c.CurrentSystem);
  const int last = model::LastGroupSlot(c.CurrentSystem);
  int group = c.CurrentGroup + (direction == 0 ? -1 : 1);
  if (group < first) group = last;
  else if (group > last) group = first;
  if (group <= 0) group = 1;
  c.CurrentGroup = static_cast<model::Integer>(group);
  c.FocusField = 1;
}

// --- The frame ---

GroupScreen::GroupScreen() : EditingScreen(Config().FocusField, Config().FocusButton) {
  layout_.bar = {model::GroupScreenBar().begin(), model::GroupScreenBar().end()};
  layout_.buttonRow = 14;
}

void GroupScreen::RunGroupScreen() {
  // The group on screen must be a table slot: a full table leaves no slot
  // for a system's first group.
  if (!Config().GroupTable.contains(Config().CurrentGroup)) {
    model::ShowMessage(model::CatalogueMessage::OutOfMemory, 0);
    return;
  }
  LoadWork();  // what the window opens with
  Run();
}

void GroupScreen::LoadWork() {
  Configuration& c = Config();
  const model::GroupRecord& slot = c.GroupTable[c.CurrentGroup];
  c.GroupWork.groupTag = slot.groupTag.trimmed().empty()
                             ? "GRP" + model::IntegerText(GroupPosition())
                             : slot.groupTag.str();
  LoadFields();
}

void GroupScreen::LoadGroupWork() {
  LoadWork();
  DrawTitle();
  if (focusField_ > 0) focusButton_ = 0;
  OpenFields();
}

void GroupScreen::StoreGroupWork() {
  Configuration& c = Config();
  // A system's first group is on screen in the free slot after all groups;
  // stored, it takes its place in system order and that slot is shown.
  if (!HasStoredGroup(c.CurrentSystem))
    if (const int slot = model::InsertGroupSlot(c.CurrentSystem); slot > 0)
      c.CurrentGroup = static_cast<model::Integer>(slot);
  model::GroupRecord& slot = c.GroupTable[c.CurrentGroup];
  slot.ownerSystem = c.CurrentSystem;
  slot.groupTag = c.GroupWork.groupTag;
  fields_.Store(slot, c.GroupWork);
}

void GroupScreen::LoadFields() {
  Configuration& c = Config();
  fields_.Load(c.GroupWork, c.GroupTable[TemplateSlot(KeyFieldsEmpty(c.GroupTable[c.CurrentGroup]))]);
}

ScreenItem GroupScreen::GroupTagItem(int row, int column) { return TagItem(1, row, column, Config().GroupWork.groupTag); }

void GroupScreen::DrawTitle() { model::ShowSystemGroupTitle(1); }

void GroupScreen::OpenButtons() {
  if (fccHintRow_ > 0) {
    const toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
    const int fore = w ? w->textForeground : 0, back = w ? w->textBackground : 7;
    toolkit::SetWindowCursor(fccHintRow_, 15);
    toolkit::PrintInWindow(toolkit::PrintMode::Truncate, "[  ] : Check the FCC code");
    if (Config().MonitorIsColour != 0)
      toolkit::SetWindowTextColour(4, 7);
    else
      toolkit::SetWindowTextColour(15, 0);
    toolkit::SetWindowCursor(fccHintRow_, 16);
    toolkit::PrintInWindow(toolkit::PrintMode::Truncate, "F4");
    toolkit::SetWindowTextColour(fore, back);
  }
  EditingScreen::OpenButtons();
}

void GroupScreen::OtherEvent(int event) {
  if (event == DialogEvent::F4Key && FccItem() > 0) CheckFccCodeKey();
}

// The checker's window covers the tag's field, which is closed meanwhile
// and shown as plain text. What it hands back goes only into the FCC item,
// and only when that item has the focus: the focus is the screen's own and
// the checker never moves it.
void GroupScreen::CheckFccCodeKey() {
  constexpr int kTagItem = 1;
  const ScreenItem* tag = FindItem(kTagItem);
  if (!tag) return;
  const std::string kept = toolkit::GetEditFieldText(FieldOf(*tag));
  toolkit::CloseEditField(FieldOf(*tag));
  toolkit::SetWindowCursor(tag->row, tag->column);
  toolkit::PrintInWindow(toolkit::PrintMode::Truncate, kept);
  const model::Integer field = focusField_, button = focusButton_;
  CheckFccCode();
  focusField_ = field;
  focusButton_ = button;
  ReopenField(kTagItem, kept);
  const std::string code = Config().ScratchText;
  if (!code.empty() && focusButton_ == 0 && focusField_ == FccItem()) ReopenField(FccItem(), code);
}

void GroupScreen::RunGroupCommand(int command) {
  Configuration& c = Config();
  // The commands that store first; each stores only what passes the check.
  const auto checkAndStore = [this] {
    if (!CheckGroupWork()) return false;
    StoreGroupWork();
    model::RebuildGroupRanges();
    model::UpdateStatusLine();
    return true;
  };
  switch (command) {
    case GroupScreenButton::Ok:
      if (checkAndStore()) done_ = true;
      return;
    case GroupScreenButton::Cancel:
      model::RebuildGroupRanges();
      model::UpdateStatusLine();
      done_ = true;
      return;
    case GroupScreenButton::Help:
      c.ContextCode = static_cast<model::Integer>(layout_.helpTopic);
      model::ShowContextHelp();
      return;
    case GroupScreenButton::Delete:
      if (model::ShowMessage(model::CatalogueMessage::ConfirmDeleteGroup, 0) == 1) {
        model::Integer slot = c.CurrentGroup;
        model::DeleteGroup(slot);
        LoadGroupWork();
      }
      return;
    case GroupScreenButton::Add:
      if (!checkAndStore()) return;
      if (model::AddGroup() == 1) {
        c.FocusField = 1;
        LoadGroupWork();
      } else {
        c.FocusField = 1;  // a refused add: the stored group stays on screen
        c.FocusButton = 0;
      }
      return;
    case GroupScreenButton::Copy:
      CopyCommand();
      return;
    case GroupScreenButton::PreviousGroup:
    case GroupScreenButton::NextGroup:
      if (!checkAndStore()) return;
      StepGroup(command == GroupScreenButton::PreviousGroup ? 0 : 1);
      LoadGroupWork();
      return;
    case GroupScreenButton::GoToGroup:
      // What is on screen and not stored is dropped: Go to does not store.
      if (!CheckGroupWork()) return;
      if (AskGoToGroup() == GoToResult::Chosen) {
        c.CurrentGroup = c.CopySource;
        c.FocusField = 1;
        LoadGroupWork();
      }
      return;
    default:
      return;
  }
}

void GroupScreen::CopyCommand() {
  Configuration& c = Config();
  const int result = AskCopyGroup([this] {
    if (!CheckGroupWork()) return false;
    StoreGroupWork();
    return true;
  });
  if (result == CopyResult::CopyFromScreen) {
    if (!CheckGroupWork()) return;
    StoreGroupWork();  // the copy carries what is on screen
    c.CopySource = c.CurrentGroup;
  }
  if (result != CopyResult::Copy && result != CopyResult::CopyOntoScreen && result != CopyResult::CopyFromScreen)
    return;
  if (!c.GroupTable.contains(c.CopySource) || !c.GroupTable.contains(c.CopyTarget)) return;
  c.GroupTable[c.CopyTarget] = c.GroupTable[c.CopySource];
  if (result == CopyResult::CopyOntoScreen) {
    c.FocusField = 1;
    LoadGroupWork();
  }
}

}  // namespace screens
