// The frame every system screen shares, through the editor loop: the screen
// of each type, the command bar, the change of type with its memory checks,
// and Cancel bringing back the system and its groups.
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "tests/screens/system_editor_fixture.h"
#include "toolkit/edit_fields.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;
using model::SystemType;

constexpr Integer kStrayType = 7;  // what a damaged file or radio may hold

// Units a counted system of the type costs.
int Cost(Integer type) { return model::SystemCost(type); }

// System 1 of the type, counted, with groups enough to leave `free` units.
void OneSystemWithFree(Integer type, int free) {
  StoredSystem(type, "ONE", model::kMemoryBudget - Cost(type) - free);
  ASSERT_EQ(Config().FreeUnits, free);
}

TEST_F(SystemEditorTest, EachTypeOpensItsScreenWithItsTitle) {
  struct Case {
    Integer type;
    std::string title, typeText;
    int lastRow;  // of the window's interior
  };
  const Case cases[] = {
      {SystemType::Conventional, " System 1 : CONVENTIONAL ", " CONVENTIONAL   ", 19},
      {SystemType::MotorolaTrunking, " System 1 : Trunking MOTOROLA ", " MOTOROLA TRUNK.", 21},
      {SystemType::LtrTrunking, " System 1 : Trunking LTR ", " LTR TRUNK.     ", 21},
      // Any other type: the LTR screen, with no type text of its own.
      {kStrayType, " System 1", std::string(16, ' '), 21},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.title);
    SetUp();
    StoredSystem(k.type, "");
    Open({});
    EXPECT_TRUE(TitleIs(k.title)) << hl::Row(4);
    EXPECT_EQ(TypeShown(), k.typeText);
    EXPECT_EQ(TagShown(), "SYS 1   ") << "a blank tag shows as SYS and the number";
    EXPECT_EQ(hl::Text(k.lastRow + 1, 1, 1), "└");
    EXPECT_EQ(kSystemWindow.Text(k.lastRow - 6, 5, 6), "< OK >");
    EXPECT_EQ(kSystemWindow.Text(k.lastRow - 4, 57, 20), "< Home: Group Info >");
    EXPECT_TRUE(Highlighted(1));
    EXPECT_EQ(Config().SystemTable[1].systemType, k.type) << "opening changes nothing";
  }
  // The title is centred on the border: 25 characters from window column 26.
  SetUp();
  StoredSystem(SystemType::Conventional, "A");
  Open({});
  EXPECT_EQ(hl::Text(4, 27, 25), " System 1 : CONVENTIONAL ");
}

TEST_F(SystemEditorTest, PreviousAndNextWrapAroundTheSystems) {
  struct Case {
    Integer from;
    std::string key;
    Integer to;
    std::string tag;
  };
  const Case cases[] = {
      {1, key::PageUp, 3, "C       "},
      {3, key::PageDown, 1, "A       "},
      {2, key::PageDown, 3, "C       "},
      {2, key::PageUp, 1, "A       "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.from);
    SetUp();
    for (const char* tag : {"A", "B", "C"}) StoredSystem(SystemType::Conventional, tag, 1);
    Config().CurrentSystem = k.from;
    Open(Keys({{key::Down}, Retype("X"), {k.key}}));
    EXPECT_EQ(Config().CurrentSystem, k.to);
    EXPECT_TRUE(TitleIs(" System " + std::to_string(k.to) + " : CONVENTIONAL ")) << hl::Row(4);
    EXPECT_EQ(TagShown(), k.tag);
    EXPECT_EQ(Config().SystemTable[k.from].systemTag, "X") << "the system left was stored";
    EXPECT_EQ(Config().CurrentGroup, model::FirstGroupSlot(k.to));
  }
}

TEST_F(SystemEditorTest, AddAppendsAMotorolaSystemAndCountsTheOneOnScreen) {
  StoredSystem(SystemType::Conventional, "HARBOUR");
  Open({key::Insert});
  EXPECT_TRUE(TitleIs(" System 2 : Trunking MOTOROLA ")) << hl::Row(4);
  EXPECT_EQ(TagShown(), "SYS 2   ");
  EXPECT_EQ(Config().SystemCount, 2);
  EXPECT_EQ(hl::Text(2, 22, 3), " 2 ") << "the status line counts it";
  EXPECT_EQ(Config().CurrentGroup, Config().GroupCount + 1);

  // On an empty configuration the system on screen is counted first.
  SetUp();
  Config().SystemTable[1].channelCodes[1] = 45;  // a Motorola system is stored with a control channel
  Open({key::Insert});
  EXPECT_EQ(Config().SystemCount, 2);
  EXPECT_EQ(Config().CurrentSystem, 2);
  EXPECT_EQ(Config().SystemTable[1].systemTag, "SYS 1");
  EXPECT_TRUE(TitleIs(" System 2 : Trunking MOTOROLA "));

  // One unit is all Add asks for, though the new system costs two.
  SetUp();
  StoredSystem(SystemType::Conventional, "A", 108);
  ASSERT_EQ(Config().FreeUnits, 1);
  Open({key::Insert});
  EXPECT_EQ(Config().SystemCount, 2);
  EXPECT_EQ(Config().FreeUnits, -1);
  EXPECT_EQ(hl::Text(2, 75, 4), "-1  ");
}

TEST_F(SystemEditorTest, AddIsRefusedAtTenSystemsAndWhenMemoryIsShort) {
  struct Case {
    const char* name;
    int systems;  // conventional, one group each
    int extraGroups;
    std::string alert;
  };
  const Case cases[] = {
      {"ten systems", 10, 0, "Cannot add any system"},
      {"no unit free", 1, 108, "Out Of Memory"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    for (int s = 1; s <= k.systems; ++s)
      StoredSystem(SystemType::Conventional, "S" + std::to_string(s), s == 1 ? 1 + k.extraGroups : 1);
    Config().CurrentSystem = static_cast<Integer>(k.systems);
    Open(Keys({{key::Down}, Retype("Z"), {key::Insert}}));
    EXPECT_TRUE(Shows(k.alert)) << hl::Dump();
    SetUp();
    for (int s = 1; s <= k.systems; ++s)
      StoredSystem(SystemType::Conventional, "S" + std::to_string(s), s == 1 ? 1 + k.extraGroups : 1);
    Config().CurrentSystem = static_cast<Integer>(k.systems);
    Open(Keys({{key::Down}, Retype("Z"), {key::Insert, key::Enter}}));
    EXPECT_EQ(Config().SystemCount, k.systems);
    EXPECT_EQ(Config().CurrentSystem, k.systems);
    EXPECT_TRUE(TitleIs(" System " + std::to_string(k.systems) + " : CONVENTIONAL "));
    EXPECT_EQ(Config().SystemTable[k.systems].systemTag, "Z") << "stored before the refusal";
    EXPECT_EQ(kSystemWindow.Attr(13, 59), 0x7F) << "Add is the default button now";
  }
}

TEST_F(SystemEditorTest, DeleteAsksAndRemovesTheSystemWithItsGroups) {
  struct Case {
    const char* name;
    int systems;
    Integer current;
    std::vector<std::string> answer;
    Integer wantCount, wantCurrent;
    std::string wantTitle, wantTag;
  };
  const Case cases[] = {
      {"yes on system 2 of 3", 3, 2, {key::Enter}, 2, 2, " System 2 : CONVENTIONAL ", "S3      "},
      {"no", 3, 2, {key::Tab, key::Enter}, 3, 2, " System 2 : CONVENTIONAL ", "S2      "},
      {"the last system", 3, 3, {key::Enter}, 2, 2, " System 2 : CONVENTIONAL ", "S2      "},
      // The reset record that fills slot 1, not counted.
      {"the only system", 1, 1, {key::Enter}, 0, 1, " System 1 : Trunking MOTOROLA ", "SYS 1   "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    for (int s = 1; s <= k.systems; ++s) StoredSystem(SystemType::Conventional, "S" + std::to_string(s), 2);
    Config().CurrentSystem = k.current;
    Open({key::F(3)});
    EXPECT_TRUE(Shows("Delete this system ???"));
    std::vector<std::string> keys = {key::F(3)};
    keys.insert(keys.end(), k.answer.begin(), k.answer.end());
    SetUp();
    for (int s = 1; s <= k.systems; ++s) StoredSystem(SystemType::Conventional, "S" + std::to_string(s), 2);
    Config().CurrentSystem = k.current;
    Open(keys);
    EXPECT_EQ(Config().SystemCount, k.wantCount);
    EXPECT_EQ(Config().CurrentSystem, k.wantCurrent);
    EXPECT_EQ(Config().GroupCount, 2 * k.wantCount);
    EXPECT_TRUE(TitleIs(k.wantTitle)) << hl::Row(4);
    EXPECT_EQ(TagShown(), k.wantTag);
  }
}

TEST_F(SystemEditorTest, OkCountsANewSystemWhileCancelAndEscapeDoNot) {
  struct Case {
    std::vector<std::string> keys;
    Integer count;
  };
  const Case cases[] = {
      {{key::Tab, key::Enter}, 1},  // OK
      {{key::Up, key::Enter, key::Enter}, 1},  // Enter on the last item, then on OK
      {{key::Tab, key::Tab, key::Enter}, 0},  // Cancel
      {{key::Escape}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.keys));
    SetUp();
    Config().SystemTable[1].channelCodes[1] = 45;  // a Motorola system is stored with a control channel
    Close(k.keys);
    EXPECT_EQ(Config().SystemCount, k.count);
    EXPECT_EQ(Config().FreeUnits, k.count == 1 ? 108 : 110);
  }
}

// The change of type: every change to a higher type number needs 2 free
// units and room for the new type's extra cost; one to a lower number needs
// nothing. Conventional 1 unit, Motorola 2, LTR 4.
TEST_F(SystemEditorTest, ATypeChangeNeedsMemoryOnlyTowardsAHigherType) {
  struct Case {
    Integer type;
    int free;
    std::string key;
    std::string title;  // empty: refused with Out Of Memory
  };
  const Case cases[] = {
      {SystemType::MotorolaTrunking, 1, "+", ""},
      {SystemType::MotorolaTrunking, 2, "+", " System 1 : Trunking LTR "},
      {SystemType::Conventional, 2, "-", ""},
      {SystemType::Conventional, 3, "-", " System 1 : Trunking LTR "},
      {SystemType::Conventional, 1, "+", ""},
      {SystemType::Conventional, 2, "+", " System 1 : Trunking MOTOROLA "},
      {SystemType::MotorolaTrunking, 0, "-", " System 1 : CONVENTIONAL "},
      {SystemType::LtrTrunking, 0, "+", " System 1 : CONVENTIONAL "},
      {SystemType::LtrTrunking, 0, "-", " System 1 : Trunking MOTOROLA "},
      // A type outside the three costs the dearest: a change from it takes
      // no memory, even to LTR.
      {kStrayType, 0, "+", " System 1 : CONVENTIONAL "},
      {kStrayType, 0, "-", " System 1 : Trunking LTR "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.type) + " " + k.key + " with " + std::to_string(k.free) + " free");
    SetUp();
    OneSystemWithFree(k.type, k.free);
    const Tables before = TakeTables();
    Open({k.key});
    if (k.title.empty()) {
      EXPECT_TRUE(Shows("Out Of Memory")) << hl::Dump();
      SetUp();
      OneSystemWithFree(k.type, k.free);
      Open({k.key, key::Enter});
      EXPECT_TRUE(TakeTables() == before);
      EXPECT_EQ(Config().SystemWork.systemType, k.type) << "the old type is put back";
      EXPECT_EQ(TagShown(), "ONE     ");
      EXPECT_TRUE(Highlighted(1));
      continue;
    }
    EXPECT_TRUE(TitleIs(k.title)) << hl::Row(4);
    EXPECT_EQ(TagShown(), "SYS 1   ") << "the record was reset";
    EXPECT_EQ(Config().SystemCount, 1);
    const int first = model::FirstGroupSlot(1), last = model::LastGroupSlot(1);
    EXPECT_EQ(first, before.groups > 0 ? 1 : 0) << "the groups stay the system's";
    EXPECT_EQ(last, before.groups);
    for (int slot = first; first > 0 && slot <= last; ++slot)
      EXPECT_TRUE(Config().GroupTable[slot].groupTag.isBlank()) << "cleared, slot " << slot;
  }
}

TEST_F(SystemEditorTest, ASystemNotYetCountedIsChargedItsWholeNewCost) {
  // Nothing configured: system 1 on screen is a reset Motorola system.
  Open({"+"});
  EXPECT_TRUE(TitleIs(" System 1 : Trunking LTR "));
  EXPECT_EQ(Config().SystemCount, 0);
  EXPECT_EQ(Config().FreeUnits, 110);

  // One conventional system and 106 groups leave 3 units: a second,
  // uncounted, system may not become LTR (4) but may become Motorola (2).
  const auto uncountedSecond = [this] {
    SetUp();
    StoredSystem(SystemType::Conventional, "A", 106);
    Config().CurrentSystem = 2;
    Config().SystemTable[2].systemType = SystemType::Conventional;
  };
  uncountedSecond();
  Open({"-"});
  EXPECT_TRUE(Shows("Out Of Memory"));
  uncountedSecond();
  Open({"+"});
  EXPECT_TRUE(TitleIs(" System 2 : Trunking MOTOROLA "));
}

// Cancel restores the record and all groups as they were when the editor
// came to this system, whatever happened on the way.
TEST_F(SystemEditorTest, CancelBringsBackTheSystemAndItsGroups) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"after edits", Keys({{key::Down}, Retype("Q"), {key::Down, " ", key::Escape}})},
      {"after a type change", {"+", key::Escape}},
      {"after two type changes", {"+", "-", key::Escape}},
      {"after a type change and the Cancel button", {"+", key::Tab, key::Tab, key::Enter}},
      {"after a refused type change", Keys({{key::Down}, Retype("Q"), {key::Up, "-", key::Enter, key::Escape}})},
      {"after the TX time-out timer stored", {key::Up, key::Up, key::Up, key::Up, key::Up, key::Right,
                                              " ", key::Tab, key::Enter, key::Escape}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    StoredSystem(SystemType::Conventional, "FIRST", 2);
    model::SystemRecord& two = StoredSystem(SystemType::Conventional, "HARBOUR", 3);
    two.talkAroundKey = 1;
    two.phoneConnect() = "P9";
    // Two units left: system 2 may become Motorola, not LTR.
    StoredSystem(SystemType::MotorolaTrunking, "THIRD", 99);
    ASSERT_EQ(Config().FreeUnits, 2);
    Config().CurrentSystem = 2;
    const Tables before = TakeTables();
    Close(k.keys);
    EXPECT_TRUE(TakeTables() == before);
    EXPECT_EQ(Config().GroupRange[2], 3);
    EXPECT_EQ(Config().GroupRange[12], 5);
  }
}

TEST_F(SystemEditorTest, CancelAfterAddKeepsWhatAddStored) {
  StoredSystem(SystemType::Conventional, "A", 1);
  Close(Keys({{key::Down}, Retype("B"), {key::Insert, key::Down}, Retype("NEW"), {key::Escape}}));
  EXPECT_EQ(Config().SystemCount, 2);
  EXPECT_EQ(Config().SystemTable[1].systemTag, "B");
  EXPECT_EQ(Config().SystemTable[2].systemTag, "SYS 2") << "the new system as Add made it";
  EXPECT_EQ(Config().SystemTable[2].systemType, SystemType::MotorolaTrunking);
}

// Group Information needs a unit for the system's first group and, for a
// system not counted yet, its cost.
TEST_F(SystemEditorTest, GroupInformationChecksMemoryFirst) {
  struct Case {
    const char* name;
    int groupsOfOne;  // conventional system 1
    bool second;      // a counted system 2 without groups
    bool refused;
  };
  const Case cases[] = {
      {"groups already, nothing free", 109, false, false},
      {"no group, one unit free", 107, true, false},
      {"no group, nothing free", 108, true, true},
      {"not counted, three units free", 106, false, false},
      {"not counted, two units free", 107, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    StoredSystem(SystemType::Conventional, "A", k.groupsOfOne);
    if (k.second) StoredSystem(SystemType::Conventional, "B");
    // System 2 is on screen: counted or, a reset Motorola system, not yet.
    Config().CurrentSystem = k.groupsOfOne == 109 ? 1 : 2;
    // The group screen opens (conventional or Motorola); Escape leaves it.
    const bool groupScreen = !k.refused;
    Open(Keys({{key::Down}, Retype("T"), {key::Home}, groupScreen ? std::vector<std::string>{key::Escape}
                                                                  : std::vector<std::string>{}}));
    EXPECT_EQ(Shows("Out Of Memory"), k.refused) << hl::Dump();
    if (k.refused) continue;
    const int first = model::FirstGroupSlot(Config().CurrentSystem);
    EXPECT_EQ(Config().CurrentGroup, first != 0 ? first : Config().GroupCount + 1);
    EXPECT_EQ(Config().SystemWork.systemTag, "T") << "kept across the group screens";
    EXPECT_FALSE(Config().SystemTable[Config().CurrentSystem].systemTag == "T") << "not written back";
    EXPECT_EQ(TagShown(), "T       ");
    EXPECT_TRUE(Highlighted(2)) << "the focus stays";
    EXPECT_NE(toolkit::FindEditFieldIndex(2), 0) << "the fields are open again";
  }
}

// A read leaves a system without groups with the range after the groups
// before it (first = last + 1), whose first slot is the next system's first
// group: Group Information opens a new group there, not the next system's.
TEST_F(SystemEditorTest, GroupInformationOfASystemReadWithoutGroupsOpensANewGroup) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // after Home, on the group screen
    bool stored;
  };
  const Case cases[] = {
      {"Escape", {key::Escape}, false},
      {"a channel, OK, then OK on the system screen",
       Keys({{key::Down}, Retype("125", 3), {key::Tab, key::Enter, key::Tab, key::Enter}}),
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    StoredSystem(SystemType::Conventional, "A", 1);
    StoredSystem(SystemType::Conventional, "B");
    StoredSystem(SystemType::Conventional, "C", 1);
    model::Configuration& c = Config();
    c.GroupRange[2] = 2;
    c.GroupRange[2 + model::kMaxSystems] = 1;
    const model::GroupRecord third = c.GroupTable[2];
    c.CurrentSystem = 2;
    Open({key::Home});
    EXPECT_EQ(c.CurrentGroup, 3) << "the first free slot, as for a system without a range";
    EXPECT_TRUE(Shows("Group 1 Of System 2")) << hl::Dump();
    EXPECT_TRUE(Shows(":  GRP 1 ")) << "a new group, not system 3's G1\n" << hl::Dump();
    const std::vector<std::string> keys = Keys({{key::Home}, k.keys});
    if (k.stored)
      Close(keys);
    else
      Open(keys);
    const model::SlotRange groupsOfC = model::GroupSlots(3);
    ASSERT_EQ(groupsOfC.count(), 1) << hl::Dump();
    EXPECT_TRUE(c.GroupTable[groupsOfC.first] == third) << "system 3 keeps its group";
    EXPECT_EQ(model::GroupSlots(2).count(), k.stored ? 1 : 0);
  }
}

TEST_F(SystemEditorTest, OnlyTheCommandBarsKeysStandForButtons) {
  // Keys without a button leave the screen as it was, OK included.
  StoredSystem(SystemType::Conventional, "A");
  const Tables before = TakeTables();
  Open({key::End, key::F(2), key::F(4), key::Left});
  EXPECT_TRUE(TitleIs(" System 1 : CONVENTIONAL "));
  EXPECT_TRUE(TakeTables() == before);
  EXPECT_TRUE(Highlighted(1));
  // F1 shows the system screen's help.
  SetUp();
  StoredSystem(SystemType::Conventional, "A");
  Open({key::F(1)});
  EXPECT_TRUE(Shows("Add a new system")) << hl::Dump();
}

}  // namespace
}  // namespace screens_test
