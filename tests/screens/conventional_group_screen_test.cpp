/*
 * Drives the conventional group screen with scripted keys and clicks and checks its text, colours,
 * focus and records. A typical case writes the tones of group 1 into the stored record and lets
 * Open run the screen until the script is used up. The screen edits the copy that Work returns, so
 * most results are read there, while Stored shows what reached the table. Rows and columns given
 * to kGroup count inside the window, but clicks take screen positions. Tests with several runs
 * call SetUp again before the next one, and anything they prepare has to follow that call.
 */
#include <string>
#include <vector>

#include "model/configuration.h"
#include "tests/screens/group_fixture.h"
#include "toolkit/edit_fields.h"

namespace screens_test {
namespace {

using model::Config;
using model::GroupRecord;
using model::ToneType;
using KeyList = std::vector<std::string>;

// The parentheses choose the vector constructor that takes a count and a value. The screen opens
// on item 1, so Downs(3) ends on item 4, the RX tone type, and Ups(4) wraps through 8, 7 and 6 to
// item 5, the TX tone type.
KeyList Downs(int n) { return KeyList(static_cast<size_t>(n), key::Down); }
KeyList Ups(int n) { return KeyList(static_cast<size_t>(n), key::Up); }

// One conventional system of two groups; the screen shows group 1.
class ConventionalGroup : public GroupScreenTest {
 protected:
  void SetUp() override {
    GroupScreenTest::SetUp();
    Systems({2});
  }
  static GroupRecord& Stored() { return Config().GroupTable[1]; }
  static const GroupRecord& Work() { return Config().GroupWork; }
  static std::string RxType() { return kGroup.Text(6, 38, 12); }
  static std::string TxType() { return kGroup.Text(7, 38, 12); }
  static std::string RxCode() { return kGroup.Text(6, 53, 24); }  // label and code
  static std::string TxCode() { return kGroup.Text(7, 53, 24); }
  static void Tones(int rxType, int rxCode, int txType, int txCode) {
    Stored().rxToneType() = static_cast<model::Integer>(rxType);
    Stored().rxToneCode() = static_cast<model::Integer>(rxCode);
    Stored().txToneType() = static_cast<model::Integer>(txType);
    Stored().txToneCode() = static_cast<model::Integer>(txCode);
  }
};

TEST_F(ConventionalGroup, ShowsTheGroupInItsWindow) {
  Tones(ToneType::Ctcss, 1, ToneType::Dcs, 1);
  Stored().squelchTailElim() = 1;
  Open({});
  const std::vector<std::string> want = {
      "┌─────────────────────────────────────────────────────────────────────────────┐",
      "│                            Group 1 Of System 1                              │",
      "│                                                                             │",
      "│ Group Tag     [8-char: A-Z,0-9,*] :  S1G1                                   │",
      "│ FCC Channel Number       [1..602] :  101                                    │",
      "│ Simplex                   [space] :  DISABLE                                │",
      "│ RX Tone Type                [+/-] :  CTCSS         RX Tone  [+/-] : 67.0    │",
      "│ TX Tone Type                [+/-] :  DCS           DCS Code [+/-] : 23      │",
      "│ Tone LockOut              [space] :  DISABLE                                │",
      "│ Squelch Tail Elimination  [space] :  ENABLE                                 │",
      "│ ANI Transmit Sequence       [+/-] :  ANI OFF                                │",
      "│                                                                             │",
      "│              [F4] : Check the FCC code                                      │",
      "├─────────────────────────────────────────────────────────────────────────────┤",
  };
  // The top border is on screen row 8, so want[n] is window row n: the F4 line is want[12], and
  // the colour checks below look at row 12.
  for (int r = 0; r < static_cast<int>(want.size()); ++r)
    EXPECT_EQ(hl::Text(8 + r, 1, 79), want[static_cast<size_t>(r)]) << "screen row " << 8 + r;
  // Columns 16 and 17 hold F4 and column 18 the closing bracket, so the highlight has to end
  // before the bracket.
  EXPECT_EQ(kGroup.Attr(12, 16), 0x0F) << "F4 stands out on a monochrome monitor";
  EXPECT_EQ(kGroup.Attr(12, 18), kNormal);
  EXPECT_EQ(kGroup.Attr(12, 20), kNormal) << "and the window's colours come back after it";
  EXPECT_EQ(kGroup.Attr(3, 2), kInverse);

  SetUp();
  Config().MonitorIsColour = -1;
  Open({});
  EXPECT_EQ(kGroup.Attr(12, 16), 0x74) << "red on a colour monitor";
}

// One "+" steps item 4 from NO TONE to CTCSS and opens edit field 9 for its code. TX changes and
// its field 10 opens when the focus leaves the item, which the second run does with Down.
// FindEditFieldIndex gives 0 for a field that is not open.
TEST_F(ConventionalGroup, AToneTypeOpensItsCodeAndLeavingItPairsTheOtherSide) {
  Open(Keys({Downs(3), {"+"}}));
  EXPECT_EQ(RxType(), " CTCSS      ");
  EXPECT_EQ(RxCode(), "RX Tone  [+/-] : 67.0   ");
  EXPECT_NE(toolkit::FindEditFieldIndex(9), 0) << "the code field is open";
  EXPECT_EQ(TxType(), " NO TONE    ") << "not before the item is left";

  SetUp();
  Open(Keys({Downs(3), {"+", key::Down}}));
  EXPECT_EQ(TxType(), " CTCSS      ");
  EXPECT_EQ(TxCode(), "TX Tone  [+/-] : 67.0   ");
  EXPECT_EQ(Work().txToneType(), ToneType::Ctcss);
  EXPECT_EQ(Work().txToneCode(), 1);
  EXPECT_NE(toolkit::FindEditFieldIndex(10), 0);
}

TEST_F(ConventionalGroup, BothSidesKeepOneKindOfToneSquelch) {
  struct Case {
    const char* what;
    int rxType, rxCode, txType, txCode;
    KeyList keys;  // from item 1
    int wantRxType, wantRxCode, wantTxType, wantTxCode;
  };
  // The side that is left decides. Leaving RX on CTCSS 7 turns TX from DCS 3 into CTCSS 7, while
  // leaving TX instead gives both sides DCS 3. DCS 4 beside DCS INVERT 9 stays even after both
  // types are left, as the two count as one kind.
  const Case cases[] = {
      {"RX CTCSS left: TX follows with its code", ToneType::Ctcss, 7, ToneType::Dcs, 3,
       Keys({Downs(3), {key::Down}}), ToneType::Ctcss, 7, ToneType::Ctcss, 7},
      {"TX DCS left: RX follows with its code", ToneType::Ctcss, 7, ToneType::Dcs, 3,
       Keys({Ups(4), {key::Down}}), ToneType::Dcs, 3, ToneType::Dcs, 3},
      {"DCS and DCS INVERT stand", ToneType::Dcs, 4, ToneType::DcsInvert, 9,
       Keys({Downs(3), {key::Down, key::Down}}), ToneType::Dcs, 4, ToneType::DcsInvert, 9},
      {"RX code left pairs too", ToneType::Dcs, 4, ToneType::NoTone, 1,
       Keys({Downs(3), {key::Right, "+", key::Down}}), ToneType::Dcs, 5, ToneType::Dcs, 5},
      {"TX code left pairs too", ToneType::NoTone, 1, ToneType::Ctcss, 2,
       Keys({Ups(4), {key::Right, "-", key::Down}}), ToneType::Ctcss, 1, ToneType::Ctcss, 1},
      {"a type no table holds pairs nothing", 7, 1, ToneType::Ctcss, 2,
       Keys({Downs(3), {key::Down}}), 7, 1, ToneType::Ctcss, 2},
      {"Left to the type item is no leaving", ToneType::Dcs, 4, ToneType::NoTone, 1,
       Keys({Downs(3), {key::Right, "+", key::Left}}), ToneType::Dcs, 5, ToneType::NoTone, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Tones(c.rxType, c.rxCode, c.txType, c.txCode);
    Open(c.keys);
    EXPECT_EQ(Work().rxToneType(), c.wantRxType) << c.what;
    EXPECT_EQ(Work().rxToneCode(), c.wantRxCode) << c.what;
    EXPECT_EQ(Work().txToneType(), c.wantTxType) << c.what;
    EXPECT_EQ(Work().txToneCode(), c.wantTxCode) << c.what;
  }
}

TEST_F(ConventionalGroup, NoToneOnOneSideTakesItFromTheOtherAndTheSquelchTail) {
  Tones(ToneType::Ctcss, 5, ToneType::Ctcss, 5);
  Stored().squelchTailElim() = 1;
  // "-" steps RX from CTCSS to NO TONE, and Down leaves the item. That sets TX to NO TONE with
  // code 1, switches off the squelch tail and closes both code fields.
  Open(Keys({Downs(3), {"-", key::Down}}));
  EXPECT_EQ(Work().txToneType(), ToneType::NoTone);
  EXPECT_EQ(Work().txToneCode(), 1);
  EXPECT_EQ(Work().squelchTailElim(), 0);
  EXPECT_EQ(TxType(), " NO TONE    ");
  EXPECT_EQ(TxCode(), std::string(24, ' ')) << "label and code gone";
  EXPECT_EQ(RxCode(), std::string(24, ' '));
  EXPECT_EQ(toolkit::FindEditFieldIndex(9), 0);
  EXPECT_EQ(toolkit::FindEditFieldIndex(10), 0);
  EXPECT_EQ(kGroup.Text(9, 38, 9), " DISABLE ");
}

// Both sides on CTCSS code 3; one side's type is stepped to NO TONE and a
// click goes to the other side's code, which leaving the type takes away.
TEST_F(ConventionalGroup, AClickOnACodeTheLeaveTakesAwayKeepsTheFocusOnTheType) {
  struct Case {
    const char* side;
    int typeItem;
    int clickRow;  // the other side's code, on the screen
  };
  // With RX in focus the click goes to TX's code on window row 7, which is screen row 9 + 7 - 1 =
  // 15. Screen column 2 + 69 = 71 is window column 70, the first character of the code after its
  // 17-column label at column 53.
  const Case cases[] = {{"RX", 4, 9 + 7 - 1}, {"TX", 5, 9 + 6 - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    SetUp();
    Tones(ToneType::Ctcss, 3, ToneType::Ctcss, 3);
    // Three steps lead from CTCSS through DCS and DCS INVERT to NO TONE. The tones change on the
    // other side when the click makes the screen leave the type, so the target exists when the
    // click is queued and is gone when it would take the focus.
    hl::PushKeys(Keys({Downs(c.typeItem - 1), {"+", "+", "+"}}));
    hl::PushClick(c.clickRow, 2 + 69);
    Open({});
    EXPECT_EQ(Config().FocusField, c.typeItem);
    EXPECT_EQ(Config().FocusButton, 0);
    EXPECT_TRUE(Highlighted(c.typeItem)) << "the type item keeps the focus, shown";
    EXPECT_EQ(kGroup.Attr(c.typeItem + 2, 39), kInverse);
    EXPECT_EQ(Work().rxToneType(), ToneType::NoTone);
    EXPECT_EQ(Work().txToneType(), ToneType::NoTone);

    // "+" steps the type with the focus; the side without a tone keeps code 1.
    SetUp();
    Tones(ToneType::Ctcss, 3, ToneType::Ctcss, 3);
    hl::PushKeys(Keys({Downs(c.typeItem - 1), {"+", "+", "+"}}));
    hl::PushClick(c.clickRow, 2 + 69);
    // These two steps are read after the click: NO TONE to CTCSS to DCS. They show that the type
    // still takes keys, and as it has not been left since, the other side stays on NO TONE.
    Open({"+", "+"});
    const bool rx = c.typeItem == 4;
    EXPECT_EQ(rx ? Work().rxToneType() : Work().txToneType(), ToneType::Dcs);
    EXPECT_EQ(rx ? Work().txToneType() : Work().rxToneType(), ToneType::NoTone);
    EXPECT_EQ(rx ? Work().txToneCode() : Work().rxToneCode(), 1);
  }
}

TEST_F(ConventionalGroup, ToneTypesAndCodesStepAndWrap) {
  struct Case {
    int rxType, rxCode;
    KeyList keys;  // on item 4, or on item 9 after Right
    int wantType, wantCode;
    std::string shown;  // label and code
  };
  // Types run NO TONE, CTCSS, DCS, DCS INVERT and round again, and a step of the type puts the
  // code back to 1: CTCSS 9 becomes DCS 1. Codes wrap at the end of their own table, 58 for CTCSS
  // and 104 for DCS, which is why DCS 58 goes on to 59. An empty text leaves the display
  // unchecked.
  const Case cases[] = {
      {ToneType::DcsInvert, 9, {"+"}, ToneType::NoTone, 1, std::string(24, ' ')},
      {ToneType::NoTone, 1, {"-"}, ToneType::DcsInvert, 1, "DCS Code [+/-] : 23     "},
      {ToneType::Ctcss, 9, {"+"}, ToneType::Dcs, 1, "DCS Code [+/-] : 23     "},
      {ToneType::Ctcss, 58, {key::Right, "+"}, ToneType::Ctcss, 1, "RX Tone  [+/-] : 67.0   "},
      {ToneType::Ctcss, 1, {key::Right, "-"}, ToneType::Ctcss, 58, "RX Tone  [+/-] : 254.1  "},
      {ToneType::Dcs, 58, {key::Right, "+"}, ToneType::Dcs, 59, ""},
      {ToneType::Dcs, 104, {key::Right, "+"}, ToneType::Dcs, 1, "DCS Code [+/-] : 23     "},
      {ToneType::Dcs, 1, {key::Right, "-"}, ToneType::Dcs, 104, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    Tones(c.rxType, c.rxCode, c.rxType, c.rxCode);
    Open(Keys({Downs(3), c.keys}));
    EXPECT_EQ(Work().rxToneType(), c.wantType) << c.rxType << "/" << c.rxCode;
    EXPECT_EQ(Work().rxToneCode(), c.wantCode) << c.rxType << "/" << c.rxCode;
    if (!c.shown.empty()) {
      EXPECT_EQ(RxCode(), c.shown) << c.rxType << "/" << c.rxCode;
    }
  }
}

TEST_F(ConventionalGroup, SquelchTailNeedsReceiveCtcss) {
  Tones(ToneType::Dcs, 1, ToneType::Dcs, 1);
  // Without Enter the message is still open when the script ends, so it can be read. The next run
  // closes it with Enter and looks at the item beneath.
  Open(Keys({Downs(6), {" "}}));
  EXPECT_TRUE(Shows("Squelch Tail Elimination can only"));
  EXPECT_TRUE(Shows("be enabled with CTCSS tone"));
  SetUp();
  Tones(ToneType::Dcs, 1, ToneType::Dcs, 1);
  Open(Keys({Downs(6), {" ", key::Enter}}));
  EXPECT_FALSE(Shows("Squelch Tail Elimination can only"));
  EXPECT_EQ(Work().squelchTailElim(), 0);
  EXPECT_EQ(kGroup.Text(9, 38, 9), " DISABLE ");
  EXPECT_TRUE(Highlighted(7));

  SetUp();
  Tones(ToneType::Ctcss, 1, ToneType::Ctcss, 1);
  Open(Keys({Downs(6), {" "}}));
  EXPECT_EQ(Work().squelchTailElim(), 1);
  EXPECT_EQ(kGroup.Text(9, 38, 9), " ENABLE  ");
  EXPECT_EQ(kGroup.Attr(9, 39), kInverse);
}

TEST_F(ConventionalGroup, UpDownAndEnterFollowTheScreensOwnOrder) {
  struct Case {
    KeyList keys;  // from item 1, both sides on CTCSS
    int focus;
  };
  // Codes 9 and 10 are reached with Right and lie outside the round of items 1 to 8, so eight
  // Downs come back to item 1. From a code, Up and Down go to the neighbours of its type: from 9
  // to 3 or 5, from 10 to 4 or 6.
  const Case cases[] = {
      {{key::Up}, 8},
      {Downs(8), 1},
      {Keys({Downs(3), {key::Right}}), 9},
      {Keys({Downs(3), {key::Right, key::Up}}), 3},
      {Keys({Downs(3), {key::Right, key::Down}}), 5},
      {Keys({Downs(3), {key::Right, key::Enter}}), 5},
      {Keys({Downs(4), {key::Right}}), 10},
      {Keys({Downs(4), {key::Right, key::Up}}), 4},
      {Keys({Downs(4), {key::Right, key::Down}}), 6},
      {Keys({Downs(4), {key::Right, key::Enter}}), 6},
      {Keys({Downs(4), {key::Right, key::Left}}), 5},
      {{key::Enter, key::Enter}, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    Tones(ToneType::Ctcss, 1, ToneType::Ctcss, 1);
    Open(c.keys);
    EXPECT_EQ(Config().FocusField, c.focus) << testing::PrintToString(c.keys);
    EXPECT_EQ(Config().FocusButton, 0);
  }
  // Right leads to a code only where there is one.
  SetUp();
  // The group has NO TONE after SetUp, so there is no item 9 to go to.
  Open(Keys({Downs(3), {key::Right}}));
  EXPECT_EQ(Config().FocusField, 4);
  // Enter on ANI Transmit Sequence goes to OK.
  SetUp();
  Open(Keys({Downs(7), {key::Enter}}));
  EXPECT_EQ(Config().FocusButton, 1);
  EXPECT_EQ(kGroup.Attr(14, 2), 0x7F);
}

TEST_F(ConventionalGroup, TheFccChannelMustBeWithinItsRange) {
  struct Case {
    std::string typed;
    bool refused;
    int stored;
  };
  // The last column is the value in the work copy, which takes the typed number even when it is
  // refused: 603 raises the alert and still stands in Work. What holds the user back is the focus,
  // which stays on item 2.
  const Case cases[] = {{"603", true, 603}, {"0", true, 0}, {"602", false, 602}, {"1", false, 1}};
  for (const Case& c : cases) {
    SetUp();
    Open(Keys({{key::Down}, Retype(c.typed, 3), {key::Down}}));
    EXPECT_EQ(Shows("Invalid FCC Code"), c.refused) << c.typed;
    EXPECT_EQ(Work().fccChannel(), c.stored) << c.typed;
    if (c.refused) {
      SetUp();
      Open(Keys({{key::Down}, Retype(c.typed, 3), {key::Down, key::Enter}}));
      EXPECT_EQ(Config().FocusField, 2) << "the focus stays: " << c.typed;
    }
  }
  SetUp();
  Open(Keys({{key::Down}, Retype("", 3), {key::Tab, key::Enter}}));
  EXPECT_TRUE(Shows("Blank group is not allowed"));
  EXPECT_TRUE(Shows("Please enter FCC Channel Number"));
  EXPECT_EQ(Stored().fccChannel(), 101) << "nothing stored";
}

TEST_F(ConventionalGroup, AGroupWithoutTonesAfterOneWithThemHasNoCodeFields) {
  Tones(ToneType::Ctcss, 3, ToneType::Ctcss, 3);
  Open({key::PageDown});
  EXPECT_EQ(Config().CurrentGroup, 2);
  EXPECT_EQ(toolkit::FindEditFieldIndex(9), 0);
  EXPECT_EQ(toolkit::FindEditFieldIndex(10), 0);
  EXPECT_EQ(RxCode(), std::string(24, ' '));

  SetUp();
  Tones(ToneType::Ctcss, 3, ToneType::Ctcss, 3);
  hl::PushKeys({key::PageDown});
  // Window row 6, column 70 held the first character of RX's code for group 1. If field 9 outlived
  // the page change, the click would move the focus there.
  hl::PushClick(9 + 6 - 1, 2 + 70 - 1);  // where RX's code was
  EXPECT_THROW(screens::EditConventionalGroup(), hl::ScriptEnded);
  EXPECT_EQ(Config().FocusField, 1) << "a click there selects nothing";
}

TEST_F(ConventionalGroup, F4HandsTheCheckedCodeToTheFccItemOnly) {
  // F4 opens the checker, the digits make 851.0125, Enter checks it to code 1 and Escape goes back
  // with that code. The code lands in the edit field first; Work takes it when item 2 is left, as
  // the second run shows.
  const KeyList check = {key::F(4), "8", "5", "1", "0", "1", "2", "5", key::Enter, key::Escape};
  Open(Keys({{key::Down}, check}));
  EXPECT_EQ(toolkit::GetEditFieldText(2), "1");
  EXPECT_EQ(FccShown(), "1  ");
  EXPECT_EQ(Config().FocusField, 2);
  EXPECT_EQ(TagShown(), "S1G1    ") << "the tag is back in its field";
  EXPECT_NE(toolkit::FindEditFieldIndex(1), 0);

  // Left, the item takes the code into the group.
  SetUp();
  Open(Keys({{key::Down}, check, {key::Down}}));
  EXPECT_EQ(Work().fccChannel(), 1);

  // With another item focused nothing changes but the focus stays.
  SetUp();
  // Two Downs focus item 3, so the code 1 handed back is dropped and the channel field keeps 101.
  Open(Keys({Downs(2), check}));
  EXPECT_EQ(toolkit::GetEditFieldText(2), "101");
  EXPECT_EQ(Config().FocusField, 3);
  EXPECT_TRUE(Highlighted(3));

  // The tag typed before F4 survives it.
  SetUp();
  Open(Keys({{"X"}, check}));
  EXPECT_EQ(Trim(toolkit::GetEditFieldText(1)), "XS1G1");
  EXPECT_EQ(Config().FocusField, 1);
}

}  // namespace
}  // namespace screens_test
