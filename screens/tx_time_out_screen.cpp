/*
 * Runs the time-out sub-screen on SystemWork: two on/off items and a time selector that is present
 * only while the timer is on. The constructor describes layout, items and stored fields, and the
 * base class does the loading and storing. The overrides steer the focus, because timer and time
 * share row 4 while inhibit stands alone on row 5.
 */
#include "screens/tx_time_out_screen.h"

#include "model/field_labels.h"
#include "model/message_catalogue.h"
#include "model/value_texts.h"
#include "screens/system_sub_screen.h"
#include "toolkit/dialog_loop.h"

namespace screens {
namespace {

using model::Config;
using toolkit::DialogEvent;

constexpr int kTimerItem = 1;
constexpr int kInhibitItem = 2;
constexpr int kTimeItem = 3;

class TxTimeOutScreen : public SystemSubScreen {
 public:
  TxTimeOutScreen() {
    layout_ = {.top = 13,
               .left = 4,
               .bottom = 21,
               .right = 78,
               .separatorRow = 8,
               .texts = {{2, 31, "TX TIME-OUT TIMER"},
                         {4, 23, "[space] :"},
                         {5, 23, "[space] :"},
                         {4, 48, "Time  [+/-] :        min.", kTimeItem}},
               .labelScreen = model::EditScreen::TxTimeOutScreen,
               .fieldOffset = 15,
               .helpTopic = model::HelpTopic::TxTimeOutScreen,
               .buttonRow = 9,
               .buttonColumns = {16, 32, 52}};
    model::SystemRecord& w = Config().SystemWork;
    items_ = {
        OnOffItem(kTimerItem, 4, 33, w.txTimeOutEnabled, 33),
        OnOffItem(kInhibitItem, 5, 33, w.txInhibit, 33),
        SelectorItem(kTimeItem, 4, 62, w.txTimeOutTime, 1, 255, PlusMinusSteps,
                     ShowValue(4, 62, 5, AlwaysKind(model::ValueKind::HalfSeconds)), 4),
    };
    // Evaluated against the working copy, so it follows the switch at once, before anything is
    // stored.
    FindItem(kTimeItem)->present = [] { return Config().SystemWork.txTimeOutEnabled != 0; };
    fields_.Member(&model::SystemRecord::txTimeOutEnabled)
        .Member(&model::SystemRecord::txTimeOutTime)
        .Member(&model::SystemRecord::txInhibit);
  }

 private:
  // The time is kept while the timer is off: switching it on shows it again.
  void ValueChanged(int item) override {
    // Only the timer switch decides whether another item is present, so the other items need no
    // refresh.
    if (item == kTimerItem) UpdateShownItems();
  }

  // Timer and time both lead to inhibit. The time item is skipped here and is reached with the
  // Right key.
  int NextItem(int item) override { return item == kInhibitItem ? 0 : kInhibitItem; }

  void MoveFocus(int event) override {
    (void)event;
    // With two rows, up and down come to the same move, so the event is not looked at. From the
    // time item the focus goes to inhibit.
    focusField_ = focusField_ == kInhibitItem ? kTimerItem : kInhibitItem;
  }

  void OtherEvent(int event) override {
    if (focusButton_ != 0) return;
    int to = 0;
    if (event == DialogEvent::LeftKey && focusField_ == kTimeItem) to = kTimerItem;
    // The time item is not shown while the timer is off, so the focus must not go there.
    if (event == DialogEvent::RightKey && focusField_ == kTimerItem &&
        Config().SystemWork.txTimeOutEnabled != 0)
      to = kTimeItem;
    if (to == 0) return;
    DrawItem(focusField_, DrawMode::Plain);
    focusField_ = static_cast<model::Integer>(to);
    Highlight();
  }
};

}  // namespace

void EditTxTimeOut() {
  TxTimeOutScreen screen;
  screen.Edit();
}

}  // namespace screens
