/*
 * Edits the radio-wide settings in Config().CommonWork, a working copy of CommonData.
 * EditCommonData fills the copy, then builds and runs the screen, whose items are bound to it;
 * Store writes the copy back. One CommonFields table serves both directions. LeaveItem keeps home
 * system and home group in step, ValueChanged opens or closes the scan button with its switch, and
 * OpenSubScreen puts the fields aside while the DTMF or scan screen runs.
 */
#include "screens/common_data_screen.h"

#include <string>

#include "model/field_labels.h"
#include "model/message_catalogue.h"
#include "model/value_texts.h"
#include "screens/dtmf_screen.h"
#include "screens/scan_screen.h"
#include "screens/screen_engine.h"
#include "toolkit/edit_fields.h"

namespace screens {
namespace {

using model::Config;
using model::ValueKind;

// Edit field numbers, not item numbers: the home group is 2 in both, but item 9 owns field 11 and
// item 8 owns field 12.
constexpr int kHomeGroupField = 2;
constexpr int kDtmfField = 11;
constexpr int kScanField = 12;
constexpr int kMaxHomeGroup = 109;
constexpr int kScanItem = 8;

class CommonDataScreen : public EditingScreen {
 public:
  CommonDataScreen() : EditingScreen(Config().ScreenFocusField, Config().ScreenFocusButton) {
    layout_ = {.top = 6,
               .left = 3,
               .bottom = 18,
               .right = 69,
               .separatorRow = 12,
               .titleColumn = 26,
               .title = " COMMON DATA ",
               .texts = {{2, 40, "[+/-] :"},
                         {3, 37, "[1..109] :"},
                         {4, 40, "[+/-] :"},
                         {5, 38, "[space] :"},
                         {6, 38, "[space] :"},
                         {7, 38, "[space] :"},
                         {8, 38, "[space] :"},
                         {9, 38, "[space] :"},
                         {6, 24, "(Motorola)"}},
               .labelScreen = model::EditScreen::CommonDataScreen,
               .helpTopic = model::HelpTopic::CommonDataScreen,
               .buttonRow = 13,
               .buttonColumns = {10, 28, 50}};

    model::CommonWorkRecord& w = Config().CommonWork;
    // Zero has its own text in two selectors: home system 0 shows as none and system tag timer 0
    // as continuous.
    items_ = {
        SelectorItem(1, 2, 48, w.homeSystem, 0, model::kMaxSystems, PlusMinusSteps,
                     ShowValue(2, 48, 6, ZeroKind(ValueKind::NoneText, ValueKind::Number))),
        TextItem(2, toolkit::FieldKind::Decimal, 3, 49, 3, [] { return NumberOrBlank(Config().CommonWork.homeGroup); }),
        SelectorItem(3, 4, 48, w.systemTagTimer, 0, 15, PlusMinusSteps,
                     ShowValue(4, 48, 10, ZeroKind(ValueKind::ContinuousText, ValueKind::Number))),
        OnOffItem(4, 5, 48, w.alertTone, 48),
        OnOffItem(5, 6, 48, w.failsoftAlert, 48),
        OnOffItem(6, 7, 48, w.autoInterconnect, 48),
        OnOffItem(7, 8, 48, w.phoneTimeOutTimer, 48),
        OnOffItem(8, 9, 48, w.scanEnabled, 48),
        SubScreenItem(9, kDtmfField, 10, 48, 6, " EDIT "),
    };
    // The scan switch carries a second field on its row, an EDIT button at column 59 that is
    // present only while scanEnabled is not 0. The lookup needs items_ filled first.
    ScreenItem& scan = *FindItem(kScanItem);
    scan.subField = kScanField;
    scan.subRow = 9, scan.subColumn = 59, scan.subLength = 6;
    scan.subText = " EDIT ";
    scan.subPresent = [] { return Config().CommonWork.scanEnabled != 0; };
  }

  static void Load() { Fields().Load(Config().CommonWork, Config().CommonData); }

 private:
  static void ReopenHomeGroup(const std::string& text) {
    toolkit::OpenEditField(kHomeGroupField, text, 3, 49, 0, 0, 3, 3);
  }

  // The fields this screen edits.
  static const CommonFields& Fields() {
    using W = model::CommonWorkRecord;
    using D = model::CommonDataRecord;
    // Built on the first call and shared by Load and Store. A setting added to the items needs a
    // line here too, or this table neither loads nor stores it.
    static const CommonFields fields = CommonFields()
                                           .Member(&W::homeSystem, &D::homeSystem)
                                           .Member(&W::homeGroup, &D::homeGroup)
                                           .Member(&W::systemTagTimer, &D::systemTagTimer)
                                           .Member(&W::alertTone, &D::alertTone)
                                           .Member(&W::failsoftAlert, &D::failsoftAlert)
                                           .Member(&W::autoInterconnect, &D::autoInterconnect)
                                           .Member(&W::phoneTimeOutTimer, &D::phoneTimeOutTimer)
                                           .Member(&W::scanEnabled, &D::scanEnabled);
    return fields;
  }

  void Store() override { Fields().Store(Config().CommonData, Config().CommonWork); }

  // Example: home system 0 with group 5 drops the group to 0, home system 3 with group 0 gets
  // group 1, and home system 3 with group 7 stays as it is.
  bool LeaveItem(int item) override {
    model::CommonWorkRecord& w = Config().CommonWork;
    if (item == 1) {
      // A home system needs a home group and no home system has none.
      if (w.homeSystem == 0 && w.homeGroup > 0) {
        // The open field holds its own text, so it is reopened with the new value; changing the
        // record alone would leave the old number on screen.
        w.homeGroup = 0;
        ReopenHomeGroup(" ");
      } else if (w.homeSystem > 0 && w.homeGroup == 0) {
        w.homeGroup = 1;
        ReopenHomeGroup("1");
      }
      return true;
    }
    if (item == 2) {
      // A blank field passes as group 0, but a typed 0 goes on to the range check and is refused,
      // as is 110.
      if (TrimmedFieldText(kHomeGroupField).empty()) {
        w.homeGroup = 0;
        return true;
      }
      const long group = FieldNumber(kHomeGroupField);
      w.homeGroup = static_cast<Integer>(group);
      if (group < 1 || group > kMaxHomeGroup) {
        model::ShowAlert({.text = "Invalid Home Group Number|Home Group must be in the range [1..109]",
                          .frame = {.top = 17, .left = 28, .bottom = 21, .right = 72}});
        return false;
      }
    }
    return true;
  }

  void ValueChanged(int item) override {
    if (item != kScanItem) return;
    if (Config().CommonWork.scanEnabled != 0)
      OpenSubField(*FindItem(kScanItem));
    else
      toolkit::CloseEditField(kScanField);
  }

  void OpenSubScreen(int item) override {
    // What a click took the focus from is in the field; a value from a file
    // that is no number is left as it is.
    if (const long group = FieldNumber(kHomeGroupField); group >= 0)
      Config().CommonWork.homeGroup = static_cast<Integer>(group);
    // The home group is read above because its field closes here; the fields reopen after the
    // sub-screen, with the focus on the item that led there.
    CloseFields();
    if (item == 9)
      EditDtmf();
    else
      EditScan();
    focusField_ = static_cast<Integer>(item);
    OpenFields();
  }
};

}  // namespace

void EditCommonData() {
  CommonDataScreen::Load();
  CommonDataScreen screen;
  screen.Run();
}

}  // namespace screens
