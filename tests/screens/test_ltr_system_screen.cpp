/*
 * Checks the LTR system rules directly, without scripted keys: a case fills the global
 * configuration through Build, calls a check and compares the alert it returns. LtrSystemFault
 * judges the whole system from that configuration, while InterconnectIdFault gets the typed text
 * as an argument and finds the groups in the tables. A null result means no fault, which FirstLine
 * turns into "none". The looping tests assign a fresh configuration before each Build, because
 * Build writes just the entries it is given.
 */
#include "screens/ltr_system_screen.h"

#include <string>
#include <vector>

#include "model/record_operations.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;

struct Channel {
  int number;
  Integer code, mark;
};
struct Group {
  Integer home, type;
};

// System 2 (LTR, on screen) between two systems with groups of their own.
void Build(const std::vector<Channel>& channels, const std::vector<Group>& groups, const char* id) {
  model::Configuration& c = Config();
  c.SystemCount = 3;
  c.CurrentSystem = 2;
  for (int s = 1; s <= 3; ++s) c.SystemTable[s].systemType = model::SystemType::LtrTrunking;
  for (const Channel& ch : channels) {
    c.SystemTable[2].channelCodes[ch.number] = ch.code;
    c.SystemTable[2].channelMarks[ch.number] = ch.mark;
  }
  // Groups lie in system order: one for system 1, then those given, then one for system 3. Two
  // given groups take slots 2 and 3, and system 3's lands in slot 4. A check that strayed outside
  // system 2's range would pick up home channel 7 or 9.
  int slot = 1;
  c.GroupTable[slot].ownerSystem = 1;
  c.GroupTable[slot++].homeChannel() = 7;
  for (const Group& g : groups) {
    c.GroupTable[slot].ownerSystem = 2;
    c.GroupTable[slot].homeChannel() = g.home;
    c.GroupTable[slot++].ltrGroupType() = g.type;
  }
  c.GroupTable[slot].ownerSystem = 3;
  c.GroupTable[slot].homeChannel() = 9;
  model::RebuildGroupRanges();
  // The copy has to come before the ID, which it would otherwise overwrite. The ID is set in the
  // working record and not in the table.
  c.SystemWork = c.SystemTable[2];
  c.SystemWork.interconnectId() = id;
}

std::string FirstLine(const screens::LtrAlert* alert) {
  if (!alert) return "none";
  // Alert lines are separated by '|'. Without one, find gives npos and substr returns the whole
  // text.
  const std::string text = alert->text;
  return text.substr(0, text.find('|'));
}

class LtrChecks : public ScreenTest {};

constexpr Integer P = model::ChannelMark::Programmed, I = model::ChannelMark::Interconnect,
                  N = model::ChannelMark::Network;
constexpr Integer D = model::LtrGroupType::Dispatch, W = model::LtrGroupType::Network;

TEST_F(LtrChecks, TheWholeSystemChecksInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<Channel> channels;
    std::vector<Group> groups;
    const char* id;
    std::string want;  // the alert's first line
  };
  // With no channels, ID "5" gets the interconnect alert and an empty ID the blank system alert,
  // which pins the order of those two steps.
  const Case cases[] = {
      {"a new system", {}, {}, "", "Blank system is not allowed"},
      {"one channel, no groups", {{1, 100, P}}, {}, "", "none"},
      {"an ID without a marked channel", {{1, 100, P}}, {}, "5",
       "Please mark the interconnect channel in this"},
      {"the ID step comes before the blank system", {}, {}, "5",
       "Please mark the interconnect channel in this"},
      {"a marked channel without ID", {{1, 100, P | I}}, {}, "", "Please specify the Interconnect ID"},
      {"both", {{1, 100, P | I}}, {{1, D}}, "5", "none"},
      {"network channel, dispatch groups", {{1, 100, P | N}}, {{1, D}, {1, D}}, "",
       "At least 1 group must be Network"},
      {"network channel, no groups", {{1, 100, P | N}}, {}, "", "At least 1 group must be Network"},
      {"network channel, one network group", {{1, 100, P | N}}, {{1, D}, {1, W}}, "", "none"},
      {"home channel none", {{1, 100, P}}, {{1, D}, {0, D}}, "",
       "Home Channel of LTR group must be"},
      {"home channel without code", {{1, 100, P}}, {{2, D}}, "", "Home Channel of LTR group must be"},
      {"home channel from a damaged file", {{1, 100, P}}, {{21, D}}, "",
       "Home Channel of LTR group must be"},
      {"home channel negative", {{1, 100, P}}, {{-3, D}}, "", "Home Channel of LTR group must be"},
      {"home channels on programmed channels", {{1, 100, P}, {20, 5, P}}, {{20, D}, {1, D}}, "",
       "none"},
      // Group 1 changed after the ID was accepted: the ID's rule still holds.
      {"an ID with two home channels", {{1, 100, P | I}, {2, 101, P}}, {{2, D}, {1, D}}, "5",
       "Interconnect is not available when"},
      {"two home channels without ID", {{1, 100, P}, {2, 101, P}}, {{2, D}, {1, D}}, "", "none"},
  };
  for (const Case& k : cases) {
    Config() = model::Configuration{};
    Build(k.channels, k.groups, k.id);
    EXPECT_EQ(FirstLine(screens::LtrSystemFault()), k.want) << k.what;
  }
}

TEST_F(LtrChecks, TheInterconnectIdItem) {
  struct Case {
    std::string text;
    std::vector<Group> groups;
    std::string want;
  };
  // Different home channels refuse an ID before its range is judged, so "999" gets that alert and
  // not the range one. Three groups sharing channel 3 count as one home channel.
  const Case cases[] = {
      {"", {{1, D}, {2, D}}, "none"},
      {"250", {}, "none"},
      {"1", {{3, D}, {3, D}, {3, D}}, "none"},
      {"0", {}, "Invalid interconnect ID"},
      {"251", {}, "Invalid interconnect ID"},
      {"5", {{1, D}, {2, D}}, "Interconnect is not available when"},
      {"5", {{1, D}, {1, D}, {2, D}}, "Interconnect is not available when"},
      {"999", {{1, D}, {2, D}}, "Interconnect is not available when"},
      {"5", {{2, D}}, "none"},
  };
  for (const Case& k : cases) {
    Config() = model::Configuration{};
    Build({{1, 100, P}}, k.groups, "");
    EXPECT_EQ(FirstLine(screens::InterconnectIdFault(k.text)), k.want) << "\"" << k.text << "\"";
  }
}

TEST_F(LtrChecks, ADamagedGroupRangeIndexesNothingOutsideTheTables) {
  Build({{1, 100, P}}, {{1, D}}, "");
  struct Range {
    Integer first, last;
  };
  for (const Range r : {Range{3, 2}, Range{100, 140}, Range{-5, 1}, Range{0, 5}, Range{108, 32767}}) {
    // System s keeps its first group at index s and its last at s + 10, hence 2 and 12.
    Config().GroupRange[2] = r.first;
    Config().GroupRange[12] = r.last;
    EXPECT_NO_THROW(screens::LtrSystemFault()) << r.first << ".." << r.last;
    EXPECT_NO_THROW(screens::InterconnectIdFault("5")) << r.first << ".." << r.last;
  }
  // Index 11 already holds system 1's last group, so a system number of 11 has no range of its
  // own; the check answers null.
  Config().CurrentSystem = 11;
  EXPECT_EQ(screens::LtrSystemFault(), nullptr);
}

}  // namespace
}  // namespace screens_test
