/*
 * Runs the DTMF screen on scripted keys and checks its fourteen items: ten memories, two delays,
 * the dial speed and the ANI code. Tests that look at the window use Open, those that leave the
 * screen use Close and then read CommonData. Values planted in CommonData must be in place before
 * the screen opens. Text items are checked when they are left, and CommonData changes on OK, not
 * on Escape or Cancel.
 */
#include "screens/dtmf_screen.h"

#include <string>
#include <vector>

#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;

// The DTMF window's interior starts at screen row 5, column 20.
const WindowView kDtmf{5, 20};

// Items 11 to 14 sit one row lower than the numbering suggests because a row is left free after
// item 10. Every helper goes through RowOf, so item 10 is read on row 11 but item 11 on row 13.
class DtmfScreen : public OneScreenTest<screens::EditDtmf> {
 protected:
  // Items 1..10 on rows 2..11, items 11..14 on rows 13..16.
  static int RowOf(int item) { return item <= 10 ? item + 1 : item + 2; }
  static bool Highlighted(int item) { return kDtmf.Attr(RowOf(item), 3) == kInverse; }
  static std::string Value(int item) { return kDtmf.Text(RowOf(item), 37, 9); }
  // The unit has its own five columns beside the value, which lets a test see that it is erased
  // when the value turns to DISABLE.
  static std::string Unit(int item) { return kDtmf.Text(RowOf(item), 47, 5); }
  static bool AlertShows(const std::string& line) { return hl::Dump().find(line) != std::string::npos; }
};

TEST_F(DtmfScreen, OpensWithTheStoredValues) {
  // Blanks in front of a memory are dropped on display, while those of the ANI code are kept.
  // Index 10 is the memory labelled 0.
  Config().CommonData.dtmfMemory[3] = "  12#";
  Config().CommonData.dtmfMemory[10] = "999";
  Config().CommonData.aniCode = " 55";
  Config().CommonData.firstDigitDelay = 0;
  Open({});
  EXPECT_EQ(kDtmf.Text(0, 27, 6), " DTMF ");
  EXPECT_EQ(kDtmf.Text(4, 3, 52), "Memory 3  [16-digit: 0-9,*,#,P] :  12#              ");
  EXPECT_EQ(kDtmf.Text(11, 3, 40), "Memory 0  [16-digit: 0-9,*,#,P] :  999  ");
  EXPECT_EQ(kDtmf.Text(16, 3, 39), "ANI code  [16-digit: 0-9,*,#,P] :   55 ")
      << "the ANI code keeps its leading blank";
  EXPECT_EQ(Value(11), " DISABLE ");
  EXPECT_EQ(Unit(11), "     ") << "no unit for a disabled delay";
  EXPECT_EQ(Value(12), " DISABLE ");
  EXPECT_EQ(Value(13), " 80/80   ");
  EXPECT_EQ(kDtmf.Text(15, 47, 5), "msec.");
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(kDtmf.Text(19, 8, 6), "< OK >");
}

TEST_F(DtmfScreen, AMemoryOfDialCharactersIsTakenAndTheFocusMovesOn) {
  // Two Downs reach item 3, and Enter accepts the text and goes on to item 4.
  Open({key::Down, key::Down, "1", "2", "P", "#", "*", key::Enter});
  EXPECT_TRUE(Highlighted(4));
  EXPECT_FALSE(Highlighted(3));
  EXPECT_EQ(kDtmf.Text(4, 38, 16), "12P#*           ");
  EXPECT_EQ(kDtmf.Attr(4, 38), kNormal) << "the left field is plain text again";

  SetUp();
  // A small p is typed on purpose: it has to be stored as a capital.
  Close({key::Down, key::Down, "1", "2", "p", key::Enter, key::Tab, key::Enter});
  EXPECT_EQ(Config().CommonData.dtmfMemory[3], "12P");
}

TEST_F(DtmfScreen, OtherCharactersAreRefusedAndKeepTheFocus) {
  struct Case {
    std::vector<std::string> keys;
    int item;
    std::string first, second;
  };
  // Enter, Tab and Down each leave a field here, so the check is shown for three ways out. Five
  // Ups wrap from item 1 over 14 down to item 10, where "+" is an ordinary character and therefore
  // refused.
  const Case cases[] = {
      {{key::Down, key::Down, "1", "2", "A", key::Enter}, 3, "Invalid Memory",
       "Memory should only contain 0-9, *, #, P"},
      {{key::Up, "5", "X", key::Tab}, 14, "Invalid ANI Code", "ANI code should only contain 0-9, *, #, P"},
      {{key::Up, key::Up, key::Up, key::Up, key::Up, "+", key::Down}, 10, "Invalid Memory",
       "Memory should only contain 0-9, *, #, P"},
  };
  for (const Case& c : cases) {
    SetUp();
    // Taken after SetUp, so that only beeps from this run count.
    const int beeps = hl::Beeps();
    Open(c.keys);
    EXPECT_TRUE(AlertShows(c.first)) << c.first;
    EXPECT_TRUE(AlertShows(c.second)) << c.second;
    EXPECT_GT(hl::Beeps(), beeps);

    SetUp();
    std::vector<std::string> keys = c.keys;
    keys.push_back(key::Enter);  // closes the alert
    Open(keys);
    EXPECT_FALSE(AlertShows(c.first));
    EXPECT_EQ(Config().FocusField, c.item);
    EXPECT_TRUE(Highlighted(c.item));
  }
}

TEST_F(DtmfScreen, AnEmptiedMemoryIsStoredAsBlanks) {
  Config().CommonData.dtmfMemory[1] = "123";
  // Three Deletes empty "123" from the front, so the cursor starts on the first character.
  Close({key::Delete, key::Delete, key::Delete, key::Tab, key::Enter});
  EXPECT_TRUE(Config().CommonData.dtmfMemory[1].isBlank());
}

TEST_F(DtmfScreen, DelaysStepInHalfSecondsAndShowDisableForNothing) {
  // Ten Downs lead from item 1 to item 11, the first delay.
  const std::vector<std::string> toDelay(10, key::Down);
  // A delay counts half seconds from 0 to 255, and 0 means disabled. "-" at 0 wraps to 255, shown
  // as 127.5.
  Config().CommonData.firstDigitDelay = 0;
  std::vector<std::string> keys = toDelay;
  keys.push_back("-");
  Open(keys);
  EXPECT_EQ(Value(11), " 127.5   ");
  EXPECT_EQ(Unit(11), "sec. ");
  EXPECT_EQ(kDtmf.Attr(13, 38), kInverse);

  SetUp();
  // The other end: one step up from 255 gives 0, so the value reads DISABLE and the unit must go.
  Config().CommonData.firstDigitDelay = 255;
  keys.back() = "+";
  Open(keys);
  EXPECT_EQ(Value(11), " DISABLE ");
  EXPECT_EQ(Unit(11), "     ") << "the unit is erased";

  SetUp();
  Config().CommonData.pttHoldTime = 0;
  keys = toDelay;
  keys.insert(keys.end(), {key::Down, "+", " "});  // Space does nothing here
  Open(keys);
  EXPECT_EQ(Value(12), " 0.5     ");
  EXPECT_EQ(Unit(12), "sec. ");
}

TEST_F(DtmfScreen, DialSpeedWrapsOverItsTable) {
  struct Case {
    int stored;
    std::string key, shown;
  };
  // Speeds run from 0 to 8 and wrap at both ends. With 12 stored, "+" goes to the first entry and
  // "-" to the last.
  const Case cases[] = {{8, "+", " 50/50   "},  {0, "-", " 600/600 "}, {2, "+", " 160/80  "},
                        // A speed from a file past the table shows nothing and steps back in.
                        {12, "", "         "}, {12, "+", " 50/50   "}, {12, "-", " 600/600 "}};
  for (const Case& c : cases) {
    SetUp();
    Config().CommonData.dialSpeed = static_cast<model::Integer>(c.stored);
    // Two Ups wrap over item 14 to item 13, the dial speed.
    std::vector<std::string> keys = {key::Up, key::Up};
    if (!c.key.empty()) keys.push_back(c.key);
    Open(keys);
    EXPECT_EQ(Value(13), c.shown) << c.stored << " " << c.key;
  }
}

TEST_F(DtmfScreen, UpAndDownWrapOverTheFourteenItems) {
  Open({key::Up});
  EXPECT_TRUE(Highlighted(14));
  SetUp();
  Open({key::Up, key::Down});
  EXPECT_TRUE(Highlighted(1));
  SetUp();
  Open({key::Up, key::Enter});
  EXPECT_EQ(Config().FocusButton, 1) << "Enter on the ANI code moves to OK";
}

TEST_F(DtmfScreen, CancelKeepsAndOkWritesEveryValue) {
  // Types into items 1 and 2, passes over the other memories to item 11, then steps both delays
  // and the dial speed and fills the ANI code.
  const std::vector<std::string> changes = {"1", key::Down, "2",  key::Enter, key::Down, key::Down,
                                            key::Down, key::Down, key::Down, key::Down, key::Down,
                                            key::Down, "+",  key::Down, "+", key::Down, "-",
                                            key::Down, "*", "#"};
  // A copy, not a reference, so it keeps the values from before the runs. No SetUp stands between
  // the three runs: the last one relies on Escape and Cancel having changed nothing.
  const model::CommonDataRecord before = Config().CommonData;
  std::vector<std::string> keys = changes;
  keys.push_back(key::Escape);
  Close(keys);
  EXPECT_EQ(Config().CommonData, before);

  keys = changes;
  keys.insert(keys.end(), {key::Tab, key::Tab, key::Enter});  // Cancel
  Close(keys);
  EXPECT_EQ(Config().CommonData, before);

  keys = changes;
  keys.insert(keys.end(), {key::Tab, key::Enter});
  Close(keys);
  const model::CommonDataRecord& d = Config().CommonData;
  EXPECT_EQ(d.dtmfMemory[1], "1");
  EXPECT_EQ(d.dtmfMemory[2], "2");
  EXPECT_TRUE(d.dtmfMemory[3].isBlank());
  // One "+" ends at 2, so this delay started at 1; the dial speed went from 2 down to 1.
  EXPECT_EQ(d.firstDigitDelay, 2);
  EXPECT_EQ(d.pttHoldTime, 1);
  EXPECT_EQ(d.dialSpeed, 1);
  EXPECT_EQ(d.aniCode, "*#");
}

}  // namespace
}  // namespace screens_test
