/*
 * Checks the rules for a Motorola group's fields one function at a time, on records built in
 * memory. The checks return an optional alert whose text separates its lines with '|' and, for the
 * size code limits, whose box position is compared too. Fleet, unit and subfleet limits depend on
 * the record's size code, and SizeCodeForFleet goes the other way, from a fleet number to a code.
 * In the tables an empty alert string stands for "no fault".
 */
#include "screens/motorola_group_screen.h"

#include <string>
#include <vector>

#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::GroupRecord;

class MotorolaGroupChecks : public ScreenTest {
 protected:
  // Takes the fields as typed text, without padding or checking, so cases can hold short, blank or
  // out-of-range entries.
  static GroupRecord Group(model::Integer sizeCode, const char* fleet, const char* unit, const char* subfleet) {
    GroupRecord g;
    g.sizeCode = sizeCode;
    g.fleetNumber = fleet;
    g.unitNumber = unit;
    g.subfleet = subfleet;
    return g;
  }
};

// The codes are not alphabet positions: after E = 5 the letters used here go on with M = 12, O =
// 13 and Q = 14.
constexpr model::Integer A = 1, B = 2, C = 3, D = 4, E = 5, M = 12, O = 13, Q = 14;

TEST_F(MotorolaGroupChecks, AFleetPastItsSizeCodeGetsTheAlertOfThatCode) {
  struct Case {
    model::Integer sizeCode;
    const char* fleet;
    std::string alert;  // empty: allowed
  };
  // Digits are hexadecimal and judged one by one, with a short entry read from the right: "8"
  // under A is 008, so the 8 meets the 0-F limit of the third digit, while "800" breaks the 0-7
  // limit of the first. M looks at more than a maximum: 6 is allowed as first digit and 3 is not.
  // The blanks that pad the alert lines are part of the expected text.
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
    EXPECT_EQ(fault ? fault->text : "", c.alert) << "size code " << c.sizeCode << " fleet " << c.fleet;
    if (fault) {
      // The fleet box is the same for each size code. Its text has four lines and the box ends at
      // row 19; the two-line subfleet alert ends two rows higher, at 17.
      EXPECT_EQ(fault->top, 12);
      EXPECT_EQ(fault->left, 36);
      EXPECT_EQ(fault->bottom, 19);
      EXPECT_EQ(fault->right, 76);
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
  // Units are read from the right as well: "10" under A is 010, whose second digit must be 0.
  // Under B the limits meet at "3F", which passes, and "40", which does not. An empty subfleet
  // gets no alert here; MissingFieldFault is the check that asks for one.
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
    // Both checks run on the same record, so a case shows that a bad unit and a bad subfleet are
    // reported independently.
    const GroupRecord g = Group(c.sizeCode, "000", c.unit, c.subfleet);
    const auto unit = screens::UnitFault(g);
    const auto subfleet = screens::SubfleetFault(g);
    EXPECT_EQ(unit ? unit->text : "", c.unitAlert) << "size code " << c.sizeCode << " unit " << c.unit;
    EXPECT_EQ(subfleet ? subfleet->text : "", c.subfleetAlert)
        << "size code " << c.sizeCode << " subfleet " << c.subfleet;
    if (subfleet) {
      EXPECT_EQ(subfleet->top, 12);
      EXPECT_EQ(subfleet->bottom, 17);
    }
  }
}

TEST_F(MotorolaGroupChecks, FailsoftIsEmptyOrACodeFrom1To602) {
  struct Case {
    std::string text;
    bool refused;
  };
  // Blanks count as empty and are accepted. The other cases sit on both sides of each limit: 0 and
  // 1, 602 and 603.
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
  // Fields are asked for in the order size code, fleet, unit, subfleet. Without a size code the
  // group counts as blank even when the rest is filled in. A field of blanks is missing, but a "0"
  // is an entry.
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
  // The digit is the first of three, so "5" and "2" count as 005 and 002 and give A. From there
  // 0-1 gives A, 2-3 B, 4-5 C and 6 upwards D. Choosing a code does not approve the number: "712"
  // gives D, yet FleetFault refuses it under D.
  const Case cases[] = {{"5", A}, {"1FF", A}, {"2", A}, {"200", B}, {"3FF", B},
                        {"400", C}, {"5FF", C}, {"600", D}, {"712", D}, {"F00", D}};
  for (const auto& c : cases) EXPECT_EQ(screens::SizeCodeForFleet(c.fleet), c.want) << c.fleet;
}

}  // namespace
}  // namespace screens_test
