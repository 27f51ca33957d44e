/*
 * Edits a conventional system and, one level down, its advanced features. Both screens bind their
 * items to Config().SystemWork and list in fields_ the record members they look after. The system
 * screen's OpenSubScreen leads to the transmit time-out, the groups or the advanced screen; the
 * advanced screen brings a monitor value above 1 back into range and checks its two dial texts as
 * they are left.
 */
#include "screens/conventional_system_screen.h"

#include <string>

#include "model/dialog_routines.h"
#include "model/field_labels.h"
#include "model/message_catalogue.h"
#include "model/value_texts.h"
#include "screens/system_screen.h"
#include "screens/system_sub_screen.h"
#include "screens/tx_time_out_screen.h"
#include "toolkit/edit_fields.h"

namespace screens {
namespace {

using model::Config;
using model::SystemRecord;

constexpr int kTxTimeOutItem = 5;
constexpr int kGroupItem = 8;
constexpr int kAdvancedItem = 9;

class ConventionalSystemScreen : public SystemScreen {
 public:
  ConventionalSystemScreen()
      : SystemScreen({.bottom = 19, .separatorRow = 12,
                      .labelScreen = model::EditScreen::ConventionalSystemScreen}) {
    // Rows 6, 9 and 10 get no hint because they hold EDIT buttons instead of on/off values.
    for (int row : {4, 5, 7, 8}) layout_.texts.push_back({row, 38, "[space] :"});
    SystemRecord& w = Config().SystemWork;
    items_ = {
        TypeItem(),
        TagItem(),
        OnOffItem(3, 4, 48, w.talkAroundKey, 48),
        OnOffItem(4, 5, 48, w.borderOffset, 48),
        SubScreenItem(kTxTimeOutItem, 11, 6, 49, 6, "EDIT"),
        OnOffItem(6, 7, 48, w.endOfTxTone, 48),
        OnOffItem(7, 8, 48, w.busyLockout, 48),
        SubScreenItem(kGroupItem, 10, 9, 49, 6, "EDIT"),
        SubScreenItem(kAdvancedItem, 12, 10, 49, 6, "EDIT"),
    };
    // Just the four switches above are listed; group memory, monitor and the phone settings are in
    // the advanced screen's own list.
    fields_.Member(&SystemRecord::talkAroundKey)
        .Member(&SystemRecord::borderOffset)
        .Member(&SystemRecord::endOfTxTone)
        .Member(&SystemRecord::busyLockout);
  }

 private:
  // The groups open through a call of their own; the other two choices hand an edit function to
  // RunOverFields.
  void OpenSubScreen(int item) override {
    switch (item) {
      case kTxTimeOutItem: RunOverFields(item, EditTxTimeOut); return;
      case kGroupItem: OpenGroupsFromItem(item); return;
      case kAdvancedItem: RunOverFields(item, EditConventionalAdvanced); return;
      default: return;
    }
  }
};

constexpr int kPhoneConnectItem = 4;
constexpr int kDisconnectItem = 5;
// Moves this screen's edit fields past the system screen's 10, 11 and 12: items 4 and 5 use fields
// 17 and 18.
constexpr int kFieldOffset = 13;

class ConventionalAdvancedScreen : public SystemSubScreen {
 public:
  ConventionalAdvancedScreen() {
    layout_ = {.top = 13,
               .left = 22,
               .bottom = 23,
               .right = 78,
               .separatorRow = 10,
               .texts = {{2, 12, "CONV. SYSTEM'S ADVANCED FEATURES"},
                         {4, 30, "[space] :"},
                         {5, 30, "[space] :"},
                         {6, 30, "[space] :"},
                         {7, 18, "[14-dg.: 0-9,*,#,P] :"},
                         {8, 19, "  [1-dg.: 0-9,*,#] :"}},
               .labelScreen = model::EditScreen::ConventionalAdvancedScreen,
               .fieldOffset = kFieldOffset,
               .helpTopic = model::HelpTopic::AdvancedScreen,
               .buttonRow = 11,
               .buttonColumns = {8, 22, 40}};
    SystemRecord& w = Config().SystemWork;
    items_ = {
        OnOffItem(1, 4, 40, w.groupMemory, 40),
        OnOffItem(2, 5, 40, w.monitor(), 40),
        OnOffItem(3, 6, 40, w.phoneInterconnect, 40),
        TextItem(kPhoneConnectItem, toolkit::FieldKind::Text, 7, 41, 14,
                 [] { return OrBlank(Config().SystemWork.phoneConnect().trimmed()); }),
        TextItem(kDisconnectItem, toolkit::FieldKind::Text, 8, 41, 1,
                 [] { return OrBlank(Config().SystemWork.disconnectCode.trimmed()); }),
    };
    FindItem(kPhoneConnectItem)->leave = LeavePhoneConnect;
    // The check gets the field number, 5 + 13 = 18, not the item number.
    FindItem(kDisconnectItem)->leave = [] { return LeaveDisconnectCode(kDisconnectItem + kFieldOffset); };
    // monitor and phoneConnect are reached through accessor functions, so they need a lambda
    // instead of a member pointer; decltype(auto) passes on a returned reference, where plain auto
    // would give a copy.
    fields_.Member(&SystemRecord::groupMemory)
        .Word([](auto& r) -> decltype(auto) { return r.monitor(); })
        .Member(&SystemRecord::phoneInterconnect)
        .Word([](auto& r) -> decltype(auto) { return r.phoneConnect(); })
        .Member(&SystemRecord::disconnectCode);
  }

 private:
  // A stored Monitor above 1 (a reset record holds 5) is 1 from here on.
  void Repair(SystemRecord& record) override {
    if (record.monitor() > 1) record.monitor() = 1;
  }

  // One character other than "P" is a digit to dial after the connect pause.
  static bool LeavePhoneConnect() {
    model::Configuration& c = Config();
    const std::string typed = TrimmedFieldText(kPhoneConnectItem + kFieldOffset);
    // Example: "5" is stored as "P5", while "P", "12" and a blank are stored as typed.
    c.SystemWork.phoneConnect() = typed.size() == 1 && typed != "P" ? "P" + typed : typed;
    // The check below takes no argument and gets its text through ScratchText, so this must come
    // first; it sees the text as typed, without the added P.
    c.ScratchText = typed;
    if (model::HasInvalidDialCharacters() == 0) return true;
    model::ShowAlert({.text = "Invalid Phone Connect|Code should only contain 0-9, *, #, P",
                      .frame = {.top = 17, .left = 30, .bottom = 21, .right = 72}});
    return false;
  }
};

}  // namespace

void EditConventionalSystem() {
  ConventionalSystemScreen screen;
  screen.Edit();
}

void EditConventionalAdvanced() {
  ConventionalAdvancedScreen screen;
  screen.Edit();
}

}  // namespace screens
