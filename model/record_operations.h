#pragma once
// Adding, deleting and recounting systems and groups so that the group
// table stays in system order, GroupRange describes it and the counters and
// the 110-unit memory budget follow.
#include "model/configuration.h"

namespace model {

// Memory units a system of this type costs: 1, 2 or 4. A type outside the
// three costs the dearest, as the radio gives it the blocks of an LTR
// system: the status line, the layout and the radio count it alike.
int SystemCost(long systemType);
// What a system on screen that is not counted yet is charged in advance.
inline int AdvanceCost(long systemType) { return SystemCost(systemType); }

// The GroupTable slots that hold system s's groups, first to last.
struct SlotRange {
  int first = 0, last = -1;
  bool empty() const { return last < first; }
  int count() const { return empty() ? 0 : last - first + 1; }
  bool operator==(const SlotRange&) const = default;
};
// System s's stored groups by GroupRange: empty when s is not a system
// slot, the system has no group (first 0), or the range is out of order
// (the radio gives first = last + 1 for a system without groups; a damaged
// file anything). A range running past the table ends at its last slot.
SlotRange GroupSlots(long s);
// The same in a configuration other than the program's (an image being read).
SlotRange GroupSlots(const Configuration& config, long s);
// Whether system s's range is in order but ends past the table: the
// damaged range that GroupSlots cuts. The counts of the screens and the
// radio layout take such a range as no group.
bool GroupRangeRunsPastTable(long s);

// First and last GroupTable slot of system s from GroupRange, 0 when it has
// no group (no range, or one out of order as a read leaves it for a system
// without groups) or s is not a system slot.
int FirstGroupSlot(long s);
int LastGroupSlot(long s);
// The number of groups of system s as its screens count them: those of
// GroupSlots. A system without a stored group counts 1, the group on
// screen in slot GroupCount + 1, and so does a range that runs past the
// table. 0 when s is not a system slot.
int SystemGroupCount(long s);
// The slot a new group of system s takes: after its last group, or, for a
// system without groups, after the groups of the systems before it. 0 when
// s is not a system slot or that place is past the table.
int NewGroupSlot(long s);
// Makes room for a new group of system s at NewGroupSlot(s): the later
// groups move up one slot, the slot is emptied and given to s, and the
// ranges are rebuilt. Returns the slot, or 0 (nothing changed) when no free
// slot lies from there on, as no group is ever pushed out of the table.
// No budget check, no tag, CurrentGroup untouched. AddGroup uses it, and so
// does the store of a system's first group: that group is on screen in the
// free slot GroupCount + 1, but belongs in the slot this returns.
int InsertGroupSlot(long s);

// Recounts GroupCount and FreeUnits; returns the new FreeUnits.
Integer RecountFreeUnits();
// Rebuilds GroupRange from GroupTable, then recounts.
void RebuildGroupRanges();
// Appends a reset system tagged "SYS n" and makes it current. 1 added, 0 refused.
int AddSystem();
// Inserts an empty group tagged "GRP n" after the last group of
// CurrentSystem and makes it current. 1 added, 0 refused.
int AddGroup();
// Removes system s and its groups; later systems and their groups move down,
// and so do the floating systems and the home system that name them. A
// floating or home system that was s becomes none, its group 0.
void DeleteSystem(int s);
// Removes the group in slot unless it is the only group of CurrentSystem;
// slot becomes the slot to show next (also in CurrentGroup).
void DeleteGroup(Integer& slot);
// Rewrites the three numbers of the status line on screen row 2.
void UpdateStatusLine();

}  // namespace model
