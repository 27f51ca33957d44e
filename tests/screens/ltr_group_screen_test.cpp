/*
 * Plays keys into the LTR group screen and checks what is drawn and what reaches the group table.
 * A test lays out system 1 and its groups with System, may then adjust single slots, and only then
 * plays keys, because the screen takes its contents from the configuration. Further runs in a test
 * call SetUp and lay the system out again, except where a run is meant to read what the one before
 * it stored.
 */
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "screens/group_screens.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::GroupRecord;
using model::Integer;


struct TalkGroup {
  Integer home, rx1;
};

// The window's interior starts at screen row 9, column 2.
const WindowView kGroup{9, 2};

// Item n is drawn on window row n + 2, so item 1 is on row 3 and item 9 on row 11. The label
// begins at column 12, and its inverse attribute marks the focus. Value starts at column 52, one
// before the field's text, which is why strings compared with it begin with a blank.
class LtrGroupScreen : public OneScreenTest<screens::EditLtrGroup> {
 protected:
  // System 1, LTR, with its groups; the screen on group `on` (1 up), or on
  // the slot after every group when it has none.
  static void System(const std::vector<TalkGroup>& groups, const char* interconnectId = "",
                     int on = 1) {
    model::Configuration& c = Config();
    c.SystemCount = 1;
    c.CurrentSystem = 1;
    c.SystemTable[1].systemType = model::SystemType::LtrTrunking;
    c.SystemTable[1].interconnectId() = interconnectId;
    int slot = 1;
    for (const TalkGroup& g : groups) {
      GroupRecord& r = c.GroupTable[slot++];
      r.ownerSystem = 1;
      // slot has already moved on here, so slot - 1 is the group's own number: the first group
      // fills slot 1 and is tagged T1.
      r.groupTag = "T" + std::to_string(slot - 1);
      r.homeChannel() = g.home;
      r.rx1Id() = g.rx1;
    }
    // The owners have to be in place before the ranges are rebuilt, and GroupCount, which is not
    // set here, is read only after that. SystemWork is copied once the interconnect ID is set, so
    // that it carries the ID too.
    model::RebuildGroupRanges();
    c.SystemWork = c.SystemTable[1];
    c.CurrentGroup = static_cast<Integer>(groups.empty() ? c.GroupCount + 1 : on);
  }
  static bool Highlighted(int item) { return kGroup.Attr(item + 2, 12) == kInverse; }
  static std::string Value(int item, int length) { return kGroup.Text(item + 2, 52, length); }
  static bool Shows(const std::string& text) { return hl::Dump().find(text) != std::string::npos; }
  static GroupRecord& Slot(int slot) { return Config().GroupTable[slot]; }
  // Down to an item from item 1.
  static std::vector<std::string> To(int item) { return Repeat(key::Down, item - 1); }
  // The field of the focused item emptied and the text typed.
  static std::vector<std::string> Type(const std::string& text) {
    // Three Deletes empty the longest valid ID, which has three digits; with an empty text the
    // field is just left blank.
    return Join({{key::Delete, key::Delete, key::Delete}, Chars(text)});
  }
};

TEST_F(LtrGroupScreen, OpensWithItsItems) {
  System({{2, 10}});
  Slot(1).txId() = 7;
  Slot(1).ltrGroupType() = model::LtrGroupType::Network;
  Open({});
  EXPECT_NE(hl::Row(9).find(" Group 1 Of System 1 "), std::string::npos) << hl::Row(9);
  const std::vector<std::string> want = {
      "Group Tag         [8-char: A-Z,0-9,*] :  T1",
      "Home Channel                    [+/-] :  2",
      "TX ID                        [1..250] :  7",
      "RX 1 ID                      [1..250] :  10",
      "RX 2 ID                      [1..250] :",
      "RX 3 ID                      [1..250] :",
      "Start Block Decode ID        [1..250] :",
      "End Block Decode ID          [1..250] :",
      "Group Type                    [space] :  NETWORK",
  };
  // A screen position is the window's origin plus the window position less one: row 9 + 3 - 1 =
  // 11, column 2 + 12 - 1 = 13.
  ExpectTrimmedRows(11, 13, 60, want);  // labels at window column 12 of rows 3 to 11
  EXPECT_TRUE(Highlighted(1));
  EXPECT_NE(hl::Dump().find("Home: Goto Grp"), std::string::npos);
}

TEST_F(LtrGroupScreen, HomeChannelAndGroupTypeStepAndWrap) {
  struct Case {
    std::vector<std::string> keys;
    int item;
    std::string shown;
  };
  // The home channel runs through NONE and 1 to 20 and round again: from NONE, one minus gives 20
  // and a plus after it returns to NONE.
  const Case cases[] = {
      {Join({To(2), {"-"}}), 2, " 20   "},
      {Join({To(2), {"-", "+"}}), 2, " NONE "},
      {Join({To(2), {"+", "+", "+"}}), 2, " 3    "},
      {Join({To(9), {" "}}), 9, " NETWORK  "},
      {Join({To(9), {" ", " "}}), 9, " DISPATCH "},
  };
  for (const Case& k : cases) {
    SetUp();
    System({{0, 10}});
    Open(k.keys);
    EXPECT_EQ(Value(k.item, static_cast<int>(k.shown.size())), k.shown) << k.item;
  }
}

TEST_F(LtrGroupScreen, IdsOutsideTheirRangeAreRefused) {
  struct Case {
    int item;
    std::string typed;
    bool refused;
  };
  const Case cases[] = {{3, "251", true}, {3, "0", true},  {3, "250", false}, {3, "", false},
                        {5, "1", false},  {6, "999", true}, {7, "0", true},   {8, "12", false}};
  for (const Case& k : cases) {
    SetUp();
    System({{1, 10}});
    // Down leaves the field and so runs its check. 250 and 1 pass, 251 and 0 do not, and an empty
    // field passes as well.
    Open(Join({To(k.item), Type(k.typed), {key::Down}}));
    EXPECT_EQ(Shows("Invalid ID Code"), k.refused) << k.item << " " << k.typed;
    if (k.refused) {
      EXPECT_TRUE(Shows("ID Code must be within the")) << k.item;
      EXPECT_TRUE(Shows("range  [1-250]")) << k.item;
    }
  }
  // The focus stays on a refused ID; an empty TX ID stores 0.
  SetUp();
  System({{1, 10}});
  Slot(1).txId() = 9;
  Open(Join({To(3), Type("251"), {key::Down, key::Enter}}));
  EXPECT_TRUE(Highlighted(3));
  SetUp();
  System({{1, 10}});
  Slot(1).txId() = 9;
  // RX 1 ID keeps its 10, so the group passes the check for an RX ID and OK stores it. The 9 set
  // beforehand shows that 0 was really written.
  Close(Join({To(3), Type(""), {key::Tab, key::Enter}}));
  EXPECT_EQ(Slot(1).txId(), 0);
}

TEST_F(LtrGroupScreen, AGroupNeedsAnRxId) {
  System({{1, 0}});
  Open({key::Tab, key::Enter});
  EXPECT_TRUE(Shows("At least one RX ID must be entered.")) << hl::Dump();
  EXPECT_TRUE(Shows("For 'interconnect only', enter the"));
  // Only RX 3 ID set: stored.
  SetUp();
  System({{1, 0}});
  Close(Join({To(6), Chars("33"), {key::Tab, key::Enter}}));
  EXPECT_EQ(Slot(1).rx3Id(), 33);
  EXPECT_EQ(Slot(1).rx1Id(), 0);
}

TEST_F(LtrGroupScreen, WithAnInterconnectIdEveryGroupUsesTheFirstGroupsHomeChannel) {
  struct Case {
    const char* what;
    const char* id;
    int on;       // the group on screen
    int stepsUp;  // "+" on its home channel, from 3
    bool refused;
  };
  // In the first case group 2 goes from 3 to 4 while group 1 stays on 3, so leaving the item is
  // refused. With 000 the rule asks whether an ID is there, not whether its number is above zero.
  const Case cases[] = {
      {"group 2, another home channel", "5", 2, 1, true},
      {"group 2, the first group's", "5", 2, 0, false},
      {"group 1 may take any", "5", 1, 1, false},
      {"an ID of zeros counts", "000", 2, 1, true},
      {"no ID", "", 2, 1, false},
  };
  for (const Case& k : cases) {
    SetUp();
    System({{3, 10}, {3, 11}}, k.id, k.on);
    Open(Join({To(2), Repeat("+", k.stepsUp), {key::Down}}));
    EXPECT_EQ(Shows("Multiple Home Channels are not available in a"), k.refused) << k.what;
    if (k.refused) {
      EXPECT_TRUE(Shows("system when an Interconnect ID is programmed")) << k.what;
    }
  }
  // Group 1 moved to channel 4 and stored: group 2 is then held to 4.
  SetUp();
  System({{3, 10}, {3, 11}}, "5");
  Open(Join({To(2), {"+", key::PageDown, key::Down, key::Down}}));
  EXPECT_EQ(Slot(1).homeChannel(), 4);
  EXPECT_TRUE(Shows("Multiple Home Channels are not available in a"));
}

TEST_F(LtrGroupScreen, AddStartsFromTheGroupBefore) {
  System({{2, 10}});
  Slot(1).txId() = 5;
  Slot(1).blockDecodeStart() = 20;
  Slot(1).blockDecodeEnd() = 30;
  Slot(1).ltrGroupType() = model::LtrGroupType::Network;
  Open({key::Insert});
  EXPECT_NE(hl::Row(9).find(" Group 2 Of System 1 "), std::string::npos) << hl::Row(9);
  EXPECT_EQ(kGroup.Text(3, 53, 8), "GRP 2   ");
  EXPECT_EQ(Value(2, 4), " 2  ");
  EXPECT_EQ(kGroup.Text(5, 53, 3), "5  ");
  EXPECT_EQ(kGroup.Text(6, 53, 3), "10 ");
  EXPECT_EQ(kGroup.Text(9, 53, 3), "20 ");
  EXPECT_EQ(kGroup.Text(10, 53, 3), "30 ");
  EXPECT_EQ(Value(9, 9), " NETWORK ");
  // Stored, the new group keeps them; an empty tag shows as GRP and its number.
  SetUp();
  System({{2, 10}});
  Close({key::Insert, key::Delete, key::Delete, key::Delete, key::Delete, key::Delete, key::Tab,
         key::Enter});
  EXPECT_EQ(Config().GroupCount, 2);
  EXPECT_EQ(Slot(2).rx1Id(), 10);
  EXPECT_EQ(Slot(2).homeChannel(), 2);
  EXPECT_TRUE(Slot(2).groupTag.isBlank());
  // No SetUp comes before this run, so it opens on the group just stored.
  Open({});
  EXPECT_EQ(kGroup.Text(3, 53, 8), "GRP 2   ");
}

TEST_F(LtrGroupScreen, TheFirstGroupOfANewSystem) {
  System({});
  // Item 4 is RX 1 ID, which the group needs before OK will store it. The proposed tag is left
  // untouched and is stored as text, unlike one that was emptied.
  Close(Join({To(4), Chars("10"), {key::Tab, key::Enter}}));
  EXPECT_EQ(Config().GroupCount, 1);
  EXPECT_EQ(Slot(1).ownerSystem, 1);
  EXPECT_EQ(Slot(1).rx1Id(), 10);
  EXPECT_EQ(Slot(1).groupTag, "GRP 1");
}

}  // namespace
}  // namespace screens_test
