#include "screens/group_dialogs.h"

#include <string>

#include "model/configuration.h"
#include "model/dialog_routines.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/value_texts.h"
#include "screens/screen_engine.h"
#include "toolkit/alert_box.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace screens {

using model::Config;
using model::Configuration;
using model::Integer;
using toolkit::CommandButtonState;
using toolkit::DialogEvent;
using toolkit::DialogQuery;
using toolkit::FieldKind;

namespace {

// The first slot and the number of groups of the current system. A system
// without a stored group has the one on screen, in the free slot after all
// stored groups; so has one whose range puts its first slot after its last
// (a damaged file).
struct SystemGroups {
  int first = 0, count = 1;
  bool stored = false;
  int Slot(int n) const { return stored ? first + n - 1 : Config().GroupCount + 1; }
};

SystemGroups CurrentSystemGroups() {
  const Configuration& c = Config();
  const int first = model::FirstGroupSlot(c.CurrentSystem);
  const int last = model::LastGroupSlot(c.CurrentSystem);
  if (first <= 0 || last < first) return {};
  return {first, model::SystemGroupCount(c.CurrentSystem), true};
}

// The button a click ran; the default mark is taken off first.
int ClickedButton() {
  const int pressed = toolkit::QueryDialogEvent(DialogQuery::Button);
  model::TakeDefaultButton(2);
  return pressed;
}

constexpr int kFieldColumn = 35;
constexpr int kFieldRow[3] = {0, 2, 5};  // the copy dialog's fields 1 and 2

}  // namespace

// One pass waits for an event with the dialog's own focus pair (the group
// screen's stays as it was) and acts on it; OK ends the loop only when both
// numbers pass and the source is a stored group, Cancel and Escape always.
int AskCopyGroup(const std::function<bool()>& storeOnScreen) {
  Configuration& c = Config();
  const int window = OpenScreenWindow(8, 18, 15, 58, 7);
  if (window == 0) return 5;
  PrintAt(2, 10, toolkit::PrintMode::WrapAtWidth, "Copy from GROUP");
  PrintAt(5, 15, toolkit::PrintMode::WrapAtWidth, "to   GROUP");
  toolkit::DrawBoxInWindow(1, 34, 3, 38);
  toolkit::DrawBoxInWindow(4, 34, 6, 38);
  toolkit::OpenEditField(1, " ", kFieldRow[1], kFieldColumn, 0, 0, 3, 3);
  toolkit::OpenEditField(2, " ", kFieldRow[2], kFieldColumn, 0, 0, 3, 3);
  model::OpenOkCancelButtons(8, 10, 21);

  // The number after the last group names a new group.
  const int limit = CurrentSystemGroups().count + 1;
  c.CopySource = 0;
  c.CopyTarget = 0;
  Integer field = 1, button = 0;

  const auto check = [&](int k) {
    const std::string text = TrimmedFieldText(k);
    if (text.empty()) {
      model::ShowAlert({.text = "Must assign a valid Group number|that is indicated in Radio Configuration|",
                        .frame = {.top = 17, .left = 28, .bottom = 21, .right = 72}});
      return false;
    }
    const long n = FieldNumber(k);
    if (n < 1 || n > limit) {
      model::ShowAlert(
          {.text = text + "th Group must be within the| range [1.." + std::to_string(limit) + "]",
           .frame = {.top = 8, .left = 20, .bottom = 12, .right = 60},
           .buttons = {"Cancel"},
           .beep = false});
      return false;
    }
    (k == 1 ? c.CopySource : c.CopyTarget) = static_cast<Integer>(n);
    return true;
  };
  const auto focusField = [&](int k) {
    field = static_cast<Integer>(k);
    button = 0;
  };

  enum { Open = -1, Chosen = 0 };
  int result = Open;
  bool sourceOnScreen = false;
  const auto press = [&](int pressed) {
    if (pressed == 2) {
      result = 5;
      return;
    }
    if (pressed != 1) return;
    for (int k = 1; k <= 2; ++k) {
      if (!check(k)) {
        focusField(k);
        toolkit::SetButtonState(1, CommandButtonState::Default);
        return;
      }
    }
    if (c.CopySource == limit) {
      model::ShowAlert({.text = "Group" + model::IntegerText(c.CopySource) + " is blank",
                        .frame = {.top = 17, .left = 50, .bottom = 21, .right = 72},
                        .buttons = {"Cancel"}});
      focusField(1);
      toolkit::SetButtonState(1, CommandButtonState::Default);
      return;
    }
    sourceOnScreen = CurrentSystemGroups().Slot(c.CopySource) == c.CurrentGroup;
    if (c.CopyTarget == limit) {
      // Only a copy onto a new group takes a unit; a system not yet
      // counted takes its own as well.
      if (c.SystemCount < c.CurrentSystem &&
          c.FreeUnits - model::AdvanceCost(c.SystemWork.systemType) - 1 < 0) {
        model::ShowMessage(model::CatalogueMessage::OutOfMemory, 0);
        result = 3;
        return;
      }
      // The group on screen as the source is stored before its copy's
      // group is added, once the dialog is closed.
      if (!sourceOnScreen) {
        const int kept = c.CurrentGroup;
        const bool added = model::AddGroup() == 1;
        c.CurrentGroup = static_cast<Integer>(kept);
        if (!added) {
          result = 3;
          return;
        }
      }
    }
    result = Chosen;
  };

  while (result == Open) {
    toolkit::WaitForDialogEvent(button, field, field != 0 ? FieldKind::Decimal : FieldKind::NoField, 0);
    switch (toolkit::QueryDialogEvent(DialogQuery::Event)) {
      case DialogEvent::FieldClicked: {
        const int clicked = toolkit::QueryDialogEvent(DialogQuery::EditField);
        if (field == 0 || check(field)) focusField(clicked);
        break;
      }
      case DialogEvent::EscapeKey:
        result = 5;
        break;
      case DialogEvent::EnterKey:
        if (field == 0) {
          press(model::TakeDefaultButton(2));
        } else if (check(field)) {
          model::ShowEditFieldText(field, kFieldRow[field], kFieldColumn);
          if (field == 1) {
            focusField(2);
          } else {
            model::TakeDefaultButton(2);
            toolkit::SetButtonState(1, CommandButtonState::Default);
            field = 0;
            button = 1;
          }
        }
        break;
      case DialogEvent::ButtonPressed:
        press(ClickedButton());
        break;
      case DialogEvent::TabKey:
        if (field == 0 || check(field)) model::CycleDialogFocus(field, button, 2, 1, 1);
        break;
      case DialogEvent::UpKey:
      case DialogEvent::DownKey:
        if (field != 0 && check(field)) focusField(3 - field);
        break;
      default:
        break;
    }
  }
  toolkit::CloseWindow(window);
  if (result != Chosen) return result;

  // Past the dialog, on the group screen's window: the group on screen may
  // have to pass its own check before anything changes.
  SystemGroups groups = CurrentSystemGroups();
  bool storedOnScreen = false;
  if (c.CopyTarget == limit && sourceOnScreen) {
    // Stored first: a check that fails adds no group, and a system's first
    // group takes its ordered slot before the new one goes after it.
    if (!storeOnScreen()) return 3;
    storedOnScreen = true;
    groups = CurrentSystemGroups();
    const int kept = c.CurrentGroup;
    const bool added = model::AddGroup() == 1;
    c.CurrentGroup = static_cast<Integer>(kept);
    if (!added) return 3;
  }
  const int source = groups.Slot(c.CopySource);
  const int target = source - c.CopySource + c.CopyTarget;
  c.CopySource = static_cast<Integer>(source);
  c.CopyTarget = static_cast<Integer>(target);
  if (c.CopyTarget == c.CurrentGroup) return 1;
  if (c.CopySource == c.CurrentGroup && !storedOnScreen) return 2;
  return 0;
}

int AskGoToGroup() {
  Configuration& c = Config();
  const int window = OpenScreenWindow(8, 25, 13, 55, 5);
  if (window == 0) return 2;
  constexpr int kField = 20;
  PrintAt(2, 5, toolkit::PrintMode::WrapAtWidth, "Go to GROUP");
  toolkit::DrawBoxInWindow(1, 20, 3, 24);
  toolkit::OpenEditField(kField, " ", 2, 21, 0, 0, 3, 3);
  model::OpenOkCancelButtons(6, 6, 18);

  const SystemGroups groups = CurrentSystemGroups();
  const int count = groups.count;
  c.CopySource = 0;
  Integer field = kField, button = 0;

  const auto check = [&] {
    const long n = FieldNumber(kField);
    if (n < 1 || n > count) {
      model::ShowMessage(model::CatalogueMessage::InvalidGroupRange, count);
      return false;
    }
    c.CopySource = static_cast<Integer>(n);
    return true;
  };

  int result = -1;
  const auto press = [&](int pressed) {
    if (pressed == 2) {
      result = 2;
    } else if (pressed == 1) {
      if (check()) {
        c.CopySource = static_cast<Integer>(groups.Slot(c.CopySource));
        result = 0;
      } else {
        toolkit::SetButtonState(1, CommandButtonState::Default);
      }
    }
  };
  while (result < 0) {
    toolkit::WaitForDialogEvent(button, field, field != 0 ? FieldKind::Decimal : FieldKind::NoField, 0);
    switch (toolkit::QueryDialogEvent(DialogQuery::Event)) {
      case DialogEvent::FieldClicked:
        if (field == 0 || check()) {
          field = kField;
          button = 0;
        }
        break;
      case DialogEvent::EscapeKey:
        result = 2;
        break;
      case DialogEvent::EnterKey:
        press(model::TakeDefaultButton(2));
        break;
      case DialogEvent::ButtonPressed:
        press(ClickedButton());
        break;
      case DialogEvent::TabKey:
        if (field == 0 || check()) model::CycleDialogFocus(field, button, 2, 1, kField);
        break;
      default:
        break;
    }
  }
  toolkit::CloseWindow(window);
  return result;
}

}  // namespace screens
