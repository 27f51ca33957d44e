#include "screens/scan_screen.h"

#include <array>

#include "model/field_labels.h"
#include "model/message_catalogue.h"
#include "model/value_texts.h"
#include "screens/screen_engine.h"

namespace screens {
namespace {

using model::Config;
using model::ValueKind;

class ScanScreen : public EditingScreen {
 public:
  ScanScreen() : EditingScreen(Config().FocusField, Config().FocusButton) {
    const model::CommonDataRecord& d = Config().CommonData;
    model::CommonWorkRecord& w = Config().CommonWork;
    using W = model::CommonWorkRecord;
    using D = model::CommonDataRecord;
    fields_.Member(&W::scanRevert, &D::scanRevert)
        .Member(&W::rxScanResumeDelay, &D::rxScanResumeDelay)
        .Member(&W::txScanRevert, &D::txScanRevert)
        .Member(&W::txScanResumeDelay, &D::txScanResumeDelay);
    fields_.Load(w, d);
    for (int k = 1; k <= 3; ++k) {
      paramA_[k - 1] = d.scanParamA[k];
      timing_[k - 1] = d.scanTiming[k];
    }

    layout_ = {.top = 7,
               .left = 20,
               .bottom = 18,
               .right = 78,
               .separatorRow = 11,
               .titleColumn = 19,
               .title = " SCAN ENABLE ",
               .texts = {{2, 27, "[space] :"},
                         {3, 29, "[+/-] :"},
                         {4, 27, "[space] :"},
                         {5, 29, "[+/-] :"},
                         {6, 3, "Scan Timing for:"}},
               .labelScreen = model::EditScreen::ScanScreen,
               .helpTopic = model::HelpTopic::ScanScreen,
               .buttonRow = 12,
               .buttonColumns = {10, 23, 40}};
    for (int row = 7; row <= 9; ++row) {
      layout_.texts.push_back({row, 29, "[+/-] :"});
      layout_.texts.push_back({row, 46, "Data words"});
    }

    const auto revert = [](int row) {
      return ShowValue(row, 37, 8, AlwaysKind(ValueKind::HomeBusy));
    };
    const auto delay = [](int row) {
      return ShowValue(row, 37, 7, ZeroKind(ValueKind::EnableDisable, ValueKind::HalfSeconds), 46,
                       "sec.");
    };
    items_ = {
        SelectorItem(1, 2, 37, w.scanRevert, 0, 1, SpaceSteps, revert(2)),
        SelectorItem(2, 3, 37, w.rxScanResumeDelay, 0, 255, PlusMinusSteps, delay(3)),
        SelectorItem(3, 4, 37, w.txScanRevert, 0, 1, SpaceSteps, revert(4)),
        SelectorItem(4, 5, 37, w.txScanResumeDelay, 0, 255, PlusMinusSteps, delay(5)),
    };
    for (int k = 1; k <= 3; ++k)
      items_.push_back(SelectorItem(k + 4, k + 6, 39, timing_[k - 1], 1, 255, PlusMinusSteps,
                                    ShowValue(k + 6, 39, 3, AlwaysKind(ValueKind::Number))));
  }

 private:
  void Store() override {
    model::CommonDataRecord& d = Config().CommonData;
    fields_.Store(d, Config().CommonWork);
    for (int k = 1; k <= 3; ++k) {
      d.scanParamA[k] = paramA_[k - 1];
      d.scanTiming[k] = timing_[k - 1];
    }
  }

  // The fields of the working record this screen edits.
  CommonFields fields_;
  // Carried through unchanged: no screen shows it.
  std::array<Integer, 3> paramA_{};
  // Sized once and never resized: the items keep references to its elements.
  std::array<Integer, 3> timing_{};
};

}  // namespace

void EditScan() {
  ScanScreen screen;
  screen.Run();
}

}  // namespace screens
