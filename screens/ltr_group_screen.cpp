// The group screen of an LTR system: a talk group with its home repeater
// channel, transmit ID, up to three receive IDs, a block-decode range and
// its type, dispatch or network.
#include <string>

#include "model/field_labels.h"
#include "model/item_checks.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/value_texts.h"
#include "screens/group_screen.h"
#include "screens/group_screens.h"
#include "toolkit/edit_fields.h"

namespace screens {
namespace {

using model::Config;
using model::GroupRecord;
using model::Integer;
using model::ValueKind;

constexpr int kHomeChannel = 2, kFirstId = 3, kLastId = 8, kGroupType = 9;
constexpr int kMaxId = 250;

// The ID items 3 to 8 and their words of the record.
Integer& IdOf(GroupRecord& g, int item) {
  switch (item) {
    case 3: return g.txId();
    case 4: return g.rx1Id();
    case 5: return g.rx2Id();
    case 6: return g.rx3Id();
    case 7: return g.blockDecodeStart();
    default: return g.blockDecodeEnd();
  }
}

class LtrGroupScreen : public GroupScreen {
 public:
  LtrGroupScreen() {
    layout_.top = 9, layout_.left = 2, layout_.bottom = 24, layout_.right = 78;
    layout_.separatorRow = 13;
    layout_.texts = {{3, 30, "[8-char: A-Z,0-9,*] :"}, {4, 44, "[+/-] :"}, {11, 42, "[space] :"}};
    for (int item = kFirstId; item <= kLastId; ++item) layout_.texts.push_back({item + 2, 41, "[1..250] :"});
    layout_.labelScreen = model::EditScreen::LtrGroupScreen;
    layout_.helpTopic = model::HelpTopic::TrunkedGroupScreen;
    layout_.buttonRow = 14;
    // Any text counts as an interconnect ID here, a text of zeros too.
    interconnect_ = !Config().SystemWork.interconnectId().isBlank();

    GroupRecord& w = Config().GroupWork;
    items_ = {
        GroupTagItem(3, 53),
        SelectorItem(kHomeChannel, 4, 53, w.homeChannel(), 0, 20, PlusMinusSteps,
                     ShowValue(4, 52, 4, ZeroKind(ValueKind::NoneText, ValueKind::Number)), 8),
    };
    for (int item = kFirstId; item <= kLastId; ++item)
      items_.push_back(TextItem(item, toolkit::FieldKind::Decimal, item + 2, 53, 3, [item] {
        return NumberOrBlank(IdOf(Config().GroupWork, item));
      }));
    items_.push_back(SelectorItem(kGroupType, 11, 53, w.ltrGroupType(), 0, 1, SpaceSteps,
                                  ShowValue(11, 52, 7, AlwaysKind(ValueKind::NetworkDispatch))));
    FindItem(kHomeChannel)->leave = [this] { return HomeChannelAllowed(); };
    for (int item = kFirstId; item <= kLastId; ++item) FindItem(item)->leave = [item] { return LeaveId(item); };
    // The eight fields an LTR group keeps besides its tag.
    fields_.Word([](auto& g) -> decltype(auto) { return g.homeChannel(); })
        .Word([](auto& g) -> decltype(auto) { return g.txId(); })
        .Word([](auto& g) -> decltype(auto) { return g.rx1Id(); })
        .Word([](auto& g) -> decltype(auto) { return g.rx2Id(); })
        .Word([](auto& g) -> decltype(auto) { return g.rx3Id(); })
        .Word([](auto& g) -> decltype(auto) { return g.blockDecodeStart(); })
        .Word([](auto& g) -> decltype(auto) { return g.blockDecodeEnd(); })
        .Word([](auto& g) -> decltype(auto) { return g.ltrGroupType(); });
  }

 private:
  bool KeyFieldsEmpty(const GroupRecord& slot) const override {
    return slot.txId() == 0 && slot.rx1Id() == 0 && slot.rx2Id() == 0 && slot.rx3Id() == 0;
  }

  bool CheckGroupWork() override {
    if (!GroupScreen::CheckGroupWork()) return false;
    const GroupRecord& w = Config().GroupWork;
    if (w.rx1Id() == 0 && w.rx2Id() == 0 && w.rx3Id() == 0) {
      model::ShowMessage(model::CatalogueMessage::RxIdRequired, 0);
      return false;
    }
    return true;
  }

  // An ID item: empty is none; a number outside 1..250 is kept but refused.
  static bool LeaveId(int item) {
    Integer& id = IdOf(Config().GroupWork, item);
    if (TrimmedFieldText(item).empty()) {
      id = 0;
      return true;
    }
    const long typed = FieldNumber(item);
    id = static_cast<Integer>(typed);
    if (typed >= 1 && typed <= kMaxId) return true;
    model::ShowAlert(model::InvalidLtrIdAlert());
    return false;
  }

  // With an interconnect ID every group uses the first group's home channel;
  // the first group itself may take any.
  bool HomeChannelAllowed() const {
    const model::Configuration& c = Config();
    if (GroupPosition() <= 1 || !interconnect_) return true;
    const int first = model::FirstGroupSlot(c.CurrentSystem);
    if (!c.GroupTable.contains(first)) return true;
    if (c.GroupWork.homeChannel() == c.GroupTable[first].homeChannel()) return true;
    model::ShowAlert(
        {.text = "Multiple Home Channels are not available in a|system when an Interconnect ID is programmed",
         .frame = {.top = 15, .left = 27, .bottom = 19, .right = 76}});
    return false;
  }

  bool interconnect_ = false;
};

}  // namespace

void EditLtrGroup() {
  LtrGroupScreen screen;
  screen.RunGroupScreen();
}

}  // namespace screens
