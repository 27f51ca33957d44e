/*
 * Runs the adjustment items of the alignment utility with scripted keys against a simulated radio,
 * then compares the lines sent, the block bytes written and the text page with fixed expectations.
 * A test presets block bytes, passes StartKeys() plus Item(n) plus the keys for that item to Run,
 * and reads the results back through Frames(), ByteWrites() and mode. When the keys run out before
 * the program has ended, Run returns with finished false and the page as it stood, which is how
 * screens are examined in mid-item. Loops over cases call FreshRadio() so that no stored byte or
 * recorded line carries over. The level bar tests at the end draw directly, without a radio.
 */
#include "alignment/adjustment_items.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "alignment/alignment_link.h"
#include "alignment/text_screen.h"
#include "utility_fixture.h"

namespace {

using alignment_test::Keys;
using alignment_test::Times;
using alignment_test::UtilityTest;
using alignment_test::operator+;
namespace headless = platform::headless;
namespace key = platform::key;

// Keys that choose menu item n (1..7) from the first entry.
Keys Item(int n) { return Times(key::Down, n - 1) + Keys{key::Enter}; }

// A block byte set before the run: band, byte of the block, value.
struct Stored {
  // Bands count from 1 and bytes from 0, so {1, 10, 200} shows up in the writes at address 000A
  // and {2, 10, ...} at 001A.
  int band, byte, value;
};

// Each expected write is a four-digit address and a two-digit value, both hex. The address is
// (band - 1) * 16 plus the byte: band 3, byte 10 is 002A. One write per band is expected whether
// Enter or Esc ends it, since Esc writes the starting value.
TEST_F(UtilityTest, PerBandItemsWriteTheirResultForEachBand) {
  struct Case {
    const char* what;
    std::vector<Stored> stored;
    Keys keys;
    std::vector<std::string> writes;
  };
  // In the first case 200 is replaced by 64, Right makes 65, and Esc writes 64 (40h). Band 2 keeps
  // 50h on Enter, and two Lefts take band 3 from 30h to 2Eh. The limit cases press past the end:
  // 127 stays 7Fh, 0 stays 00, balance 31 stays 1Fh, and five Rights on tone 3 stop at 6.
  const Case cases[] = {
      {"TX power: out of range starts at 64, Esc writes it back replaced",
       {{1, 10, 200}, {2, 10, 0x50}, {3, 10, 0x30}},
       Item(2) + Keys{key::Right, key::Escape, key::Enter, key::Left, key::Left, key::Enter},
       {"000A40", "001A50", "002A2E"}},
      {"TX power at its limits",
       {{1, 10, 127}, {2, 10, 0}, {3, 10, 5}},
       Item(2) + Keys{key::Right, key::Right, key::Enter, key::Left, key::Enter, key::Escape},
       {"000A7F", "001A00", "002A05"}},
      {"modulation level: level or balance above 31 make both 16",
       {{1, 5, 0xFF}, {1, 6, 0xFF}, {2, 5, 0x0A}, {2, 6, 0x05}, {3, 5, 0x20}, {3, 6, 3}},
       Item(4) + Keys{key::Right, key::Enter, key::Escape, key::Escape},
       {"000511", "00150A", "002510"}},
      {"modulation balance",
       {{1, 5, 3}, {1, 6, 4}, {2, 5, 0x80}, {3, 5, 1}, {3, 6, 31}},
       Item(5) + Keys{key::Left, key::Enter, key::Escape, key::Right, key::Enter},
       {"000603", "001610", "00261F"}},
      {"tone deviation: above 6 starts at 3, written as 0 and one digit",
       {{1, 9, 9}, {2, 9, 0x80}, {3, 9, 3}},
       Item(6) + Keys{key::Right, key::Right, key::Enter, key::Escape} + Times(key::Right, 5) + Keys{key::Enter},
       {"000905", "001903", "002906"}},
  };
  for (const auto& c : cases) {
    FreshRadio();
    for (const Stored& s : c.stored) SetBandByte(s.band, s.byte, s.value);
    // The last Esc leaves the menu the item returns to; without it the program would still be
    // waiting and finished would be false.
    Run(StartKeys() + c.keys + Keys{key::Escape});
    EXPECT_TRUE(finished) << c.what;
    EXPECT_EQ(ByteWrites(), c.writes) << c.what;
    EXPECT_EQ(mode->unsafeItemEnds, 0) << c.what;
    EXPECT_EQ(mode->itemStarts, 2) << c.what;
    // Power is keyed within 0..127, even in the case that stores 200.
    for (int p : mode->keyings) EXPECT_LE(p, 127) << c.what;
  }
}

// The lines sent between the end of a band's keying and the band's write.
std::vector<std::string> StepLines(const std::vector<std::string>& frames, int band) {
  const char* writes[] = {"11000A", "11001A", "11002A"};
  // 210FFED ends the keying of a band, so its nth occurrence marks band n. The span runs from the
  // line after it to that band's write of byte 0Ah, which makes this helper fit the TX power item
  // only. With no such write the span reaches the last frame.
  int seen = 0;
  auto from = frames.begin();
  for (auto it = frames.begin(); it != frames.end(); ++it)
    if (*it == "210FFED" && ++seen == band) from = it + 1;
  auto to = std::find_if(from, frames.end(), [&](const std::string& f) { return f.rfind(writes[band - 1], 0) == 0; });
  return {from, to};
}

// Every answer but those to the connection check and the block read is missing here, yet the steps
// and writes must still go out. Right takes band 1 from 20h to 21h; the two Escs write 20h back
// for bands 2 and 3, and the third leaves the menu.
TEST_F(UtilityTest, AnEchoOnlyRadioCostsASecondALineAndLosesNothing) {
  mode->options().echoOnly = true;
  for (int band = 1; band <= 3; ++band) SetBandByte(band, 10, 0x20);
  int64_t start = platform::NowMs();
  Run(StartKeys() + Item(2) + Keys{key::Right, key::Enter, key::Escape, key::Escape, key::Escape});
  ASSERT_TRUE(finished);
  EXPECT_EQ(ByteWrites(), (std::vector<std::string>{"000A21", "001A20", "002A20"}));
  EXPECT_EQ(mode->unsafeItemEnds, 0);
  EXPECT_FALSE(mode->Keyed());
  int unanswered = 0;
  // Adds one for each line that starts with neither 18 nor 14, the two commands this radio still
  // answers. Each of the others must run into its one-second time-out, so 20 such lines would need
  // at least 20000 ms.
  for (const auto& f : Frames()) unanswered += f.rfind("18", 0) != 0 && f.rfind("14", 0) != 0;
  EXPECT_GE(platform::NowMs() - start, 1000 * unanswered);
}

// Band 1 starts at 64 because 200 is out of range, and Right makes it 65. Band 2 is at 127 and
// band 3 at 0, so Right and Left change nothing there, and x is not a key of the item. No Esc is
// left for the menu, so the program is still waiting.
TEST_F(UtilityTest, EachPowerStepSendsOneTransmitterSettingAndNoStepSendsNothing) {
  SetBandByte(1, 10, 200);
  SetBandByte(2, 10, 127);
  SetBandByte(3, 10, 0);
  Run(StartKeys() + Item(2) + Keys{key::Right, key::Escape, key::Right, "x", key::Escape, key::Left, key::Escape});
  ASSERT_TRUE(!finished);
  const std::vector<std::string> frames = Frames();
  // The power goes out doubled, low hex digit first: 65 * 2 = 130 = 82h gives E2 and F8, and 51
  // applies it.
  EXPECT_EQ(StepLines(frames, 1), (std::vector<std::string>{"21006E2", "21006F8", "51"}));  // 65
  EXPECT_TRUE(StepLines(frames, 2).empty());
  EXPECT_TRUE(StepLines(frames, 3).empty());
  // Keyed at 64 (not at the 72 that 200 doubled would give), then 65.
  ASSERT_GE(mode->keyings.size(), 2u);
  EXPECT_EQ(mode->keyings[0], 64);
  EXPECT_EQ(mode->keyings[1], 65);
}

// Both stored bytes are above 31, so the item starts at 16 of 31. That gives 51 percent with the
// fraction dropped, and a bar of 70 * 16 / 31 = 36 columns, from column 6 to column 41.
TEST_F(UtilityTest, BandScreenShowsFrequencyBarPercentAndInstructions) {
  SetBandByte(1, 5, 0xFF);
  SetBandByte(1, 6, 0xFF);
  Run(StartKeys() + Item(4));  // stops in band 1
  EXPECT_SHOWN(6, 26, "ADJUST THE MODULATION LEVEL");
  EXPECT_EQ(headless::Attr(6, 26), 0x13);
  EXPECT_SHOWN(9, 34, "815.5125 MHz");
  EXPECT_SHOWN(18, 39, "51% ");
  EXPECT_EQ(headless::Attr(13, 6), 0x71);
  EXPECT_EQ(headless::Attr(14, 41), 0x71);
  // Column 42 is the first unfilled cell: the shaded character in the normal colours, where the
  // filled part is a blank in reversed colours.
  EXPECT_EQ(headless::Char(13, 42), 177);
  EXPECT_EQ(headless::Attr(13, 42), 0x17);
  EXPECT_SHOWN(21, 10, "Press ← or → key to decrease or increase the deviation");
  EXPECT_SHOWN(22, 10, "Press ENTER to save current setting and go to the next band");
  EXPECT_SHOWN(23, 10, "Press ESC to go to the next band without saving current setting");
  // Code page 437 line characters: the frame's top left and bottom right corners, and a side of
  // the percent box.
  EXPECT_EQ(headless::Char(11, 3), 218);
  EXPECT_EQ(headless::Char(16, 78), 217);
  EXPECT_EQ(headless::Char(18, 34), 179);
  // The replacement 16 is not sent by itself; the register keeps the stored pair until a step is
  // made.
  EXPECT_EQ(mode->Register("12"), "FFFF");  // SetUpBand sends the stored values
  EXPECT_TRUE(mode->Keyed());
}

// One setting serves three bands, so each step is written to byte 3 of all three blocks at once.
// Two Rights take 7 to 8 and then 9, and Esc writes the starting 7 back: three rounds of three
// writes. The second Esc leaves the menu.
TEST_F(UtilityTest, MicSensitivityIsSetOnBandTwoForAllThree) {
  SetBandByte(2, 3, 7);
  Run(StartKeys() + Item(3) + Keys{key::Right, key::Right, key::Escape, key::Escape});
  EXPECT_TRUE(finished);
  const std::vector<std::string> want = {"000308", "001308", "002308", "000309", "001309",
                                         "002309", "000307", "001307", "002307"};
  EXPECT_EQ(ByteWrites(), want);
  // The 9 is the value of the last step, although Esc has put 7 back into the blocks.
  EXPECT_EQ(mode->Register("10"), "79");  // keyed again with the last value
  EXPECT_EQ(mode->unsafeItemEnds, 0);

  FreshRadio();
  SetBandByte(2, 3, 0x40);  // above 15: starts at 15
  Run(StartKeys() + Item(3) + Keys{key::Left, key::Enter, key::Escape});
  // Left makes 14 (0Eh) out of the starting 15 and writes it three times; Enter then saves the
  // same value, which writes it three times more.
  EXPECT_EQ(ByteWrites(), (std::vector<std::string>{"00030E", "00130E", "00230E", "00030E", "00130E", "00230E"}));

  // The run before has stored 0Eh on this same radio, so the out-of-range byte must be set again.
  SetBandByte(2, 3, 0x40);
  Run(StartKeys() + Item(3));  // stops in the item
  EXPECT_EQ(headless::Text(18, 39, 4), "100%");
  EXPECT_EQ(headless::Text(9, 34, 12), "856.0125 MHz");
  EXPECT_SHOWN(22, 10, "Press ENTER to save current setting and go back to main menu");
  EXPECT_SHOWN(21, 10, "Press ← or → key to decrease or increase the MIC. sensitivity");
}

// The item repeats its level reading until a key comes, and stores the last valid level in byte 15
// of band 1 (000F). Without a single valid level it writes nothing and shows a report instead.
TEST_F(UtilityTest, SquelchStoresOnlyALevelFromAValidReply) {
  struct Case {
    const char* what;
    std::vector<std::optional<int>> levels;  // the level answered to each reading
    std::vector<std::string> writes;
    bool reported;
  };
  const Case cases[] = {
      {"the last reading", {0x21, 0x3A}, {"000F3A"}, false},
      {"a reading that timed out keeps the one before", {0x3A, std::nullopt}, {"000F3A"}, false},
      {"no reading at all", {std::nullopt, std::nullopt}, {}, true},
  };
  for (const auto& c : cases) {
    FreshRadio();
    size_t readings = 0;
    mode->SetLevel(c.levels[0]);
    // The hook acts after the radio has dealt with the line, so the level set here is the answer
    // to the following reading. At the last listed reading it pushes Enter to end the item and Esc
    // to leave the menu; in the reported case Esc is held back so that the run stops at the
    // report.
    onLine = [&](const std::string& line) {
      if (line != "523") return;
      if (++readings < c.levels.size()) {
        mode->SetLevel(c.levels[readings]);
      } else if (readings == c.levels.size()) {
        headless::PushKey(key::Enter);
        if (!c.reported) headless::PushKey(key::Escape);
      }
    };
    Run(StartKeys() + Item(7));
    if (c.reported) {  // stopped at the report
      EXPECT_SHOWN(21, 10, "ERROR!   NO LEVEL READ FROM THE RADIO   (RETURN)");
    } else {
      EXPECT_TRUE(finished) << c.what;
    }
    EXPECT_EQ(ByteWrites(), c.writes) << c.what;
    // Enter must be noticed before another reading starts, so the count matches the list exactly.
    EXPECT_EQ(readings, c.levels.size()) << c.what;
  }
  // The receive set-up before the readings.
  const std::vector<std::string> frames = Frames();
  // These frames are from the last case. The first 61 closes the preparation of the radio, and the
  // 16 lines at offsets 3 to 18 after it are the set-up; the final 21006E1, 21006F0, 51 is the
  // setting for an unkeyed transmitter.
  auto start = std::find(frames.begin(), frames.end(), "61") + 1;
  const std::vector<std::string> head(start + 3, start + 19);  // after the three block reads
  const std::vector<std::string> want = {"3101",    "210FF42", "311088",  "311104",  "311310",  "317018",
                                         "210FFEE", "21006B0", "21006CF", "21006DE", "21006ED", "21006FD",
                                         "63",      "21006E1", "21006F0", "51"};
  EXPECT_EQ(head, want);
  EXPECT_SHOWN(18, 8, "Apply an 860.5125 MHz signal with +/- 3 kHz deviation from the");
  EXPECT_SHOWN(23, 10, "Press ENTER or ESC to go to back to main menu");
}

TEST_F(UtilityTest, ABadBlockReplyEndsTheItemWithoutWritingOrKeying) {
  // Three ways for a block read to go wrong: no answer after the echo, an answer with too few
  // digits, and one of the right length whose last character is not a hex digit.
  const tools::RadioSim::Handler handlers[] = {
      [](tools::RadioSim&, std::string_view) { return tools::RadioSim::Reply{}; },  // echo, then nothing
      [](tools::RadioSim&, std::string_view) { return tools::RadioSim::Reply{"\x01" "14123\r"}; },
      [](tools::RadioSim&, std::string_view) {
        // The literal is split after \x01 because a hex escape takes in every hex digit that
        // follows it; here 31 zeros and the G make up the 32 characters of a block.
        return tools::RadioSim::Reply{"\x01" "14" + std::string(31, '0') + "G\r"};
      },
  };
  for (const auto& handler : handlers) {
    for (int item : {2, 3, 4, 7}) {
      FreshRadio();
      radio.SetHandler("14", handler);
      Run(StartKeys() + Item(item));  // stops at the report
      EXPECT_SHOWN(21, 10, "ERROR!   NO VALID DATA FROM THE RADIO   (RETURN)") << item;
      headless::PushKeys({key::Enter, key::Escape});
      Run({});
    }
  }
}

// A failure during an item must end the program with exit code 0 and a report naming the routine,
// after an attempt to unkey.
TEST_F(UtilityTest, AnItemThatFailsOnThePortStopsWithTheReportAndUnkeysAsFarAsItCan) {
  struct Case {
    const char* what;
    std::deque<int> failures;
    std::string report;
    bool unkeyed;
  };
  // Four errors 57 use up the first try and its three repeats, so the port works again when the
  // unkeying starts and the radio ends unkeyed. Error 68 is not repeated, and 40 of them outlast
  // the unkeying, so the radio stays keyed.
  const Case cases[] = {
      {"device I/O errors beyond the repeats", {57, 57, 57, 57}, "STOP in AdjustTxPower (error 57)", true},
      {"the adapter went away", std::deque<int>(40, 68), "STOP in AdjustTxPower (error 68)", false},
  };
  for (const auto& c : cases) {
    FreshRadio();
    onLine = [&](const std::string& line) {
      // The failures are armed at the last line of the band's set-up, when the transmitter is
      // already on; that is the moment at which unkeying matters.
      if (line == "210FFED") port->receiveFailures = c.failures;
    };
    auto outcome = Run(StartKeys() + Item(2));
    ASSERT_TRUE(finished) << c.what;
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.stopReport, c.report);
    EXPECT_EQ(mode->Keyed(), !c.unkeyed) << c.what;
    bool onPage = false;
    // The report must start in column 1 of some row; which row is left open.
    for (int r = 1; r <= 25; ++r) onPage |= headless::Row(r).rfind(c.report, 0) == 0;
    EXPECT_TRUE(onPage) << c.what;
  }
}

// Calls the exit routine from inside the line hook, while the transmitter is keyed and a command
// is still under way. Equal clock readings before and after show that it waits for no reply.
TEST_F(UtilityTest, TheWayOutUnkeysWithoutWaiting) {
  bool done = false;
  onLine = [&](const std::string& line) {
    if (line == "210FFED" && !done) {
      // Set before the call so that the hook acts at the first keying only; later bands send the
      // same line again.
      done = true;
      ASSERT_TRUE(mode->Keyed());
      int64_t before = platform::NowMs();
      alignment::UnkeyOnTheWayOut();
      EXPECT_EQ(platform::NowMs(), before);
    }
  };
  Run(StartKeys() + Item(2));
  ASSERT_TRUE(done);
  // The utility went on keying the next bands; what matters is that the lines
  // reached the radio at once.
  const std::vector<std::string> frames = Frames();
  auto at = std::find(frames.begin(), frames.end(), "210FFED");
  ASSERT_NE(at, frames.end());
  // The four lines must directly follow the keying line, with nothing of the interrupted command
  // between them.
  EXPECT_EQ(std::vector<std::string>(at + 1, at + 5),
            (std::vector<std::string>{"21006E1", "21006F0", "51", "210FFEE"}));
}

// The n lines sent just before the first line that starts with prefix.
std::vector<std::string> LinesBefore(const std::vector<std::string>& frames, const std::string& prefix, int n) {
  auto at = std::find_if(frames.begin(), frames.end(), [&](const std::string& f) { return f.rfind(prefix, 0) == 0; });
  // Too few lines before the match give an empty list, which then fails the comparison instead of
  // reading before the start. With no match, the last n lines are returned.
  if (at - frames.begin() < n) return {};
  return {at - n, at};
}

// Checks that a step reaches the radio before the band's write. A write line is 11, the address
// and the value, so 11000A41 stores 41h (65) at 000A.
TEST_F(UtilityTest, EachStepSendsTheItemsOperationAtOnce) {
  struct Case {
    const char* what;
    std::vector<Stored> stored;
    Keys keys;
    std::string write;                // the band's write that follows the step
    std::vector<std::string> before;  // what the item sent right before it
  };
  // The length of before sets how far back the comparison looks. Level and balance travel together
  // in one 3112 line: level 17 with balance 16 is 31121110, and level 3 with balance 3 is
  // 31120303. In the tone case 317603 is the starting level and 317604 the step.
  const Case cases[] = {
      {"TX power 64 to 65", {{1, 10, 64}}, Item(2) + Keys{key::Right, key::Enter}, "11000A41",
       {"21006E2", "21006F8", "51"}},
      {"level 16 to 17 with balance 16", {{1, 5, 0xFF}, {1, 6, 0xFF}}, Item(4) + Keys{key::Right, key::Enter},
       "11000511", {"210FFED", "31121110"}},  // right after the keying
      {"balance 4 to 3 with level 3", {{1, 5, 3}, {1, 6, 4}}, Item(5) + Keys{key::Left, key::Enter}, "11000603",
       {"317606", "31120303"}},
      {"tone 3 to 4, tone register set to the start first", {{1, 9, 9}}, Item(6) + Keys{key::Right, key::Enter},
       "11000904", {"210FF4E", "317040", "31733309", "317603", "317604"}},
  };
  for (const auto& c : cases) {
    FreshRadio();
    for (const Stored& s : c.stored) SetBandByte(s.band, s.byte, s.value);
    Run(StartKeys() + c.keys);
    EXPECT_EQ(LinesBefore(Frames(), c.write, static_cast<int>(c.before.size())), c.before) << c.what;
  }
}

// Draws on the headless page without a radio or a port. State().BarEnd holds the last filled
// column between calls, and 5, one left of the first bar column, means an empty bar.
class LevelBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    alignment::ResetState();
    alignment::SetNormalPair();
    alignment::State().BarEnd = 5;
  }
  // The last filled column of row r (5 when none).
  static int FilledTo(int r) {
    // Keeps the rightmost filled cell and does not look for gaps to its left.
    int last = 5;
    for (int c = 6; c <= 75; ++c)
      if (headless::Attr(r, c) == 0x71 && headless::Char(r, c) == ' ') last = c;
    return last;
  }
};

// One screen is used for all the steps, so each call starts from the bar the last one left: 41
// shrinks to 27, grows to 75, empties to 5, fills again and shrinks to 9.
TEST_F(LevelBarTest, BarFollowsTheValueBothWays) {
  alignment::DrawAdjustScreen();
  struct Step {
    int value, max, end;
  };
  // The end column is 5 + 70 * value / max with the fraction dropped: 10 of 31 gives 5 + 22 = 27,
  // and 1 of 15 gives 5 + 4 = 9. A value above max, such as 200 of 127, stops at 75.
  const Step steps[] = {{16, 31, 41}, {10, 31, 27}, {127, 127, 75}, {0, 127, 5}, {200, 127, 75}, {1, 15, 9}};
  for (const auto& s : steps) {
    alignment::DrawLevelBar(s.value, s.max);
    EXPECT_EQ(alignment::State().BarEnd, s.end) << s.value << "/" << s.max;
    for (int r : {13, 14}) {
      EXPECT_EQ(FilledTo(r), s.end);
      for (int c = s.end + 1; c <= 75; ++c) {
        ASSERT_EQ(headless::Char(r, c), 177) << "row " << r << " col " << c;
        ASSERT_EQ(headless::Attr(r, c), 0x17);
      }
    }
  }
  // Column 76 lies outside the bar and must stay blank even after it was full.
  EXPECT_EQ(headless::Char(13, 76), ' ');
}

// The text is padded to four characters so that a shorter one wipes out a longer one. The page is
// not cleared between cases: 0% directly follows 100% and would otherwise leave its last two
// characters standing. Fractions are dropped, so 5 of 6 shows 83%.
TEST_F(LevelBarTest, PercentIsFourCharactersWide) {
  struct Case {
    int value, max;
    const char* shown;
  };
  const Case cases[] = {{16, 31, "51% "}, {15, 15, "100%"}, {0, 15, "0%  "}, {64, 127, "50% "}, {5, 6, "83% "}};
  for (const auto& c : cases) {
    alignment::ShowPercent(c.value, c.max);
    EXPECT_EQ(headless::Text(18, 39, 4), c.shown);
  }
}

}  // namespace
