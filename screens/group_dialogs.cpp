#include "screens/group_dialogs.h"

#include <string>

#include "model/configuration.h"
#include "model/dialog_routines.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/value_texts.h"
#include "platform/fixed_text.h"
#include "screens/screen_engine.h"
#include "toolkit/alert_box.h"
#include "toolkit/dialog_form.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace screens {

using model::Config;
using model::Configuration;
using model::Integer;
using toolkit::FieldEnter;
using toolkit::FieldKind;
using toolkit::PrintMode;

namespace {

// The first slot and the number of groups of the current system. A system
// without a stored group has the one on screen, in the free slot after all
// stored groups; so has one whose range puts its first slot after its last
// (a damaged file). A range past the table counts its first group only.
struct SystemGroups {
  int first = 0, count = 1;
  bool stored = false;
  int Slot(int n) const { return stored ? first + n - 1 : Config().GroupCount + 1; }
};

SystemGroups CurrentSystemGroups() {
  const int s = Config().CurrentSystem;
  const model::SlotRange slots = model::GroupSlots(s);
  if (slots.empty()) return {};
  return {slots.first, model::SystemGroupCount(s), true};
}

constexpr int kFieldColumn = 35;

// The copy's slots once both numbers passed: the source's slot and the
// target's, counted from the system's first slot; which of them is on
// screen decides what the group screen does after the copy. Once the group
// on screen has been stored as a source, the screen has nothing left to do.
struct CopySlots {
  int source = 0, target = 0;
  int result = CopyResult::Copy;
};

CopySlots SlotsOfCopy(const SystemGroups& groups, int from, int to, int onScreen, bool storedOnScreen) {
  CopySlots slots;
  slots.source = groups.Slot(from);
  slots.target = slots.source - from + to;
  if (slots.target == onScreen)
    slots.result = CopyResult::CopyOntoScreen;
  else if (slots.source == onScreen && !storedOnScreen)
    slots.result = CopyResult::CopyFromScreen;
  return slots;
}

// A number of the copy dialog, within 1..limit: CopySource from field 1,
// CopyTarget from field 2; false when it does not pass (its alert shown).
bool TakeCopyNumber(const std::string& fieldText, int field, int limit) {
  const std::string text = platform::Trim(fieldText);
  if (text.empty()) {
    model::ShowAlert({.text = "Must assign a valid Group number|that is indicated in Radio Configuration|",
                      .frame = {.top = 17, .left = 28, .bottom = 21, .right = 72}});
    return false;
  }
  const long n = TextNumber(text);
  if (n < 1 || n > limit) {
    model::ShowAlert({.text = text + "th Group must be within the| range [1.." + std::to_string(limit) + "]",
                      .frame = {.top = 8, .left = 20, .bottom = 12, .right = 60},
                      .buttons = {"Cancel"},
                      .beep = false});
    return false;
  }
  Configuration& c = Config();
  (field == 1 ? c.CopySource : c.CopyTarget) = static_cast<Integer>(n);
  return true;
}

// AddGroup for the current system, with the group on screen kept.
bool AddGroupKeepingScreen() {
  Configuration& c = Config();
  const Integer kept = c.CurrentGroup;
  const bool added = model::AddGroup() == 1;
  c.CurrentGroup = kept;
  return added;
}

// Past the dialog, on the group screen's window: the group on screen may
// have to pass its own check before anything changes; then CopySource and
// CopyTarget become slots.
int CarryOutCopy(int limit, bool sourceOnScreen, const std::function<bool()>& storeOnScreen) {
  Configuration& c = Config();
  SystemGroups groups = CurrentSystemGroups();
  bool storedOnScreen = false;
  if (c.CopyTarget == limit && sourceOnScreen) {
    // Stored first: a check that fails adds no group, and a system's first
    // group takes its ordered slot before the new one goes after it.
    if (!storeOnScreen()) return CopyResult::Refused;
    storedOnScreen = true;
    groups = CurrentSystemGroups();
    if (!AddGroupKeepingScreen()) return CopyResult::Refused;
  }
  const CopySlots slots = SlotsOfCopy(groups, c.CopySource, c.CopyTarget, c.CurrentGroup, storedOnScreen);
  c.CopySource = static_cast<Integer>(slots.source);
  c.CopyTarget = static_cast<Integer>(slots.target);
  return slots.result;
}

}  // namespace

// OK ends the dialog only when both numbers pass and the source is a stored
// group; Cancel and Escape always. A click takes the default mark off, as
// Enter does: a press that fails puts it back on OK.
int AskCopyGroup(const std::function<bool()>& storeOnScreen) {
  Configuration& c = Config();
  // The number after the last group names a new group.
  const int limit = CurrentSystemGroups().count + 1;
  c.CopySource = 0;
  c.CopyTarget = 0;

  toolkit::DialogForm form({
      .top = 8, .left = 18, .bottom = 15, .right = 58,
      .texts = {{2, 10, "Copy from GROUP", PrintMode::WrapAtWidth}, {5, 15, "to   GROUP", PrintMode::WrapAtWidth}},
      .separatorRow = 7,
      .fields = {{" ", 2, kFieldColumn, 3, 3, FieldKind::Decimal, FieldEnter::NextField},
                 {" ", 5, kFieldColumn, 3, 3, FieldKind::Decimal, FieldEnter::FocusOk}},
      .buttons = {{"OK", 8, 10}, {"Cancel", 8, 21}},
      .cancelResult = CopyResult::Cancelled,
      .clickTakesDefault = true,
  });
  form.onOpen = [](toolkit::DialogForm&) {
    toolkit::DrawBoxInWindow(1, 34, 3, 38);
    toolkit::DrawBoxInWindow(4, 34, 6, 38);
  };
  form.leaveField = [limit](toolkit::DialogForm& f, int k) { return TakeCopyNumber(f.Text(k), k, limit); };
  bool sourceOnScreen = false;
  form.onPress = [&](toolkit::DialogForm& f, int pressed) {
    if (pressed == 2) f.End(CopyResult::Cancelled);
    if (pressed != 1) return;
    const auto refuse = [&f](int field) {
      f.FocusField(field);
      f.MarkDefault(1);
    };
    for (int k = 1; k <= 2; ++k)
      if (!TakeCopyNumber(f.Text(k), k, limit)) return refuse(k);
    if (c.CopySource == limit) {
      model::ShowAlert({.text = "Group" + model::IntegerText(c.CopySource) + " is blank",
                        .frame = {.top = 17, .left = 50, .bottom = 21, .right = 72},
                        .buttons = {"Cancel"}});
      return refuse(1);
    }
    sourceOnScreen = CurrentSystemGroups().Slot(c.CopySource) == c.CurrentGroup;
    if (c.CopyTarget == limit) {
      // Only a copy onto a new group takes a unit; a system not yet
      // counted takes its own as well.
      if (c.SystemCount < c.CurrentSystem &&
          c.FreeUnits - model::AdvanceCost(c.SystemWork.systemType) - 1 < 0) {
        model::ShowMessage(model::CatalogueMessage::OutOfMemory, 0);
        return f.End(CopyResult::Refused);
      }
      // The group on screen as the source is stored before its copy's
      // group is added, once the dialog is closed.
      if (!sourceOnScreen && !AddGroupKeepingScreen()) return f.End(CopyResult::Refused);
    }
    f.End(CopyResult::Copy);
  };
  const int result = form.Run();
  return result == CopyResult::Copy ? CarryOutCopy(limit, sourceOnScreen, storeOnScreen) : result;
}

// The field has handle 20. Enter presses the default without a check of
// its own: OK checks the number, Cancel needs none.
int AskGoToGroup() {
  Configuration& c = Config();
  const SystemGroups groups = CurrentSystemGroups();
  c.CopySource = 0;

  toolkit::DialogForm form({
      .top = 8, .left = 25, .bottom = 13, .right = 55,
      .texts = {{2, 5, "Go to GROUP", PrintMode::WrapAtWidth}},
      .separatorRow = 5,
      .fields = {{" ", 2, 21, 3, 3, FieldKind::Decimal, FieldEnter::PressDefault, 20}},
      .buttons = {{"OK", 6, 6}, {"Cancel", 6, 18}},
      .cancelResult = GoToResult::Cancelled,
      .clickTakesDefault = true,
  });
  form.onOpen = [](toolkit::DialogForm&) { toolkit::DrawBoxInWindow(1, 20, 3, 24); };
  // The number typed, within 1..count, to CopySource.
  const auto take = [&](toolkit::DialogForm& f) {
    const long n = TextNumber(platform::Trim(f.Text(1)));
    if (n < 1 || n > groups.count) {
      model::ShowMessage(model::CatalogueMessage::InvalidGroupRange, groups.count);
      return false;
    }
    c.CopySource = static_cast<Integer>(n);
    return true;
  };
  form.leaveField = [&take](toolkit::DialogForm& f, int) { return take(f); };
  form.onPress = [&](toolkit::DialogForm& f, int pressed) {
    if (pressed == 2) f.End(GoToResult::Cancelled);
    if (pressed != 1) return;
    if (!take(f)) return f.MarkDefault(1);
    c.CopySource = static_cast<Integer>(groups.Slot(c.CopySource));
    f.End(GoToResult::Chosen);
  };
  return form.Run();
}

}  // namespace screens
