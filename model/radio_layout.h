#pragma once
// The whole configuration laid out as ten system slots, each with a type
// and a number of groups: what the Radio Configuration screen edits, the
// checks its OK runs, and the rebuild of the system and group tables from it.
#include "model/configuration.h"

namespace model {

// W(s) is the type of system s, W(s + kMaxSystems) its number of groups,
// s = 1..kMaxSystems.
using RadioLayout = OneBased<Integer, 2 * kMaxSystems>;

// The number of groups that GroupRange gives system s. A range that does not
// describe slots of the table (first above last, a slot outside 1..109, one
// end 0) counts as no group.
int RangeGroupCount(int s);

// The layout of the configuration as it stands.
RadioLayout CurrentLayout();

// The systems with groups must be systems 1 to g without a gap: the first
// system without groups when a later one has groups, else 0.
int FirstBlankSystem(const RadioLayout& w);
// All groups of the layout.
int LayoutGroupTotal(const RadioLayout& w);
// Memory units the layout needs: every group 1, every system with groups
// its SystemCost. Read protection is not counted.
int LayoutUnits(const RadioLayout& w);

// Rebuilds SystemTable, GroupTable and SystemCount from a layout that passed
// the checks above (with at most 109 groups), GroupTableBackup serving as
// scratch. A system that keeps its type keeps its record and its first
// groups, every field and tag, with empty groups added after them; a
// system whose type changed is reset to the new type with empty groups; a
// system without groups is reset to the reset record. The ranges and
// counters are rebuilt; the status line is the caller's.
void RebuildFromLayout(const RadioLayout& w);

}  // namespace model
