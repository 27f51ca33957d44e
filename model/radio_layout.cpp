/*
 * Turns the system and group tables into a layout of types and group counts, checks such a layout,
 * and rebuilds the tables from one. Counts come from GroupRange, so the ranges must match
 * GroupTable beforehand. RebuildFromLayout reads the old ranges throughout and recomputes them
 * only as its last step.
 */
#include "model/radio_layout.h"

#include <algorithm>

#include "model/record_operations.h"
#include "model/reset_tables.h"

namespace model {
// A range of 100 to 120 counts 0 here, though GroupSlots would cut it to 100 to 109 and count 10.
int RangeGroupCount(int s) { return GroupRangeRunsPastTable(s) ? 0 : GroupSlots(s).count(); }

RadioLayout CurrentLayout() {
  const Configuration& c = Config();
  RadioLayout w{};
  for (int s = 1; s <= kMaxSystems; ++s) {
    w[s] = c.SystemTable[s].systemType;
    w[s + kMaxSystems] = static_cast<Integer>(RangeGroupCount(s));
  }
  return w;
}

int FirstBlankSystem(const RadioLayout& w) {
  int first = 0, last = 0;
  for (int s = 1; s <= kMaxSystems; ++s) {
    if (w[s + kMaxSystems] == 0 && first == 0) first = s;
    if (w[s + kMaxSystems] > 0) last = s;
  }
  // Counts 2, 0, 3 give first 2 and last 3, so 2; counts 2, 3 and then zeros give first 3 and last
  // 2, so 0.
  return first > 0 && last > first ? first : 0;
}

int LayoutGroupTotal(const RadioLayout& w) {
  int total = 0;
  for (int s = 1; s <= kMaxSystems; ++s) total += w[s + kMaxSystems];
  return total;
}

int LayoutUnits(const RadioLayout& w) {
  int units = LayoutGroupTotal(w);
  for (int s = 1; s <= kMaxSystems; ++s)
    if (w[s + kMaxSystems] > 0) units += SystemCost(w[s]);
  return units;
}

void RebuildFromLayout(const RadioLayout& w) {
  Configuration& c = Config();
  // Groups are copied back from the backup, since placing one system's groups may overwrite slots
  // that a later system still has to be read from.
  for (int k = 1; k <= kMaxGroups; ++k) {
    c.GroupTableBackup[k] = c.GroupTable[k];
    ClearGroupRecord(k);
  }
  int next = 1;  // the next free slot
  const auto place = [&](const GroupRecord& g, int s) {
    if (next > kMaxGroups) return;
    c.GroupTable[next] = g;
    c.GroupTable[next].ownerSystem = static_cast<Integer>(s);
    ++next;
  };
  c.SystemCount = 0;
  // GroupRange still describes the old table until the rebuild at the end.
  for (int s = 1; s <= kMaxSystems; ++s) {
    const int wanted = w[s + kMaxSystems];
    SystemRecord& system = c.SystemTable[s];
    if (wanted <= 0) {
      system = SystemRecord{};
      continue;
    }
    ++c.SystemCount;
    int kept = 0;
    if (w[s] == system.systemType) {
      kept = std::min(wanted, RangeGroupCount(s));
      const int first = GroupSlots(s).first;
      for (int i = 0; i < kept; ++i) place(c.GroupTableBackup[first + i], s);
    } else {
      system = SystemRecord{};
      system.systemType = w[s];
    }
    for (int i = kept; i < wanted; ++i) place(GroupRecord{}, s);
  }
  RebuildGroupRanges();
}

}  // namespace model
