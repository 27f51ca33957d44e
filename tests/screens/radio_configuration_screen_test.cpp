/*
 * Runs the radio configuration screen on scripted keys and clicks, then checks what the window
 * shows and what the shared configuration holds afterwards. Build fills the configuration, the
 * helpers of the fixture queue input and run the screen, and kRc reads cells back by window row
 * and column. A screen still open is read from its window, a closed one from Config(). A test that
 * plays several scripts calls SetUp before each further one, so that no system, group or focus is
 * carried over.
 */
#include "screens/radio_configuration_screen.h"

#include <string>
#include <vector>

#include "model/record_operations.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;
using model::SystemType;

// The window's interior starts at screen row 5, column 10; system s stands
// on its row s + 4, the type at column 17 and the count at column 45.
const WindowView kRc{5, 10};
// Window cell (r, c) is screen cell (5 + r - 1, 10 + c - 1). The buttons stand on window row 17,
// so on screen row 21. "< OK >" starts at window column 16, and the + 2 skips "< " to land on the
// O, at screen column 27.
const int kOkRow = 5 + 17 - 1, kOkCol = 10 + 16 - 1 + 2;
const int kCancelCol = 10 + 36 - 1 + 2;

// Chains key sequences in the order given, so that single keys, Repeat and Digits can be mixed in
// one script. The parts are taken by value, which lets callers write them as braced lists.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
std::vector<std::string> Repeat(const std::string& k, int n) {
  return std::vector<std::string>(static_cast<size_t>(n), k);
}
// Splits a number into one key per character, because a string in a script is one key press: "109"
// has to be played as "1", "0", "9".
std::vector<std::string> Digits(const std::string& d) {
  std::vector<std::string> keys;
  for (char ch : d) keys.push_back(std::string(1, ch));
  return keys;
}

// Systems 1..n of these types with their groups, tagged "S<s>G<g>", each
// group carrying its slot in its FCC channel.
struct Spec {
  Integer type;
  int groups;
};
// Slots run on across the systems, so each system's groups lie together: {5, 2} puts system 1 in
// slots 1 to 5 and system 2 in slots 6 and 7. Only the entries of the given systems and groups are
// written. The ranges are rebuilt last, once every group has its owner.
void Build(const std::vector<Spec>& systems) {
  model::Configuration& c = Config();
  c.SystemCount = static_cast<Integer>(systems.size());
  int slot = 1;
  for (size_t i = 0; i < systems.size(); ++i) {
    const int s = static_cast<int>(i) + 1;
    c.SystemTable[s].systemType = systems[i].type;
    c.SystemTable[s].systemTag = "SYS " + std::to_string(s);
    for (int g = 1; g <= systems[i].groups; ++g, ++slot) {
      c.GroupTable[slot].ownerSystem = static_cast<Integer>(s);
      c.GroupTable[slot].groupTag = "S" + std::to_string(s) + "G" + std::to_string(g);
      // The slot number differs for each group, so a group that is moved or mixed up with another
      // shows when whole records are compared.
      c.GroupTable[slot].fccChannel() = static_cast<Integer>(slot);
    }
  }
  model::RebuildGroupRanges();
}

// The reading helpers take a system number from 1 to 10 and add 4 to get its window row. The two
// KeysThenOk helpers differ in what they expect of OK: one leaves the screen open with its alert
// showing, the other requires the screen to return by itself.
class RadioConfiguration : public OneScreenTest<screens::EditRadioConfiguration> {
 protected:
  // Samples the first cell of the label alone, which is enough to tell which row has the focus.
  static bool LabelHighlighted(int s) { return kRc.Attr(s + 4, 3) == kInverse; }
  static std::string Type(int s) { return kRc.Text(s + 4, 17, 16); }
  static std::string Count(int s) { return kRc.Text(s + 4, 45, 3); }
  static bool Shows(const std::string& text) { return hl::Dump().find(text) != std::string::npos; }
  // Plays keys, then clicks OK; the screen must still be open afterwards.
  static void KeysThenOk(const std::vector<std::string>& keys) {
    hl::PushKeys(keys);
    // The click is queued behind the keys, so the screen sees it after the last of them.
    hl::PushClick(kOkRow, kOkCol);
    PlayUntilIdle(screens::EditRadioConfiguration, {});
  }
  static void KeysThenOkCloses(const std::vector<std::string>& keys) {
    hl::PushKeys(keys);
    hl::PushClick(kOkRow, kOkCol);
    EXPECT_NO_THROW(screens::EditRadioConfiguration()) << "OK did not close the screen";
    // Running out of input would throw, so a normal return means that the screen closed. No input
    // may be left either: otherwise an earlier key closed it and the click was never read.
    EXPECT_EQ(hl::PendingInput(), 0u);
  }
};

TEST_F(RadioConfiguration, OpensWithAllTenSlots) {
  Build({{SystemType::Conventional, 5}, {SystemType::LtrTrunking, 2}});
  Open({});
  // The picture includes the frame, which lies one cell outside the interior, so it is read from
  // screen row 4, column 9. Systems 3 to 10 were not built and still get a row, as Motorola with 0
  // groups.
  const std::vector<std::string> want = {
      "┌────────────────── Radio Configuration ──────────────────────┐",
      "│                                                             │",
      "│                  System Type        Number Of Group(s)      │",
      "│                     [+/-]                [0-109]            │",
      "│                                                             │",
      "│  System 1  :    CONVENTIONAL               5                │",
      "│  System 2  :    LTR TRUNK.                 2                │",
      "│  System 3  :    MOTOROLA TRUNK.            0                │",
      "│  System 4  :    MOTOROLA TRUNK.            0                │",
      "│  System 5  :    MOTOROLA TRUNK.            0                │",
      "│  System 6  :    MOTOROLA TRUNK.            0                │",
      "│  System 7  :    MOTOROLA TRUNK.            0                │",
      "│  System 8  :    MOTOROLA TRUNK.            0                │",
      "│  System 9  :    MOTOROLA TRUNK.            0                │",
      "│  System 10 :    MOTOROLA TRUNK.            0                │",
      "│                                                             │",
      "├─────────────────────────────────────────────────────────────┤",
      "│               < OK >              < Cancel >                │",
      "└─────────────────────────────────────────────────────────────┘",
  };
  for (int r = 0; r < static_cast<int>(want.size()); ++r)
    EXPECT_EQ(hl::Text(4 + r, 9, 63), want[static_cast<size_t>(r)]) << "screen row " << 4 + r;
  EXPECT_TRUE(LabelHighlighted(1));
  EXPECT_EQ(kRc.Text(5, 3, 8), "System 1");
  // The label's eight characters fill columns 3 to 10, so column 11 is the first cell behind it.
  // Column 18 below is the C of CONVENTIONAL, as the type text starts with a blank at 17.
  EXPECT_EQ(kRc.Attr(5, 11), kNormal) << "the colon is no part of the label";
  EXPECT_EQ(kRc.Attr(5, 18), kInverse) << "the focused type is highlighted";
  for (int s = 2; s <= 10; ++s) EXPECT_FALSE(LabelHighlighted(s)) << s;
}

// A damaged range shows no groups; a type the radio does not know shows no
// text and steps back into the three.
TEST_F(RadioConfiguration, DamagedRangesAndTypesStayInsideTheTables) {
  Build({{SystemType::Conventional, 3}});
  // GroupRange[s] holds the first slot of system s and GroupRange[s + 10] the last. From 3 to 1
  // the range runs backwards and would give 1 - 3 + 1 = -1 groups, which has to show as 0.
  Config().GroupRange[1] = 3;
  Config().GroupRange[11] = 1;
  Config().SystemTable[2].systemType = 9;
  Open({});
  EXPECT_EQ(Count(1), "0  ");
  EXPECT_EQ(Type(2), std::string(16, ' '));
  SetUp();
  Config().SystemTable[2].systemType = 9;
  // From an unknown type "+" goes to the first of the three and "-" to the last, not to a
  // neighbour of 9.
  Open({key::Down, "+"});
  EXPECT_EQ(Type(2), " CONVENTIONAL   ");
  SetUp();
  Config().SystemTable[2].systemType = 9;
  Open({key::Down, "-"});
  EXPECT_EQ(Type(2), " LTR TRUNK.     ");
}

// Tab goes from a type to the count beside it and then to the next system, while Enter goes down
// all ten types before the counts. Ten Enters therefore lead from system 1's type to its count,
// and twenty lead to OK.
TEST_F(RadioConfiguration, FocusOrderOfTheKeys) {
  struct Case {
    std::vector<std::string> keys;
    int system;     // whose label is highlighted
    bool onCount;   // the count field has the focus (typing goes there)
  };
  const Case cases[] = {
      {{key::Tab}, 1, true},
      {{key::Tab, key::Tab}, 2, false},
      {Repeat(key::Tab, 4), 3, false},
      {{key::Right}, 1, true},
      {{key::Down}, 2, false},
      {{key::Up}, 10, true},  // wraps to field 20
      {Repeat(key::Enter, 10), 1, true},
      {Join({Repeat(key::Enter, 20), {key::Tab, key::Tab}}), 1, false},  // OK, Cancel, then field 1
      {{key::F(1)}, 1, false},
      {{key::Left}, 1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // The final "7" shows which half of the row has the focus: a count takes it and reads "7  ", a
    // type ignores it and the count beside it stays "0  ".
    Open(Join({c.keys, {"7"}}));
    EXPECT_TRUE(LabelHighlighted(c.system)) << c.keys.size() << " keys";
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(LabelHighlighted(s), s == c.system) << c.keys.size() << " keys, system " << s;
    EXPECT_EQ(Count(c.system), c.onCount ? "7  " : "0  ") << c.keys.size() << " keys";
    EXPECT_FALSE(Shows("HELP")) << "no help on this screen";
  }
  // Twenty fields and two buttons: the last field takes a click.
  SetUp();
  // Window row 14 is system 10 (10 + 4), and left + 45 is window column 46, the second cell of its
  // count.
  hl::PushClick(kRc.top + 14 - 1, kRc.left + 45);
  Open({"4"});
  EXPECT_TRUE(LabelHighlighted(10));
  EXPECT_EQ(Count(10), "4  ");
  EXPECT_EQ(Config().FocusField, 20);
}

// The types step in the order Conventional, Motorola, LTR and round again, so "-" twice from
// Conventional passes LTR and ends at Motorola. In the question Enter agrees, while Escape, or Tab
// to the second button and Enter, keeps the old type. A system without groups has nothing to lose
// and is stepped unasked.
TEST_F(RadioConfiguration, ChangingATypeWithGroupsAsksEveryTime) {
  Build({{SystemType::Conventional, 2}});
  Open({"+"});
  EXPECT_TRUE(Shows("By changing this type, all of the"));
  EXPECT_TRUE(Shows("previous-programmed group data are lost"));
  EXPECT_GE(hl::Beeps(), 1);

  struct Case {
    std::vector<std::string> keys;
    std::string type;
  };
  const Case cases[] = {
      {{"+", key::Enter}, " MOTOROLA TRUNK."},
      {{"+", key::Escape}, " CONVENTIONAL   "},
      {{"+", key::Tab, key::Enter}, " CONVENTIONAL   "},
      {{"-", key::Enter, "-", key::Enter}, " MOTOROLA TRUNK."},
      {{key::Down, "+", "+"}, " CONVENTIONAL   "},  // no groups: no question
  };
  for (const Case& c : cases) {
    SetUp();
    Build({{SystemType::Conventional, 2}});
    Open(c.keys);
    EXPECT_FALSE(Shows("By changing this type")) << c.keys.size() << " keys";
    EXPECT_EQ(Type(c.keys[0] == key::Down ? 2 : 1), c.type) << c.keys.size() << " keys";
  }
  EXPECT_EQ(Config().SystemTable[1].systemType, SystemType::Conventional) << "only the layout changed";

  // At OK the system is a reset record of its new type with empty groups.
  SetUp();
  Build({{SystemType::Conventional, 2}});
  KeysThenOkCloses({"+", key::Enter, "+", key::Enter});
  // A default record with nothing but its type set: the tag "SYS 1" has to be gone too. The two
  // groups stay counted and owned by system 1, but lose their tags.
  model::SystemRecord want;
  want.systemType = SystemType::LtrTrunking;
  EXPECT_EQ(Config().SystemTable[1], want);
  EXPECT_EQ(Config().GroupCount, 2);
  EXPECT_EQ(Config().GroupTable[1].groupTag, "");
  EXPECT_EQ(Config().GroupTable[1].ownerSystem, 1);
}

TEST_F(RadioConfiguration, LoweringACountAsksAndKeepsTheFirstGroups) {
  Build({{SystemType::Conventional, 5}, {SystemType::MotorolaTrunking, 1}});
  // The typed 3 replaces the 5, and Enter tries to leave the field, which brings the question: 5 -
  // 3 = 2 groups would go.
  Open({key::Tab, "3", key::Enter});
  EXPECT_TRUE(Shows("The last 2 group(s) of this"));
  EXPECT_TRUE(Shows("system will be deleted"));

  // Cancel puts the old count back and keeps the focus on it.
  SetUp();
  Build({{SystemType::Conventional, 5}, {SystemType::MotorolaTrunking, 1}});
  Open({key::Tab, "3", key::Enter, key::Escape, "4"});
  EXPECT_EQ(Count(1), "4  ") << "typed into the restored field";
  SetUp();
  Build({{SystemType::Conventional, 5}, {SystemType::MotorolaTrunking, 1}});
  Open({key::Tab, "3", key::Enter, key::Tab, key::Enter});
  EXPECT_EQ(Count(1), "5  ");
  EXPECT_TRUE(LabelHighlighted(1));

  // The question counts from the value typed last.
  SetUp();
  Build({{SystemType::Conventional, 5}, {SystemType::MotorolaTrunking, 1}});
  // The first Enter asks, the second agrees and lets the focus move on, and Up returns to the
  // count. Now 4 is the count that stands, so 3 deletes one group, not two.
  Open({key::Tab, "4", key::Enter, key::Enter, key::Up, "3", key::Enter});
  EXPECT_TRUE(Shows("The last 1 group(s) of this"));

  // A count refused by the range check deletes nothing: the question
  // counts from the last count that passed.
  struct Refused {
    int groups;
    std::string then;   // typed after the refused 500
    std::string asked;  // "" for no question
  };
  // Had the refused 500 been taken as the old count, a 3 after it would ask about 497 groups.
  // Measured from 3, the same 3 deletes nothing and 4 only adds, so neither asks. From 5, a 2 asks
  // about 3 groups.
  const Refused refused[] = {{3, "3", ""}, {5, "2", "The last 3 group(s) of this"},
                             {3, "4", ""}, {5, "5", ""}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.groups);
    SetUp();
    Build({{SystemType::Conventional, r.groups}});
    // The range alert closed, typing starts again at the field's first cell.
    Open(Join({{key::Tab}, Digits("500"), {key::Enter, key::Enter}, Digits(r.then),
               {key::Delete, key::Delete, key::Enter}}));
    EXPECT_EQ(Shows("group(s) of this"), !r.asked.empty()) << hl::Dump();
    if (!r.asked.empty()) {
      EXPECT_TRUE(Shows(r.asked)) << hl::Dump();
    }
  }
  // Cancel on that question puts back the count that passed.
  SetUp();
  Build({{SystemType::Conventional, 5}});
  Open(Join({{key::Tab}, Digits("500"),
             {key::Enter, key::Enter, "2", key::Delete, key::Delete, key::Enter, key::Escape}}));
  EXPECT_EQ(Count(1), "5  ");
  EXPECT_TRUE(LabelHighlighted(1));

  // OK: the first three groups stay with every field, the second system follows them.
  SetUp();
  Build({{SystemType::Conventional, 5}, {SystemType::MotorolaTrunking, 1}});
  // Copies, not references, because OK writes the group table and the old contents are needed for
  // the comparison.
  const model::GroupRecord first = Config().GroupTable[1], third = Config().GroupTable[3];
  KeysThenOkCloses({key::Tab, "3", key::Enter, key::Enter});
  const model::Configuration& c = Config();
  EXPECT_EQ(c.GroupTable[1], first);
  EXPECT_EQ(c.GroupTable[3], third);
  EXPECT_EQ(c.GroupTable[2].groupTag, "S1G2");
  // System 2's group moves up from slot 6 to slot 4, since the slots of all systems stay without
  // gaps.
  EXPECT_EQ(c.GroupTable[4].groupTag, "S2G1");
  EXPECT_EQ(c.GroupTable[4].ownerSystem, 2);
  EXPECT_EQ(c.SystemTable[1].systemTag, "SYS 1");
  EXPECT_EQ(c.GroupRange[1], 1);
  EXPECT_EQ(c.GroupRange[11], 3);
  EXPECT_EQ(c.GroupRange[2], 4);
  EXPECT_EQ(c.GroupRange[12], 4);
  EXPECT_EQ(c.GroupCount, 4);
  // Four groups take 4 units, the Conventional system 1 and the Motorola system 2, which leaves
  // 103 of the 110.
  EXPECT_EQ(c.FreeUnits, 110 - 4 - 1 - 2);
  EXPECT_EQ(hl::Text(2, 75, 4), " 103") << "the status line shows the new free units";
}

TEST_F(RadioConfiguration, ChecksOfOkRefuseAndChangeNothing) {
  struct Case {
    const char* name;
    std::vector<Spec> start;
    std::vector<std::string> keys;
    std::vector<std::string> shown;  // lines of the alert
  };
  const std::vector<std::string> memoryAlert = {
      "Out Of Memory", " Only 110 memories are allocated for QV472R",
      " Each Conventional system occupies 1 memory", " Each Motorola system occupies 2 memories",
      " Each LTR system occupies 4 memories", " Each group occupies 1 memory",
      " This configuration requires 111 memories"};
  // A system that was never built is Motorola, so 109 groups need 109 + 2 = 111 memories, one too
  // many. With 60 and 50 groups the sum is 110; that would need 114 memories as well, but the
  // expected alert is the one about the group total. A count of 110 fails its own range check
  // first.
  const Case cases[] = {
      {"one Motorola system of 109 groups", {}, Join({{key::Tab}, Digits("109")}), memoryAlert},
      {"systems 1 and 3", {}, Join({{key::Tab, "1", key::Down, key::Down, "1"}}),
       {"System 2 is not allowed to be blank"}},
      {"more than 109 groups", {}, Join({{key::Tab}, Digits("60"), {key::Tab, key::Tab}, Digits("50")}),
       {"Total number of groups in all", "systems must be less than 110"}},
      {"a count above 109", {}, Join({{key::Tab}, Digits("110")}),
       {"Number of groups in a system", "is out of the range [0-109]"}},
      {"a count above 109 left with Tab", {}, Join({{key::Tab}, Digits("200"), {key::Tab, key::Enter, key::Tab}}),
       {"Number of groups in a system"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Build(k.start);
    // A full copy taken before the screen runs, so that a refused OK can be compared table by
    // table.
    const model::Configuration before = Config();
    KeysThenOk(k.keys);
    for (const std::string& line : k.shown) EXPECT_TRUE(Shows(line)) << line << "\n" << hl::Dump();
    EXPECT_GE(hl::Beeps(), 1);
    EXPECT_EQ(Config().SystemTable, before.SystemTable);
    EXPECT_EQ(Config().GroupTable, before.GroupTable);
    EXPECT_EQ(Config().SystemCount, before.SystemCount);
  }
  // After the alert the screen goes on; Escape leaves everything as it was.
  SetUp();
  hl::PushKeys(Join({{key::Tab}, Digits("109")}));
  hl::PushClick(kOkRow, kOkCol);
  // Enter closes the alert and Escape then leaves the screen itself. If the refused 109 had
  // reached the configuration, GroupCount would no longer be 0.
  PlayToEnd(screens::EditRadioConfiguration, {key::Enter, key::Escape});
  EXPECT_EQ(Config().GroupCount, 0);
  EXPECT_EQ(Config().SystemCount, 0);
}

TEST_F(RadioConfiguration, OkLaysOutTheConfiguration) {
  // Ten LTR systems with a group each: 50 units.
  std::vector<std::string> keys;
  // "+" steps the default Motorola to LTR, unasked as there are no groups yet. The first Tab
  // reaches the count and the second the next system's type. The units come to 10 * 4 + 10 * 1 =
  // 50, so 60 stay free.
  for (int s = 1; s <= 10; ++s) keys = Join({keys, {"+", key::Tab, "1", key::Tab}});
  KeysThenOkCloses(keys);
  // c is bound once and read again after the SetUp below, which relies on Config() handing out the
  // same object throughout.
  const model::Configuration& c = Config();
  EXPECT_EQ(c.SystemCount, 10);
  EXPECT_EQ(c.GroupCount, 10);
  EXPECT_EQ(c.FreeUnits, 60);
  for (int s = 1; s <= 10; ++s) {
    EXPECT_EQ(c.SystemTable[s].systemType, SystemType::LtrTrunking) << s;
    EXPECT_EQ(c.GroupRange[s], s) << s;
    EXPECT_EQ(c.GroupTable[s].ownerSystem, s) << s;
  }

  // Raising a count appends empty groups; an empty field counts as 0, and a
  // system without groups becomes a reset Motorola record.
  SetUp();
  Build({{SystemType::LtrTrunking, 2}, {SystemType::Conventional, 3}});
  Config().SystemCount = 3;  // system 3 is counted but has no groups
  // Delete empties system 2's count of 3, the first Enter brings the question about its groups and
  // the second agrees. System 1 grows from 2 to 4 groups, so slot 3, which held "S2G1", must come
  // out as an empty group of system 1.
  KeysThenOkCloses({key::Tab, "4", key::Tab, key::Tab, key::Delete, key::Enter, key::Enter});
  EXPECT_EQ(c.SystemCount, 1);
  EXPECT_EQ(c.GroupCount, 4);
  EXPECT_EQ(c.GroupTable[2].groupTag, "S1G2");
  EXPECT_EQ(c.GroupTable[3].groupTag, "");
  EXPECT_EQ(c.GroupTable[4].ownerSystem, 1);
  EXPECT_EQ(c.SystemTable[2], model::SystemRecord{});
  EXPECT_EQ(c.SystemTable[3], model::SystemRecord{});
  // Opened again, the screen has to show what OK stored: the reset record of system 2 reads as
  // Motorola.
  Open({});
  EXPECT_EQ(Type(2), " MOTOROLA TRUNK.");
  EXPECT_EQ(Count(1), "4  ");
}

TEST_F(RadioConfiguration, CancelAndEscapeChangeNothing) {
  for (const bool click : {true, false}) {
    SetUp();
    Build({{SystemType::Conventional, 5}});
    const model::Configuration before = Config();
    // Changes a type and a count, and the last Down leaves the count so that the 7 has passed its
    // check. What is thrown away is thus an accepted edit, not just a half-typed one.
    hl::PushKeys({key::Down, "+", key::Tab, "7", key::Down});
    if (click)
      hl::PushClick(kOkRow, kCancelCol);
    else
      hl::PushKey(key::Escape);
    EXPECT_NO_THROW(screens::EditRadioConfiguration());
    EXPECT_EQ(Config().SystemTable, before.SystemTable);
    EXPECT_EQ(Config().GroupTable, before.GroupTable);
    EXPECT_EQ(Config().GroupRange, before.GroupRange);
  }
}

}  // namespace
}  // namespace screens_test
