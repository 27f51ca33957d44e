#pragma once
// Configurations built as the screens would leave them, and the invariants
// every operation on them must restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"

namespace model {

struct SystemSpec {
  Integer type;
  int groups;
};

// Systems 1..n of the given types, each with its groups in order, tagged as
// the screens would tag them, and the derived data rebuilt.
inline void Build(const std::vector<SystemSpec>& systems) {
  Configuration& c = Config();
  c.SystemCount = static_cast<Integer>(systems.size());
  int slot = 1;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    const int s = static_cast<int>(i) + 1;
    c.SystemTable[s].systemType = systems[i].type;
    c.SystemTable[s].systemTag = "SYS " + std::to_string(s);
    for (int k = 1; k <= systems[i].groups; ++k, ++slot) {
      c.GroupTable[slot].ownerSystem = static_cast<Integer>(s);
      c.GroupTable[slot].groupTag = "S" + std::to_string(s) + "G" + std::to_string(k);
    }
  }
  RebuildGroupRanges();
}

// The invariants every operation restores.
inline void ExpectConsistent() {
  const Configuration& c = Config();
  for (int s = c.SystemCount + 1; s <= kMaxSystems; ++s)
    EXPECT_EQ(c.SystemTable[s], SystemRecord{}) << "system slot " << s << " is not a reset record";
  int previousOwner = 0;
  for (int j = 1; j <= kMaxGroups; ++j) {
    const int owner = c.GroupTable[j].ownerSystem;
    if (j <= c.GroupCount) {
      EXPECT_GE(owner, 1) << "slot " << j;
      EXPECT_LE(owner, c.SystemCount) << "slot " << j;
      EXPECT_GE(owner, previousOwner) << "slot " << j << " out of system order";
      previousOwner = owner;
    } else {
      EXPECT_EQ(c.GroupTable[j], GroupRecord{}) << "slot " << j << " is not free";
    }
  }
}

}  // namespace model
