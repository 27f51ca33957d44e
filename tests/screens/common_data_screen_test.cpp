/*
 * Plays scripted keys and clicks into the COMMON DATA screen and the DTMF and SCAN screens it
 * opens. Open leaves the screen on view when the script ends, while Close needs a script that
 * leaves it. Edits go to CommonWork and reach CommonData on OK, so tests look at both to tell what
 * was typed from what was stored. SetUp is called again where the next script needs fresh data;
 * without it, what was stored so far carries over.
 */
#include "screens/common_data_screen.h"

#include <string>
#include <vector>

#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;

// The COMMON DATA window's interior starts at screen row 6, column 3.
const WindowView kCommon{6, 3};
// The DTMF and SCAN windows, by their titles on the top border.
bool DtmfIsOpen() { return hl::Text(4, 46, 6) == " DTMF "; }
bool ScanIsOpen() { return hl::Text(6, 38, 13) == " SCAN ENABLE "; }


class CommonDataScreen : public OneScreenTest<screens::EditCommonData> {
 protected:
  // Item 1 stands on window row 2, so an item's row is its number plus 1. Column 3 holds the first
  // letter of its label.
  static bool Highlighted(int item) { return kCommon.Attr(item + 1, 3) == kInverse; }
  static std::string HomeSystem() { return kCommon.Text(2, 48, 8); }
  // The edit field starts at column 49, one further right than the value texts, which begin with a
  // blank at 48.
  static std::string HomeGroupField() { return kCommon.Text(3, 49, 3); }
};

TEST_F(CommonDataScreen, OpensAtItsPlaceWithTheStoredValues) {
  Config().CommonData.failsoftAlert = 1;
  // A timer of 0 is shown as CONTINUOUS, not as a number.
  Config().CommonData.systemTagTimer = 0;
  Open({});
  const std::vector<std::string> want = {
      "┌───────────────────────── COMMON DATA ─────────────────────────────┐",
      "│                                                                   │",
      "│  Home System                          [+/-] :  NONE               │",
      "│  Home Group                        [1..109] :                     │",
      "│  System Tag Timer                     [+/-] :  CONTINUOUS         │",
      "│  Alert Tone                         [space] :  ENABLE             │",
      "│  Failsoft Alert       (Motorola)    [space] :  ENABLE             │",
      "│  Auto Interconnect                  [space] :  DISABLE            │",
      "│  Phone Time-out Timer               [space] :  DISABLE            │",
      "│  Scan                               [space] :  DISABLE            │",
      "│  DTMF Information                              EDIT               │",
      "│                                                                   │",
      "├───────────────────────────────────────────────────────────────────┤",
      "│         < OK >            < Cancel >            < F1: Help >      │",
      "└───────────────────────────────────────────────────────────────────┘",
  };
  for (int r = 0; r < static_cast<int>(want.size()); ++r)
    EXPECT_EQ(hl::Text(5 + r, 2, 69), want[static_cast<size_t>(r)]) << "screen row " << 5 + r;
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(kCommon.Attr(2, 49), kInverse) << "the focused value is highlighted too";
  for (int item = 2; item <= 9; ++item) EXPECT_FALSE(Highlighted(item)) << item;
  EXPECT_EQ(kCommon.Attr(5, 49), kNormal);
}

TEST_F(CommonDataScreen, PlusAndMinusStepAndWrap) {
  struct Case {
    std::vector<std::string> keys;
    int row;
    std::string shown;
  };
  // Home System starts at 0, shown as NONE, and "-" wraps it to 10. The timer starts at 1, so one
  // "-" gives 0, CONTINUOUS, and a second wraps to 15.
  const Case cases[] = {
      {{"-"}, 2, " 10     "},
      {{"-", "+"}, 2, " NONE   "},
      {{"+", "+"}, 2, " 2      "},
      {{" "}, 2, " NONE   "},  // Space does not step a number
      {{key::Down, key::Down, "-"}, 4, " CONTINUOUS "},
      {{key::Down, key::Down, "-", "-"}, 4, " 15         "},
      {{key::Down, key::Down, "+"}, 4, " 2          "},
      {{key::Down, key::Down, key::Down, " "}, 5, " DISABLE "},
      {{key::Down, key::Down, key::Down, " ", " "}, 5, " ENABLE  "},
      {{key::Down, key::Down, key::Down, "+"}, 5, " ENABLE  "},  // "+" does not toggle
  };
  for (const Case& c : cases) {
    SetUp();
    Open(c.keys);
    // The expected texts carry their trailing blanks, so remains of a longer value, such as the
    // end of CONTINUOUS behind 15, would fail the comparison.
    EXPECT_EQ(kCommon.Text(c.row, 48, static_cast<int>(c.shown.size())), c.shown)
        << "after " << c.keys.size() << " keys, row " << c.row;
    EXPECT_EQ(kCommon.Attr(c.row, 49), kInverse) << "redrawn highlighted";
  }
}

TEST_F(CommonDataScreen, UpAndDownWrapOverTheNineItems) {
  Open({key::Up});
  EXPECT_TRUE(Highlighted(9));
  EXPECT_FALSE(Highlighted(1));
  SetUp();
  Open(Join({Repeat(key::Down, 9)}));
  EXPECT_TRUE(Highlighted(1));
}

TEST_F(CommonDataScreen, HomeGroupFollowsHomeSystemWhenItIsLeft) {
  // Three steps make the system 3. Leaving the item with no home group yet sets the group to 1.
  Open({"+", "+", "+", key::Down});
  EXPECT_EQ(HomeSystem(), " 3      ");
  EXPECT_EQ(HomeGroupField(), "1  ");
  EXPECT_EQ(Config().CommonWork.homeGroup, 1);
  EXPECT_TRUE(Highlighted(2));

  SetUp();
  Config().CommonData.homeSystem = 3;
  Config().CommonData.homeGroup = 7;
  // Three steps down from 3 reach NONE, and leaving the item then clears the stored group 7 from
  // the work record.
  Open({"-", "-", "-", key::Down});
  EXPECT_EQ(HomeSystem(), " NONE   ");
  EXPECT_EQ(HomeGroupField(), "   ") << "no home system has no home group";
  EXPECT_EQ(Config().CommonWork.homeGroup, 0);
}

TEST_F(CommonDataScreen, HomeGroupOutOfRangeIsRefusedAndKeepsTheFocus) {
  // 110 is one above the highest group. Tab tries to leave the field, and that is when the number
  // is checked.
  Open({key::Down, "1", "1", "0", key::Tab});
  EXPECT_EQ(hl::Text(17, 28, 45),
            "          Invalid Home Group Number          ");
  EXPECT_EQ(hl::Text(18, 28, 45), "  Home Group must be in the range [1..109]   ");
  EXPECT_GE(hl::Beeps(), 1);

  SetUp();
  Open({key::Down, "1", "1", "0", key::Tab, key::Enter});
  // The field number is set and the button number is 0 while an item has the focus; on a button it
  // is the other way round.
  EXPECT_EQ(Config().ScreenFocusField, 2);
  EXPECT_EQ(Config().ScreenFocusButton, 0);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_EQ(Config().CommonWork.homeGroup, 110) << "the number stays until it is corrected";
  EXPECT_EQ(HomeGroupField(), "110");

  // A home group from a file that is no group number is refused the same way.
  SetUp();
  Config().CommonData.homeSystem = 1;
  Config().CommonData.homeGroup = -5;
  Open({key::Down, key::Tab});
  EXPECT_EQ(hl::Text(17, 28, 45), "          Invalid Home Group Number          ");

  // Correcting it lets the focus go on.
  SetUp();
  // The first digit typed after the alert replaces the refused 110 instead of adding to it, so the
  // field ends up with 109.
  Open({key::Down, "1", "1", "0", key::Tab, key::Enter, "1", "0", "9", key::Down});
  EXPECT_EQ(Config().CommonWork.homeGroup, 109);
  EXPECT_TRUE(Highlighted(3));
}

TEST_F(CommonDataScreen, OkIsRefusedWhileHomeGroupFailsItsCheck) {
  Config().CommonData.homeSystem = 2;
  Config().CommonData.homeGroup = 5;
  // The typed "0" replaces the 5 and is refused as a group number, although 0 is also how a
  // missing group is stored. To get that, the field has to be emptied.
  hl::PushKeys({key::Down, "0"});
  hl::PushClick(18, 12);  // "< OK >"
  Open({});
  EXPECT_NE(hl::Dump().find("Invalid Home Group Number"), std::string::npos);
  EXPECT_EQ(Config().CommonWork.homeGroup, 0);
  EXPECT_EQ(Config().CommonData.homeGroup, 5) << "nothing stored";
  EXPECT_EQ(Config().ScreenFocusField, 2);
}

TEST_F(CommonDataScreen, AnEmptyHomeGroupMeansNone) {
  Config().CommonData.homeSystem = 2;
  Config().CommonData.homeGroup = 5;
  Close({key::Down, key::Delete, key::Tab, key::Enter});
  EXPECT_EQ(Config().CommonData.homeGroup, 0);
  EXPECT_EQ(Config().CommonData.homeSystem, 2);
}

TEST_F(CommonDataScreen, EscapeDiscardsAndOkStores) {
  // Leaving Home System at 3 fills in group 1, which the "4" replaces. The rest steps the timer
  // from 1 to 2, turns the alert tone off and turns the failsoft alert on.
  const std::vector<std::string> changes = {"+", "+", "+", key::Down, "4",
                                            key::Down, "+", key::Down, " ", key::Down, " "};
  const model::CommonDataRecord before = Config().CommonData;
  Close(Join({changes, {key::Escape}}));
  EXPECT_EQ(Config().CommonData, before);
  EXPECT_EQ(hl::Text(7, 50, 6), "      ") << "the window is gone";

  // Escape stored nothing, so the same keys start from the same values again and this time end on
  // OK.
  Close(Join({changes, {key::Tab, key::Enter}}));
  const model::CommonDataRecord& d = Config().CommonData;
  EXPECT_EQ(d.homeSystem, 3);
  EXPECT_EQ(d.homeGroup, 4);
  EXPECT_EQ(d.systemTagTimer, 2);
  EXPECT_EQ(d.alertTone, 0);
  EXPECT_EQ(d.failsoftAlert, 1);
  // The reserved part has no item on the screen and has to come through OK unchanged.
  EXPECT_EQ(d.reserved, before.reserved);

  Open({});
  EXPECT_EQ(HomeSystem(), " 3      ");
  EXPECT_EQ(HomeGroupField(), "4  ");
  EXPECT_EQ(kCommon.Text(4, 48, 4), " 2  ");
  EXPECT_EQ(kCommon.Text(5, 48, 9), " DISABLE ");
  EXPECT_EQ(kCommon.Text(6, 48, 9), " ENABLE  ");
}

TEST_F(CommonDataScreen, CancelButtonLeavesEverythingAsItWas) {
  const model::CommonDataRecord before = Config().CommonData;
  // The first Tab goes to OK and the second to Cancel.
  Close({"+", key::Tab, key::Tab, key::Enter});
  EXPECT_EQ(Config().CommonData, before);
}

TEST_F(CommonDataScreen, ScanOnShowsASecondEditFieldThatOpensTheScanScreen) {
  // Seven Downs from item 1 reach item 8, Scan.
  const auto toScan = Repeat(key::Down, 7);
  Open(Join({toScan, {key::Right}}));
  EXPECT_FALSE(ScanIsOpen()) << "Right on Scan while it is off does nothing";

  SetUp();
  Open(Join({toScan, {" "}}));
  EXPECT_EQ(kCommon.Text(9, 48, 8), " ENABLE ");
  EXPECT_EQ(kCommon.Text(9, 59, 6), " EDIT ");
  EXPECT_EQ(Config().CommonWork.scanEnabled, 1);

  SetUp();
  Open(Join({toScan, {" ", " "}}));
  EXPECT_EQ(kCommon.Text(9, 59, 6), "      ") << "Scan off closes the field";

  SetUp();
  Open(Join({toScan, {" ", key::Right}}));
  EXPECT_TRUE(ScanIsOpen());

  SetUp();
  Open(Join({toScan, {" ", key::Right, key::Escape}}));
  EXPECT_FALSE(ScanIsOpen());
  // Escape closes the SCAN window alone, and this screen goes on with the focus where it was.
  EXPECT_TRUE(Highlighted(8)) << "back on Scan";
  EXPECT_EQ(Config().ScreenFocusField, 8);
  EXPECT_EQ(kCommon.Text(9, 48, 17), " ENABLE     EDIT ");

  // A click on the field opens it too, from any item.
  SetUp();
  Config().CommonData.scanEnabled = 1;
  // Window row 9, column 60 becomes screen row 14, column 62. That is inside " EDIT ", which
  // starts at window column 59 and is there from the start because scan was stored as on.
  hl::PushClick(6 + 9 - 1, 3 + 60 - 1);
  Open({});
  EXPECT_TRUE(ScanIsOpen());
}

TEST_F(CommonDataScreen, DtmfInformationMovesToOkOrOpensTheDtmfScreen) {
  Open({key::Up, key::Enter});
  // Enter on the last item moves to OK without running it, which takes a second Enter.
  EXPECT_EQ(Config().ScreenFocusButton, 1);
  EXPECT_EQ(Config().ScreenFocusField, 0);
  EXPECT_FALSE(Highlighted(9));

  SetUp();
  Close({key::Up, key::Enter, key::Enter});  // Enter again runs OK

  SetUp();
  Open({key::Up, key::Right});
  EXPECT_TRUE(DtmfIsOpen());

  SetUp();
  Open({key::Up, key::Right, key::Escape});
  EXPECT_FALSE(DtmfIsOpen());
  EXPECT_TRUE(Highlighted(9));

  SetUp();
  hl::PushClick(6 + 10 - 1, 3 + 50 - 1);
  Open({});
  EXPECT_TRUE(DtmfIsOpen());
}

// After the 9, the first Up goes back to Home System and the second wraps to DTMF Information.
// Passing Home System again must not reset the group to 1, and coming back from DTMF must not
// reload the stored values.
TEST_F(CommonDataScreen, WorkOnScreenSurvivesTheSubScreens) {
  // Home Group typed, then to DTMF and back: the fields open again with the work.
  Close({"+", key::Down, "9", key::Up, key::Up, key::Right, key::Escape, key::Tab, key::Enter});
  EXPECT_EQ(Config().CommonData.homeSystem, 1);
  EXPECT_EQ(Config().CommonData.homeGroup, 9);
}

TEST_F(CommonDataScreen, WhatTheSubScreensStoredOutlivesEscapeAndCancel) {
  // DTMF's OK writes its memory at once; Escape here does not take it back.
  Close({key::Up, key::Right, "5", key::Tab, key::Enter, key::Escape});
  // The "5" goes into the first memory, Tab and Enter run the OK of DTMF, and the last Escape
  // closes this screen.
  EXPECT_EQ(Config().CommonData.dtmfMemory[1], "5");

  // SCAN's OK keeps its revert through Cancel, while Scan itself, this
  // screen's own item, is not stored.
  SetUp();
  Close(Join({Repeat(key::Down, 7),
              {" ", key::Right, " ", key::Tab, key::Enter, key::Tab, key::Tab, key::Enter}}));
  // The second Space changes the revert inside SCAN, whose own OK stores it. The two Tabs after
  // that lead to Cancel, which drops the change to Scan.
  EXPECT_EQ(Config().CommonData.scanRevert, 1);
  EXPECT_EQ(Config().CommonData.scanEnabled, 0);
}

TEST_F(CommonDataScreen, F1ShowsTheHelpAndTheScreenGoesOn) {
  Open({key::F(1)});
  EXPECT_NE(hl::Dump().find("HELP FILE"), std::string::npos);
  EXPECT_EQ(Config().ContextCode, 3);

  SetUp();
  // Enter closes the help, and the Down after it shows that keys reach this screen again.
  Open({key::F(1), key::Enter, key::Down});
  EXPECT_EQ(hl::Dump().find("HELP FILE"), std::string::npos);
  EXPECT_TRUE(Highlighted(2));
}

}  // namespace
}  // namespace screens_test
