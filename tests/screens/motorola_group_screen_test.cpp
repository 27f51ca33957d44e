/*
 * Covers the Motorola group screen twice over. The first half passes hand-made group records and
 * texts to the check functions and compares complete alert texts and some alert frames. The second
 * half fills the global configuration through Systems, plays keys into the screen and reads the
 * window, the working copy in GroupWork and the stored slots in GroupTable. A typed value reaches
 * the working copy when its item is left, and the table when a command such as OK or PageDown
 * stores the group. Tests that open the screen more than once call SetUp and then Systems again,
 * because Systems does not clear what is there.
 */
#include "screens/motorola_group_screen.h"

#include <string>
#include <vector>

#include "model/record_operations.h"
#include "screens/group_screens.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::GroupRecord;

class MotorolaGroupChecks : public ScreenTest {
 protected:
  // Sets just the four fields the checks look at. The arguments are in the order size code, fleet,
  // unit, subfleet, which differs from the order in Talk further down.
  static GroupRecord Group(model::Integer sizeCode, const char* fleet, const char* unit, const char* subfleet) {
    GroupRecord g;
    g.sizeCode = sizeCode;
    g.fleetNumber = fleet;
    g.unitNumber = unit;
    g.subfleet = subfleet;
    return g;
  }
};

// The numbers do not follow the alphabet: O comes right after M, and Q right after O. A size code
// therefore cannot be worked out from its letter by subtraction.
constexpr model::Integer A = 1, B = 2, C = 3, D = 4, E = 5, M = 12, O = 13, Q = 14;

TEST_F(MotorolaGroupChecks, AFleetPastItsSizeCodeGetsTheAlertOfThatCode) {
  struct Case {
    model::Integer sizeCode;
    const char* fleet;
    std::string alert;  // empty: allowed
  };
  // Each digit has its own limit. 712 fails type D on its second digit, 708 fails type C on its
  // third. For M, 300 fails because the first digit is odd and 610 because the second is not 0.
  // The blanks at the ends of lines are part of the expected text.
  const Case cases[] = {
      {A, "800",
       "In Motorola Group, with fleet type A :|    1st fleet number must be 0-7|"
       "    2nd fleet number must be 0-7|    3rd fleet number must be 0-F"},
      {A, "8", ""},  // the 8 is the third digit
      {A, "77F", ""},
      {D, "712",
       "In Motorola Group, with fleet type D :|    1st fleet number must be 0-7|"
       "    2nd fleet number must be 0  |    3rd fleet number must be 0  "},
      {C, "708",
       "In Motorola Group, with fleet type C :|    1st fleet number must be 0-7|"
       "    2nd fleet number must be 0  |    3rd fleet number must be 0-7"},
      {M, "600", ""},
      {M, "300",
       "In Motorola Group, with fleet type M:|"
       " 1st fleet number must be 0, 2, 4 or 6|"
       " 2nd fleet number must be 0           |"
       " 3rd fleet number must be 0           "},
      {M, "610",
       "In Motorola Group, with fleet type M:|"
       " 1st fleet number must be 0, 2, 4 or 6|"
       " 2nd fleet number must be 0           |"
       " 3rd fleet number must be 0           "},
      {O, "400", ""},
      {O, "200",
       "In Motorola Group, with fleet type O:|"
       " 1st fleet number must be 0 or 4|"
       " 2nd fleet number must be 0     |"
       " 3rd fleet number must be 0     "},
      {Q, "001",
       "In Motorola Group, with fleet type Q :|    1st fleet number must be 0  |"
       "    2nd fleet number must be 0  |    3rd fleet number must be 0  "},
      {0, "FFF", ""},  // no size code, no limits
  };
  for (const auto& c : cases) {
    const auto fault = screens::FleetFault(Group(c.sizeCode, c.fleet, "", ""));
    // No fault is compared as an empty string, so one table covers allowed and refused fleets.
    EXPECT_EQ(fault ? fault->text : "", c.alert) << "size code " << c.sizeCode << " fleet " << c.fleet;
    if (fault) {
      // The frame is the same for all size codes, although the texts for M and O are laid out
      // differently.
      EXPECT_EQ(fault->frame.top, 12);
      EXPECT_EQ(fault->frame.left, 36);
      EXPECT_EQ(fault->frame.bottom, 19);
      EXPECT_EQ(fault->frame.right, 76);
    }
  }
}

TEST_F(MotorolaGroupChecks, AUnitOrSubfleetPastItsSizeCodeGetsItsAlert) {
  struct Case {
    model::Integer sizeCode;
    const char* unit;
    const char* subfleet;
    std::string unitAlert, subfleetAlert;
  };
  // Units are read from the right like fleets: "10" is 010, and type A refuses its second digit,
  // while "3F" is 03F and fits type B. Subfleets stop at 3 for A and at 7 for B; D and Q take F.
  const Case cases[] = {
      {D, "1FF", "F", "", ""},
      {D, "200", "",
       "In Motorola Group, with fleet type D :|    1st unit number must be 0-1|"
       "    2nd unit number must be 0-F|    3rd unit number must be 0-F",
       ""},
      {A, "10", "4",
       "In Motorola Group, with fleet type A :|    1st unit number must be 0  |"
       "    2nd unit number must be 0  |    3rd unit number must be 0-F",
       "In Motorola Group, with fleet type A |subfleet must be within range [0-3]"},
      {B, "3F", "7", "", ""},
      {B, "40", "8",
       "In Motorola Group, with fleet type B :|    1st unit number must be 0  |"
       "    2nd unit number must be 0-3|    3rd unit number must be 0-F",
       "In Motorola Group, with fleet type B |subfleet must be within range [0-7]"},
      {E, "1F", "3", "", ""},
      {Q, "FFF", "F", "", ""},
  };
  for (const auto& c : cases) {
    // Both checks get the same record, and each must report its own field alone: 200 under D
    // faults the unit while the empty subfleet passes.
    const GroupRecord g = Group(c.sizeCode, "000", c.unit, c.subfleet);
    const auto unit = screens::UnitFault(g);
    const auto subfleet = screens::SubfleetFault(g);
    EXPECT_EQ(unit ? unit->text : "", c.unitAlert) << "size code " << c.sizeCode << " unit " << c.unit;
    EXPECT_EQ(subfleet ? subfleet->text : "", c.subfleetAlert)
        << "size code " << c.sizeCode << " subfleet " << c.subfleet;
    if (subfleet) {
      // The subfleet alert has two lines instead of four, so its frame ends at row 17 rather than
      // 19.
      EXPECT_EQ(subfleet->frame.top, 12);
      EXPECT_EQ(subfleet->frame.bottom, 17);
    }
  }
}

TEST_F(MotorolaGroupChecks, FailsoftIsEmptyOrACodeFrom1To602) {
  struct Case {
    std::string text;
    bool refused;
  };
  // A text of blanks counts as empty and is allowed, unlike 0. The other rows sit on both sides of
  // the limits 1 and 602.
  const Case cases[] = {{"", false}, {"   ", false}, {"1", false}, {"602", false}, {"0", true}, {"603", true}};
  for (const auto& c : cases) {
    const auto fault = screens::FailsoftFault(c.text);
    EXPECT_EQ(fault.has_value(), c.refused) << '"' << c.text << '"';
    if (fault) {
      EXPECT_EQ(fault->text, "Invalid Failsoft Code|Range of failsoft is : 1-602");
    }
  }
}

TEST_F(MotorolaGroupChecks, AGroupLackingAFieldNamesTheFirstMissing) {
  struct Case {
    GroupRecord group;
    std::string alert;
  };
  // The order is size code, fleet, unit, subfleet. The first row has everything but a size code,
  // and the second lacks three fields and is told of the fleet. Blanks alone count as missing.
  const Case cases[] = {
      {Group(0, "005", "001", "1"), "Blank group is not allowed|"},
      {Group(A, "", "", ""), "Please enter Fleet number"},
      {Group(A, "5", "   ", ""), "Please enter Unit number"},
      {Group(A, "5", "1", " "), "Please enter Subfleet"},
      {Group(A, "5", "1", "0"), ""},
  };
  for (const auto& c : cases) {
    const auto fault = screens::MissingFieldFault(c.group);
    EXPECT_EQ(fault ? fault->text : "", c.alert);
  }
}

TEST_F(MotorolaGroupChecks, TheFirstFleetDigitChoosesTheSizeCode) {
  struct Case {
    const char* fleet;
    model::Integer want;
  };
  // The fleet is read as three digits, so "5" is 005 and its first digit 0 gives A. First digits 0
  // and 1 give A, 2 and 3 B, 4 and 5 C, and from 6 on D. F00 gets D although D's fleet limit
  // refuses an F there: choosing a code does not check the fleet.
  const Case cases[] = {{"5", A}, {"1FF", A}, {"2", A}, {"200", B}, {"3FF", B},
                        {"400", C}, {"5FF", C}, {"600", D}, {"712", D}, {"F00", D}};
  for (const auto& c : cases) EXPECT_EQ(screens::SizeCodeForFleet(c.fleet), c.want) << c.fleet;
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

using model::Config;
using model::GroupRecord;

// A talk group as the tests write it: tag, fleet, size code, unit,
// subfleet, failsoft.
struct Talk {
  const char* tag;
  const char* fleet;
  // 0 stands for no size code, which is how the tables below write a group that is still new.
  model::Integer sizeCode;
  const char* unit;
  const char* subfleet;
  const char* failsoft;
};

// Each helper that builds keys assumes that the focus starts on item 1, where the screen opens.
class MotorolaGroupScreen : public OneScreenTest<screens::EditMotorolaGroup> {
 protected:
  // Motorola systems with their groups in system order; the screen is on
  // the first group of system `current` (the slot after every group when
  // it has none).
  static void Systems(const std::vector<std::vector<Talk>>& systems, int current = 1) {
    model::Configuration& c = Config();
    c.SystemCount = static_cast<model::Integer>(systems.size());
    // The slot number runs on across the systems, so the groups of one system lie next to each
    // other. Two groups in system 1 and one in system 2 take slots 1, 2 and 3.
    int slot = 1;
    for (int s = 1; s <= static_cast<int>(systems.size()); ++s) {
      c.SystemTable[s].systemType = model::SystemType::MotorolaTrunking;
      for (const Talk& t : systems[static_cast<size_t>(s - 1)]) {
        GroupRecord& r = c.GroupTable[slot++];
        r.ownerSystem = static_cast<model::Integer>(s);
        r.groupTag = t.tag;
        r.fleetNumber = t.fleet;
        r.sizeCode = t.sizeCode;
        r.unitNumber = t.unit;
        r.subfleet = t.subfleet;
        r.failsoft = t.failsoft;
      }
    }
    // The ranges come from the owners set above and are needed by FirstGroupSlot below, so the
    // rebuild has to stand between them.
    model::RebuildGroupRanges();
    c.CurrentSystem = static_cast<model::Integer>(current);
    c.SystemWork = c.SystemTable[current];
    const int first = model::FirstGroupSlot(current);
    // A system without groups has no first slot, and the screen is then put on the slot after the
    // last group: slot 1 when there are no groups at all. A test that wants another slot sets
    // CurrentGroup after this call.
    c.CurrentGroup = static_cast<model::Integer>(first > 0 ? first : c.GroupCount + 1);
  }
  // One system without groups: the new group on screen in slot 1.
  static void NewSystem() { Systems({{}}); }

  // The window's interior starts at screen row 9, column 2; items on rows
  // 3 to 8, their fields from column 53 (the size code from 52).
  static constexpr WindowView kGroup{9, 2};
  // Item n is on window row n + 2. The default length fits the three-digit fields; the tag needs 8
  // and the subfleet 1.
  static std::string FieldShown(int item, int length = 3) { return kGroup.Text(item + 2, 53, length); }
  // The size code is read from one column before its letter to one after it, so " A " also shows
  // that nothing else stands beside it.
  static std::string SizeCodeShown() { return kGroup.Text(5, 52, 3); }
  static bool Highlighted(int item) { return kGroup.Attr(item + 2, 12) == kInverse; }
  static bool Shows(const std::string& text) { return hl::Dump().find(text) != std::string::npos; }

  // Keys that type into the focused field after emptying it.
  static std::vector<std::string> Type(const std::string& text, int length = 3) {
    // The Deletes come first and the length must cover the old text, or its tail would remain
    // behind the new one. Three are enough for the numbers, and the subfleet is typed with a
    // length of 1.
    std::vector<std::string> keys(static_cast<size_t>(length), key::Delete);
    for (char ch : text) keys.emplace_back(1, ch);
    return keys;
  }
  static std::vector<std::string> Keys(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  // Starting on item 1, n Downs reach item n + 1, so Downs(5) is the failsoft.
  static std::vector<std::string> Downs(int n) { return std::vector<std::string>(static_cast<size_t>(n), key::Down); }
  // A valid new group typed from item 1: fleet 5 (size code A), unit F,
  // subfleet 3, failsoft 12.
  static std::vector<std::string> ValidGroup() {
    // The two Downs after the fleet pass over the size code: leaving the fleet has already set it
    // to A, as 5 is read as 005. The list ends on the failsoft, which is checked when Ok's Tab
    // leaves it.
    return Keys({{key::Down}, Type("5"), {key::Down, key::Down}, Type("F"), {key::Down}, Type("3", 1), {key::Down},
                 Type("12")});
  }
  static std::vector<std::string> Ok() { return {key::Tab, key::Enter}; }
};

TEST_F(MotorolaGroupScreen, OpensWithTheGroupsFields) {
  Systems({{{"DISPATCH", "735", 1, "009", "2", "12"}}});
  Open({});
  const std::vector<std::string> want = {
      "┌─────────────────────────────────────────────────────────────────────────────┐",
      "│                            Group 1 Of System 1                              │",
      "│                                                                             │",
      "│           Group Tag         [8-char: A-Z,0-9,*] :  DISPATCH                 │",
      "│           Fleet Number            [3-digit-Hex] :  735                      │",
      "│           Size Code                       [+/-] :  A                        │",
      "│           Unit Number             [3-digit-Hex] :  009                      │",
      "│           Subfleet                [1-digit-Hex] :  2                        │",
      "│           Failsoft                     [1..602] :  12                       │",
      "│                                                                             │",
      "│              [F4] : Check the FCC code                                      │",
      "├─────────────────────────────────────────────────────────────────────────────┤",
      "│ < OK > < Cancel > < F1: Help > < F3: Delete > < Insert: Add > < End: Copy > │",
      "│                                                                             │",
      "│   < PageUp: Previous Grp >    < PageDown: Next Grp >    < Home: Goto Grp >  │",
      "└─────────────────────────────────────────────────────────────────────────────┘",
  };
  // The rows are read from screen row 8, column 1, one outside the interior, so that the frame is
  // compared too.
  for (int r = 0; r < static_cast<int>(want.size()); ++r)
    EXPECT_EQ(hl::Text(8 + r, 1, 79), want[static_cast<size_t>(r)]) << "screen row " << 8 + r;
  EXPECT_TRUE(Highlighted(1));
}

TEST_F(MotorolaGroupScreen, AFleetTypedIntoANewGroupChoosesItsSizeCode) {
  struct Case {
    std::string fleet, sizeCode;
  };
  const Case cases[] = {{"5", " A "}, {"1FF", " A "}, {"200", " B "}, {"400", " C "}, {"712", " D "}, {"", "   "}};
  for (const Case& k : cases) {
    SetUp();
    NewSystem();
    // The size code is chosen when the fleet is left, which the last Down does. An emptied fleet
    // chooses none, and the size code stays blank.
    Open(Keys({{key::Down}, Type(k.fleet), {key::Down}}));
    EXPECT_EQ(SizeCodeShown(), k.sizeCode) << k.fleet;
  }
  // A fleet never changes a size code the group has.
  SetUp();
  // By its first digit 700 would choose D, but the group already has C and keeps it.
  Systems({{{"T", "100", 3, "001", "1", ""}}});
  Open(Keys({{key::Down}, Type("700"), {key::Down}}));
  EXPECT_EQ(SizeCodeShown(), " C ");
  // 712 chose D, whose fleet may not have a second or third digit: the
  // store finds it.
  SetUp();
  NewSystem();
  // The fleet raises no alert when it is left, since the group has no size code to limit it until
  // that moment. The unit and the subfleet are then filled, so the fleet is the one thing the
  // store can object to.
  Open(Keys({{key::Down}, Type("712"), {key::Down, key::Down}, Type("1"), {key::Down}, Type("1", 1), Ok()}));
  EXPECT_TRUE(Shows("In Motorola Group, with fleet type D :")) << hl::Dump();
  EXPECT_TRUE(Shows("    2nd fleet number must be 0  "));
  EXPECT_EQ(Config().GroupTable[1].ownerSystem, 0) << "nothing stored";
}

// A blank typed inside a number is read as the check reads it, and the item
// keeps those digits: a fleet or unit's blank is the digit 0, a failsoft's
// is nothing.
TEST_F(MotorolaGroupScreen, AnAcceptedNumberKeepsTheDigitsItWasReadAs) {
  Systems({{{"T", "100", 1, "001", "1", ""}}});
  // Right steps over the middle position, so gap("7", "5") leaves "7 5" in the field.
  const auto gap = [](const char* a, const char* b) {
    return Keys({Type(a), {key::Right}, {std::string(b)}});
  };
  // The closing Up leaves the failsoft; without it the last field would be neither checked nor
  // rewritten.
  Open(Keys({{key::Down}, gap("7", "5"), {key::Down, key::Down}, gap("0", "9"), {key::Down, key::Down},
             gap("6", "2"), {key::Up}}));
  const GroupRecord& w = Config().GroupWork;
  // "7 5" becomes 705 and "0 9" becomes 009, but the failsoft "6 2" becomes 62. Reading its blank
  // as a 0 would give 602, which is also a valid code, so a mix-up would raise no alert.
  EXPECT_EQ(w.fleetNumber.trimmed(), "705") << hl::Dump();
  EXPECT_EQ(w.unitNumber.trimmed(), "009");
  EXPECT_EQ(w.failsoft.trimmed(), "62");
  EXPECT_EQ(FieldShown(2), "705");
  EXPECT_EQ(FieldShown(4), "009");
  EXPECT_EQ(FieldShown(6), "62 ");
}

TEST_F(MotorolaGroupScreen, PlusAndMinusStepTheSizeCodeOverADOrAQAfterCtrlS) {
  struct Case {
    model::Integer loaded;
    std::vector<std::string> keys;  // on the size code
    std::string shown;
  };
  // The plain range is a ring of the codes 1 to 4. After Ctrl-S it has 14: eleven steps from 3
  // reach 14, shown as Q, and the twelfth comes round to A. The starting value 0 is not part of
  // either ring, so "+" leads from it to A and "-" to D.
  const Case cases[] = {
      {3, {"+"}, " D "},
      {3, {"+", "+"}, " A "},
      {1, {"-"}, " D "},
      {3, {key::CtrlS, "+", "+"}, " E "},
      {3, {key::CtrlS, "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "+"}, " Q "},
      {3, {key::CtrlS, "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "+"}, " A "},
      {1, {key::CtrlS, "-"}, " Q "},
      {5, {"+"}, " F "},  // loaded past D: the wide range without Ctrl-S
      {5, {"-", "-"}, " C "},
      {0, {"+"}, " A "},  // none is never stepped back to
      {0, {"-"}, " D "},
  };
  for (const Case& k : cases) {
    SetUp();
    // No fleet: leaving it must not choose a size code for none.
    Systems({{{"T", "", k.loaded, "000", "0", ""}}});
    Open(Keys({Downs(2), k.keys}));
    EXPECT_EQ(SizeCodeShown(), k.shown) << "loaded " << k.loaded << ", " << k.keys.size() << " keys";
    // The letter must stay highlighted while it changes, as the focus has not left the item.
    EXPECT_EQ(kGroup.Attr(5, 53), kInverse);
  }
  // Ctrl-S works wherever the focus is, and lasts until the next load.
  SetUp();
  Systems({{{"A1", "000", 4, "000", "0", ""}, {"A2", "000", 4, "000", "0", ""}}});
  // Ctrl-S is pressed on item 1, two Downs before the size code. From D, "+" then gives E rather
  // than A.
  Open({key::CtrlS, key::Down, key::Down, "+"});
  EXPECT_EQ(SizeCodeShown(), " E ");
  SetUp();
  Systems({{{"A1", "000", 4, "000", "0", ""}, {"A2", "000", 4, "000", "0", ""}}});
  // Same start, but PageDown loads the second group in between, and the step from D wraps to A.
  Open({key::CtrlS, key::PageDown, key::Down, key::Down, "+"});
  EXPECT_EQ(Config().CurrentGroup, 2);
  EXPECT_EQ(SizeCodeShown(), " A ") << "the next group loads with A-D again";
}

// On this screen an alert does not hold the focus; the value waits in the
// working copy and every store checks all six items again.
TEST_F(MotorolaGroupScreen, AnItemInErrorLetsTheFocusMoveOnButNotTheStore) {
  Systems({{{"T", "000", 1, "001", "0", ""}}});
  Open(Keys({{key::Down}, Type("800"), {key::Tab}}));
  EXPECT_TRUE(Shows("In Motorola Group, with fleet type A :")) << hl::Dump();
  EXPECT_TRUE(Shows("    1st fleet number must be 0-7"));
  EXPECT_EQ(hl::Text(11, 35, 1), "┌") << "the alert's window from row 12, column 36";

  SetUp();
  Systems({{{"T", "000", 1, "001", "0", ""}}});
  // The Tab that leaves the fleet brings up the alert and Enter answers it. The Tab is then
  // carried out and not lost.
  Open(Keys({{key::Down}, Type("800"), {key::Tab, key::Enter}}));
  EXPECT_EQ(Config().FocusButton, 1) << "Tab went on to OK after the alert";
  EXPECT_EQ(Config().GroupWork.fleetNumber, "800") << "the value waits in the working copy";

  SetUp();
  Systems({{{"T", "000", 1, "001", "0", ""}}});
  const GroupRecord before = Config().GroupTable[1];
  // The first Enter answers the alert and the second presses OK, which has to find the same fault
  // again, as the focus is no longer on the fleet.
  Open(Keys({{key::Down}, Type("800"), {key::Tab, key::Enter, key::Enter}}));
  EXPECT_TRUE(Shows("    1st fleet number must be 0-7")) << "OK checks the fleet again";
  EXPECT_EQ(Config().GroupTable[1], before);

  // Down after a refused subfleet goes to the failsoft.
  SetUp();
  Systems({{{"T", "000", 1, "001", "0", ""}}});
  // Type A allows subfleets up to 3, so leaving with 4 raises the alert. After Enter the focus is
  // on item 6, one further down, where the LTR system screen would have held it.
  Open(Keys({Downs(4), Type("4", 1), {key::Down, key::Enter}}));
  EXPECT_TRUE(Highlighted(6));
  EXPECT_EQ(Config().FocusField, 6);
}

TEST_F(MotorolaGroupScreen, ASubfleetPastItsSizeCodesLimitGetsItsAlert) {
  struct Case {
    model::Integer sizeCode;
    std::string subfleet;
    std::string alert;  // empty: accepted
  };
  const Case cases[] = {
      {1, "4", "subfleet must be within range [0-3]"},
      {1, "3", ""},
      {2, "8", "subfleet must be within range [0-7]"},
      {2, "7", ""},
      {4, "F", ""},  // D does not limit it
  };
  for (const Case& k : cases) {
    SetUp();
    Systems({{{"T", "000", k.sizeCode, "000", "0", ""}}});
    Open(Keys({Downs(4), Type(k.subfleet, 1), {key::Down}}));
    // Accepted rows are tested as well: for them no alert about a fleet type may be up.
    EXPECT_EQ(Shows("In Motorola Group, with fleet type"), !k.alert.empty()) << k.sizeCode << k.subfleet;
    if (!k.alert.empty()) {
      EXPECT_TRUE(Shows(k.alert)) << hl::Dump();
    }
  }
}

TEST_F(MotorolaGroupScreen, AStoreNeedsSizeCodeFleetUnitAndSubfleetInThatOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // from item 1, before OK
    std::string alert;
  };
  // Each row fills one field more than the row before it. In the second, the Downs pass an empty
  // fleet and "+" sets A from none. In the last two, the size code comes from the fleet 5 when it
  // is left, so nobody has to step it.
  const Case cases[] = {
      {"nothing typed", {}, "Blank group is not allowed"},
      {"a size code only", Keys({Downs(2), {"+"}}), "Please enter Fleet number"},
      {"no unit", Keys({{key::Down}, Type("5")}), "Please enter Unit number"},
      {"no subfleet", Keys({{key::Down}, Type("5"), Downs(2), Type("1")}), "Please enter Subfleet"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    NewSystem();
    Open(Keys({k.keys, Ok()}));
    EXPECT_TRUE(Shows(k.alert)) << hl::Dump();
    SetUp();
    NewSystem();
    // Played again with an Enter that answers the alert, to see that the refusal still holds once
    // the alert is gone.
    Open(Keys({k.keys, Ok(), {key::Enter}}));
    EXPECT_EQ(Config().GroupCount, 0) << "nothing stored";
  }
}

TEST_F(MotorolaGroupScreen, OkStoresTheGroupAsTheSystemsFirst) {
  NewSystem();
  Close(Keys({ValidGroup(), Ok()}));
  const GroupRecord& g = Config().GroupTable[1];
  EXPECT_EQ(g.ownerSystem, 1);
  // No tag was typed, so the one the screen offers for slot 1 is stored. The fleet and the unit
  // are stored as typed, "5" and "F", without leading zeros.
  EXPECT_EQ(g.groupTag, "GRP 1");
  EXPECT_EQ(g.fleetNumber, "5");
  EXPECT_EQ(g.sizeCode, 1);
  EXPECT_EQ(g.unitNumber, "F");
  EXPECT_EQ(g.subfleet, "3");
  EXPECT_EQ(g.failsoft, "12");
  EXPECT_EQ(Config().GroupCount, 1);
}

TEST_F(MotorolaGroupScreen, FailsoftIsEmptyOrACodeFrom1To602) {
  struct Case {
    std::string typed;
    bool refused;
  };
  const Case cases[] = {{"", false}, {"1", false}, {"602", false}, {"0", true}, {"603", true}};
  for (const Case& k : cases) {
    SetUp();
    Systems({{{"T", "5", 1, "1", "0", "7"}}});
    Open(Keys({Downs(5), Type(k.typed), {key::Up}}));
    EXPECT_EQ(Shows("Invalid Failsoft Code"), k.refused) << k.typed;
    EXPECT_EQ(Shows("Range of failsoft is : 1-602"), k.refused) << k.typed;
    // A refused code ends here. The accepted ones are played a second time through OK, and the
    // empty one shows that an existing failsoft, here 7, can be erased.
    if (k.refused) continue;
    SetUp();
    Systems({{{"T", "5", 1, "1", "0", "7"}}});
    Close(Keys({Downs(5), Type(k.typed), Ok()}));
    EXPECT_EQ(Config().GroupTable[1].failsoft, k.typed);
  }
}

// Only a new group (no size code yet) takes the failsoft of the group
// before it in its system; a stored group opens with its own, blank or not.
TEST_F(MotorolaGroupScreen, ANewGroupWithoutFailsoftTakesTheOneBeforeIt) {
  using Groups = std::vector<std::vector<Talk>>;
  struct Case {
    const char* name;
    Groups systems;
    int system, slot;
    std::string shown;
  };
  // Size code 0 is what makes a group new. A stored "0" is shown as it is, although the check
  // would refuse it. In the last row the slot before is in use with failsoft 12, but it belongs to
  // system 1, so system 2's new group stays blank.
  const Case cases[] = {
      {"a stored blank after 602", {{{"A1", "5", 1, "1", "0", "602"}, {"A2", "5", 1, "2", "0", ""}}}, 1, 2, "   "},
      {"a stored 0 after 602", {{{"A1", "5", 1, "1", "0", "602"}, {"A2", "5", 1, "2", "0", "0"}}}, 1, 2, "0  "},
      {"a new group after 602", {{{"A1", "5", 1, "1", "0", "602"}, {"A2", "", 0, "", "", ""}}}, 1, 2, "602"},
      {"a new group after a stored blank", {{{"A1", "5", 1, "1", "0", ""}, {"A2", "", 0, "", "", ""}}}, 1, 2, "   "},
      {"the first, new, group of the next system",
       {{{"A1", "5", 1, "1", "0", "12"}}, {{"B1", "", 0, "", "", ""}}}, 2, 2, "   "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Systems(k.systems, k.system);
    // Systems has put the screen on the first group of the system, so the slot wanted is set
    // afterwards.
    Config().CurrentGroup = static_cast<model::Integer>(k.slot);
    Open({});
    EXPECT_EQ(FieldShown(6), k.shown);
  }
}

// A stored blank failsoft after 602 stays blank through every command that
// stores the group; the group Insert adds after one with 602 takes 602.
TEST_F(MotorolaGroupScreen, AStoredBlankFailsoftIsStoredBlank) {
  // The groups on both sides have 602, so a blank that was filled from either neighbour would show
  // up as 602.
  const std::vector<std::vector<Talk>> systems = {
      {{"A1", "5", 1, "1", "0", "602"}, {"A2", "5", 1, "2", "0", ""}, {"A3", "5", 1, "3", "0", "602"}}};
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // from slot 2
    int current;
    std::string shown;  // "" when the screen has closed
  };
  // Insert adds the new group behind slot 3, as slot 4, and it takes the 602 of slot 3 and not the
  // blank of slot 2, where the key was pressed.
  const Case cases[] = {
      {"PgDn", {key::PageDown}, 3, "602"},
      {"PgUp", {key::PageUp}, 1, "602"},
      {"OK", {key::Tab, key::Enter}, 2, ""},
      {"Insert", {key::Insert}, 4, "602"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Systems(systems);
    // The leading PageDown moves from slot 1 to slot 2, so the command under test is the one that
    // has to store slot 2.
    const auto keys = Keys({{key::PageDown}, k.keys});
    if (k.shown.empty())
      Close(keys);
    else
      Open(keys);
    EXPECT_EQ(Config().GroupTable[2].failsoft, "") << "stored as it was";
    EXPECT_EQ(Config().GroupTable[2].sizeCode, 1);
    EXPECT_EQ(Config().CurrentGroup, k.current);
    if (!k.shown.empty()) {
      EXPECT_EQ(FieldShown(6), k.shown);
    }
  }
}

TEST_F(MotorolaGroupScreen, InsertStartsTheNewGroupFromTheOneBeforeIt) {
  Systems({{{"A1", "735", 1, "009", "2", "40"}}});
  // The tag is made from the new group's number, and fleet, size code, unit and failsoft are
  // carried over. The subfleet is left blank, and since a store requires one, the user has to
  // supply it.
  Open({key::Insert});
  EXPECT_EQ(Config().CurrentGroup, 2);
  EXPECT_EQ(FieldShown(1, 8), "GRP 2   ");
  EXPECT_EQ(FieldShown(2), "735");
  EXPECT_EQ(SizeCodeShown(), " A ");
  EXPECT_EQ(FieldShown(4), "009");
  EXPECT_EQ(FieldShown(5, 1), " ") << "the subfleet is the group's own";
  EXPECT_EQ(FieldShown(6), "40 ");
}

TEST_F(MotorolaGroupScreen, F4HandsTheCheckedCodeToTheFailsoft) {
  // F4 opens the code check, the digits are entered and checked with Enter, and Escape returns to
  // the group screen. The result for these digits is code 1.
  const std::vector<std::string> check = {key::F(4), "8", "5", "1", "0", "1", "2", "5", key::Enter, key::Escape};
  Systems({{{"T", "5", 1, "1", "0", "7"}}});
  // The failsoft has the focus when F4 is pressed, so the code 1 replaces its 7.
  Open(Keys({Downs(5), check}));
  EXPECT_EQ(FieldShown(6), "1  ");
  EXPECT_EQ(Config().FocusField, 6);
  EXPECT_EQ(FieldShown(1, 8), "T       ") << "the tag is back in its field";
  // Stored with the group.
  SetUp();
  Systems({{{"T", "5", 1, "1", "0", "7"}}});
  // The handed-over code is in the field like a typed one, and OK then stores it.
  Close(Keys({Downs(5), check, Ok()}));
  EXPECT_EQ(Config().GroupTable[1].failsoft, "1");
  // With the fleet focused, the code goes nowhere.
  SetUp();
  Systems({{{"T", "5", 1, "1", "0", "7"}}});
  // With the focus on the fleet, both the fleet and the failsoft must keep their old values, and
  // the focus must come back to item 2.
  Open(Keys({{key::Down}, check}));
  EXPECT_EQ(FieldShown(2), "5  ");
  EXPECT_EQ(FieldShown(6), "7  ");
  EXPECT_EQ(Config().FocusField, 2);
}

}  // namespace
}  // namespace screens_test
