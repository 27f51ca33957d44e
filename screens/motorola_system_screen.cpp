#include "screens/motorola_system_screen.h"

#include <optional>
#include <string>

#include "model/field_labels.h"
#include "model/item_checks.h"
#include "model/message_catalogue.h"
#include "model/value_texts.h"
#include "platform/fixed_text.h"
#include "screens/channel_lists.h"
#include "screens/system_screen.h"
#include "screens/trunked_advanced_screen.h"
#include "screens/tx_time_out_screen.h"
#include "toolkit/edit_fields.h"

namespace screens {
namespace {

using model::Config;
using model::SystemRecord;
using model::ValueKind;

// These numbers must match the positions of the items in the constructor's list, because
// OpenSubScreen and LeaveSystemId find their item or field by them.
constexpr int kSystemIdItem = 3;
constexpr int kControlChannelsItem = 4;
constexpr int kTxTimeOutItem = 7;
constexpr int kGroupItem = 10;
constexpr int kAdvancedItem = 11;
constexpr int kMaxConnectTone = 7;
constexpr int kControlChannels = 10;

class MotorolaSystemScreen : public SystemScreen {
 public:
  MotorolaSystemScreen()
      : SystemScreen({.bottom = 21, .separatorRow = 14,
                      .labelScreen = model::EditScreen::MotorolaSystemScreen}) {
    layout_.texts.insert(layout_.texts.end(), {{4, 33, "[HEX number] :"},
                                               {6, 40, "[+/-] :"},
                                               {7, 38, "[space] :"},
                                               {9, 38, "[space] :"},
                                               {10, 38, "[space] :"}});
    SystemRecord& w = Config().SystemWork;
    ScreenItem systemId = TextItem(kSystemIdItem, toolkit::FieldKind::Hex, 4, 49, 4, [] {
      return SystemIdFieldText(Config().SystemWork.systemId().str());
    });
    systemId.leave = LeaveSystemId;
    items_ = {
        TypeItem(),
        TagItem(),
        systemId,
        SubScreenItem(kControlChannelsItem, 13, 5, 49, 6, "EDIT"),
        SelectorItem(5, 6, 49, w.connectTone, 0, kMaxConnectTone, PlusMinusSteps,
                     ShowValue(6, 48, 6, AlwaysKind(ValueKind::ConnectToneText))),
        OnOffItem(6, 7, 49, w.borderOffset, 48),
        SubScreenItem(kTxTimeOutItem, 14, 8, 49, 6, "EDIT"),
        OnOffItem(8, 9, 49, w.endOfTxTone, 48),
        OnOffItem(9, 10, 49, w.talkPermit, 48),
        SubScreenItem(kGroupItem, 12, 11, 49, 6, "EDIT"),
        SubScreenItem(kAdvancedItem, 15, 12, 49, 6, "EDIT"),
    };
    // The flag is on no item: storing sets it.
    fields_.Word([](auto& r) -> decltype(auto) { return r.systemId(); })
        .Member(&SystemRecord::connectTone)
        .Member(&SystemRecord::borderOffset)
        .Member(&SystemRecord::endOfTxTone)
        .Member(&SystemRecord::talkPermit)
        .Member(&SystemRecord::motorolaSystemFlag);
  }

 private:
  static bool LeaveSystemId() {
    const std::string typed = TrimmedFieldText(kSystemIdItem);
    Config().SystemWork.systemId() = typed;
    const std::optional<model::AlertText> fault = model::SystemIdFault(typed);
    if (!fault) return true;
    model::ShowAlert(*fault);
    return false;
  }

  bool CheckSystem() override {
    if (!SystemScreen::CheckSystem()) return false;
    const model::Configuration& c = Config();
    const SystemRecord& record = c.SystemTable[c.CurrentSystem];
    for (int channel = 1; channel <= kControlChannels; ++channel)
      if (record.channelCodes[channel] > 0) return true;
    model::ShowAlert({.text = "Blank system is not allowed|Please enter CTRL channel",
                      .frame = {.top = 12, .left = 25, .bottom = 16, .right = 55}});
    return false;
  }

  void StoreSystemWork() override {
    // The flag goes into the working record before the base class stores it, since CopyFields
    // takes the flag from its source record.
    Config().SystemWork.motorolaSystemFlag = 1;
    SystemScreen::StoreSystemWork();
  }

  void OpenSubScreen(int item) override {
    // Each item built with SubScreenItem in the constructor has a case here; a new one without a
    // case would do nothing when opened.
    switch (item) {
      case kControlChannelsItem: RunWithFieldsClosed(item, EditControlChannels); return;
      case kTxTimeOutItem: RunOverFields(item, EditTxTimeOut); return;
      case kGroupItem: OpenGroupsFromItem(item); return;
      case kAdvancedItem: RunWithFieldsClosed(item, EditMotorolaAdvanced, true); return;
      default: return;
    }
  }
};

constexpr int kFloatingSystemItem = 5;

class MotorolaAdvancedScreen : public TrunkedAdvancedScreen {
 public:
  MotorolaAdvancedScreen() : TrunkedAdvancedScreen(kFloatingSystemItem, 8, 41) {
    layout_ = {.top = 9,
               .left = 23,
               .bottom = 23,
               .right = 78,
               .separatorRow = 14,
               .texts = {{2, 11, "MOTOROLA SYSTEM'S ADVANCED FEATURES"},
                         {4, 30, "[space] :"},
                         {5, 30, "[space] :"},
                         {6, 30, "[space] :"},
                         {7, 30, "[space] :"},
                         {8, 32, "[+/-] :"},
                         {9, 30, "[1..15] :"},
                         {10, 30, "[space] :"},
                         {11, 30, "[space] :"}},
               .labelScreen = model::EditScreen::MotorolaAdvancedScreen,
               .helpTopic = model::HelpTopic::MotorolaAdvancedScreen,
               .buttonRow = 15,
               .buttonColumns = {8, 22, 40}};
    SystemRecord& w = Config().SystemWork;
    items_ = {
        OnOffItem(1, 4, 41, w.groupMemory, 40),
        OnOffItem(2, 5, 41, w.busyLockout, 40),
        OnOffItem(3, 6, 41, w.fiveChannelRestriction, 40, 12),
        OnOffItem(4, 7, 41, w.phoneInterconnect, 40),
        FloatingSystemItem(),
        FloatingGroupItem(),
        OnOffItem(7, 10, 41, w.quickAccess, 40, 12),
        OnOffItem(8, 11, 41, w.busyScanHold, 40),
    };
    fields_.Member(&SystemRecord::groupMemory)
        .Member(&SystemRecord::busyLockout)
        .Member(&SystemRecord::fiveChannelRestriction)
        .Member(&SystemRecord::phoneInterconnect)
        .Member(&SystemRecord::floatingSystem)
        .Member(&SystemRecord::floatingGroup)
        .Member(&SystemRecord::quickAccess)
        .Member(&SystemRecord::busyScanHold);
  }

};

}  // namespace

std::string SystemIdFieldText(const std::string& stored) {
  // Four zeros in front guarantee at least four characters, so the substr below cannot start
  // before the text: "5" becomes "00005" and yields "0005". A longer ID keeps its last four
  // digits.
  const std::string padded = "0000" + platform::Trim(stored);
  return padded.substr(padded.size() - 4);
}

bool IsValidSystemId(const std::string& text) { return model::IsValidSystemId(text); }

void EditMotorolaSystem() {
  MotorolaSystemScreen screen;
  screen.Edit();
}

void EditMotorolaAdvanced() {
  MotorolaAdvancedScreen screen;
  screen.Edit();
}

}  // namespace screens
