/*
 * Searches the configuration for the first thing that bars programming, in passes over systems,
 * groups, group ranges and single items, while a status window is up. The search stops at the
 * first fault, so the user sees one alert per run. The result code tells the caller whether
 * CurrentSystem was moved to the fault. A separate prompt asks the user to start the radio.
 */
#include "transfer/transfer_checks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/configuration.h"
#include "model/dialog_routines.h"
#include "model/item_checks.h"
#include "model/message_catalogue.h"
#include "toolkit/alert_box.h"
#include "toolkit/window_manager.h"
#include "transfer/transfer_alerts.h"

namespace transfer {

namespace {

using model::Configuration;
using model::SystemType;

// " 3": the number as the integer text writes it.
std::string Numbered(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

// Channels count from 1, and a code of 0 or less is an empty one. The callers pass 10 for Motorola
// and 20 for LTR, as many channels as the system blocks write for each type.
bool AnyChannel(const model::SystemRecord& system, int count) {
  for (int k = 1; k <= count; ++k)
    if (system.channelCodes[k] > 0) return true;
  return false;
}

bool IsBlankGroup(const Configuration& c, const model::GroupRecord& g) {
  // A group whose owner is not in the table is not reported as blank; the test also has to come
  // before the lookup by owner.
  if (!c.SystemTable.contains(g.ownerSystem)) return false;
  switch (c.SystemTable[g.ownerSystem].systemType) {
    case SystemType::Conventional: return g.fccChannel() == 0;
    case SystemType::MotorolaTrunking: return g.sizeCode == 0;
    case SystemType::LtrTrunking: return g.rx1Id() == 0 && g.rx2Id() == 0 && g.rx3Id() == 0;
    default: return false;
  }
}

// The last pass: every item as its screen checks it when it is left, so that
// a file's value no screen accepts never reaches the radio cut into another.
int RefusedItem(Configuration& c) {
  const std::optional<model::ItemFault> fault = model::FirstRefusedItem(c);
  if (!fault) return 0;
  model::ShowAlert(fault->alert);
  // System 0 marks a fault outside the systems, so there is nothing to select and both current
  // numbers stay as they were.
  if (fault->system == 0) return 2;
  c.CurrentSystem = static_cast<model::Integer>(fault->system);
  if (fault->group > 0) c.CurrentGroup = static_cast<model::Integer>(fault->group);
  return 1;
}

// The passes, each run only when the ones before found nothing.
int FirstFailure(Configuration& c) {
  // The stored count is capped at the table size, so a larger one cannot run the loops past the
  // last system.
  const int systems = std::min<int>(c.SystemCount, model::kMaxSystems);
  for (int s = 1; s <= systems; ++s) {
    const model::SystemRecord& system = c.SystemTable[s];
    const char* missing = nullptr;
    if (system.systemType == SystemType::MotorolaTrunking && !AnyChannel(system, 10))
      missing = "Please enter CTRL channel";
    else if (system.systemType == SystemType::LtrTrunking && !AnyChannel(system, 20))
      missing = "Please enter Repeater channel";
    if (missing) {
      c.CurrentSystem = s;
      model::ShowAlert({.text = std::string("Blank system is not allowed|") + missing,
                        .frame = {.top = 12, .left = 24, .bottom = 16, .right = 56}});
      return 1;
    }
  }
  const int groups = std::min<int>(c.GroupCount, model::kMaxGroups);
  for (int g = 1; g <= groups; ++g) {
    if (!IsBlankGroup(c, c.GroupTable[g])) continue;
    c.CurrentSystem = c.GroupTable[g].ownerSystem;
    c.CurrentGroup = g;
    // Numbered brings its own leading space: system 3 gives "System 3 cannot contain blank group".
    model::ShowAlert({.text = "System" + Numbered(c.CurrentSystem) + " cannot contain blank group",
                      .frame = {.top = 8, .left = 20, .bottom = 11, .right = 60}});
    return 1;
  }
  for (int s = 1; s <= systems; ++s) {
    // A system has two entries, at s and at s + kMaxSystems; a zero in either one counts as having
    // no group.
    if (c.GroupRange[s] != 0 && c.GroupRange[s + model::kMaxSystems] != 0) continue;
    c.CurrentSystem = s;
    model::ShowAlert({.text = "System" + Numbered(s) + " does not have any group",
                      .frame = {.top = 8, .left = 21, .bottom = 11, .right = 58}});
    return 1;
  }
  return RefusedItem(c);
}

}  // namespace

int CheckDataBeforeProgramming() {
  Configuration& c = model::Config();
  c.StatusText1 = "...Checking data...";
  c.StatusText2.clear();
  c.StatusText3 = "Please Wait";
  model::OpenStatusWindow(21);
  const int window = c.StatusWindow;
  const int result = FirstFailure(c);
  // Closed only after FirstFailure returns, so an alert is shown while the status window is still
  // open.
  if (window != 0) toolkit::CloseWindow(window);
  return result;
}

int AskMonitorButtonStart() {
  return model::ShowAlert({.text = "   1. Press the Monitor button down while|"
                                   "      turning the QV472 radio on.|"
                                   "   2. Press Enter to continue.|",
                           .frame = {.top = 8, .left = 15, .bottom = 14, .right = 65},
                           .style = toolkit::AlertStyle::LeftAligned,
                           .buttons = {"OK", "Cancel"},
                           .beep = false});
}

}  // namespace transfer
