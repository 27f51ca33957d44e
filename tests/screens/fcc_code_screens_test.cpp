/*
 * Runs the two FCC code screens from scripted keys and clicks: the checker, which turns a typed
 * frequency into a channel code, and the list, from which a code is picked. Both hand their result
 * back as text in Config().ScratchText, empty when there is none. Open serves to look at a screen
 * that is still waiting when the script ends, Close at what is left after it has returned. Some
 * cases are run several times with longer scripts, each after a new SetUp, to see the stages of
 * one dialogue.
 */
#include "screens/fcc_code_screens.h"

#include <string>
#include <vector>

#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;

// The checker's interior starts at screen row 8, column 25; the list's at row 4, column 2.
const WindowView kChecker{8, 25};
const WindowView kList{4, 2};

// One key per digit and then the given keys: Keys("8510125", {key::Enter}) makes eight. The
// decimal point is not typed, as the field has it in place.
std::vector<std::string> Keys(const std::string& digits, std::vector<std::string> then) {
  std::vector<std::string> keys;
  for (char d : digits) keys.push_back(std::string(1, d));
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

class FccCodeChecker : public OneScreenTest<screens::CheckFccCode> {
 protected:
  static std::string CodeLine() { return kChecker.Text(2, 33, 16); }
  static std::string Field() { return kChecker.Text(2, 21, 8); }
  static bool AlertShows(const std::string& text) { return hl::Dump().find(text) != std::string::npos; }
};

TEST_F(FccCodeChecker, OpensWithTheFieldAtZero) {
  Open({});
  const std::vector<std::string> want = {
      "┌───────────────────Checking FCC code───────────────┐",
      "│                                                   │",
      "│  Enter frequency : 000.0000                       │",
      "│                                                   │",
      "├───────────────────────────────────────────────────┤",
      "│         < Check Code >       < ESC: Exit >        │",
      "└───────────────────────────────────────────────────┘",
  };
  for (int r = 0; r < static_cast<int>(want.size()); ++r)
    EXPECT_EQ(hl::Text(7 + r, 24, 53), want[static_cast<size_t>(r)]) << "screen row " << 7 + r;
}

// Typed, checked with Enter (Check Code is the default) and left with Escape.
TEST_F(FccCodeChecker, ChecksTheTypedFrequencyAndHandsBackItsCode) {
  struct Case {
    std::string digits;
    int borderOffset;
    std::string shown;   // the line beside the field after the check
    std::string alert;   // "" for none
    std::string handed;  // ScratchText afterwards
  };
  // Codes step by 0.025 MHz from 851.0125 for RX and 806.0125 for TX, so 852.0125 is 40 steps on
  // and gives 41. 868.0375 gives 682 and one step further is refused, as is 851.0100, which lies
  // between steps. With border offset the steps start 0.0125 lower: 851.0000 is 1 and 851.0250 is
  // 2. Without it 851.0000 still shows its code, but the screen warns and hands nothing back.
  const Case cases[] = {
      {"8510125", 0, "RX. Code = 1    ", "", "1"},
      {"8520125", 0, "RX. Code = 41   ", "", "41"},
      {"8680375", 0, "RX. Code = 682  ", "", "682"},
      {"8060125", 0, "TX. Code = 1    ", "", "1"},
      {"8210375", 0, "TX. Code = 602  ", "", "602"},
      {"8680625", 0, "                ", "Invalid Frequency", ""},
      {"8500000", 0, "                ", "Invalid Frequency", ""},
      {"8510100", 0, "                ", "Invalid Frequency", ""},
      {"7510125", 0, "                ", "Invalid Frequency", ""},
      {"8519900", 0, "                ", "Invalid Frequency", ""},
      {"8510000", 1, "RX. Code = 1    ", "", "1"},
      {"8510250", 1, "RX. Code = 2    ", "", "2"},
      {"8510000", 0, "RX. Code = 1    ", "Border Offset must be enabled", ""},
  };
  for (const Case& c : cases) {
    // Three runs per case: the first ends with any alert still open, the second closes it and
    // reads the window, and the third adds Escape to get the handed code. The border offset is set
    // again after each SetUp, since the check depends on it.
    SetUp();
    Config().SystemWork.borderOffset = static_cast<model::Integer>(c.borderOffset);
    Open(Keys(c.digits, {key::Enter}));
    if (!c.alert.empty()) {
      EXPECT_TRUE(AlertShows(c.alert)) << c.digits;
      EXPECT_GE(hl::Beeps(), 1) << c.digits;
    }
    SetUp();
    Config().SystemWork.borderOffset = static_cast<model::Integer>(c.borderOffset);
    Config().ScratchText = "junk";
    const std::vector<std::string> closeAlert = c.alert.empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{key::Enter};
    std::vector<std::string> keys = Keys(c.digits, {key::Enter});
    keys.insert(keys.end(), closeAlert.begin(), closeAlert.end());
    Open(keys);
    EXPECT_EQ(CodeLine(), c.shown) << c.digits;
    // A search for an empty text would succeed, so a case without an alert looks for the usual
    // message instead.
    EXPECT_FALSE(AlertShows(c.alert.empty() ? "Invalid Frequency" : c.alert)) << c.digits;
    EXPECT_EQ(Field(), c.digits.substr(0, 3) + "." + c.digits.substr(3)) << "the field keeps what was typed";
    keys.push_back(key::Escape);
    SetUp();
    Config().SystemWork.borderOffset = static_cast<model::Integer>(c.borderOffset);
    Close(keys);
    EXPECT_EQ(Config().ScratchText, c.handed) << c.digits;
  }
}

TEST_F(FccCodeChecker, HandsBackTheLastCheckThatPassed) {
  struct Case {
    std::vector<std::string> keys;
    std::string handed;
  };
  // In the second case the second Enter closes the alert that the first one raised. After 852.0125
  // has given 41, typing over it without another Enter leaves 41 in place, but a failed check of
  // 952.0125 clears it.
  const Case cases[] = {
      {{key::Escape}, ""},
      {{key::Enter, key::Enter, key::Escape}, ""},  // 000.0000 is no frequency
      // Changed after a good check without checking again: the checked code.
      {Keys("8520125", {key::Enter, key::Home, "8", "5", "3", key::Escape}), "41"},
      // A failed check after a good one hands back nothing.
      {Keys("8520125", {key::Enter, key::Home, "9", key::Enter, key::Enter, key::Escape}), ""},
      // A good check after a border warning hands back its code.
      {Keys("8510000", {key::Enter, key::Enter, key::Home, "8", "5", "1", "0", "1", "2", "5", key::Enter,
                        key::Escape}),
       "1"},
      // The exit button run with Tab, Tab, Enter, and by a click.
      {Keys("8060125", {key::Enter, key::Tab, key::Tab, key::Enter}), "1"},
  };
  for (const Case& c : cases) {
    SetUp();
    Close(c.keys);
    EXPECT_EQ(Config().ScratchText, c.handed) << c.keys.size() << " keys";
  }
  SetUp();
  hl::PushKeys(Keys("8060125", {key::Enter}));
  // Window row 5 is screen row 8 + 5 - 1 = 12, and the exit button starts at window column 31; the
  // extra 2 puts the click on its text, past the bracket and the blank.
  hl::PushClick(kChecker.top + 5 - 1, kChecker.left + 31 - 1 + 2);
  EXPECT_NO_THROW(screens::CheckFccCode());
  EXPECT_EQ(Config().ScratchText, "1");
}

TEST_F(FccCodeChecker, EnterRunsTheButtonRunLastAndTabCyclesFieldAndButtons) {
  // Tab to Check Code and Enter: it checks; Tab, Tab back into the field.
  Open(Keys("8520125", {key::Tab, key::Enter}));
  EXPECT_EQ(CodeLine(), "RX. Code = 41   ");
  SetUp();
  // Three Tabs go over Check Code and the exit button back to the field, where typing starts at
  // the first digit again: 868 replaces 852 and Enter gives 681.
  Open(Keys("8520125", {key::Tab, key::Tab, key::Tab, "8", "6", "8", key::Enter}));
  EXPECT_EQ(Field(), "868.0125");
  EXPECT_EQ(CodeLine(), "RX. Code = 681  ");
}

// A click into the field puts the default mark back on Check Code, as Tab
// round to the field does, so that Enter checks what is typed next.
TEST_F(FccCodeChecker, AClickIntoTheFieldMakesCheckCodeTheDefault) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // keys before the click
    std::string handed;
  };
  const Case cases[] = {
      {"from the exit button", Keys("8510125", {key::Enter, key::Tab, key::Tab}), "41"},
      {"from Check Code", Keys("8510125", {key::Enter, key::Tab}), "41"},
      {"in the field", Keys("8510125", {key::Enter}), "41"},
  };
  // Window row 2, column 21 is the field's first digit, so digits typed after the click replace
  // the frequency from its start.
  const auto clickField = [] { hl::PushClick(kChecker.top + 2 - 1, kChecker.left + 21 - 1); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    hl::PushKeys(c.before);
    clickField();
    EXPECT_THROW(screens::CheckFccCode(), hl::ScriptEnded);
    // Columns 10 and 31 are the opening brackets of the two buttons; the mark's colour must be on
    // the first and gone from the second.
    EXPECT_EQ(kChecker.Attr(5, 10), 0x7F) << "Check Code carries the mark";
    EXPECT_EQ(kChecker.Attr(5, 31), kNormal);

    SetUp();
    hl::PushKeys(c.before);
    clickField();
    hl::PushKeys(Keys("8520125", {key::Enter}));
    // Were the exit button still the default, this Enter would close the checker and nothing would
    // be thrown.
    EXPECT_THROW(screens::CheckFccCode(), hl::ScriptEnded) << "Enter checked, the checker stays";
    EXPECT_EQ(CodeLine(), "RX. Code = 41   ");

    SetUp();
    hl::PushKeys(c.before);
    clickField();
    hl::PushKeys(Keys("8520125", {key::Enter, key::Escape}));
    EXPECT_NO_THROW(screens::CheckFccCode());
    // The check before the click gave 1, so 41 proves that a new one was made.
    EXPECT_EQ(Config().ScratchText, c.handed);
  }
}

// The screens that open the checker keep their focus: the code it hands
// back lands in the field that asked for it.
TEST_F(FccCodeChecker, LeavesTheCallersFocusAlone) {
  // The two field numbers differ, so a swap of the two focus records would show too. The keys
  // visit both buttons and the field before they leave by the exit button.
  Config().FocusField = 7;
  Config().FocusButton = 0;
  Config().ScreenFocusField = 4;
  Config().ScreenFocusButton = 0;
  Close(Keys("8520125", {key::Tab, key::Tab, key::Tab, key::Enter, key::Tab, key::Tab, key::Enter}));
  EXPECT_EQ(Config().ScratchText, "41");
  EXPECT_EQ(Config().FocusField, 7);
  EXPECT_EQ(Config().FocusButton, 0);
  EXPECT_EQ(Config().ScreenFocusField, 4);
  EXPECT_EQ(Config().ScreenFocusButton, 0);
}

class FccCodeList : public OneScreenTest<screens::PickFccCode> {
 protected:
  // Entry row r (1..13) of the left or right column.
  static std::string Entry(int r, int column) { return kList.Text(r + 3, column == 1 ? 7 : 45, 25); }
  static std::string Code(int r, int column) { return Entry(r, column).substr(0, 3); }
  static bool Highlighted(int r, int column) {
    return kList.Attr(r + 3, column == 1 ? 7 : 45) == kInverse;
  }
};

TEST_F(FccCodeList, OpensOnTheFirstPage) {
  Open({});
  EXPECT_EQ(hl::Text(3, 29, 21), "***** FCC Codes *****");
  EXPECT_EQ(kList.Text(2, 6, 64), "Code   RX Freq.   TX Freq.            Code   RX Freq.   TX Freq.");
  // A page has two columns of 13, and the right one runs 301 codes ahead of the left: 001 stands
  // beside 302 and 013 beside 314.
  EXPECT_EQ(Entry(1, 1), "001   851.0125   806.0125");
  EXPECT_EQ(Entry(1, 2), "302   858.5375   813.5375");
  EXPECT_EQ(Entry(13, 1), "013   851.3125   806.3125");
  EXPECT_EQ(Entry(13, 2), "314   858.8375   813.8375");
  EXPECT_TRUE(Highlighted(1, 1));
  EXPECT_FALSE(Highlighted(1, 2));
  EXPECT_EQ(kList.Text(20, 1, 77),
            " < OK > < Home: 1st Pg > < End: Last Pg > < PgUp: Prev.Pg > < PgDn: Next Pg >");
}

TEST_F(FccCodeList, TheLastPageShowsTheFourCodesAbove602) {
  // The last page starts at offset 288, so the columns show 289 to 301 and 590 to 602, with the
  // extra codes on the two window rows 17 and 18.
  Open({key::End});
  EXPECT_EQ(Code(1, 1), "289");
  EXPECT_EQ(Code(13, 1), "301");
  EXPECT_EQ(Code(1, 2), "590");
  EXPECT_EQ(Entry(13, 2), "602   866.0375   821.0375");
  EXPECT_EQ(kList.Text(17, 7, 25), "621   866.5125   821.5125");
  EXPECT_EQ(kList.Text(17, 45, 25), "641   867.0125   822.0125");
  EXPECT_EQ(kList.Text(18, 7, 25), "661   867.5125   822.5125");
  EXPECT_EQ(kList.Text(18, 45, 25), "681   868.0125   823.0125");
  EXPECT_TRUE(Highlighted(1, 1));
  EXPECT_EQ(Config().FccExtraLines[1], "621   866.5125   821.5125");
  EXPECT_EQ(Config().FccExtraLines[5], std::string(25, ' '));

  // Leaving the last page takes them away again.
  for (const std::string& k : {key::PageUp, key::Up, key::Home}) {
    SetUp();
    // Up leaves the page too: the highlight is on row 1, so the list scrolls back by one line.
    Open({key::End, k});
    EXPECT_EQ(kList.Text(17, 6, 64), std::string(64, ' ')) << "after End and one key";
    EXPECT_EQ(kList.Text(18, 6, 64), std::string(64, ' '));
  }
}

TEST_F(FccCodeList, PagingStopsAtBothEnds) {
  auto repeat = [](const std::string& k, int n) { return std::vector<std::string>(static_cast<size_t>(n), k); };
  auto then = [](std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    std::vector<std::string> keys;
    std::string firstLeft;
    int row, column;  // the highlight
  };
  // Page keys move by 13: 22 PageDowns reach offset 286, which shows 287 first, and the 23rd stops
  // at 288. Down moves the highlight 12 rows before it scrolls, so 17 Downs give offset 5, less
  // than a page, and PageUp stays put. After 25 Downs the offset is 13, and PageUp goes to the top
  // with the highlight on row 1.
  const Case cases[] = {
      {{key::PageDown}, "014", 1, 1},
      {{key::PageDown, key::PageDown, key::PageUp}, "014", 1, 1},
      {repeat(key::PageDown, 22), "287", 1, 1},
      {repeat(key::PageDown, 23), "289", 1, 1},  // from 286 the last page, not past it
      {{key::End, key::PageDown}, "289", 1, 1},
      {{key::End, key::PageUp}, "276", 1, 1},
      {{key::End, key::Home}, "001", 1, 1},
      {{key::PageUp}, "001", 1, 1},
      {repeat(key::Down, 17), "006", 13, 1},                        // offset 5
      {then(repeat(key::Down, 17), {key::PageUp}), "006", 13, 1},  // PgUp does nothing there
      {then(repeat(key::Down, 25), {key::PageUp}), "001", 1, 1},   // from offset 13
      {{key::Up}, "001", 1, 1},
      {{key::End, key::Down, key::Right}, "289", 2, 2},
      {then({key::End}, repeat(key::Down, 13)), "289", 13, 1},
      {{key::Right, key::Right, key::Left, key::Left}, "001", 1, 1},
      {{key::Right, key::Down, key::Up, key::Up}, "001", 1, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    Open(c.keys);
    EXPECT_EQ(Code(1, 1), c.firstLeft) << c.keys.size() << " keys";
    EXPECT_TRUE(Highlighted(c.row, c.column)) << c.keys.size() << " keys, first " << c.firstLeft;
    // Counts over both columns, so that a highlight left behind at an old place fails the test.
    int highlighted = 0;
    for (int r = 1; r <= 13; ++r)
      for (int col = 1; col <= 2; ++col) highlighted += Highlighted(r, col) ? 1 : 0;
    EXPECT_EQ(highlighted, 1) << c.keys.size() << " keys, first " << c.firstLeft;
  }
}

TEST_F(FccCodeList, OkHandsBackTheHighlightedCodeAndEscapeNothing) {
  struct Case {
    std::vector<std::string> keys;
    std::string handed;
  };
  // End becomes the button that Enter repeats, hence the Tab before Enter. In the third case Up
  // scrolls from offset 288 to 287, and the right column's first code is 287 + 302 = 589. In the
  // fourth, twelve Downs reach the last row, 602.
  const Case cases[] = {
      {{key::Enter}, "001"},
      {{key::Down, key::Right, key::Enter}, "303"},
      {{key::End, key::Right, key::Up, key::Tab, key::Enter}, "589"},
      {{key::End, key::Right, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
        key::Down, key::Down, key::Down, key::Down, key::Down, key::Tab, key::Enter},
       "602"},
      // Enter repeats the button run last; Tab gives the default back to OK.
      {{key::PageDown, key::Enter, key::Tab, key::Enter}, "027"},
      {{key::Down, key::Escape}, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    // Stale text is put in first, so the empty result after Escape shows that the screen clears it
    // itself.
    Config().ScratchText = "junk";
    Close(c.keys);
    EXPECT_EQ(Config().ScratchText, c.handed) << c.keys.size() << " keys";
  }
  // A click on OK.
  SetUp();
  hl::PushKeys({key::Down});
  hl::PushClick(kList.top + 20 - 1, kList.left + 2 - 1 + 2);
  EXPECT_NO_THROW(screens::PickFccCode());
  EXPECT_EQ(Config().ScratchText, "002");
}

}  // namespace
}  // namespace screens_test
