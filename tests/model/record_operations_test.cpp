/*
 * Checks how systems and groups are added, deleted, counted and located in the configuration
 * tables. Groups lie in GroupTable slots 1 to 109, each naming its owner system, and GroupRange is
 * derived from those owners as a first and a last slot per system. Most tests build a starting
 * table, set CurrentSystem, which the add and delete group calls work on, run an operation and
 * compare ranges, counters and tags. Others overwrite ranges or counters after building, to show
 * that values from a damaged file or from the radio do not lead outside the tables.
 */
#include "model/record_operations.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/reset_tables.h"
#include "tests/model/configuration_builder.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "tests/support/fresh_program.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

namespace hl = platform::headless;

// Plain ints in a vector compare directly with Pairs() and print readably on a failure. Element 0
// is GroupRange[1], because the table counts from 1.
std::vector<int> Ranges() {
  std::vector<int> out;
  for (Integer r : Config().GroupRange) out.push_back(r);
  return out;
}

// GroupRange written as first/last pairs of systems 1..n; the rest are 0.
std::vector<int> Pairs(std::vector<std::pair<int, int>> pairs) {
  // Ten first slots come before ten last slots. {{1, 4}, {5, 7}} puts 1 and 5 at indexes 0 and 1,
  // and 4 and 7 at indexes 10 and 11, which are GroupRange[1], [2], [11] and [12].
  std::vector<int> out(20, 0);
  for (std::size_t s = 0; s < pairs.size(); ++s) {
    out[s] = pairs[s].first;
    out[s + 10] = pairs[s].second;
  }
  return out;
}

class RecordOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
    // Enough answers for the alerts of any refusal a case meets.
    for (int k = 0; k < 4; ++k) hl::PushKey(platform::key::Enter);
  }
  // Bound before SetUp() runs, to the same object the operations work on. A change made through c
  // is therefore what the next call sees.
  Configuration& c = Config();
};

struct Op {
  enum Kind { AddGroupTo, AddSystemOn, DeleteSystemNo, DeleteGroupIn } kind;
  int system;  // CurrentSystem for the operation, or the system to delete
  // Used by DeleteGroupIn alone; the other kinds find their slot themselves.
  int slot = 0;
};

// The expected state after the last operation. wantFree follows from a total of 110 units, less
// one per group and the cost of each system. For the first case that is 110 - 7 groups - 2 systems
// at 2 units = 99.
struct SequenceCase {
  const char* name;
  std::vector<SystemSpec> start;
  std::vector<Op> ops;
  std::vector<int> wantRanges;
  int wantSystems, wantGroups, wantFree, wantCurrentGroup;
  std::vector<std::pair<int, std::string>> wantTags;  // slot, tag
};

// System costs behind the expected free units: 2 for M, 1 for C and 4 for L.
constexpr Integer M = SystemType::MotorolaTrunking;
constexpr Integer C = SystemType::Conventional;
constexpr Integer L = SystemType::LtrTrunking;

TEST_F(RecordOperations, SequencesKeepTheTableInSystemOrder) {
  // A new group is tagged with its number inside its system, not with its slot: the second group
  // of system 2 in slot 4 is "GRP 2". Tags such as "S2G1" keep the system and group numbers they
  // were built with, so they show where an old record has moved. After a group is deleted, the
  // current group stays on the same slot if the system still has it, and otherwise falls back to
  // the system's last: deleting 2 of 1..3 leaves 2, and deleting 3 also gives 2.
  const SequenceCase cases[] = {
      {"add to the first of two systems", {{M, 3}, {M, 3}}, {{Op::AddGroupTo, 1}},
       Pairs({{1, 4}, {5, 7}}), 2, 7, 99, 4, {{4, "GRP 4"}, {5, "S2G1"}, {7, "S2G3"}}},
      {"add to the last system", {{C, 2}, {L, 1}}, {{Op::AddGroupTo, 2}},
       Pairs({{1, 2}, {3, 4}}), 2, 4, 101, 4, {{4, "GRP 2"}}},
      {"first group of a middle system goes after the systems before it",
       {{M, 2}, {C, 0}, {L, 2}}, {{Op::AddGroupTo, 2}},
       Pairs({{1, 2}, {3, 3}, {4, 5}}), 3, 5, 98, 3, {{3, "GRP 1"}, {4, "S3G1"}}},
      {"first group of system 1 goes ahead of the others", {{C, 0}, {M, 2}},
       {{Op::AddGroupTo, 1}, {Op::AddGroupTo, 1}},
       Pairs({{1, 2}, {3, 4}}), 2, 4, 103, 2, {{1, "GRP 1"}, {2, "GRP 2"}, {3, "S2G1"}}},
      {"first group behind a system without groups", {{M, 2}, {C, 0}, {C, 0}},
       {{Op::AddGroupTo, 3}},
       Pairs({{1, 2}, {0, 0}, {3, 3}}), 3, 3, 103, 3, {{3, "GRP 1"}}},
      {"delete the first system", {{M, 3}, {C, 3}}, {{Op::DeleteSystemNo, 1}},
       Pairs({{1, 3}}), 1, 3, 106, 1, {{1, "S2G1"}, {3, "S2G3"}}},
      {"delete a system without groups between two with groups", {{M, 2}, {C, 0}, {L, 2}},
       {{Op::DeleteSystemNo, 2}},
       Pairs({{1, 2}, {3, 4}}), 2, 4, 100, 1, {{3, "S3G1"}}},
      {"delete the last system", {{M, 2}, {L, 2}}, {{Op::DeleteSystemNo, 2}},
       Pairs({{1, 2}}), 1, 2, 106, 1, {}},
      {"delete the last group of a system with several", {{M, 3}, {C, 2}},
       {{Op::DeleteGroupIn, 1, 3}},
       Pairs({{1, 2}, {3, 4}}), 2, 4, 103, 2, {{3, "S2G1"}}},
      {"delete a middle group", {{M, 3}, {C, 2}}, {{Op::DeleteGroupIn, 1, 2}},
       Pairs({{1, 2}, {3, 4}}), 2, 4, 103, 2, {{2, "S1G3"}}},
      {"the only group stays", {{M, 1}, {C, 2}}, {{Op::DeleteGroupIn, 1, 1}},
       Pairs({{1, 1}, {2, 3}}), 2, 3, 104, 1, {{1, "S1G1"}}},
      {"a system without groups shows the slot after the last group", {{M, 2}, {C, 0}},
       {{Op::DeleteGroupIn, 2, 3}},
       Pairs({{1, 2}}), 2, 2, 105, 3, {}},
      {"a slot of another system is not deleted", {{M, 3}, {C, 2}},
       {{Op::DeleteGroupIn, 1, 5}},
       Pairs({{1, 3}, {4, 5}}), 2, 5, 102, 3, {{5, "S2G2"}}},
      {"add, add, delete a system, add again", {{C, 1}, {C, 1}, {C, 1}},
       {{Op::AddGroupTo, 1}, {Op::AddGroupTo, 3}, {Op::DeleteSystemNo, 2}, {Op::AddGroupTo, 1}},
       Pairs({{1, 3}, {4, 5}}), 2, 5, 103, 3, {{3, "GRP 3"}, {4, "S3G1"}, {5, "GRP 2"}}},
      {"add a system then its first group", {{M, 2}},
       {{Op::AddSystemOn, 1}, {Op::AddGroupTo, 2}},
       Pairs({{1, 2}, {3, 3}}), 2, 3, 103, 3, {{3, "GRP 1"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Build(k.start);
    for (const Op& op : k.ops) {
      // Set for every kind of operation, since AddGroup() and DeleteGroup() take their system from
      // here and not from an argument.
      c.CurrentSystem = static_cast<Integer>(op.system);
      switch (op.kind) {
        case Op::AddGroupTo: EXPECT_EQ(AddGroup(), 1); break;
        case Op::AddSystemOn: EXPECT_EQ(AddSystem(), 1); break;
        case Op::DeleteSystemNo: DeleteSystem(op.system); break;
        case Op::DeleteGroupIn: {
          // DeleteGroup() changes its argument as well: it comes back as the slot now current,
          // even when nothing was deleted. Slot 5 asked for in system 1 with slots 1..3 comes back
          // as 3.
          Integer slot = static_cast<Integer>(op.slot);
          DeleteGroup(slot);
          EXPECT_EQ(slot, c.CurrentGroup);
          break;
        }
      }
    }
    EXPECT_EQ(Ranges(), k.wantRanges);
    EXPECT_EQ(c.SystemCount, k.wantSystems);
    EXPECT_EQ(c.GroupCount, k.wantGroups);
    EXPECT_EQ(c.FreeUnits, k.wantFree);
    EXPECT_EQ(c.CurrentGroup, k.wantCurrentGroup);
    for (const auto& [slot, tag] : k.wantTags) EXPECT_EQ(c.GroupTable[slot].groupTag, tag) << "slot " << slot;
    ExpectConsistent();
  }
}

// A range that runs past the table holds what the table holds of it: when
// that is one group, it is the only group, and Delete keeps it.
TEST_F(RecordOperations, DeleteKeepsTheOnlyGroupOfARangePastTheTable) {
  // The two systems fill all 109 slots, so system 2 has just slot 109. The range 109..140 set
  // below seems to hold 32 groups but covers that single slot of the table.
  Build({{C, 108}, {C, 1}});
  c.GroupRange[2 + kMaxSystems] = 140;
  c.CurrentSystem = 2;
  Integer slot = 109;
  DeleteGroup(slot);
  EXPECT_EQ(c.GroupTable[109].ownerSystem, 2);
  EXPECT_EQ(c.GroupTable[109].groupTag, "S2G1");
  EXPECT_EQ(slot, 109);
}

TEST_F(RecordOperations, DeleteSystemMovesLaterSystemsAndResetsTheLastSlot) {
  // Groups 1..3 go with system 1. The groups of system 2 move from slots 4..6 to 1..3, and their
  // owner number has to drop from 2 to 1 with them.
  Build({{M, 3}, {C, 3}});
  c.SystemTable[2].phoneConnect() = "9P1";
  // Moving systems down has nothing to copy into slot 10, so whatever stood there has to be
  // cleared explicitly.
  c.SystemTable[10].systemTag = "JUNK";  // as a damaged file may leave it
  c.SystemTable[10].dataRate = 3;
  DeleteSystem(1);
  EXPECT_EQ(c.SystemTable[1].systemType, C);
  EXPECT_EQ(c.SystemTable[1].systemTag, "SYS 2");
  EXPECT_EQ(c.SystemTable[1].phoneConnect(), "9P1");
  EXPECT_EQ(c.SystemTable[10], SystemRecord{});
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(c.GroupTable[j].ownerSystem, 1);
  EXPECT_EQ(c.ReenterSystemEditor, 1);
}

// A floating system and the home system name systems by number: they follow
// the systems that move down, and one that named the deleted system names
// none, its group 0. Every other system keeps its own group number.
TEST_F(RecordOperations, DeleteSystemKeepsTheFloatingAndHomeSystemsOnTheirSystems) {
  struct Case {
    int named, deleted;
    int wantSystem, wantGroup;
  };
  // Numbers above the deleted one drop by one and those below stay: named 3 with 2 deleted becomes
  // 2, while named 1 with 3 deleted stays 1. Naming the deleted system gives 0 and group 0. In {4,
  // 1, 3, 2} system 4 names itself and still does so as system 3.
  const Case cases[] = {{3, 2, 2, 2}, {2, 2, 0, 0}, {1, 3, 1, 2}, {0, 1, 0, 0}, {4, 1, 3, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE("system " + std::to_string(k.named) + " named, system " + std::to_string(k.deleted) + " deleted");
    SetUp();
    Build({{M, 2}, {L, 2}, {M, 2}, {L, 2}});
    const auto group = static_cast<Integer>(k.named == 0 ? 0 : 2);
    c.SystemTable[4].floatingSystem = static_cast<Integer>(k.named);  // system 4 moves to slot 3
    c.SystemTable[4].floatingGroup = group;
    c.CommonData.homeSystem = static_cast<Integer>(k.named);
    c.CommonData.homeGroup = group;
    DeleteSystem(k.deleted);
    // Each case deletes a system below 4, so the record filled in as system 4 is found in slot 3.
    EXPECT_EQ(c.SystemTable[3].floatingSystem, k.wantSystem);
    EXPECT_EQ(c.SystemTable[3].floatingGroup, k.wantGroup);
    EXPECT_EQ(c.CommonData.homeSystem, k.wantSystem);
    EXPECT_EQ(c.CommonData.homeGroup, k.wantGroup);
  }
}

TEST_F(RecordOperations, AddSystemTagsAndCountsTheNewSystem) {
  // Empty configuration: system 1 is on screen, not counted.
  EXPECT_EQ(AddSystem(), 1);
  // The first call counts two systems at once, the one on screen and the new one. Together they
  // take 4 of the 110 units, as there are no groups yet.
  EXPECT_EQ(c.SystemCount, 2);
  EXPECT_EQ(c.CurrentSystem, 2);
  // view() shows the tag filled with blanks to eight characters, while comparing with "SYS 3"
  // further down needs no blanks.
  EXPECT_EQ(c.SystemTable[2].systemTag.view(), "SYS 2   ");
  EXPECT_EQ(c.FreeUnits, 106);
  EXPECT_EQ(c.ReenterSystemEditor, 1);
  c.CurrentSystem = 2;
  EXPECT_EQ(AddSystem(), 1);
  EXPECT_EQ(c.SystemTable[3].systemTag, "SYS 3");
  EXPECT_EQ(Ranges(), Pairs({}));
}

struct BudgetCase {
  const char* name;
  std::vector<SystemSpec> start;
  // With 0 the system on screen is not counted yet, so its groups use units but its own cost is
  // still to come.
  int systemCount;  // -1: as built
  int currentSystem;
  Integer workType;
  bool addSystem;  // else AddGroup
  int wantResult;
  int wantFree;
};

TEST_F(RecordOperations, TheBudgetRefusesWhatDoesNotFit) {
  // One free unit is enough to add a system, even one that costs more: {M, 107} leaves 110 - 107 -
  // 2 = 1, and the new system takes FreeUnits to -1. For an uncounted system the cost is set aside
  // first. With 106 groups, 4 units are free; an LTR system would take all 4, so the group is
  // refused, while a conventional one would take 1 and the group fits.
  const BudgetCase cases[] = {
      {"system with exactly one free unit", {{M, 107}}, -1, 1, M, true, 1, -1},
      {"system with no free unit", {{M, 108}}, -1, 1, M, true, 0, 0},
      {"eleventh system", {{C, 0}, {C, 0}, {C, 0}, {C, 0}, {C, 0}, {C, 0}, {C, 0}, {C, 0}, {C, 0}, {C, 0}},
       -1, 10, C, true, 0, 100},
      {"system next to an uncounted one is charged for it", {{L, 106}}, 0, 1, L, true, 0, 4},
      {"group with one free unit", {{M, 107}}, -1, 1, M, false, 1, 0},
      {"group with no free unit", {{M, 108}}, -1, 1, M, false, 0, 0},
      {"group of an uncounted LTR system", {{L, 106}}, 0, 1, L, false, 0, 4},
      {"group of an uncounted conventional system", {{L, 106}}, 0, 1, C, false, 1, 3},
      // A type the radio does not know costs what it takes there: 4 units.
      {"group of a system of unknown type with one free unit", {{7, 105}}, -1, 1, 7, false, 1, 0},
      {"group of a system of unknown type with no free unit", {{7, 106}}, -1, 1, 7, false, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Build(k.start);
    if (k.systemCount >= 0) {
      c.SystemCount = static_cast<Integer>(k.systemCount);
      // SystemCount was changed directly, so FreeUnits still includes the cost of the system and
      // has to be worked out again.
      RecountFreeUnits();
    }
    c.CurrentSystem = static_cast<Integer>(k.currentSystem);
    // The charge for an uncounted system comes from this work record. Two cases differ in nothing
    // but this type, L or C, and one is refused where the other succeeds.
    c.SystemWork.systemType = k.workType;
    // Whole-table copies, so that a refusal is shown to leave each record as it was, not just the
    // counters.
    const auto groupsBefore = c.GroupTable;
    const auto systemsBefore = c.SystemTable;
    const int beepsBefore = hl::Beeps();
    const int result = k.addSystem ? AddSystem() : AddGroup();
    EXPECT_EQ(result, k.wantResult);
    EXPECT_EQ(c.FreeUnits, k.wantFree);
    if (result == 0) {
      EXPECT_EQ(hl::Beeps(), beepsBefore + 1);
      EXPECT_TRUE(c.GroupTable == groupsBefore);
      EXPECT_TRUE(c.SystemTable == systemsBefore);
      EXPECT_EQ(c.CurrentSystem, k.currentSystem);
    }
  }
}

TEST_F(RecordOperations, RefusalsShowTheirAlerts) {
  struct Case {
    const char* name;
    std::vector<SystemSpec> start;
    int op;  // 0 AddSystem, 1 AddGroup, 2 DeleteGroup of slot 1
    std::vector<std::pair<int, std::string>> rows;  // screen row, text on it
  };
  const Case cases[] = {
      {"eleventh system", std::vector<SystemSpec>(10, SystemSpec{C, 0}), 0,
       {{9, "Cannot add any system"}, {10, "Only 10 systems is allowed in QV472R"}, {12, "< OK >"}}},
      {"no unit for a system", {{M, 108}}, 0, {{9, "Out Of Memory"}, {12, "< Cancel >"}}},
      {"no unit for a group", {{M, 108}}, 1, {{9, "Out Of Memory"}}},
      {"the only group", {{M, 1}}, 2,
       {{9, "The only group of a system cannot be deleted"}, {12, "< Cancel >"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Build(k.start);
    c.CurrentSystem = 1;
    hl::Install();  // no answers: the alert stays on screen
    toolkit::InitWindows();
    Integer slot = 1;
    // DeleteGroup() returns nothing, so the other two branches are cast to void to give the
    // conditional expression one type.
    EXPECT_THROW(k.op == 0 ? (void)AddSystem() : k.op == 1 ? (void)AddGroup() : DeleteGroup(slot),
                 hl::ScriptEnded);
    for (const auto& [row, text] : k.rows)
      EXPECT_NE(hl::Row(row).find(text), std::string::npos) << text << "\n" << hl::Dump();
    EXPECT_EQ(hl::Beeps(), 1);
  }
}

TEST_F(RecordOperations, RangesOfAnUnorderedTableFindTheFirstRun) {
  // A table out of order (as a file may bring) never makes a range reach
  // outside the table.
  c.SystemCount = 2;
  // A range covers the first unbroken run of a system's slots. System 2 owns slots 1 and 3, but
  // slot 2 breaks the run, so its range is 1..1. System 1 owns 2 and 109 and gets 2..2. GroupCount
  // still counts all 4 occupied slots.
  c.GroupTable[1].ownerSystem = 2;
  c.GroupTable[2].ownerSystem = 1;
  c.GroupTable[3].ownerSystem = 2;
  c.GroupTable[109].ownerSystem = 1;
  RebuildGroupRanges();
  EXPECT_EQ(Ranges(), Pairs({{2, 2}, {1, 1}}));
  EXPECT_EQ(c.GroupCount, 4);
  c.GroupTable.fill(GroupRecord{});
  // A run that begins in the last slot has to end there too, without a look at slot 110.
  c.GroupTable[109].ownerSystem = 3;
  RebuildGroupRanges();
  EXPECT_EQ(c.GroupRange[3], 109);
  EXPECT_EQ(c.GroupRange[13], 109);
}

TEST_F(RecordOperations, ASystemReadWithoutGroupsHasNoneToDelete) {
  // The radio's directory leaves such a system with its first slot one past
  // its last; deleting "its" group must not take the next system's.
  Build({{M, 2}, {M, 0}, {C, 2}});
  // First 3 and last 2 describe an empty range, yet slot 3 holds the first group of system 3,
  // which a delete going by the first slot alone would remove.
  c.GroupRange[2] = 3;
  c.GroupRange[12] = 2;
  c.CurrentSystem = 2;
  Integer slot = 3;
  const int beeps = hl::Beeps();
  DeleteGroup(slot);
  EXPECT_EQ(hl::Beeps(), beeps + 1);
  EXPECT_EQ(c.GroupCount, 4);
  EXPECT_EQ(c.GroupTable[3].groupTag, "S3G1");
  // With 4 groups stored, a system without any is shown at the free slot 4 + 1 = 5.
  EXPECT_EQ(slot, 5);
  // Its first group still goes after the groups before it.
  EXPECT_EQ(AddGroup(), 1);
  // The new group takes slot 3, and system 3 moves on from 3..4 to 4..5.
  EXPECT_EQ(c.GroupTable[3].groupTag, "GRP 1");
  EXPECT_EQ(Ranges(), Pairs({{1, 2}, {3, 3}, {4, 5}}));
}

TEST_F(RecordOperations, TheStoreOfAFirstGroupInsertsItInSystemOrder) {
  // The group screens show a system's first group in the free slot
  // GroupCount + 1; storing it there would put it behind later systems.
  struct Case {
    const char* name;
    std::vector<SystemSpec> start;
    int system, wantSlot;
    std::vector<int> wantRanges;
    std::vector<std::pair<int, std::string>> wantTags;
  };
  const Case cases[] = {
      {"system 1 ahead of system 2's groups", {{C, 0}, {M, 2}}, 1, 1, Pairs({{1, 1}, {2, 3}}),
       {{2, "S2G1"}, {3, "S2G2"}}},
      {"a middle system after the groups before it", {{M, 2}, {C, 0}, {L, 2}}, 2, 3,
       Pairs({{1, 2}, {3, 3}, {4, 5}}), {{2, "S1G2"}, {4, "S3G1"}}},
      {"the last system at GroupCount + 1", {{M, 2}, {C, 0}}, 2, 3, Pairs({{1, 2}, {3, 3}}), {}},
      {"a system with groups after its last", {{M, 2}, {C, 1}}, 1, 3, Pairs({{1, 3}, {4, 4}}),
       {{4, "S2G1"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Build(k.start);
    // A value no case would produce, to show that InsertGroupSlot() leaves the current group
    // alone, unlike AddGroup().
    c.CurrentGroup = 77;
    // Asked before the insertion, because the answer changes with it: a system with slots 1..2
    // gets 3 now and would get 4 once slot 3 is its own.
    EXPECT_EQ(NewGroupSlot(k.system), k.wantSlot);
    EXPECT_EQ(InsertGroupSlot(k.system), k.wantSlot);
    // The opened slot carries its owner number and nothing else; the groups behind it have moved
    // up by one.
    GroupRecord emptied;
    emptied.ownerSystem = static_cast<Integer>(k.system);
    EXPECT_EQ(c.GroupTable[k.wantSlot], emptied);
    EXPECT_EQ(Ranges(), k.wantRanges);
    for (const auto& [slot, tag] : k.wantTags) EXPECT_EQ(c.GroupTable[slot].groupTag, tag) << "slot " << slot;
    EXPECT_EQ(c.CurrentGroup, 77);
    ExpectConsistent();
  }
  SetUp();
  Build({{M, 2}});
  const auto before = c.GroupTable;
  // System numbers outside 1..10 give 0, which is no slot, and the table stays unchanged.
  for (long s : {0L, 11L}) {
    EXPECT_EQ(NewGroupSlot(s), 0) << s;
    EXPECT_EQ(InsertGroupSlot(s), 0) << s;
  }
  EXPECT_TRUE(c.GroupTable == before);
}

TEST_F(RecordOperations, AddingToATableOutOfOrderLosesNoGroup) {
  // As a data file may bring it: system 2 in slots 1..5, system 1 only in
  // slot 109. Nothing may be pushed out of the table or read past it.
  c.SystemCount = 2;
  for (int j = 1; j <= 5; ++j) c.GroupTable[j].ownerSystem = 2;
  c.GroupTable[109].ownerSystem = 1;
  c.GroupTable[109].groupTag = "KEEP";
  RebuildGroupRanges();
  const auto before = c.GroupTable;

  // System 1 ends in slot 109, so its next group would need slot 110. The add is refused although
  // most of the table is empty.
  c.CurrentSystem = 1;  // no slot after 109
  const int beeps = hl::Beeps();
  EXPECT_EQ(AddGroup(), 0);
  EXPECT_EQ(hl::Beeps(), beeps + 1);
  EXPECT_EQ(InsertGroupSlot(1), 0);
  EXPECT_TRUE(c.GroupTable == before);

  c.CurrentSystem = 2;
  EXPECT_EQ(AddGroup(), 1);
  // System 2 grows into the empty slot 6. Shifting the whole rest of the table up by one would
  // push "KEEP" out of slot 109, so the gap has to absorb the insertion.
  EXPECT_EQ(c.CurrentGroup, 6);
  EXPECT_EQ(c.GroupTable[6].groupTag, "GRP 6");
  EXPECT_EQ(c.GroupTable[109].ownerSystem, 1);
  EXPECT_EQ(c.GroupTable[109].groupTag, "KEEP");
  EXPECT_EQ(c.GroupCount, 7);
}

TEST_F(RecordOperations, LookupsOfGroupRangeAreBoundsSafe) {
  Build({{M, 2}});
  EXPECT_EQ(FirstGroupSlot(1), 1);
  EXPECT_EQ(LastGroupSlot(1), 2);
  // 0 and 11 lie just outside the ten systems; the far values would index well outside GroupRange
  // if they were used unchecked.
  for (long s : {0L, -1L, 11L, 32767L}) {
    EXPECT_EQ(FirstGroupSlot(s), 0) << s;
    EXPECT_EQ(LastGroupSlot(s), 0) << s;
  }
  c.CurrentSystem = 11;
  EXPECT_EQ(AddGroup(), 0);
  // A negative count is treated like an empty configuration: the system on screen and the new one
  // make 2.
  c.SystemCount = -3;  // as a damaged file may leave it
  c.CurrentSystem = 1;
  EXPECT_EQ(AddSystem(), 1);
  EXPECT_EQ(c.SystemCount, 2);
  c.SystemCount = 1;
  // Takes back the system just added, so the checks below start again from one system with two
  // groups.
  c.SystemTable[2] = SystemRecord{};
  c.CurrentSystem = 11;
  Integer slot = 1;
  DeleteGroup(slot);
  EXPECT_EQ(c.GroupCount, 2);
  // Neither number names a system, so both calls leave the count at 1.
  DeleteSystem(0);
  DeleteSystem(11);
  EXPECT_EQ(c.SystemCount, 1);
  EXPECT_EQ(SystemCost(C), 1);
  EXPECT_EQ(SystemCost(M), 2);
  EXPECT_EQ(SystemCost(L), 4);
  // A type other than the three known ones is charged 4, as much as the dearest of them.
  EXPECT_EQ(SystemCost(3), 4);
  EXPECT_EQ(SystemCost(-1), 4);
}

// Needs no fixture, because the cost depends on the type alone.
TEST(AdvanceCostTest, AnUncountedSystemIsChargedItsCostAndAnUnknownTypeTheDearest) {
  const struct {
    long type;
    int cost;
  } cases[] = {{SystemType::Conventional, 1}, {SystemType::MotorolaTrunking, 2}, {SystemType::LtrTrunking, 4},
               {3, 4}, {-1, 4}, {99, 4}};
  for (const auto& k : cases) EXPECT_EQ(AdvanceCost(k.type), k.cost) << "type " << k.type;
}

// A system in 1..10 counts at least 1, since one without stored groups still has a group on
// screen. Numbers outside that give 0. A range past the table also gives 1: 100..140 is not cut to
// its ten slots here, whereas GroupSlots() does cut it.
TEST_F(RecordOperations, SystemGroupCountCountsTheGroupOnScreenOfAnEmptySystem) {
  Build({{M, 3}, {M, 0}, {C, 5}});
  struct Case {
    const char* what;
    int first, last;  // GroupRange of system 2, 0 = left as built
    long system;
    int want;
  };
  const Case cases[] = {
      {"three groups", 0, 0, 1, 3},
      {"five groups after another system's", 0, 0, 3, 5},
      {"no stored group: the one on screen", 0, 0, 2, 1},
      {"as the radio gives a system without groups", 4, 3, 2, 1},
      {"a range past the table", 100, 140, 2, 1},
      {"a first slot without a last", 7, 0, 2, 1},
      {"one slot", 9, 9, 2, 1},
      {"the whole table", 1, 109, 2, 109},
      {"no system slot", 0, 0, 0, 0},
      {"no system slot above", 0, 0, 11, 0},
  };
  for (const Case& k : cases) {
    // Derives the ranges from the group owners again, which removes the values the previous case
    // wrote for system 2.
    RebuildGroupRanges();
    if (k.first != 0 || k.last != 0) {
      c.GroupRange[2] = static_cast<Integer>(k.first);
      c.GroupRange[12] = static_cast<Integer>(k.last);
    }
    EXPECT_EQ(SystemGroupCount(k.system), k.want) << k.what;
  }
}

// One answer to which slots hold a system's groups, whatever GroupRange a
// file or the radio left.
TEST_F(RecordOperations, GroupSlotsOfEveryKindOfRange) {
  Build({{M, 3}, {M, 0}, {C, 5}});
  struct Case {
    const char* what;
    int first, last;  // GroupRange of system 2 when set
    bool set;
    long system;
    SlotRange want;
  };
  // A range needs a first slot of at least 1 and a last slot not below it; then it is cut at 109.
  // So 100..140 becomes 100..109 with ten slots, 115..120 has nothing left inside the table, and
  // 0..7 and 9..5 are empty.
  const Case cases[] = {
      {"three groups", 0, 0, false, 1, {1, 3}},
      {"five groups after another system's", 0, 0, false, 3, {4, 8}},
      {"no group", 0, 0, false, 2, {}},
      {"as the radio gives a system without groups", 4, 3, true, 2, {}},
      {"first after last", 9, 5, true, 2, {}},
      {"a first slot without a last", 7, 0, true, 2, {}},
      {"a last slot without a first", 0, 7, true, 2, {}},
      {"negative", -4, -2, true, 2, {}},
      {"one slot", 9, 9, true, 2, {9, 9}},
      {"the whole table", 1, 109, true, 2, {1, 109}},
      {"running past the table", 100, 140, true, 2, {100, 109}},
      {"wholly past the table", 115, 120, true, 2, {}},
      {"no system slot", 0, 0, false, 0, {}},
      {"no system slot above", 0, 0, false, 11, {}},
  };
  for (const Case& k : cases) {
    RebuildGroupRanges();
    if (k.set) {
      c.GroupRange[2] = static_cast<Integer>(k.first);
      c.GroupRange[2 + kMaxSystems] = static_cast<Integer>(k.last);
    }
    const SlotRange got = GroupSlots(k.system);
    EXPECT_EQ(got.empty(), k.want.empty()) << k.what;
    EXPECT_EQ(got.count(), k.want.count()) << k.what;
    // Empty ranges are compared by empty() and count() alone, so the first and last slot they
    // carry are left open.
    if (!k.want.empty()) {
      EXPECT_EQ(got, k.want) << k.what << ": " << got.first << ".." << got.last;
    }
  }
}

// Only a range in order whose last slot lies past the table runs past it;
// the same answers come from a configuration other than the program's.
TEST_F(RecordOperations, ARangeRunsPastTheTableOnlyWhenInOrder) {
  Build({{M, 3}, {M, 0}, {C, 5}});
  struct Case {
    int first, last;
    bool past;
  };
  // 115..120 runs past the table although GroupSlots() finds no slot in it. 0..140 and -4..120 do
  // not, because their first slot is below 1, and 140..100 is out of order.
  const Case cases[] = {{100, 140, true}, {115, 120, true}, {1, 109, false}, {4, 3, false},
                        {0, 140, false}, {140, 100, false}, {-4, 120, false}};
  for (const Case& k : cases) {
    RebuildGroupRanges();
    c.GroupRange[2] = static_cast<Integer>(k.first);
    c.GroupRange[2 + kMaxSystems] = static_cast<Integer>(k.last);
    EXPECT_EQ(GroupRangeRunsPastTable(2), k.past) << k.first << ".." << k.last;
    // The two-argument form has to go by the configuration it is given and agree with the form
    // that uses the program's own.
    const Configuration copy = c;
    EXPECT_EQ(GroupSlots(copy, 2), GroupSlots(2)) << k.first << ".." << k.last;
  }
  EXPECT_FALSE(GroupRangeRunsPastTable(0));
  EXPECT_FALSE(GroupRangeRunsPastTable(11));
}

TEST_F(RecordOperations, StatusLineWritesTheNumbersAtTheirColumns) {
  struct Case {
    int systems, groups, free;
    const char* flag;
    int colour;
    std::string wantSystems, wantGroups, wantFree;  // from columns 22, 51, 75
    uint8_t wantAttr;
  };
  // A positive number has a leading blank where a negative one has its sign, as in " 95 " and
  // "-1". With the flag "AA" the free units shown are two lower than FreeUnits, so 20 reads 18 and
  // 0 reads -2; "FF" and " " change nothing. MonitorIsColour -1 selects 0x4F and 0 selects 0x0F.
  const Case cases[] = {
      {3, 12, 95, "FF", -1, " 3 ", " 12 ", " 95 ", 0x4F},
      {10, 109, 0, " ", 0, " 10 ", " 109 ", " 0 ", 0x0F},
      {1, 5, -1, "FF", 0, " 1 ", " 5   ", "-1   ", 0x0F},
      {1, 5, 0, "AA", -1, " 1 ", " 5   ", "-2   ", 0x4F},
      {2, 4, 20, "AA", 0, " 2 ", " 4   ", " 18  ", 0x0F},
  };
  for (const auto& k : cases) {
    // Wide numbers first, so each case shows the old digits blanked.
    c.SystemCount = 10, c.GroupCount = 109, c.FreeUnits = 110, c.PasswordFlag = " ";
    // Draws " 109 " and " 110 " first. A following 5 must then read " 5   ", with the two old
    // digits overwritten by blanks.
    UpdateStatusLine();
    c.SystemCount = static_cast<Integer>(k.systems);
    c.GroupCount = static_cast<Integer>(k.groups);
    c.FreeUnits = static_cast<Integer>(k.free);
    c.PasswordFlag = k.flag;
    c.MonitorIsColour = static_cast<Integer>(k.colour);
    UpdateStatusLine();
    SCOPED_TRACE(hl::Row(2));
    EXPECT_EQ(hl::Text(2, 22, static_cast<int>(k.wantSystems.size())), k.wantSystems);
    EXPECT_EQ(hl::Text(2, 51, static_cast<int>(k.wantGroups.size())), k.wantGroups);
    EXPECT_EQ(hl::Text(2, 75, static_cast<int>(k.wantFree.size())), k.wantFree);
    // Columns 23 and 76 hold the first digit, one place after the blank or sign at 22 and 75.
    EXPECT_EQ(hl::Attr(2, 23), k.wantAttr);
    EXPECT_EQ(hl::Attr(2, 76), k.wantAttr);
  }
}

}  // namespace
}  // namespace model
