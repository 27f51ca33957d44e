/*
 * Edits copies of the DTMF settings and writes them back in one step. The constructor fills two
 * working sets from CommonData, the screen's own array for the memories and CommonWork for the
 * other four values, then builds the layout and the items. LeaveItem takes a text item's content
 * into its working set and checks it. Store copies both sets to CommonData, which nothing else
 * here changes.
 */
#include "screens/dtmf_screen.h"

#include <array>
#include <string>

#include "model/dialog_routines.h"
#include "model/field_labels.h"
#include "model/message_catalogue.h"
#include "model/value_texts.h"
#include "platform/fixed_text.h"
#include "screens/screen_engine.h"
#include "toolkit/edit_fields.h"

namespace screens {
namespace {

using model::Config;
using model::FixedText;
using model::ValueKind;

constexpr int kMemories = 10;
// Items 1 to 10 are the memories and 11 to 13 the selectors, so LeaveItem can tell the kinds apart
// by number alone.
constexpr int kAniItem = 14;

class DtmfScreen : public EditingScreen {
 public:
  DtmfScreen() : EditingScreen(Config().FocusField, Config().FocusButton) {
    const model::CommonDataRecord& d = Config().CommonData;
    model::CommonWorkRecord& w = Config().CommonWork;
    for (int k = 1; k <= kMemories; ++k) memories_[k - 1] = d.dtmfMemory[k];
    using W = model::CommonWorkRecord;
    using D = model::CommonDataRecord;
    // Each pair ties a working member to its stored one; Load below and Store later both go
    // through this list, so a field missing here is neither loaded nor saved.
    fields_.Member(&W::firstDigitDelay, &D::firstDigitDelay)
        .Member(&W::pttHoldTime, &D::pttHoldTime)
        .Member(&W::dialSpeed, &D::dialSpeed)
        .Member(&W::aniCode, &D::aniCode);
    fields_.Load(w, d);

    layout_ = {.top = 5,
               .left = 20,
               .bottom = 23,
               .right = 78,
               .separatorRow = 18,
               .titleColumn = 27,
               .title = " DTMF ",
               .labelScreen = model::EditScreen::DtmfScreen,
               .helpTopic = model::HelpTopic::DtmfScreen,
               .buttonRow = 19,
               .buttonColumns = {8, 24, 44}};
    // Memory k stands on row k + 1, and the tenth is labelled 0: k = 10 gives "Memory 0" on row
    // 11.
    for (int k = 1; k <= kMemories; ++k)
      layout_.texts.push_back(
          {k + 1, 3, "Memory " + std::to_string(k % kMemories) + "  [16-digit: 0-9,*,#,P] :"});
    layout_.texts.insert(layout_.texts.end(),
                         {{13, 3, "First Digit Delay"}, {13, 29, "[+/-] :"},
                          {14, 3, "PTT Hold Time"},     {14, 29, "[+/-] :"},
                          {15, 3, "Dial Speed On/Off"}, {15, 29, "[+/-] :"},
                          {15, 47, "msec."},            {16, 3, "ANI code  [16-digit: 0-9,*,#,P] : "}});

    for (int k = 1; k <= kMemories; ++k) {
      // The text is read from memories_ whenever the item asks for it, so it shows the latest
      // edit; k is captured by value because the loop variable is gone by then.
      items_.push_back(TextItem(k, toolkit::FieldKind::Text, k + 1, 38, 16, [this, k] {
        return OrBlank(platform::Trim(memories_[k - 1].str()));
      }));
    }
    const auto delay = [](int row) {
      return ShowValue(row, 37, 7, ZeroKind(ValueKind::EnableDisable, ValueKind::HalfSeconds), 47,
                       "sec.");
    };
    items_.push_back(SelectorItem(11, 13, 37, w.firstDigitDelay, 0, 255, PlusMinusSteps, delay(13)));
    items_.push_back(SelectorItem(12, 14, 37, w.pttHoldTime, 0, 255, PlusMinusSteps, delay(14)));
    items_.push_back(SelectorItem(13, 15, 37, w.dialSpeed, 0, 8, PlusMinusSteps,
                                  ShowValue(15, 37, 3, AlwaysKind(ValueKind::DialSpeedText))));
    items_.push_back(TextItem(kAniItem, toolkit::FieldKind::Text, 16, 38, 16, [] {
      return OrBlank(platform::TrimRight(Config().CommonWork.aniCode.str()));
    }));
  }

 private:
  bool LeaveItem(int item) override {
    // Selectors have no text to check and may always be left. The range test also keeps the index
    // item - 1 inside memories_.
    if (item != kAniItem && (item < 1 || item > kMemories)) return true;
    std::string& scratch = Config().ScratchText;
    // The character check takes no argument, so the text has to be in ScratchText before it runs.
    // The working value is set first too, and so keeps the typed text even when the check refuses
    // it.
    scratch = OrBlank(TrimmedFieldText(item));
    if (item == kAniItem)
      Config().CommonWork.aniCode = scratch;
    else
      memories_[item - 1] = scratch;
    if (model::HasInvalidDialCharacters() == 0) return true;
    model::ShowAlert({.text = item == kAniItem ? "Invalid ANI Code|ANI code should only contain 0-9, *, #, P|"
                                               : "Invalid Memory|Memory should only contain 0-9, *, #, P|",
                      .frame = {.top = 17, .left = 30, .bottom = 21, .right = 72}});
    return false;
  }

  void Store() override {
    model::CommonDataRecord& d = Config().CommonData;
    // The stored table counts from 1 and the array from 0: memory 10 comes from memories_[9].
    for (int k = 1; k <= kMemories; ++k) d.dtmfMemory[k] = memories_[k - 1];
    fields_.Store(d, Config().CommonWork);
  }

  // The fields of the working record this screen edits; the memories are its own.
  CommonFields fields_;
  std::array<FixedText<16>, kMemories> memories_{};
};

}  // namespace

void EditDtmf() {
  DtmfScreen screen;
  screen.Run();
}

}  // namespace screens
