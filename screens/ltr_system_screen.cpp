/*
 * Builds the screen on which an LTR system is edited and the one for its advanced features, and
 * decides whether such a system may be stored. Both screens fill SystemWork, the working copy,
 * from their items and list in fields_ what they load and store. Leaving the Interconnect ID runs
 * InterconnectIdFault on the typed text alone, while CheckSystem runs LtrSystemFault, which
 * compares that ID with the channels and groups already in the tables. Both return an alert or
 * nothing, and the calling screen shows the alert. The advanced screen is opened from an item of
 * the system screen and has its own item numbers, starting again from 1.
 */
#include "screens/ltr_system_screen.h"

#include "model/configuration.h"
#include "model/field_labels.h"
#include "model/item_checks.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/value_texts.h"
#include "screens/channel_lists.h"
#include "screens/screen_engine.h"
#include "screens/system_screen.h"
#include "screens/system_sub_screen.h"
#include "screens/trunked_advanced_screen.h"
#include "screens/tx_time_out_screen.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"

namespace screens {
namespace {

using model::Config;

const model::AlertText kMultipleHomeChannels{
    .text = "Interconnect is not available when|multiple Home Channels are used in a system",
    .frame = {.top = 15, .left = 29, .bottom = 19, .right = 76}};
const model::AlertText kMarkInterconnectChannel{
    .text = "Please mark the interconnect channel in this|system since Interconnect ID is specified",
    .frame = {.top = 17, .left = 17, .bottom = 21, .right = 63}};
const model::AlertText kSpecifyInterconnectId{.text = "Please specify the Interconnect ID",
                                              .frame = {.top = 17, .left = 38, .bottom = 20, .right = 76}};
const model::AlertText kBlankSystem{.text = "Blank system is not allowed|Please enter Repeater channel",
                                    .frame = {.top = 12, .left = 24, .bottom = 16, .right = 56}};
const model::AlertText kNetworkGroup{.text = "At least 1 group must be Network",
                                     .frame = {.top = 17, .left = 42, .bottom = 21, .right = 76}};
const model::AlertText kHomeChannel{.text = "Home Channel of LTR group must be|a programmed Repeater Channel",
                                    .frame = {.top = 12, .left = 25, .bottom = 16, .right = 60}};

// The stored groups of the current system, first and last slot; a range
// from a damaged file or the radio that is not a run of the table is none.
model::SlotRange GroupsOfCurrentSystem() {
  const int s = Config().CurrentSystem;
  const model::SlotRange slots = model::GroupSlots(s);
  // Callers loop over the result and index GroupTable without a test of their own, so a bad range
  // has to be caught here.
  if (slots.empty() || model::GroupRangeRunsPastTable(s)) return {};
  return slots;
}

// Every group of the system uses the same home channel.
bool OneHomeChannel() {
  const model::SlotRange g = GroupsOfCurrentSystem();
  // Comparing neighbours is enough, since equality carries along the run: channels 5, 5, 7 fail at
  // the second pair. The loop stops one short of the last slot because it reads slot + 1, so a
  // single group passes without a comparison.
  for (int slot = g.first; slot < g.last; ++slot)
    if (Config().GroupTable[slot].homeChannel() != Config().GroupTable[slot + 1].homeChannel())
      return false;
  return true;
}

bool AnyMark(const model::SystemRecord& system, model::Integer bit) {
  // Marks are tested as bits, so a channel that carries other marks as well still counts.
  for (model::Integer mark : system.channelMarks)
    if (mark & bit) return true;
  return false;
}

}  // namespace

std::optional<model::AlertText> InterconnectIdFault(const std::string& text) {
  // Blank passes before anything else, so the ID can be cleared even while the groups use
  // different home channels. Those are checked before the range, so their alert wins when both are
  // wrong.
  if (IsBlank(text)) return std::nullopt;
  if (!OneHomeChannel()) return kMultipleHomeChannels;
  return model::InterconnectIdRangeFault(text);
}

std::optional<model::AlertText> LtrSystemFault() {
  const model::Configuration& c = Config();
  // With no valid current system there is no slot to read, and the check reports nothing.
  if (!model::OneBased<model::SystemRecord, model::kMaxSystems>::contains(c.CurrentSystem))
    return std::nullopt;
  // Marks and repeater codes are not among the fields the system screen loads and stores, so they
  // are read from the table slot. The ID comes from SystemWork, so the check sees the value being
  // edited.
  const model::SystemRecord& system = c.SystemTable[c.CurrentSystem];
  const bool interconnectId = !c.SystemWork.interconnectId().isBlank();
  // An Interconnect ID allows one home channel, whatever group changed last.
  if (interconnectId && !OneHomeChannel()) return kMultipleHomeChannels;
  const bool marked = AnyMark(system, model::ChannelMark::Interconnect);
  // The mark and the ID go together: both or neither passes, and each alert names the half that is
  // absent.
  if (!marked && interconnectId) return kMarkInterconnectChannel;
  if (marked && !interconnectId) return kSpecifyInterconnectId;
  // One code above 0 is enough. This comes before the home channel check, so a system without any
  // repeater channel is told about that and not about its groups.
  bool programmed = false;
  for (model::Integer code : system.channelCodes) programmed = programmed || code > 0;
  if (!programmed) return kBlankSystem;
  const model::SlotRange g = GroupsOfCurrentSystem();
  // Group types matter only when a channel has the Network mark. Then one group with a type above
  // 0 is enough: types 0, 0, 1 pass, 0, 0, 0 do not.
  if (AnyMark(system, model::ChannelMark::Network)) {
    bool network = false;
    for (int slot = g.first; slot <= g.last; ++slot) network = network || c.GroupTable[slot].ltrGroupType() > 0;
    if (!network) return kNetworkGroup;
  }
  // The first group whose home channel is not programmed ends the check; the alert does not say
  // which group it is.
  for (int slot = g.first; slot <= g.last; ++slot)
    if (!IsProgrammedRepeater(system, c.GroupTable[slot].homeChannel())) return kHomeChannel;
  return std::nullopt;
}

namespace {

using model::Integer;
using model::SystemRecord;
using model::ValueKind;

// These numbers link an item to its leave check and to its case in OpenSubScreen, so renumbering
// an item means changing them here.
constexpr int kInterconnectItem = 4;
constexpr int kRepeaterItem = 5;
constexpr int kTxTimeOutItem = 7;
constexpr int kGroupItem = 10;
constexpr int kAdvancedItem = 11;

class LtrSystemScreen : public SystemScreen {
 public:
  LtrSystemScreen()
      : SystemScreen({.bottom = 21, .separatorRow = 14,
                      .labelScreen = model::EditScreen::LtrSystemScreen}) {
    for (int row : {4, 7, 9, 10}) layout_.texts.push_back({row, 38, "[space] :"});
    layout_.texts.push_back({5, 37, "[1..250] :"});
    SystemRecord& w = Config().SystemWork;
    items_ = {
        TypeItem(),
        TagItem(),
        SelectorItem(3, 4, 49, w.area, 0, 1, SpaceSteps,
                     ShowValue(4, 48, 1, AlwaysKind(ValueKind::Number)), 8),
        TextItem(kInterconnectItem, toolkit::FieldKind::Decimal, 5, 49, 3,
                 [] { return OrBlank(Config().SystemWork.interconnectId().trimmed()); }),
        SubScreenItem(kRepeaterItem, 13, 6, 49, 6, "EDIT"),
        OnOffItem(6, 7, 49, w.borderOffset, 48, 7, 8),
        SubScreenItem(kTxTimeOutItem, 14, 8, 49, 6, "EDIT"),
        OnOffItem(8, 9, 49, w.endOfTxTone, 48, 7, 8),
        OnOffItem(9, 10, 49, w.talkPermit, 48, 7, 8),
        SubScreenItem(kGroupItem, 12, 11, 49, 6, "EDIT"),
        SubScreenItem(kAdvancedItem, 15, 12, 49, 6, "EDIT"),
    };
    FindItem(kInterconnectItem)->leave = [this] { return LeaveInterconnectId(); };
    // An item that edits SystemWork needs its field in this list too. The lambda returns
    // decltype(auto) because plain auto would drop a reference returned by the accessor and hand
    // over a copy.
    fields_.Member(&SystemRecord::area)
        .Word([](auto& r) -> decltype(auto) { return r.interconnectId(); })
        .Member(&SystemRecord::borderOffset)
        .Member(&SystemRecord::endOfTxTone)
        .Member(&SystemRecord::talkPermit);
  }

 private:
  // An accepted ID keeps the digits of its value, so "2 5" is 25 on the
  // screen, in the file and in the radio alike.
  bool LeaveInterconnectId() {
    const std::string text = TrimmedFieldText(kInterconnectItem);
    // The text is kept before it is checked, so a refused one stays in the working copy as typed.
    Config().SystemWork.interconnectId() = text;
    if (const auto alert = InterconnectIdFault(text)) {
      model::ShowAlert(*alert);
      return false;
    }
    const std::string digits = model::DecimalItemText(text);
    // The field is reopened only when its text differs from the accepted digits, and the working
    // copy is changed with it so that the two agree.
    if (!digits.empty() && toolkit::GetEditFieldText(kInterconnectItem) != digits) {
      Config().SystemWork.interconnectId() = digits;
      ReopenField(kInterconnectItem, digits);
    }
    return true;
  }

  bool CheckSystem() override {
    // The checks of the base screen come first; the LTR checks run only once those have passed.
    if (!SystemScreen::CheckSystem()) return false;
    if (const auto alert = LtrSystemFault()) {
      model::ShowAlert(*alert);
      return false;
    }
    return true;
  }

  void OpenSubScreen(int item) override {
    switch (item) {
      case kRepeaterItem: RunWithFieldsClosed(item, EditRepeaterChannels); return;
      case kTxTimeOutItem: RunOverFields(item, EditTxTimeOut); return;
      case kGroupItem: OpenGroupsFromItem(item); return;
      case kAdvancedItem: RunWithFieldsClosed(item, EditLtrAdvanced); return;
      default: return;
    }
  }
};

constexpr int kDisconnectItem = 3;
constexpr int kFloatingSystemItem = 4;
constexpr int kDataRateItem = 9;
// The midpoint of the selector's range 1 to 41, with 20 steps on either side.
constexpr Integer kMiddleDataRate = 21;  // shown as 0

// The Data Rate is there only after Ctrl-F10, and hidden again at every
// opening; while hidden it is stored back as it was.
class LtrAdvancedScreen : public TrunkedAdvancedScreen {
 public:
  LtrAdvancedScreen() : TrunkedAdvancedScreen(kFloatingSystemItem, 7, 43) {
    layout_ = {.top = 7,
               .left = 23,
               .bottom = 23,
               .right = 78,
               .separatorRow = 16,
               .texts = {{2, 13, "LTR SYSTEM'S ADVANCED FEATURES"},
                         {4, 32, "[space] :"},
                         {5, 32, "[space] :"},
                         {6, 21, "  [1-dg.: 0-9,*,#] :"},
                         {7, 34, "[+/-] :"},
                         {8, 32, "[1..15] :"},
                         {9, 32, "[space] :"},
                         {10, 32, "[space] :"},
                         {11, 34, "[+/-] :"},
                         {11, 51, "sec."},
                         {12, 34, "[+/-] :", kDataRateItem}},
               .labelScreen = model::EditScreen::LtrAdvancedScreen,
               .helpTopic = model::HelpTopic::AdvancedScreen,
               .buttonRow = 17,
               .buttonColumns = {8, 22, 40}};
    SystemRecord& w = Config().SystemWork;
    items_ = {
        OnOffItem(1, 4, 43, w.groupMemory, 42),
        OnOffItem(2, 5, 43, w.talkAroundKey, 42),
        TextItem(kDisconnectItem, toolkit::FieldKind::Text, 6, 43, 1,
                 [] { return OrBlank(Config().SystemWork.disconnectCode.trimmed()); }),
        FloatingSystemItem(),
        FloatingGroupItem(),
        OnOffItem(6, 9, 43, w.busyCallBack, 42),
        OnOffItem(7, 10, 43, w.autoTxOnFloating, 42, 12),
        SelectorItem(8, 11, 43, w.blockDecodeTime(), 0, 60, PlusMinusSteps,
                     ShowValue(11, 42, 2, AlwaysKind(ValueKind::Number))),
        SelectorItem(kDataRateItem, 12, 43, w.dataRate, 1, 41, PlusMinusSteps,
                     ShowValue(12, 42, 5, AlwaysKind(ValueKind::OffsetText))),
    };
    FindItem(kDisconnectItem)->leave = [] { return LeaveDisconnectCode(kDisconnectItem); };
    // Asked through the flag, so a change of dataRateShown_ must be followed by UpdateShownItems
    // to reach the screen.
    FindItem(kDataRateItem)->present = [this] { return dataRateShown_; };
    fields_.Member(&SystemRecord::groupMemory)
        .Member(&SystemRecord::talkAroundKey)
        .Member(&SystemRecord::disconnectCode)
        .Member(&SystemRecord::floatingSystem)
        .Member(&SystemRecord::floatingGroup)
        .Member(&SystemRecord::busyCallBack)
        .Member(&SystemRecord::autoTxOnFloating)
        .Word([](auto& r) -> decltype(auto) { return r.blockDecodeTime(); })
        .Member(&SystemRecord::dataRate);
  }

 private:
  void Repair(SystemRecord& record) override {
    // Keeps the rate inside the selector's range: 0 or 42 becomes 21, while 1 and 41 stay. This
    // does not depend on whether the item is shown.
    if (record.dataRate < 1 || record.dataRate > 41) record.dataRate = kMiddleDataRate;
  }

  void OtherEvent(int event) override {
    if (event != toolkit::DialogEvent::CtrlF10Key) return;
    // The first press sets the flag before the update, because the item's presence is read from
    // it. Later presses only redraw the item; no key hides it again.
    if (!dataRateShown_) {
      dataRateShown_ = true;
      UpdateShownItems();
    } else {
      DrawItem(kDataRateItem, ModeOf(kDataRateItem));
    }
  }

  // Belongs to the screen object, and EditLtrAdvanced makes a new one for each opening, which is
  // what hides the item again.
  bool dataRateShown_ = false;
};

}  // namespace

void EditLtrSystem() {
  // The item checks capture the screen's address, so the object has to live until Edit returns.
  LtrSystemScreen screen;
  screen.Edit();
}

void EditLtrAdvanced() {
  LtrAdvancedScreen screen;
  screen.Edit();
}

}  // namespace screens
