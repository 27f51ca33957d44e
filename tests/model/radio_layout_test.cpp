/*
 * Checks the radio layout, an array with the types of systems 1..10 in its first ten places and
 * their group counts in places 11..20, together with the rebuild that applies it. CurrentLayout
 * reads a layout from the configuration, three functions compute the first blank system, the group
 * total and the memory units from it, and RebuildFromLayout turns it into new system and group
 * tables. Build fills the configuration with tags such as SYS 1 and S1G2, by which a test
 * recognises a record after it has moved. GroupTableBackup serves the rebuild as scratch space, so
 * its earlier content is lost.
 */
#include "model/radio_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/reset_tables.h"
#include "platform/headless.h"
#include "tests/model/configuration_builder.h"
#include "tests/support/fresh_program.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

namespace hl = platform::headless;

// Systems 1..n with these types and counts; the other slots without groups.
RadioLayout Layout(const std::vector<SystemSpec>& systems) {
  RadioLayout w{};
  // An unused slot is a Motorola system with 0 groups, the same form a reset system has after a
  // rebuild. The counts are already zero from the initialisation.
  for (int s = 1; s <= kMaxSystems; ++s) w[s] = SystemType::MotorolaTrunking;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    // The list counts from 0 and the layout from 1, hence the + 1; the count stands kMaxSystems
    // places after the type.
    w[static_cast<long>(i) + 1] = systems[i].type;
    w[static_cast<long>(i) + 1 + kMaxSystems] = static_cast<Integer>(systems[i].groups);
  }
  return w;
}

class RadioLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
  }
  Configuration& c = Config();
};

TEST_F(RadioLayoutTest, TakenFromTheConfiguration) {
  Build({{SystemType::Conventional, 5}, {SystemType::LtrTrunking, 2}, {SystemType::MotorolaTrunking, 0}});
  const RadioLayout w = CurrentLayout();
  EXPECT_EQ(w[1], SystemType::Conventional);
  EXPECT_EQ(w[2], SystemType::LtrTrunking);
  EXPECT_EQ(w[3], SystemType::MotorolaTrunking);
  EXPECT_EQ(w[11], 5);
  EXPECT_EQ(w[12], 2);
  EXPECT_EQ(w[13], 0);
  for (int s = 4; s <= kMaxSystems; ++s) EXPECT_EQ(w[s + 10], 0) << s;

  // Ranges a damaged file or radio could bring count as no group; a type
  // the radio does not know is carried as it stands.
  struct Case {
    Integer first, last;
  };
  // The ranges are reversed, have a zero at one end, run past the table or start below it. Such a
  // range is not trimmed to the part that would fit: 100..150 counts as 0 groups, so nothing is
  // taken from a range that is partly wrong.
  for (const Case& r : {Case{7, 3}, Case{0, 5}, Case{5, 0}, Case{100, 150}, Case{-4, 2}}) {
    c.GroupRange[2] = r.first;
    c.GroupRange[12] = r.last;
    c.SystemTable[2].systemType = 7;
    EXPECT_EQ(RangeGroupCount(2), 0) << r.first << ".." << r.last;
    EXPECT_EQ(CurrentLayout()[12], 0) << r.first << ".." << r.last;
    EXPECT_EQ(CurrentLayout()[2], 7);
  }
}

TEST_F(RadioLayoutTest, TheChecksOfOk) {
  struct Case {
    std::vector<SystemSpec> systems;
    int firstBlank, total, units;
  };
  const std::vector<SystemSpec> tenLtr(10, {SystemType::LtrTrunking, 1});
  // A blank system counts only if a later one has groups: counts 1, 0, 1 give 2, but 1, 1, 0 give
  // 0. A group costs one unit, and a system with groups adds 1 for type 0, 2 for type 1 and 4 for
  // type 2 or an unknown type. The mixed case is 7 + 1 + 2 + 4 + 4 = 18. A system without groups
  // costs nothing.
  const Case cases[] = {
      {{{0, 1}, {1, 0}, {0, 1}}, 2, 2, 4},
      {{{0, 1}, {1, 1}, {1, 0}}, 0, 2, 5},
      {{{1, 0}, {0, 3}}, 1, 3, 4},
      {{}, 0, 0, 0},
      {tenLtr, 0, 10, 50},  // every system has groups: there is no blank one
      {{{1, 109}}, 0, 109, 111},
      {{{0, 3}, {1, 2}, {2, 1}, {7, 1}}, 0, 7, 18},  // an unknown type at the dearest
      {{{2, 60}, {2, 50}}, 0, 110, 118},
  };
  for (const Case& k : cases) {
    const RadioLayout w = Layout(k.systems);
    EXPECT_EQ(FirstBlankSystem(w), k.firstBlank) << k.systems.size() << " systems, " << k.total;
    EXPECT_EQ(LayoutGroupTotal(w), k.total) << k.systems.size() << " systems";
    EXPECT_EQ(LayoutUnits(w), k.units) << k.systems.size() << " systems, " << k.total;
  }
}

TEST_F(RadioLayoutTest, RebuildKeepsResetsAndAddsGroups) {
  struct WantSystem {
    Integer type;
    std::string tag;                     // the system's tag afterwards
    std::vector<std::string> groupTags;  // its groups in order; "" for an added empty group
  };
  struct Case {
    const char* name;
    std::vector<SystemSpec> start;
    std::vector<SystemSpec> layout;
    std::vector<WantSystem> want;
  };
  const Integer C = SystemType::Conventional, M = SystemType::MotorolaTrunking,
                L = SystemType::LtrTrunking;
  // A system whose type stays the same keeps its record and its first groups; a smaller count
  // drops groups from the end and a larger one appends empty groups. A changed type resets the
  // system and replaces its groups with empty ones. An empty tag under want stands for a reset
  // system or an added group.
  const Case cases[] = {
      {"nothing changed", {{C, 2}, {L, 1}}, {{C, 2}, {L, 1}},
       {{C, "SYS 1", {"S1G1", "S1G2"}}, {L, "SYS 2", {"S2G1"}}}},
      {"shrunk from 5 to 3", {{C, 5}, {M, 2}}, {{C, 3}, {M, 2}},
       {{C, "SYS 1", {"S1G1", "S1G2", "S1G3"}}, {M, "SYS 2", {"S2G1", "S2G2"}}}},
      {"grown from 2 to 4", {{L, 2}, {C, 1}}, {{L, 4}, {C, 1}},
       {{L, "SYS 1", {"S1G1", "S1G2", "", ""}}, {C, "SYS 2", {"S2G1"}}}},
      {"type changed", {{C, 3}, {M, 1}}, {{C, 3}, {L, 2}},
       {{C, "SYS 1", {"S1G1", "S1G2", "S1G3"}}, {L, "", {"", ""}}}},
      {"count 0 is a reset Motorola system", {{C, 1}, {L, 2}}, {{C, 1}, {C, 0}},
       {{C, "SYS 1", {"S1G1"}}}},
      // Kept as it always was: a counted system without groups does not survive OK.
      {"a system without groups is reset", {{C, 2}, {L, 0}}, {{C, 2}, {L, 0}},
       {{C, "SYS 1", {"S1G1", "S1G2"}}}},
      {"new systems in empty slots", {}, {{L, 3}, {M, 1}},
       {{L, "", {"", "", ""}}, {M, "", {""}}}},
      {"a third system after two, the second shrunk", {{C, 1}, {M, 2}},
       {{C, 1}, {M, 1}, {C, 2}},
       {{C, "SYS 1", {"S1G1"}}, {M, "SYS 2", {"S2G1"}}, {C, "", {"", ""}}}},
      {"a full table", {{M, 100}}, {{M, 108}, {C, 1}},
       {{M, "SYS 1", std::vector<std::string>(108, "?")}, {C, "", {""}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Build(k.start);
    // Group data beyond the tag travels with the group.
    for (int j = 1; j <= c.GroupCount; ++j) c.GroupTable[j].fccChannel() = static_cast<Integer>(j + 100);
    // Copied before the rebuild for two uses: kept groups are compared with it as whole records,
    // and the backup table must equal it afterwards.
    const OneBased<GroupRecord, kMaxGroups> before = c.GroupTable;
    // Set in each case, also where system 1 started empty. There the whole-record comparison below
    // shows that a reset clears old data from the slot.
    c.SystemTable[1].borderOffset = 1;  // kept with the record unless it is reset

    RebuildFromLayout(Layout(k.layout));

    ExpectConsistent();
    EXPECT_EQ(c.SystemCount, static_cast<Integer>(k.want.size()));
    // slot runs on across the systems, because groups must lie without gaps in system order: 3 and
    // 2 groups take the ranges 1..3 and 4..5.
    int slot = 1, groups = 0;
    for (std::size_t i = 0; i < k.want.size(); ++i) {
      const int s = static_cast<int>(i) + 1;
      const WantSystem& want = k.want[i];
      const SystemRecord& sys = c.SystemTable[s];
      EXPECT_EQ(sys.systemType, want.type) << "system " << s;
      EXPECT_EQ(sys.systemTag, want.tag) << "system " << s;
      if (want.tag.empty()) {
        SystemRecord reset;
        reset.systemType = want.type;
        EXPECT_EQ(sys, reset) << "system " << s << " is a reset record of its type";
      } else if (s == 1) {
        EXPECT_EQ(sys.borderOffset, 1) << "system 1 kept its record";
      }
      const int n = static_cast<int>(want.groupTags.size());
      EXPECT_EQ(c.GroupRange[s], n ? slot : 0) << "system " << s;
      EXPECT_EQ(c.GroupRange[s + 10], n ? slot + n - 1 : 0) << "system " << s;
      for (int g = 0; g < n; ++g, ++slot) {
        const GroupRecord& got = c.GroupTable[slot];
        EXPECT_EQ(got.ownerSystem, s) << "slot " << slot;
        const std::string& tag = want.groupTags[static_cast<std::size_t>(g)];
        // In the full table 100 kept and 8 added groups share one list, and the question mark
        // skips the comparison of their content. Their owner and range have been checked by then.
        if (tag == "?") continue;
        if (tag.empty()) {
          GroupRecord empty;
          empty.ownerSystem = static_cast<Integer>(s);
          EXPECT_EQ(got, empty) << "slot " << slot << " is an added empty group";
        } else {
          EXPECT_EQ(got.groupTag, tag) << "slot " << slot;
          // The very record it was, found by its tag in the old table.
          bool found = false;
          // The channels set before the rebuild differ from group to group, so comparing whole
          // records notices a tag that was moved without its data.
          for (const GroupRecord& old : before)
            if (old.groupTag == tag) found = found || old == got;
          EXPECT_TRUE(found) << "slot " << slot << " " << tag << " kept every field";
        }
      }
      groups += n;
    }
    for (int s = static_cast<int>(k.want.size()) + 1; s <= kMaxSystems; ++s)
      EXPECT_EQ(c.GroupRange[s], 0) << "system " << s;
    EXPECT_EQ(c.GroupCount, groups);
    // The requested layout can be used here even where the rebuild reset a system without groups,
    // since such a system costs no units.
    EXPECT_EQ(c.FreeUnits, kMemoryBudget - LayoutUnits(Layout(k.layout)));
    EXPECT_EQ(c.GroupTableBackup, before) << "the old table was the scratch";
  }
}

// A range that does not describe the table never reaches past it: the
// system is taken as having no group to keep.
TEST_F(RadioLayoutTest, RebuildFromADamagedRange) {
  Build({{SystemType::Conventional, 3}});
  // The range 3..1 counts as no group, so both groups of the rebuilt system are empty although
  // three existed. The type has not changed, so the system record with its tag is kept.
  c.GroupRange[1] = 3;
  c.GroupRange[11] = 1;
  RebuildFromLayout(Layout({{SystemType::Conventional, 2}}));
  ExpectConsistent();
  EXPECT_EQ(c.GroupCount, 2);
  EXPECT_EQ(c.GroupTable[1].groupTag, "");
  EXPECT_EQ(c.GroupTable[1].ownerSystem, 1);
  EXPECT_EQ(c.SystemTable[1].systemTag, "SYS 1");
}

}  // namespace
}  // namespace model
