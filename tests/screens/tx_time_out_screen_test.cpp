/*
 * Tests the TX time-out timer screen from drawing to storing, with scripted keys. Open leaves the
 * screen standing when the keys run out, so its cells and the focus can be examined; Close is used
 * where the keys end the screen, so the stored record can be compared. The Time field exists just
 * while the timer is on, which changes both what is drawn and where the arrow keys lead. Cases
 * start with SetUp to return to the same initial state, except where a test reopens the screen on
 * what it has just stored.
 */
#include "screens/tx_time_out_screen.h"

#include <string>
#include <vector>

#include "model/configuration.h"
#include "tests/screens/screens_fixture.h"
#include "toolkit/edit_fields.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;

// The window's interior starts at screen row 13, column 4.
const WindowView kTimer{13, 4};

class TxTimeOutScreen : public OneScreenTest<screens::EditTxTimeOut> {
 protected:
  // Looks the record up afresh on each call, so it follows the current system after another SetUp.
  static model::SystemRecord& Stored() { return Config().SystemTable[Config().CurrentSystem]; }
  static std::string Timer() { return kTimer.Text(4, 33, 9); }
  static std::string Inhibit() { return kTimer.Text(5, 33, 9); }
  static std::string TimeLine() { return kTimer.Text(4, 45, 29); }
  static bool Highlighted(int item) {
    // Time shares row 4 with the timer switch, so it is told apart by its own column, 48. Items 1
    // and 2 are on rows 4 and 5, which is item + 3.
    return item == 3 ? kTimer.Attr(4, 48) == kInverse : kTimer.Attr(item + 3, 3) == kInverse;
  }
};

TEST_F(TxTimeOutScreen, AResetSystemShowsTheTimerOffAndNoTime) {
  Open({});
  const std::vector<std::string> want = {
      "┌───────────────────────────────────────────────────────────────────────────┐",
      "│                                                                           │",
      "│                              TX TIME-OUT TIMER                            │",
      "│                                                                           │",
      "│  TX Time-out Timer   [space] :  DISABLE                                   │",
      "│  TX Inhibit          [space] :  DISABLE                                   │",
      "│                                                                           │",
      "│                                                                           │",
      "├───────────────────────────────────────────────────────────────────────────┤",
      "│               < OK >          < Cancel >          < F1: Help >            │",
      "└───────────────────────────────────────────────────────────────────────────┘",
  };
  // The frame lies one row above and one column left of the interior at 13, 4, and 77 cells cover
  // the 75 inside plus both borders.
  ExpectRows(12, 3, 77, want);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(toolkit::FindEditFieldIndex(16), 1);
  EXPECT_EQ(toolkit::FindEditFieldIndex(18), 0) << "no Time field while the timer is off";
}

TEST_F(TxTimeOutScreen, TheTimeIsShownWhileTheTimerIsOnAndStepsInHalfMinutes) {
  struct Case {
    std::vector<std::string> keys;
    std::string timeLine;  // 29 cells from window column 45
  };
  const std::string off(29, ' ');
  // The time counts half minutes from 1 to 255. It starts at 2, shown as 1.0; "-" gives 0.5, and
  // another wraps to 255, shown as 127.5, from where "+" returns to 0.5. Switching the timer off
  // again must blank the 29 cells.
  const Case cases[] = {
      {{" "}, "   Time  [+/-] :  1.0   min. "},
      {{" ", key::Right, "-"}, "   Time  [+/-] :  0.5   min. "},
      {{" ", key::Right, "-", "-"}, "   Time  [+/-] :  127.5 min. "},
      {{" ", key::Right, "-", "-", "+"}, "   Time  [+/-] :  0.5   min. "},
      {{" ", key::Right, "+", "+"}, "   Time  [+/-] :  2.0   min. "},
      {{" ", key::Right, " "}, "   Time  [+/-] :  1.0   min. "},  // Space does nothing on Time
      {{" ", " "}, off},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.keys));
    SetUp();
    Open(k.keys);
    EXPECT_EQ(TimeLine(), k.timeLine);
    // The edit field has to come and go together with its text.
    EXPECT_EQ(toolkit::FindEditFieldIndex(18) != 0, k.timeLine != off);
  }
  SetUp();
  Open({" "});
  EXPECT_EQ(Timer(), " ENABLE  ");
}

TEST_F(TxTimeOutScreen, EnterUpDownLeftAndRightMoveAsTheTimerAllows) {
  struct Case {
    std::vector<std::string> keys;
    Integer field, button;
  };
  // From Time, Enter, Up and Down lead to item 2 and Left returns to item 1. Up and Down wrap
  // between items 1 and 2, leaving Time out. Enter on item 2 goes on to OK, which is field 0,
  // button 1.
  const Case cases[] = {
      {{key::Enter}, 2, 0},
      {{key::Enter, key::Enter}, 0, 1},
      {{" ", key::Right, key::Enter}, 2, 0},
      {{" ", key::Right, key::Up}, 2, 0},
      {{" ", key::Right, key::Down}, 2, 0},
      {{" ", key::Right, key::Left}, 1, 0},
      {{" ", key::Right}, 3, 0},
      {{key::Right}, 1, 0},  // the timer is off: nothing leads to the time
      {{key::Down, key::Down}, 1, 0},
      {{key::Up}, 2, 0},
      {{key::Down, key::Right}, 2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.keys));
    SetUp();
    Open(k.keys);
    EXPECT_EQ(Config().FocusField, k.field);
    EXPECT_EQ(Config().FocusButton, k.button);
    // Field 0 means that a button has the focus, and then there is no item row to look at.
    if (k.field > 0) {
      EXPECT_TRUE(Highlighted(k.field));
    }
  }
  // A click on the Time field focuses it.
  SetUp();
  // Set before the screen opens, because there is no Time field to click while the timer is off.
  // The click lands on window row 4, column 62.
  Stored().txTimeOutEnabled = 1;
  hl::PushClick(13 + 4 - 1, 4 + 62 - 1);
  Open({});
  EXPECT_EQ(Config().FocusField, 3);
  EXPECT_TRUE(Highlighted(3));
}

TEST_F(TxTimeOutScreen, OkStoresTheThreeFieldsAndEscapeNothing) {
  // Space switches the timer on, Right reaches Time, "+" raises it from 2 to 3, Down and Space
  // switch the inhibit on, and Tab and Enter press OK.
  Close({" ", key::Right, "+", key::Down, " ", key::Tab, key::Enter});
  EXPECT_EQ(Stored().txTimeOutEnabled, 1);
  EXPECT_EQ(Stored().txTimeOutTime, 3);
  EXPECT_EQ(Stored().txInhibit, 1);

  SetUp();
  // A copy, not a reference, or the comparison would be of the record with itself. It also serves
  // after the next SetUp, which restores the same starting record.
  const model::SystemRecord before = Stored();
  Close({" ", key::Right, "+", key::Down, " ", key::Escape});
  EXPECT_TRUE(Stored() == before);
  SetUp();
  Close({" ", key::Right, "+", key::Tab, key::Tab, key::Enter});  // Cancel
  EXPECT_TRUE(Stored() == before);
}

TEST_F(TxTimeOutScreen, SwitchingTheTimerOffKeepsTheTime) {
  Stored().txTimeOutEnabled = 1;
  Stored().txTimeOutTime = 10;
  Open({});
  EXPECT_EQ(TimeLine(), "   Time  [+/-] :  5.0   min. ");
  SetUp();
  Stored().txTimeOutEnabled = 1;
  Stored().txTimeOutTime = 10;
  Close({" ", key::Tab, key::Enter});
  EXPECT_EQ(Stored().txTimeOutEnabled, 0);
  EXPECT_EQ(Stored().txTimeOutTime, 10);
  // No SetUp before this one: the screen opens on the record that OK stored with the timer off.
  // Space switches it on and brings back 10 half minutes, 5.0.
  Open({" "});
  EXPECT_EQ(TimeLine(), "   Time  [+/-] :  5.0   min. ");
}

TEST_F(TxTimeOutScreen, HelpShowsTheTimersHelpAndKeepsTheScreen) {
  Open({key::F(1)});
  // The script ends while the help is still up. The second run closes it with Enter to see what
  // remains on the screen.
  EXPECT_NE(hl::Dump().find("Save current values of TX Time-out"), std::string::npos) << hl::Dump();
  SetUp();
  Open({key::F(1), key::Enter});
  EXPECT_EQ(kTimer.Attr(9, 52), 0x7F) << "Help carries the default mark";
  EXPECT_EQ(Config().FocusField, 1);
}

}  // namespace
}  // namespace screens_test
