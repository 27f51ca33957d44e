#include "model/record_operations.h"

#include <algorithm>
#include <string>

#include "model/message_catalogue.h"
#include "model/reset_tables.h"
#include "toolkit/screen_primitives.h"

namespace model {
namespace {

// "SYS 2", "GRP 3": the number as the integer text writes it, with the
// blank a non-negative number gets in front.
std::string Numbered(const char* prefix, int n) {
  return std::string(prefix) + (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n);
}

std::string NumberText(int n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " ";
}

// A reference to a system and a group in it, after system s is deleted.
void FollowDeletedSystem(int s, Integer& system, Integer& group) {
  if (system == s) {
    system = 0;
    group = 0;
  } else if (system > s) {
    --system;
  }
}

}  // namespace

int SystemCost(long systemType) {
  switch (systemType) {
    case SystemType::Conventional: return 1;
    case SystemType::MotorolaTrunking: return 2;
    default: return 4;  // LTR, and any type the radio does not know
  }
}

SlotRange GroupSlots(long s) { return GroupSlots(Config(), s); }

SlotRange GroupSlots(const Configuration& c, long s) {
  if (s < 1 || s > kMaxSystems) return {};
  const int first = c.GroupRange[static_cast<int>(s)];
  const int last = std::min<int>(c.GroupRange[static_cast<int>(s) + kMaxSystems], kMaxGroups);
  if (first < 1 || last < first) return {};
  return {first, last};
}

bool GroupRangeRunsPastTable(long s) {
  const int last = LastGroupSlot(s);
  return last > kMaxGroups && FirstGroupSlot(s) >= 1 && FirstGroupSlot(s) <= last;
}

// A range out of order holds no group: the one a read leaves for a system
// without groups (first = last + 1) names the next system's first group as
// its first, and a screen opened there would edit that group.
namespace {
bool RangeInOrder(long s) {
  const Configuration& c = Config();
  return c.GroupRange[s] >= 1 && c.GroupRange[s + kMaxSystems] >= c.GroupRange[s];
}
}  // namespace

int FirstGroupSlot(long s) {
  if (s < 1 || s > kMaxSystems || !RangeInOrder(s)) return 0;
  return Config().GroupRange[s];
}

int LastGroupSlot(long s) {
  if (s < 1 || s > kMaxSystems || !RangeInOrder(s)) return 0;
  return Config().GroupRange[s + kMaxSystems];
}

int SystemGroupCount(long s) {
  if (s < 1 || s > kMaxSystems) return 0;
  const SlotRange slots = GroupSlots(s);
  if (slots.empty() || GroupRangeRunsPastTable(s)) return 1;
  return slots.count();
}

int NewGroupSlot(long s) {
  if (s < 1 || s > kMaxSystems) return 0;
  int last = LastGroupSlot(s);
  // A system without groups goes behind the last group of the systems
  // before it, so the table stays in system order.
  for (long before = s - 1; last <= 0 && before >= 1; --before) last = LastGroupSlot(before);
  if (last < 0) last = 0;
  return last < kMaxGroups ? last + 1 : 0;
}

namespace {

// The first free slot from slot on, 0 when there is none. An insert shifts
// only up to it: in an ordered table that is GroupCount + 1, and a table out
// of order (as a file may bring) loses no group to the shift.
int FreeSlotFrom(int slot) {
  const Configuration& c = Config();
  for (int j = slot; j >= 1 && j <= kMaxGroups; ++j)
    if (c.GroupTable[j].ownerSystem == 0) return j;
  return 0;
}

}  // namespace

int InsertGroupSlot(long s) {
  Configuration& c = Config();
  const int slot = NewGroupSlot(s);
  const int free = slot > 0 ? FreeSlotFrom(slot) : 0;
  if (free == 0) return 0;
  for (int j = free; j > slot; --j) c.GroupTable[j] = c.GroupTable[j - 1];
  ClearGroupRecord(slot);
  c.GroupTable[slot].ownerSystem = static_cast<Integer>(s);
  RebuildGroupRanges();
  return slot;
}

Integer RecountFreeUnits() {
  Configuration& c = Config();
  int used = 0;
  for (const auto& g : c.GroupTable) used += g.ownerSystem != 0;
  c.GroupCount = static_cast<Integer>(used);
  int free = kMemoryBudget;
  for (int s = 1; s <= c.SystemCount && s <= kMaxSystems; ++s) free -= SystemCost(c.SystemTable[s].systemType);
  c.FreeUnits = static_cast<Integer>(free - used);
  return c.FreeUnits;
}

void RebuildGroupRanges() {
  Configuration& c = Config();
  c.GroupRange.fill(0);
  for (int s = 1; s <= kMaxSystems; ++s) {
    for (int j = 1; j <= kMaxGroups; ++j) {
      const bool owned = c.GroupTable[j].ownerSystem == s;
      if (owned && c.GroupRange[s] == 0) {
        c.GroupRange[s] = static_cast<Integer>(j);
      } else if (!owned && c.GroupRange[s] != 0) {
        c.GroupRange[s + kMaxSystems] = static_cast<Integer>(j - 1);
        break;
      }
    }
    if (c.GroupRange[s] != 0 && c.GroupRange[s + kMaxSystems] == 0) c.GroupRange[s + kMaxSystems] = kMaxGroups;
  }
  RecountFreeUnits();
}

int AddGroup() {
  Configuration& c = Config();
  if (c.CurrentSystem < 1 || c.CurrentSystem > kMaxSystems) return 0;
  int avail = RecountFreeUnits();
  if (c.SystemCount < c.CurrentSystem) avail -= AdvanceCost(c.SystemWork.systemType);
  avail -= 1;
  // No room in the table also refuses: one out of order (as a file may
  // bring it) whose free slots all lie before the new group's place.
  const int slot = NewGroupSlot(c.CurrentSystem);
  if (avail < 0 || slot == 0 || FreeSlotFrom(slot) == 0) {
    ShowMessage(CatalogueMessage::OutOfMemory, 0);
    return 0;
  }
  // Counted from the system's first slot before the insert; a system
  // without groups (or read without any) starts at 1.
  const int first = FirstGroupSlot(c.CurrentSystem);
  const int number = first > 0 && slot >= first ? slot - first + 1 : 1;
  InsertGroupSlot(c.CurrentSystem);  // also rebuilds the ranges
  c.GroupTable[slot].groupTag = Numbered("GRP", number);
  c.CurrentGroup = static_cast<Integer>(slot);
  UpdateStatusLine();
  return 1;
}

int AddSystem() {
  Configuration& c = Config();
  if (c.SystemCount >= kMaxSystems) {
    ShowAlert({.text = "Cannot add any system|Only 10 systems is allowed in QV472R",
               .frame = {.top = 9, .left = 20, .bottom = 12, .right = 60}});
    return 0;
  }
  int avail = c.FreeUnits;
  if (c.SystemCount < c.CurrentSystem) avail -= AdvanceCost(c.SystemWork.systemType);
  avail -= 1;  // one unit reserved for the new system, whatever its type
  if (avail < 0) {
    ShowMessage(CatalogueMessage::OutOfMemory, 0);
    return 0;
  }
  if (c.SystemCount <= 0) c.SystemCount = 1;  // the system on screen is counted
  ++c.SystemCount;
  c.CurrentSystem = c.SystemCount;
  c.SystemTable[c.SystemCount].systemTag = Numbered("SYS", c.SystemCount);
  RebuildGroupRanges();
  UpdateStatusLine();
  c.ReenterSystemEditor = 1;
  return 1;
}

void DeleteSystem(int s) {
  Configuration& c = Config();
  if (s < 1 || s > kMaxSystems) return;
  for (int k = s; k < kMaxSystems; ++k) c.SystemTable[k] = c.SystemTable[k + 1];
  if (c.SystemCount > 0) --c.SystemCount;
  c.SystemTable[kMaxSystems] = SystemRecord{};

  if (const SlotRange slots = GroupSlots(s); !slots.empty() && !GroupRangeRunsPastTable(s)) {
    int to = slots.first;
    for (int from = slots.last + 1; from <= kMaxGroups; ++from, ++to) c.GroupTable[to] = c.GroupTable[from];
    for (; to <= kMaxGroups; ++to) ClearGroupRecord(to);
  }
  for (auto& g : c.GroupTable)
    if (g.ownerSystem > s) --g.ownerSystem;
  // What named a system by its number follows it down; what named the
  // deleted one names none.
  for (SystemRecord& system : c.SystemTable) FollowDeletedSystem(s, system.floatingSystem, system.floatingGroup);
  FollowDeletedSystem(s, c.CommonData.homeSystem, c.CommonData.homeGroup);

  RebuildGroupRanges();
  UpdateStatusLine();
  c.ReenterSystemEditor = 1;
}

void DeleteGroup(Integer& slot) {
  Configuration& c = Config();
  // A range read from the radio for a system without groups has its first
  // slot one past its last: that system has no group either.
  const SlotRange groups = GroupSlots(c.CurrentSystem);
  if (groups.empty() || (slot == groups.first && slot == groups.last)) {
    ShowAlert({.text = "The only group of a system cannot be deleted",
               .frame = {.top = 9, .left = 17, .bottom = 12, .right = 63},
               .buttons = {"Cancel"}});
  } else if (slot >= groups.first && slot <= groups.last) {
    // Only a group of the current system goes: a slot outside its run
    // belongs to another system.
    for (int j = slot; j < kMaxGroups; ++j) c.GroupTable[j] = c.GroupTable[j + 1];
    ClearGroupRecord(kMaxGroups);
    RebuildGroupRanges();
    UpdateStatusLine();
  }
  if (const SlotRange left = GroupSlots(c.CurrentSystem); !left.empty()) {
    if (left.last < slot) slot = static_cast<Integer>(left.last);
  } else {
    slot = static_cast<Integer>(c.GroupCount + 1);
  }
  if (slot < 1) slot = 1;
  c.FocusField = 1;
  c.CurrentGroup = slot;
}

void UpdateStatusLine() {
  const Configuration& c = Config();
  const int back = c.MonitorIsColour != 0 ? 4 : 0;
  toolkit::PrintAt(2, 23, "  ", 15, back);
  toolkit::PrintAt(2, 52, "   ", 15, back);
  toolkit::PrintAt(2, 76, "   ", 15, back);
  toolkit::PrintAt(2, 22, NumberText(c.SystemCount), 15, back);
  toolkit::PrintAt(2, 51, NumberText(c.GroupCount), 15, back);
  const int free = c.PasswordFlag == "AA" ? c.FreeUnits - kReadProtectionUnits : c.FreeUnits;
  toolkit::PrintAt(2, 75, NumberText(free), 15, back);
}

}  // namespace model
