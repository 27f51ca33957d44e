/*
 * Checks the rules that tie a floating group to its floating system: on leaving either field, on
 * the stored pair, and in the alert that a refusal shows. Systems() fills the global configuration
 * and the rules take the system and group counts from it, so each configuration is built before
 * the calls that depend on it. The group goes in by reference, because leaving a field can change
 * it, in the group field even when the entry is refused.
 */
#include "screens/floating_rules.h"

#include <string>
#include <vector>

#include "model/record_operations.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;
using screens::FloatingVerdict;

// Systems 1..n with the given numbers of groups, counted.
void Systems(const std::vector<int>& groups) {
  model::Configuration& c = Config();
  c.SystemCount = static_cast<Integer>(groups.size());
  // Slots are filled without gaps in system order: {3, 2} gives slots 1 to 3 to system 1 and slots
  // 4 and 5 to system 2. Later slots keep the owner they had.
  int slot = 1;
  for (size_t i = 0; i < groups.size(); ++i)
    for (int k = 0; k < groups[i]; ++k) c.GroupTable[slot++].ownerSystem = static_cast<Integer>(i + 1);
  model::RebuildGroupRanges();
}

class FloatingRules : public ScreenTest {};

// Bare kinds. In braces they make a whole verdict, as in {Unavailable, 2}, where the number is how
// many systems can be chosen.
constexpr auto Valid = FloatingVerdict::Valid;
constexpr auto Unavailable = FloatingVerdict::SystemUnavailable;
constexpr auto Invalid = FloatingVerdict::GroupInvalid;
constexpr auto TooHigh = FloatingVerdict::GroupTooHigh;

TEST_F(FloatingRules, LeavingFloatingSystem) {
  struct Case {
    const char* what;
    std::vector<int> groups;  // of the configured systems
    Integer system, groupBefore;
    FloatingVerdict want;
    Integer groupAfter;
    bool changed;
  };
  const Case cases[] = {
      {"within the systems", {3, 2}, 2, 1, {Valid}, 1, false},
      {"above the systems", {3, 2}, 3, 1, {Unavailable, 2}, 1, false},
      {"no system configured: the limit is 1", {}, 1, 1, {Valid}, 1, false},
      {"no system configured, floating system 2", {}, 2, 0, {Unavailable, 1}, 0, false},
      {"a system without a group, set", {3}, 1, 0, {Valid}, 1, true},
      {"back to none clears the group", {3, 2}, 0, 2, {Valid}, 0, true},
      {"none with no group", {3, 2}, 0, 0, {Valid}, 0, false},
      // A group set for one system is checked again when the system changes.
      {"a system with fewer groups than the group set", {5, 3}, 2, 5, {TooHigh}, 5, false},
      {"a system with as many groups", {5, 3}, 2, 3, {Valid}, 3, false},
      {"a system without stored group counts one", {5, 0}, 2, 2, {TooHigh}, 2, false},
  };
  for (const Case& k : cases) {
    // Systems() does not clear the slots it leaves out, so groups of a longer earlier case would
    // still be counted without this reset.
    model::Config() = model::Configuration{};
    Systems(k.groups);
    Integer group = k.groupBefore;
    // Starts as the opposite of the wanted value, so a call that never writes the flag fails in
    // every row.
    bool changed = !k.changed;
    EXPECT_EQ(screens::LeaveFloatingSystem(k.system, group, changed), k.want) << k.what;
    EXPECT_EQ(group, k.groupAfter) << k.what;
    EXPECT_EQ(changed, k.changed) << k.what;
  }
}

TEST_F(FloatingRules, LeavingFloatingGroup) {
  struct Case {
    Integer system;
    std::string text;
    FloatingVerdict::Kind want;
    Integer group;  // what the group holds afterwards
  };
  Systems({3, 15, 0});
  // The fixed range 1 to 15 is judged before the system's own count: 16 for system 2 is Invalid,
  // while 4 for system 1 with its three groups is TooHigh. Blank text means no group and passes,
  // but a typed 0 does not.
  const Case cases[] = {
      {1, " 1", Valid, 1},     {1, "3 ", Valid, 3},   {1, "4", TooHigh, 4},
      {2, "15", Valid, 15},    {2, "16", Invalid, 16}, {1, "0", Invalid, 0},
      {1, "00", Invalid, 0},   {0, "1", Invalid, 1},  {1, "  ", Valid, 0},
      {0, "", Valid, 0},       {3, "1", Valid, 1},    {3, "2", TooHigh, 2},
  };
  for (const Case& k : cases) {
    // No row expects 9, so each one proves that the group was written, refused entries included.
    Integer group = 9;
    EXPECT_EQ(screens::LeaveFloatingGroup(k.system, k.text, group).kind, k.want)
        << "system " << k.system << " text \"" << k.text << "\"";
    EXPECT_EQ(group, k.group) << "system " << k.system << " text \"" << k.text << "\"";
  }
}

TEST_F(FloatingRules, TheStoredPairKeepsTheGroupRule) {
  Systems({5, 3});
  struct Case {
    Integer system, group;
    FloatingVerdict::Kind want;
  };
  const Case cases[] = {{2, 3, Valid}, {2, 4, TooHigh}, {1, 5, Valid}, {0, 0, Valid},
                        {0, 2, Invalid}, {1, 16, Invalid}, {1, -1, Invalid}};
  for (const Case& k : cases)
    EXPECT_EQ(screens::CheckFloatingGroup(k.system, k.group).kind, k.want)
        << k.system << "/" << k.group;
}

TEST_F(FloatingRules, FloatingSystemChangedAfterTheGroupWasSet) {
  // Group 5 chosen for system 1; then system 2, which has 3 groups.
  Systems({5, 3});
  // Group 0 becomes 1 on leaving system 1, then 5 is typed. The move to system 2 refuses the 5 but
  // leaves it in place, so the stored pair fails until 3 is entered.
  Integer group = 0;
  bool changed = false;
  EXPECT_EQ(screens::LeaveFloatingSystem(1, group, changed).kind, Valid);
  EXPECT_EQ(screens::LeaveFloatingGroup(1, "5", group).kind, Valid);
  EXPECT_EQ(screens::LeaveFloatingSystem(2, group, changed).kind, TooHigh);
  EXPECT_EQ(screens::CheckFloatingGroup(2, group).kind, TooHigh) << "OK refuses the pair too";
  EXPECT_EQ(screens::LeaveFloatingGroup(2, "3", group).kind, Valid);
  EXPECT_EQ(screens::CheckFloatingGroup(2, group).kind, Valid);
}

TEST_F(FloatingRules, EachRefusalShowsItsAlert) {
  struct Case {
    FloatingVerdict verdict;
    Integer system;
    std::vector<std::string> lines;  // centred in the alert
  };
  const Case cases[] = {
      {{Unavailable, 2}, 3, {"Invalid Floating System", "Only 2 systems are now available"}},
      {{Invalid}, 1, {"Invalid Floating Group"}},
      {{TooHigh}, 2,
       {"Float Group cannot have more groups", "than actual indicated groups in", "System  2"}},
  };
  for (const Case& k : cases) {
    const int beeps = hl::Beeps();
    hl::PushKey(key::Enter);
    bool accepted = true;
    // The alert is read while it is up: the check of the text runs in a
    // second pass with no key, which leaves it open.
    EXPECT_NO_THROW(accepted = screens::AcceptFloating(k.verdict, k.system));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(hl::Beeps(), beeps + 1);
    EXPECT_THROW(screens::AcceptFloating(k.verdict, k.system), hl::ScriptEnded);
    const std::string page = hl::Dump();
    for (const std::string& line : k.lines) EXPECT_NE(page.find(line), std::string::npos) << line;
    // The second pass ended by exception with its alert still open, so the windows are set up
    // afresh for the next row.
    toolkit::InitWindows();
  }
  // No key is waiting here, so an alert for a valid pair would end in ScriptEnded instead of
  // returning true.
  EXPECT_TRUE(screens::AcceptFloating({Valid}, 1));
}

}  // namespace
}  // namespace screens_test
