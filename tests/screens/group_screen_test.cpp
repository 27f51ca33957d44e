/*
 * Drives the conventional group screen with scripted keys and clicks, then checks the window, the
 * group table and the group ranges it leaves behind. Tests lay out systems with self-naming
 * groups, run the screen through Open when it should still be up at the end of the script or
 * through Close when it should have ended, and read the global configuration. Two plain tests
 * first check the slot arithmetic that the screen's steps and templates rest on. Because screen
 * and configuration are shared state, a test with several scripts calls SetUp and Systems again
 * before each one.
 */
#include "screens/group_screen.h"

#include <string>
#include <vector>

#include "model/record_operations.h"
#include "tests/screens/group_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using KeyList = std::vector<std::string>;

// The copy dialog: from, Enter, to, Enter (focus on OK), Enter.
KeyList Copy(const std::string& from, const std::string& to) {
  KeyList k = {key::End};
  // One key is pushed per digit, so "110" goes in as three keys.
  for (char ch : from) k.push_back(std::string(1, ch));
  k.push_back(key::Enter);
  for (char ch : to) k.push_back(std::string(1, ch));
  k.insert(k.end(), {key::Enter, key::Enter});
  return k;
}
// One Enter is enough here, because Enter in the dialog's only field already presses the default
// button, whereas the copy dialog needs a further Enter on OK.
KeyList GoTo(const std::string& n) {
  KeyList k = {key::Home};
  for (char ch : n) k.push_back(std::string(1, ch));
  k.push_back(key::Enter);
  return k;
}

class GroupFrame : public GroupScreenTest {};

TEST(GroupPosition, CountsWithinTheSystemAndTheTemplateLooksBack) {
  struct Case {
    int first, last, current;
    int position;
    int templateOfEmpty;  // the slot an empty group's fields come from
  };
  // The position is the current slot less the first plus one: slot 7 in 5 to 8 is group 3. An
  // empty group takes its fields from the slot before it, 6 here, but the first slot of a system
  // has no predecessor of its own system and stays with itself.
  const Case cases[] = {
      {5, 8, 5, 1, 5}, {5, 8, 7, 3, 6}, {5, 8, 8, 4, 7},
      {0, 0, 12, 1, 12},  // no stored group: the one on screen is the first
  };
  for (const Case& c : cases) {
    model::Config() = model::Configuration{};
    model::Config().CurrentSystem = 2;
    // System s keeps its first slot at index s and its last at index 10 + s, so system 2 uses
    // entries 2 and 12.
    model::Config().GroupRange[2] = static_cast<model::Integer>(c.first);
    model::Config().GroupRange[12] = static_cast<model::Integer>(c.last);
    model::Config().CurrentGroup = static_cast<model::Integer>(c.current);
    EXPECT_EQ(screens::GroupPosition(), c.position) << "slot " << c.current;
    EXPECT_EQ(screens::TemplateSlot(true), c.templateOfEmpty) << "slot " << c.current;
    EXPECT_EQ(screens::TemplateSlot(false), c.current) << "a group with its key fields loads itself";
  }
  // These tests do not use the screen fixture, so they put back an empty configuration themselves
  // rather than leave invented ranges behind.
  model::Config() = model::Configuration{};
}

TEST(StepGroup, WrapsInsideTheSystem) {
  struct Case {
    int current, direction, want;
  };
  // Direction 0 steps back and 1 steps forward. The ends join within the system: back from slot 5
  // gives 8, and forward from 8 gives 5.
  const Case cases[] = {{5, 0, 8}, {8, 1, 5}, {6, 0, 5}, {6, 1, 7}, {7, 1, 8}};
  for (const Case& c : cases) {
    model::Config() = model::Configuration{};
    model::Config().CurrentSystem = 2;
    model::Config().GroupRange[2] = 5;
    model::Config().GroupRange[12] = 8;
    model::Config().CurrentGroup = static_cast<model::Integer>(c.current);
    // Set away from 1 so that the check below proves that the step resets the focus.
    model::Config().FocusField = 4;
    screens::StepGroup(c.direction);
    EXPECT_EQ(model::Config().CurrentGroup, c.want) << c.current << " direction " << c.direction;
    EXPECT_EQ(model::Config().FocusField, 1);
  }
  model::Config() = model::Configuration{};
}

TEST_F(GroupFrame, OpensOnTheSystemsFirstGroupWithItsBar) {
  // Slots 1 and 2 belong to system 1, so the screen starts on slot 3, which has to be titled group
  // 1 and not group 3.
  Systems({2, 3}, 2);
  Open({});
  EXPECT_EQ(Title(), "Group 1 Of System 2");
  EXPECT_EQ(TagShown(), "S2G1    ");
  EXPECT_EQ(FccShown(), "201");
  EXPECT_EQ(kGroup.Text(14, 1, 76),
            " < OK > < Cancel > < F1: Help > < F3: Delete > < Insert: Add > < End: Copy >");
  EXPECT_EQ(kGroup.Text(16, 1, 76),
            "   < PageUp: Previous Grp >    < PageDown: Next Grp >    < Home: Goto Grp > ");
  EXPECT_EQ(kGroup.Attr(14, 2), 0x7F) << "OK is the default";
  EXPECT_TRUE(Highlighted(1));
}

TEST_F(GroupFrame, PreviousAndNextStoreAndWrapInsideTheSystem) {
  struct Case {
    KeyList keys;
    int slot;
    std::string title;
  };
  // System 2 holds slots 3 to 6.
  const Case cases[] = {
      {{key::PageUp}, 6, "Group 4 Of System 2"},
      {{key::PageUp, key::PageDown}, 3, "Group 1 Of System 2"},
      {{key::PageDown}, 4, "Group 2 Of System 2"},
      {{key::PageDown, key::PageDown, key::PageDown, key::PageDown}, 3, "Group 1 Of System 2"},
  };
  for (const Case& c : cases) {
    // The framework runs SetUp once for the whole test, so each further script has to call it by
    // hand.
    SetUp();
    Systems({2, 4, 1}, 2);
    Open(c.keys);
    EXPECT_EQ(Config().CurrentGroup, c.slot);
    EXPECT_EQ(Title(), c.title);
    EXPECT_TRUE(Highlighted(1)) << "the focus goes to the first item";
  }

  // What was on screen is stored before the step.
  SetUp();
  Systems({2, 4, 1}, 2);
  // Down reaches the channel number, and leaving by PageDown writes the 77 to slot 3 before group
  // 2 with its 202 is loaded.
  Open(Keys({{key::Down}, Retype("77", 3), {key::PageDown}}));
  EXPECT_EQ(Config().GroupTable[3].fccChannel(), 77);
  EXPECT_EQ(FccShown(), "202");
}

TEST_F(GroupFrame, AddStoresTheGroupAndPutsACopyOfItAfterTheSystemsLast) {
  Systems({2, 2});
  // Only group 2 gets these values, so finding them in the new group proves that it was copied
  // from the system's last group and not from the first.
  Config().GroupTable[2].rxToneType() = model::ToneType::Ctcss;
  Config().GroupTable[2].rxToneCode() = 5;
  Config().GroupTable[2].txToneType() = model::ToneType::Ctcss;
  Config().GroupTable[2].txToneCode() = 5;
  Config().GroupTable[2].simplex() = 1;
  // PageDown stores 125 in slot 1 and moves to slot 2. Insert then opens slot 3 for the new group
  // and pushes system 2 from slots 3 and 4 to 4 and 5.
  Open(Keys({{key::Down}, Retype("125", 3), {key::PageDown, key::Insert}}));
  EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G1", "1:S1G2", "1:GRP 3", "2:S2G1", "2:S2G2"}));
  EXPECT_EQ(Config().GroupTable[1].fccChannel(), 125) << "stored by the step";
  EXPECT_EQ(Config().CurrentGroup, 3);
  EXPECT_EQ(Title(), "Group 3 Of System 1");
  EXPECT_EQ(TagShown(), "GRP 3   ");
  EXPECT_EQ(FccShown(), "102") << "the new group starts as the one before it";
  // The copied fields live in the working record until OK. The table so far holds just the owner
  // and the tag of the new group, which keeps its place.
  const model::GroupRecord& w = Config().GroupWork;
  EXPECT_EQ(w.rxToneType(), model::ToneType::Ctcss);
  EXPECT_EQ(w.txToneCode(), 5);
  EXPECT_EQ(w.simplex(), 1);
  EXPECT_EQ(Config().GroupTable[3].fccChannel(), 0) << "nothing of it is stored before OK";
  EXPECT_EQ(Config().GroupRange[2], 4);
  EXPECT_EQ(Config().GroupRange[12], 5);
  EXPECT_EQ(hl::Text(2, 51, 4), " 5  ") << "the status line counts the group";
}

TEST_F(GroupFrame, AGroupThatFailsItsCheckIsNeitherStoredNorAdded) {
  Systems({2});
  // The script stops with the alert still up, so its text can be read. The second run adds an
  // Enter to close it and look at the screen beneath.
  Open(Keys({{key::Down}, Retype("", 3), {key::Insert}}));
  EXPECT_TRUE(Shows("Blank group is not allowed"));
  EXPECT_TRUE(Shows("Please enter FCC Channel Number"));
  EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G1", "1:S1G2"}));

  SetUp();
  Systems({2});
  Open(Keys({{key::Down}, Retype("", 3), {key::Insert, key::Enter}}));
  EXPECT_TRUE(Highlighted(2)) << "the focus stays on the item";
  // Column 48 is the opening bracket of "< Insert: Add >": the buttons before it, each with a
  // leading blank, fill columns 1 to 46.
  EXPECT_EQ(kGroup.Attr(14, 48), 0x7F) << "Add carries the default mark";
  EXPECT_EQ(Config().GroupTable[1].fccChannel(), 101);
}

TEST_F(GroupFrame, DeleteAsksAndShowsTheGroupThatTakesTheSlot) {
  struct Case {
    std::vector<int> systems;
    KeyList keys;
    std::vector<std::string> table;
    int slot;
  };
  // Deleting moves the later groups down one slot, so slot 1 then holds S1G2 and the current slot
  // stays 1. When the last of three goes, the current slot has to drop from 3 to 2.
  const Case cases[] = {
      {{3}, {key::F(3), key::Enter}, {"1:S1G2", "1:S1G3"}, 1},
      {{3}, {key::PageUp, key::F(3), key::Enter}, {"1:S1G1", "1:S1G2"}, 2},  // the last: the new last
      {{3}, {key::F(3), key::Tab, key::Enter}, {"1:S1G1", "1:S1G2", "1:S1G3"}, 1},  // No
  };
  for (const Case& c : cases) {
    SetUp();
    Systems(c.systems);
    Open(c.keys);
    EXPECT_EQ(Table(), c.table);
    EXPECT_EQ(Config().CurrentGroup, c.slot);
    EXPECT_EQ(TagShown().substr(0, 4), Config().GroupTable[c.slot].groupTag.str().substr(0, 4));
  }

  SetUp();
  Systems({1});
  // Enter answers the question, and only then comes the refusal, which stays up because no key is
  // left.
  Open({key::F(3), key::Enter});
  EXPECT_TRUE(Shows("The only group of a system cannot be deleted"));
}

TEST_F(GroupFrame, CopyOntoAnotherGroup) {
  struct Case {
    const char* what;
    KeyList keys;
    std::vector<std::string> table;
    std::string tagShown;
  };
  // Group numbers count within the system. Group 5 is one past its four groups, so the copy opens
  // slot 5 and system 2's group moves to slot 6.
  const Case cases[] = {
      {"onto a new fifth group", Copy("2", "5"),
       {"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "1:S1G2", "2:S2G1"}, "S1G1    "},
      {"onto group 3", Copy("2", "3"), {"1:S1G1", "1:S1G2", "1:S1G2", "1:S1G4", "2:S2G1"}, "S1G1    "},
      {"onto the group on screen, which shows it", Copy("4", "1"),
       {"1:S1G4", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1"}, "S1G4    "},
      {"from the group on screen, stored first",
       Keys({{key::Down}, Retype("99", 3), Copy("1", "3")}),
       {"1:S1G1", "1:S1G2", "1:S1G1", "1:S1G4", "2:S2G1"}, "S1G1    "},
      {"cancelled", {key::End, key::Escape}, {"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1"},
       "S1G1    "},
  };
  for (const Case& c : cases) {
    SetUp();
    Systems({4, 1});
    Open(c.keys);
    EXPECT_EQ(Table(), c.table) << c.what;
    EXPECT_EQ(TagShown(), c.tagShown) << c.what;
    // The title stays the same in every row, because a copy never moves the screen to the group
    // copied onto.
    EXPECT_EQ(Title(), "Group 1 Of System 1") << c.what;
  }
  // The copied slot is the whole group.
  SetUp();
  Systems({4, 1});
  // The 99 exists only on the screen when the copy is asked for. Without storing group 1 first,
  // slot 3 would receive the old 101.
  Open(Keys({{key::Down}, Retype("99", 3), Copy("1", "3")}));
  EXPECT_EQ(Config().GroupTable[3], Config().GroupTable[1]);
  EXPECT_EQ(Config().GroupTable[3].fccChannel(), 99);
}

TEST_F(GroupFrame, CopyRefusesWhatIsNotThere) {
  struct Case {
    KeyList keys;
    std::vector<std::string> shown;
  };
  // The range runs one past the four stored groups because 5 is allowed as a new target. As a
  // source the same 5 passes the range but is refused as blank. A number out of range, or none, is
  // refused as soon as Enter leaves the field.
  const Case cases[] = {
      {Copy("5", "1"), {"Group 5 is blank"}},
      {{key::End, "0", key::Enter}, {"0th Group must be within the", " range [1..5]"}},
      {{key::End, "6", key::Enter}, {"6th Group must be within the", " range [1..5]"}},
      {{key::End, key::Enter},
       {"Must assign a valid Group number", "that is indicated in Radio Configuration"}},
      {{key::End, "1", key::Enter, key::Enter},
       {"Must assign a valid Group number", "that is indicated in Radio Configuration"}},
  };
  for (const Case& c : cases) {
    SetUp();
    Systems({4, 1});
    Open(c.keys);
    for (const std::string& text : c.shown) EXPECT_TRUE(Shows(text)) << text;
    EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1"}));
  }
  // After the alert the dialog is still there to correct the number.
  SetUp();
  Systems({4, 1});
  // Enter closes the alert and the focus is back in the "from" field, where 3 replaces the 5. The
  // "to" field still holds 1, so Tab to OK and Enter copy group 3 onto group 1.
  Open(Keys({Copy("5", "1"), {key::Enter}, Retype("3", 3), {key::Tab, key::Enter}}));
  EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G3", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1"}));
}

TEST_F(GroupFrame, CopyOntoANewGroupFromABlankScreenAddsNothing) {
  Systems({4, 1});
  // The source is the group on screen, which has to be stored before it can be copied. Its blank
  // channel number fails that check, and this has to happen before a slot for group 5 is opened.
  Open(Keys({{key::Down}, Retype("", 3), {key::Up}, Copy("1", "5")}));
  EXPECT_TRUE(Shows("Blank group is not allowed"));
  EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1"}));
  EXPECT_EQ(Config().GroupCount, 5);
}

// The copy dialog's OK and Cancel, which its alerts leave in sight.
const char* const kCopyButtons = "< OK >     < Cancel >";

// Only a copy onto a new group needs a unit (and a system not yet counted
// its own too); without one the dialog's OK shows "Out Of Memory" over the
// dialog, which then closes having copied nothing.
TEST_F(GroupFrame, CopyNeedsMemoryOnlyForANewGroup) {
  const std::vector<std::string> stored = {"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1", "2:S2G2"};
  struct Case {
    const char* what;
    int freeUnits;
    KeyList keys;
    bool outOfMemory;
    std::vector<std::string> table;  // after the alert, if any, is closed
  };
  // The uncounted system takes one unit for itself, so 1 free unit leaves nothing for a new group
  // and 2 are just enough. Copies between existing groups need no unit and succeed even then.
  const Case cases[] = {
      {"onto group 2, memory full", 1, Copy("1", "2"), false,
       {"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1", "2:S2G1"}},
      {"onto the group on screen, memory full", 1, Copy("2", "1"), false,
       {"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G2", "2:S2G2"}},
      {"onto a new group, memory full", 1, Copy("2", "3"), true, stored},
      {"onto a new group from the screen, memory full", 1, Copy("1", "3"), true, stored},
      {"onto a new group with a unit to spare", 2, Copy("2", "3"), false,
       {"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1", "2:S2G2", "2:S2G2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // System 2 is being created: its groups are stored, it is not counted.
    const auto build = [this, &k] {
      SetUp();
      // Counts system 1 alone. The groups of system 2 are then added by hand in slots 5 and 6,
      // which leaves the system count at 1.
      Systems({4});
      model::Configuration& c = Config();
      c.CurrentSystem = 2;
      c.SystemWork.systemType = model::SystemType::Conventional;
      for (int g = 1; g <= 2; ++g) {
        c.GroupTable[4 + g].ownerSystem = 2;
        c.GroupTable[4 + g].groupTag = Tag(2, g);
        c.GroupTable[4 + g].fccChannel() = static_cast<model::Integer>(200 + g);
      }
      model::RebuildGroupRanges();
      c.CurrentGroup = 5;
      // Set after everything else in the setup, so the screen starts with exactly the number the
      // row asks for.
      c.FreeUnits = static_cast<model::Integer>(k.freeUnits);
    };
    build();
    Open(k.keys);
    EXPECT_EQ(Shows("Out Of Memory"), k.outOfMemory) << hl::Dump();
    if (k.outOfMemory) {
      EXPECT_TRUE(Shows(kCopyButtons)) << "shown by the dialog's OK\n" << hl::Dump();
      // The first run left the alert open. The same script is played again from a fresh start with
      // one more Enter, so the table checked below is the one after the alert was closed.
      build();
      Open(Keys({k.keys, {key::Enter}}));
      EXPECT_FALSE(Shows(kCopyButtons)) << "the dialog closed";
    }
    EXPECT_EQ(Table(), k.table);
  }
}

// A counted system: the group added for the copy is refused by AddGroup,
// whose alert also comes while the dialog is up.
TEST_F(GroupFrame, CopyOntoANewGroupWithTheMemoryFullIsRefusedInTheDialog) {
  Systems({109});
  // 110 is one past the last group and so passes the range check. The refusal comes only when the
  // slot is to be added.
  Open(Copy("2", "110"));
  EXPECT_TRUE(Shows("Out Of Memory"));
  EXPECT_TRUE(Shows(kCopyButtons));
  SetUp();
  Systems({109});
  Open(Keys({Copy("2", "110"), {key::Enter}}));
  EXPECT_FALSE(Shows(kCopyButtons));
  EXPECT_EQ(Config().GroupCount, 109);
  EXPECT_EQ(Config().GroupTable[109].groupTag, "S1G109");
}

TEST_F(GroupFrame, GoToShowsTheGroupAndDropsWhatWasNotStored) {
  Systems({4, 1});
  // Unlike PageUp and PageDown, a jump does not store the screen first, so the 77 is lost and slot
  // 1 keeps 101.
  Open(Keys({{key::Down}, Retype("77", 3), GoTo("3")}));
  EXPECT_EQ(Config().CurrentGroup, 3);
  EXPECT_EQ(Title(), "Group 3 Of System 1");
  EXPECT_EQ(FccShown(), "103");
  EXPECT_EQ(Config().GroupTable[1].fccChannel(), 101) << "group 1 was not stored";

  SetUp();
  Systems({4, 1});
  // Go to accepts stored groups only, so its range ends at 4, where the copy dialog would allow 5
  // as a new group.
  Open(GoTo("5"));
  EXPECT_TRUE(Shows("Invalid Group"));
  EXPECT_TRUE(Shows("Group must be within the range [1..4]"));

  SetUp();
  Systems({4, 1});
  Open({key::Home, "2", key::Tab, key::Enter});
  EXPECT_EQ(Config().CurrentGroup, 2) << "Tab to OK and Enter chooses the typed group";

  SetUp();
  Systems({4, 1});
  Open({key::Home, "2", key::Escape});
  EXPECT_EQ(Config().CurrentGroup, 1);
}

TEST_F(GroupFrame, TheDialogsTakeClicks) {
  // Go to: the window's interior from screen row 8, column 25; OK at (6, 6).
  Systems({4, 1});
  hl::PushKeys({key::Home, "3"});
  // Positions inside the window count from 1, so row 6 is screen row 8 + 6 - 1 = 13. Column 25 + 6
  // = 31 lies one cell inside the button.
  hl::PushClick(8 + 6 - 1, 25 + 6);
  // The screen is called directly because keys and clicks are mixed in one script. ScriptEnded
  // shows that it was still open when the input ran out.
  EXPECT_THROW(screens::EditConventionalGroup(), hl::ScriptEnded);
  EXPECT_EQ(Config().CurrentGroup, 3);

  // Copy: from row 8, column 18; the "to" field at (5, 35), OK at (8, 10)
  // and Cancel at (8, 21).
  SetUp();
  Systems({4, 1});
  hl::PushKeys({key::End, "2"});
  // The click moves the focus to the "to" field without an Enter in the first one, so the 3 typed
  // next lands there.
  hl::PushClick(8 + 5 - 1, 18 + 35 - 1);
  hl::PushKeys({"3"});
  hl::PushClick(8 + 8 - 1, 18 + 10);
  EXPECT_THROW(screens::EditConventionalGroup(), hl::ScriptEnded);
  EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G1", "1:S1G2", "1:S1G2", "1:S1G4", "2:S2G1"}));

  // Go to after Tab to Cancel and a click back into the field (2, 21):
  // Enter presses Cancel, which asks nothing of the number typed.
  SetUp();
  Systems({4, 1});
  hl::PushKeys({key::Home, "2", key::Tab, key::Tab});
  hl::PushClick(8 + 2 - 1, 25 + 21);
  // The added 9 takes the number outside 1 to 4, so pressing OK instead of Cancel would bring up
  // the alert that is checked for below.
  hl::PushKeys({"9", key::Enter});
  EXPECT_THROW(screens::EditConventionalGroup(), hl::ScriptEnded);
  EXPECT_FALSE(Shows("Invalid Group"));
  EXPECT_FALSE(Shows("Go to GROUP"));
  EXPECT_EQ(Config().CurrentGroup, 1);

  SetUp();
  Systems({4, 1});
  hl::PushKeys({key::End, "2", key::Enter, "3"});
  hl::PushClick(8 + 8 - 1, 18 + 21);
  EXPECT_THROW(screens::EditConventionalGroup(), hl::ScriptEnded);
  EXPECT_FALSE(Shows("Copy from GROUP"));
  EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G1", "1:S1G2", "1:S1G3", "1:S1G4", "2:S2G1"}));
}

TEST_F(GroupFrame, TheFirstGroupOfASystemTakesItsPlaceInSystemOrder) {
  // System 2 has no group yet; systems 1 and 3 have.
  Systems({2, 0, 2}, 2);
  // Without a group of its own the system starts on the slot after all four stored groups, not yet
  // on its proper place.
  EXPECT_EQ(Config().CurrentGroup, 5);
  // Insert stores the group on screen at slot 3, between systems 1 and 3, and then adds a second
  // at slot 4. System 3 moves on by two slots.
  Open({key::Down, "5", key::Insert});
  EXPECT_EQ(Table(),
            (std::vector<std::string>{"1:S1G1", "1:S1G2", "2:GRP 1", "2:GRP 2", "3:S3G1", "3:S3G2"}));
  EXPECT_EQ(Config().GroupTable[3].fccChannel(), 5);
  EXPECT_EQ(Config().CurrentGroup, 4);
  EXPECT_EQ(Title(), "Group 2 Of System 2");
  EXPECT_EQ(FccShown(), "5  ") << "the template is the group just stored";
  EXPECT_EQ(Config().GroupRange[2], 3);
  // Entry 13 is the last slot of system 3, moved from 4 to 6 by the two insertions.
  EXPECT_EQ(Config().GroupRange[13], 6);

  SetUp();
  Systems({2, 0, 2}, 2);
  Close({key::Down, "5", key::Tab, key::Enter});
  EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G1", "1:S1G2", "2:GRP 1", "3:S3G1", "3:S3G2"}));
}

TEST_F(GroupFrame, CopyOntoANewGroupOfASystemWithoutOneStoresTheScreenFirst) {
  Systems({2, 0, 2}, 2);
  // Group 1 is not stored yet when it is named as the source, so two slots are opened: 3 for the
  // group on screen and 4 for its copy.
  Open(Keys({{key::Down, "5"}, Copy("1", "2")}));
  EXPECT_EQ(Table(),
            (std::vector<std::string>{"1:S1G1", "1:S1G2", "2:GRP 1", "2:GRP 1", "3:S3G1", "3:S3G2"}));
  EXPECT_EQ(Config().GroupTable[4], Config().GroupTable[3]);
  EXPECT_EQ(Config().GroupTable[4].fccChannel(), 5);
  EXPECT_EQ(Config().CurrentGroup, 3) << "the screen keeps its group, now stored";
}

TEST_F(GroupFrame, NoScreenOpensWhenTheTableHasNoSlotForTheGroup) {
  // 109 groups: the slot after them is past the table (and the memory,
  // with the 4 units the unknown type costs).
  Systems({109, 0}, 2);
  Config().SystemTable[1].systemType = 7;
  model::RebuildGroupRanges();
  // Stops the test if the setup missed slot 110, since the checks below would then say nothing
  // about a full table.
  ASSERT_EQ(Config().CurrentGroup, 110);
  Open({});
  EXPECT_TRUE(Shows("Out Of Memory"));
  EXPECT_FALSE(Shows(" Of System 2 "));
}

TEST_F(GroupFrame, OkStoresAndCancelOrEscapeDropWhatIsOnScreen) {
  struct Case {
    KeyList end;
    int fcc;
  };
  const Case cases[] = {{{key::Tab, key::Enter}, 77}, {{key::Escape}, 101}};
  for (const Case& c : cases) {
    SetUp();
    Systems({2});
    Close(Keys({{key::Down}, Retype("77", 3), c.end}));
    EXPECT_EQ(Config().GroupTable[1].fccChannel(), c.fcc);
  }
  // Enter on the last item moves to OK; Enter there stores and ends.
  SetUp();
  Systems({2});
  // From item 2, six steps down reach item 8, the last one. The first Enter there moves to OK and
  // the second presses it.
  Close(Keys({{key::Down}, Retype("77", 3),
              KeyList(6, key::Down), {key::Enter, key::Enter}}));
  EXPECT_EQ(Config().GroupTable[1].fccChannel(), 77);
  // Escape after an Add keeps what the Add stored.
  SetUp();
  Systems({2});
  // Insert has already stored the 77 in slot 1 and given the new group its slot. Escape drops only
  // the fields still on screen, not those earlier steps.
  Close(Keys({{key::Down}, Retype("77", 3), {key::Insert, key::Escape}}));
  EXPECT_EQ(Table(), (std::vector<std::string>{"1:S1G1", "1:S1G2", "1:GRP 3"}));
  EXPECT_EQ(Config().GroupTable[1].fccChannel(), 77);
}

TEST_F(GroupFrame, HelpAndAnsweredDeleteKeepTheFocus) {
  struct Case {
    KeyList keys;
    int item;
  };
  // In the last row two Tabs take the focus to Cancel before help is opened. Once help closes, the
  // focus is on the item again and no longer on a button.
  const Case cases[] = {
      {{key::Down, key::Down, key::F(1), key::Enter}, 3},
      {{key::Down, key::F(3), key::Tab, key::Enter}, 2},
      {{key::Tab, key::Tab, key::F(1), key::Enter}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Systems({2});
    Open(c.keys);
    EXPECT_EQ(Config().FocusField, c.item);
    EXPECT_EQ(Config().FocusButton, 0);
    EXPECT_TRUE(Highlighted(c.item)) << c.item;
  }
}

}  // namespace
}  // namespace screens_test
