/*
 * Builds the Floating System and Floating Group items of a sub-screen and checks the pair when
 * either is left and once more on OK. Both leave handlers work on SystemWork and return what
 * AcceptFloating makes of the verdict. OK goes on to the base class, and so to storing, only after
 * the focused item has let go and the pair has passed.
 */
#include "screens/trunked_advanced_screen.h"

#include "model/value_texts.h"
#include "screens/floating_rules.h"
#include "toolkit/edit_fields.h"

namespace screens {

using model::Config;
using model::SystemRecord;

ScreenItem TrunkedAdvancedScreen::FloatingSystemItem() {
  ScreenItem it = SelectorItem(
      systemItem_, row_, column_, Config().SystemWork.floatingSystem, 0, model::kMaxSystems, PlusMinusSteps,
      ShowValue(row_, column_ - 1, 4, ZeroKind(model::ValueKind::NoneText, model::ValueKind::Number)));
  it.leave = [this] { return LeaveFloatingSystemItem(); };
  return it;
}

ScreenItem TrunkedAdvancedScreen::FloatingGroupItem() {
  ScreenItem it = TextItem(GroupItem(), toolkit::FieldKind::Decimal, row_ + 1, column_, 2,
                           [] { return FloatingGroupText(Config().SystemWork.floatingGroup); });
  it.leave = [this] { return LeaveFloatingGroupItem(); };
  return it;
}

bool TrunkedAdvancedScreen::LeaveFloatingSystemItem() {
  SystemRecord& w = Config().SystemWork;
  bool groupChanged = false;
  const FloatingVerdict verdict = LeaveFloatingSystem(w.floatingSystem, w.floatingGroup, groupChanged);
  // LeaveFloatingSystem may have rewritten the group in SystemWork. The edit field holds its own
  // text, so it is reopened with the new value; otherwise leaving the group item would read the
  // old text back.
  if (groupChanged)
    toolkit::OpenEditField(FieldOf(*FindItem(GroupItem())), FloatingGroupText(w.floatingGroup), row_ + 1,
                           column_, 0, 0, 2, 2);
  if (AcceptFloating(verdict, w.floatingSystem)) return true;
  if (verdict.kind == FloatingVerdict::GroupTooHigh) FocusFloatingGroup();
  return false;
}

bool TrunkedAdvancedScreen::LeaveFloatingGroupItem() {
  SystemRecord& w = Config().SystemWork;
  return AcceptFloating(
      LeaveFloatingGroup(w.floatingSystem, TrimmedFieldText(FieldOf(*FindItem(GroupItem()))), w.floatingGroup),
      w.floatingSystem);
}

void TrunkedAdvancedScreen::FocusFloatingGroup() {
  // The old item is redrawn plain while focusField_ still names it; once the field changes, its
  // highlight could no longer be found and cleared.
  if (focusButton_ == 0 && focusField_ > 0) DrawItem(focusField_, DrawMode::Plain);
  focusButton_ = 0;
  focusField_ = static_cast<model::Integer>(GroupItem());
  Highlight();
}

void TrunkedAdvancedScreen::PerformButton(int button) {
  if (button == ScreenButton::Ok) {
    // OK can come while an item still has the focus, so its leave check runs first.
    if (focusButton_ == 0 && focusField_ > 0 && !LeaveItem(focusField_)) return;
    const SystemRecord& w = Config().SystemWork;
    if (!AcceptFloating(CheckFloatingGroup(w.floatingSystem, w.floatingGroup), w.floatingSystem)) {
      FocusFloatingGroup();
      return;
    }
  }
  SystemSubScreen::PerformButton(button);
}

}  // namespace screens
