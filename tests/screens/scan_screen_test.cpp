/*
 * Checks the scan settings screen through scripted input: how stored values are shown, which keys
 * step them and when they reach CommonData. The tests put their values into the shared
 * configuration before the screen opens, and the screen edits them until OK writes them back.
 * Helpers translate an item number from 1 to 7 into its row, its label column and the keys that
 * lead to it.
 */
#include "screens/scan_screen.h"

#include <string>
#include <vector>

#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;

// The SCAN window's interior starts at screen row 7, column 20.
const WindowView kScan{7, 20};

class ScanScreen : public OneScreenTest<screens::EditScan> {
 protected:
  // Items 1..4 on rows 2..5 (label column 3), 5..7 on rows 7..9 (label column 8).
  static int RowOf(int item) { return item <= 4 ? item + 1 : item + 2; }
  static bool Highlighted(int item) { return kScan.Attr(RowOf(item), item <= 4 ? 3 : 8) == kInverse; }
  // The focus starts on item 1, so item - 1 presses of Down reach the item. The number must be at
  // least 1, or the cast yields an enormous length.
  static std::vector<std::string> To(int item, std::vector<std::string> then) {
    std::vector<std::string> keys(static_cast<size_t>(item - 1), key::Down);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
  }
};

TEST_F(ScanScreen, OpensWithTheStoredValues) {
  Config().CommonData.scanRevert = 1;
  // Delays count half seconds, so 20 shows as 10.0 and 255 as 127.5, while 0 shows as DISABLE.
  Config().CommonData.txScanResumeDelay = 0;
  Config().CommonData.scanTiming[3] = 255;
  Open({});
  EXPECT_EQ(kScan.Text(0, 19, 13), " SCAN ENABLE ");
  EXPECT_EQ(kScan.Text(2, 3, 45), "Scan Revert             [space] :  HOME      ");
  EXPECT_EQ(kScan.Text(3, 3, 50), "RX Scan Resume Delay      [+/-] :  10.0    sec.   ");
  EXPECT_EQ(kScan.Text(5, 3, 50), "TX Scan Resume Delay      [+/-] :  DISABLE        ");
  EXPECT_EQ(kScan.Text(6, 3, 16), "Scan Timing for:");
  EXPECT_EQ(kScan.Text(7, 8, 48), "Conventional with DCS[+/-] :    5     Data words");
  EXPECT_EQ(kScan.Text(9, 8, 48), "LTR Trunking         [+/-] :    255   Data words");
  EXPECT_EQ(kScan.Text(12, 10, 6), "< OK >");
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(kScan.Attr(2, 38), kInverse);
}

TEST_F(ScanScreen, ValuesStepAndWrap) {
  struct Case {
    int item;
    model::Integer stored;
    std::vector<std::string> keys;
    std::string shown;  // from the value column
  };
  // Timings wrap within 1 to 255, delays within 0 to 255 because 0 is their DISABLE. A stray 300
  // goes to 1 with "+" and to 255 with "-", whichever bound is nearer.
  const Case cases[] = {
      {5, 1, {"-"}, " 255 "},
      {6, 255, {"+"}, " 1   "},
      {7, 5, {" "}, " 5   "},  // Space does not step a timing
      {5, 0, {"-"}, " 255 "},  // values from a file outside 1..255 step back in
      {5, 0, {"+"}, " 1   "},
      {6, 300, {"-"}, " 255 "},
      {6, 300, {"+"}, " 1   "},
      {2, 255, {"+"}, " DISABLE      "},
      {2, 255, {"+", "+"}, " 0.5     sec."},
      {4, 0, {"-"}, " 127.5   sec."},
      {4, 20, {" "}, " 10.0    sec."},  // nor a delay
      {1, 0, {" "}, " HOME   "},
      {3, 1, {" "}, " BUSY   "},
      {3, 1, {" ", " "}, " HOME   "},
      {1, 0, {"+"}, " BUSY   "},  // "+" does not toggle a revert
  };
  for (const Case& c : cases) {
    SetUp();
    model::CommonDataRecord& d = Config().CommonData;
    // Listed in the order of the items, so item n is entry n - 1. The pointers lead into the live
    // configuration, where the value must stand before Open.
    model::Integer* values[] = {&d.scanRevert,        &d.rxScanResumeDelay, &d.txScanRevert,
                                &d.txScanResumeDelay, &d.scanTiming[1],     &d.scanTiming[2],
                                &d.scanTiming[3]};
    *values[c.item - 1] = c.stored;
    Open(To(c.item, c.keys));
    const int column = c.item <= 4 ? 37 : 39;
    // The trailing blanks of the expected text matter: going from 255 to 1 must leave no digits of
    // the longer number behind.
    EXPECT_EQ(kScan.Text(RowOf(c.item), column, static_cast<int>(c.shown.size())), c.shown)
        << "item " << c.item << " from " << c.stored;
  }
}

TEST_F(ScanScreen, EnterOnTheLastTimingMovesToOkAndDownWraps) {
  Open(To(7, {key::Enter}));
  EXPECT_EQ(Config().FocusButton, 1);
  // While a button has the focus, the field number is 0.
  EXPECT_EQ(Config().FocusField, 0);
  SetUp();
  Open(To(7, {key::Down}));
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(7));
}

TEST_F(ScanScreen, OkWritesTheValuesAndEscapeNothing) {
  Config().CommonData.scanParamA[1] = 9;
  Config().CommonData.scanParamA[2] = 8;
  Config().CommonData.scanParamA[3] = 7;
  // Six Downs pass through the seven items. The steps turn reverts 0 into 1, the delays 20 into 19
  // and 21, and the timings 5 into 6, 4 and, with two steps, 3.
  const std::vector<std::string> changes = {" ", key::Down, "-", key::Down, " ", key::Down,
                                            "+", key::Down, "+", key::Down, "-", key::Down, "-", "-"};
  const model::CommonDataRecord before = Config().CommonData;
  std::vector<std::string> keys = changes;
  keys.push_back(key::Escape);
  // Since Escape stores nothing, the second run below starts from the same values without SetUp.
  Close(keys);
  EXPECT_EQ(Config().CommonData, before);

  keys = changes;
  // Tab leaves the last item for OK and Enter presses it.
  keys.insert(keys.end(), {key::Tab, key::Enter});
  Close(keys);
  model::CommonDataRecord want = before;
  want.scanRevert = 1;
  want.rxScanResumeDelay = 19;
  want.txScanRevert = 1;
  want.txScanResumeDelay = 21;
  want.scanTiming[1] = 6;
  want.scanTiming[2] = 4;
  want.scanTiming[3] = 3;
  EXPECT_EQ(Config().CommonData, want) << "scanParamA comes back as it was";
}

TEST_F(ScanScreen, HelpLeavesItsButtonTheDefaultAndTheFocusOnItemOne) {
  Open({key::Tab, key::Tab, key::Tab, key::Enter});
  EXPECT_NE(hl::Dump().find("Toggle between Busy and Home"), std::string::npos);
  EXPECT_EQ(Config().ContextCode, 6);

  SetUp();
  Open({key::Tab, key::Tab, key::Tab, key::Enter, key::Enter});
  EXPECT_EQ(hl::Dump().find("Toggle between Busy and Home"), std::string::npos);
  EXPECT_EQ(Config().FocusField, 1);
  // Focus and default mark are separate: no button has the focus here, yet Help keeps the mark.
  EXPECT_EQ(Config().FocusButton, 0);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(kScan.Text(12, 40, 12), "< F1: Help >");
  EXPECT_EQ(kScan.Attr(12, 40), 0x7F) << "the Help button carries the default mark";
  EXPECT_EQ(kScan.Attr(12, 10), kNormal) << "OK does not";
}

}  // namespace
}  // namespace screens_test
