#include "screens/radio_configuration_screen.h"

#include <string>

#include "model/dialog_routines.h"
#include "model/field_labels.h"
#include "model/message_catalogue.h"
#include "model/radio_layout.h"
#include "model/record_operations.h"
#include "model/value_texts.h"
#include "screens/screen_engine.h"
#include "toolkit/alert_box.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"

namespace screens {
namespace {

using model::Config;
using model::kMaxGroups;
using model::kMaxSystems;
using model::ValueKind;
using toolkit::DialogEvent;

constexpr int kCountColumn = 45;

// Item numbers double as indexes into w_: type s is at s and its count at s + kMaxSystems, so
// system 3 uses 3 and 13.
bool IsTypeItem(int item) { return item >= 1 && item <= kMaxSystems; }
bool IsCountItem(int item) { return item > kMaxSystems && item <= 2 * kMaxSystems; }

// Items 1..10 are the types of systems 1..10, items 11..20 their numbers of
// groups; the screen edits only the layout, and OK rebuilds the
// configuration from it.
class RadioConfigurationScreen : public EditingScreen {
 public:
  RadioConfigurationScreen()
      : EditingScreen(Config().FocusField, Config().FocusButton),
        w_(model::CurrentLayout()),
        accepted_(w_) {
    layout_ = {.top = 5,
               .left = 10,
               .bottom = 21,
               .right = 70,
               .separatorRow = 16,
               .titleColumn = 19,
               .title = " Radio Configuration ",
               .texts = {{2, 19, "System Type        Number Of Group(s)"}, {3, 22, "[+/-]                [0-109]"}},
               .labelScreen = model::EditScreen::SystemListScreen,
               // No Help button: F1 does nothing here.
               .bar = {{ScreenButton::Ok, "OK", 0, 16, 0}, {ScreenButton::Cancel, "Cancel", 0, 36, 0}},
               .buttonRow = 17};
    for (int s = 1; s <= kMaxSystems; ++s)
      layout_.texts.push_back({s + 4, 3, "System" + model::IntegerText(s) + (s < 10 ? "  :" : " :")});

    for (int s = 1; s <= kMaxSystems; ++s)
      items_.push_back(SelectorItem(s, s + 4, 17, w_[s], model::SystemType::Conventional,
                                    model::SystemType::LtrTrunking, NoSteps,
                                    ShowValue(s + 4, 17, 14, AlwaysKind(ValueKind::SystemTypeText)),
                                    16));
    for (int k = kMaxSystems + 1; k <= 2 * kMaxSystems; ++k)
      items_.push_back(TextItem(k, toolkit::FieldKind::Decimal, k - 6, kCountColumn, 3,
                                [this, k] { return CountText(k); }));
  }

 private:
  std::string CountText(int k) const { return std::to_string(w_[k]); }

  // Type k, then its count, then type k + 1; from the last count to the buttons.
  void Tab() override {
    // From type 3 the focus goes to 13, and from 13 to 13 - 10 + 1 = 4. HandleEvent has already
    // run LeaveItem, so a refused count never gets here.
    if (focusButton_ == 0 && focusField_ > 0 && focusField_ < 2 * kMaxSystems) {
      focusField_ = static_cast<Integer>(IsTypeItem(focusField_) ? focusField_ + kMaxSystems
                                                                 : focusField_ - kMaxSystems + 1);
      Highlight();
      return;
    }
    EditingScreen::Tab();
  }

  void OtherEvent(int event) override {
    if (focusButton_ != 0 || !IsTypeItem(focusField_)) return;
    const int s = focusField_;
    switch (event) {
      case DialogEvent::PlusKey:
      case DialogEvent::MinusKey:
        ChangeType(s, event);
        return;
      case DialogEvent::RightKey:
        DrawItem(s, DrawMode::Plain);
        focusField_ = static_cast<Integer>(s + kMaxSystems);
        Highlight();
        return;
      default:
        return;
    }
  }

  void ChangeType(int s, int event) {
    if (w_[s + kMaxSystems] > 0) {
      // Asked at every press: the groups are lost at OK.
      const int answer = model::ShowAlert(
          {.text = "By changing this type, all of the|previous-programmed group data are lost",
           .frame = {.top = 10, .left = 17, .bottom = 14, .right = 62},
           .buttons = {"OK", "Cancel"}});
      if (answer != 1) return;
    }
    StepWithin(event, w_[s], model::SystemType::Conventional, model::SystemType::LtrTrunking);
    DrawItem(s, DrawMode::Highlighted);
  }

  // The count field k, when the focus leaves it and before OK. The groups
  // a lower count deletes are counted from the last count that passed: a
  // refused one stays in the layout but deletes nothing.
  bool LeaveItem(int item) override {
    if (!IsCountItem(item)) return true;
    const long n = FieldNumber(item);  // an empty field counts as 0
    if (n < accepted_[item]) {
      const int answer = model::ShowAlert({.text = "The last" + model::IntegerText(accepted_[item] - n) +
                                                   " group(s) of this|system will be deleted",
                                           .frame = {.top = 17, .left = 42, .bottom = 21, .right = 73},
                                           .buttons = {"OK", "Cancel"}});
      if (answer != 1) {
        w_[item] = accepted_[item];
        toolkit::OpenEditField(item, CountText(item), item - 6, kCountColumn, 0, 0, 3, 3);
        return false;
      }
    }
    w_[item] = static_cast<Integer>(n);
    if (n < 0 || n > kMaxGroups) {
      // The number stays in the layout until it is corrected.
      model::ShowAlert({.text = "Number of groups in a system|is out of the range [0-109]",
                        .frame = {.top = 17, .left = 42, .bottom = 21, .right = 72}});
      return false;
    }
    accepted_[item] = w_[item];
    return true;
  }

  void PerformButton(int button) override {
    if (button == ScreenButton::Cancel) {
      done_ = true;
      return;
    }
    if (button != ScreenButton::Ok) return;
    if (focusField_ > 0 && !LeaveItem(focusField_)) return;
    if (const int f = model::FirstBlankSystem(w_); f > 0) {
      model::ShowAlert({.text = "System" + model::IntegerText(f) + " is not allowed to be blank",
                        .frame = {.top = 14, .left = 32, .bottom = 17, .right = 72}});
      return;
    }
    if (model::LayoutGroupTotal(w_) > kMaxGroups) {
      model::ShowAlert({.text = "Total number of groups in all|systems must be less than 110",
                        .frame = {.top = 17, .left = 41, .bottom = 21, .right = 72}});
      return;
    }
    if (const int units = model::LayoutUnits(w_); units > model::kMemoryBudget) {
      model::ShowAlert({.text = std::string(15, ' ') + "Out Of Memory" + "|" +
                                " Only 110 memories are allocated for QV472R||" +
                                " Each Conventional system occupies 1 memory|" +
                                " Each Motorola system occupies 2 memories|" +
                                " Each LTR system occupies 4 memories|" +
                                " Each group occupies 1 memory||" + " This configuration requires" +
                                model::IntegerText(units) + " memories",
                        .frame = {.top = 11, .left = 28, .bottom = 22, .right = 72},
                        .style = toolkit::AlertStyle::LeftAligned});
      return;
    }
    model::RebuildFromLayout(w_);
    model::UpdateStatusLine();
    done_ = true;
  }

  model::RadioLayout w_;
  model::RadioLayout accepted_;  // the counts as last accepted
};

}  // namespace

void EditRadioConfiguration() {
  RadioConfigurationScreen screen;
  screen.Run();
}

}  // namespace screens
