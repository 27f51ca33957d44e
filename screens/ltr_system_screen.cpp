#include "screens/ltr_system_screen.h"

#include "model/configuration.h"
#include "model/field_labels.h"
#include "model/record_operations.h"
#include "screens/channel_lists.h"
#include "screens/screen_engine.h"
#include "screens/system_screen.h"

namespace screens {
namespace {

using model::Config;

const LtrAlert kMultipleHomeChannels{
    "Interconnect is not available when|multiple Home Channels are used in a system", 15, 29, 19, 76};
const LtrAlert kInvalidInterconnectId{
    "Invalid interconnect ID|Range of interconnect ID is [1-250]", 17, 39, 21, 76};
const LtrAlert kMarkInterconnectChannel{
    "Please mark the interconnect channel in this|system since Interconnect ID is specified", 17, 17,
    21, 63};
const LtrAlert kSpecifyInterconnectId{"Please specify the Interconnect ID", 17, 38, 20, 76};
const LtrAlert kBlankSystem{"Blank system is not allowed|Please enter Repeater channel", 12, 24, 16,
                            56};
const LtrAlert kNetworkGroup{"At least 1 group must be Network", 17, 42, 21, 76};
const LtrAlert kHomeChannel{"Home Channel of LTR group must be|a programmed Repeater Channel", 12, 25,
                            16, 60};

// The stored groups of the current system, first and last slot; a range
// from a damaged file or the radio that is not a run of the table is none.
struct Groups {
  int first = 0, last = -1;
  bool any() const { return first <= last; }
};
Groups GroupsOfCurrentSystem() {
  const int s = Config().CurrentSystem;
  const int first = model::FirstGroupSlot(s), last = model::LastGroupSlot(s);
  if (first < 1 || last < first || last > model::MaxGroups) return {};
  return {first, last};
}

// Every group of the system uses the same home channel.
bool OneHomeChannel() {
  const Groups g = GroupsOfCurrentSystem();
  for (int slot = g.first; slot < g.last; ++slot)
    if (Config().GroupTable[slot].homeChannel() != Config().GroupTable[slot + 1].homeChannel())
      return false;
  return true;
}

bool AnyMark(const model::SystemRecord& system, model::Integer bit) {
  for (model::Integer mark : system.channelMarks)
    if (mark & bit) return true;
  return false;
}

}  // namespace

const LtrAlert* InterconnectIdFault(const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return nullptr;
  if (!OneHomeChannel()) return &kMultipleHomeChannels;
  const long id = TextNumber(text);
  if (id < 1 || id > 250) return &kInvalidInterconnectId;
  return nullptr;
}

const LtrAlert* LtrSystemFault() {
  const model::Configuration& c = Config();
  if (!model::OneBased<model::SystemRecord, model::MaxSystems>::contains(c.CurrentSystem)) return nullptr;
  const model::SystemRecord& system = c.SystemTable[c.CurrentSystem];
  const bool interconnectId = !c.SystemWork.interconnectId().isBlank();
  // An Interconnect ID allows one home channel, whatever group changed last.
  if (interconnectId && !OneHomeChannel()) return &kMultipleHomeChannels;
  const bool marked = AnyMark(system, model::ChannelMark::Interconnect);
  if (!marked && interconnectId) return &kMarkInterconnectChannel;
  if (marked && !interconnectId) return &kSpecifyInterconnectId;
  bool programmed = false;
  for (model::Integer code : system.channelCodes) programmed = programmed || code > 0;
  if (!programmed) return &kBlankSystem;
  const Groups g = GroupsOfCurrentSystem();
  if (AnyMark(system, model::ChannelMark::Network)) {
    bool network = false;
    for (int slot = g.first; slot <= g.last; ++slot) network = network || c.GroupTable[slot].ltrGroupType() > 0;
    if (!network) return &kNetworkGroup;
  }
  for (int slot = g.first; slot <= g.last; ++slot)
    if (!IsProgrammedRepeater(system, c.GroupTable[slot].homeChannel())) return &kHomeChannel;
  return nullptr;
}

namespace {

// For now the frame with System Type and System Tag only.
class LtrSystemScreen : public SystemScreen {
 public:
  LtrSystemScreen()
      : SystemScreen({.bottom = 21, .separatorRow = 14,
                      .labelScreen = model::EditScreen::LtrSystemScreen}) {
    items_ = {TypeItem(), TagItem()};
  }
};

}  // namespace

void EditLtrSystem() {
  LtrSystemScreen screen;
  screen.Edit();
}

}  // namespace screens
