/*
 * Plays scripted keys and clicks into the repeater and control channel lists, then checks the
 * picture, the focus, and the codes and marks in the system record. PlayUntilIdle leaves the list
 * open once the script runs out, so the screen can be read; PlayToEnd runs until the list closes,
 * so the stored record can be read. Tests that walk a table of cases call SetUp again for each
 * case to start from a fresh system. The last test calls the rules behind the lists directly,
 * without a screen.
 */
#include "screens/channel_lists.h"

#include <string>
#include <vector>

#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;

// The lists' windows' interiors on the screen.
const WindowView kRepeater{6, 8};
const WindowView kControl{7, 30};


// Window columns where the three digits of a code begin, one for each block of five channels.
// Channel 7 gives (7 - 1) / 5 = 1 and so column 27; its row is 4 + 6 % 5 = 5.
constexpr int kRepeaterColumns[] = {10, 27, 44, 61};
int RepeaterRow(int ch) { return 4 + (ch - 1) % 5; }
int RepeaterColumn(int ch) { return kRepeaterColumns[(ch - 1) / 5]; }

class ChannelLists : public ScreenTest {
 protected:
  // Makes system 1 the current one and an LTR system. SystemWork is copied last so that it starts
  // equal to the stored record.
  void SetUp() override {
    ScreenTest::SetUp();
    Config().SystemCount = 1;
    Config().CurrentSystem = 1;
    Stored().systemType = model::SystemType::LtrTrunking;
    Config().SystemWork = Stored();
  }
  static model::SystemRecord& Stored() { return Config().SystemTable[1]; }
  // Writes the ID to both records, because SetUp has already copied the stored one into SystemWork
  // and a change to one alone would leave them different.
  static void SetInterconnect(const char* id) {
    Stored().interconnectId() = id;
    Config().SystemWork.interconnectId() = id;
  }
  // The label starts 7 columns left of the code, the length of "CH 01: ", and its first cell is
  // inverse while the channel has the focus.
  static bool RepeaterFocus(int ch) {
    return kRepeater.Attr(RepeaterRow(ch), RepeaterColumn(ch) - 7) == kInverse;
  }
  static std::string RepeaterField(int ch) { return kRepeater.Text(RepeaterRow(ch), RepeaterColumn(ch), 3); }
  // Reads five cells, one more than "(IN)" needs, so a comparison also catches leftovers of a
  // longer mark.
  static std::string RepeaterMark(int ch) { return kRepeater.Text(RepeaterRow(ch), RepeaterColumn(ch) + 3, 5); }
  // Keys that reach channel ch of the repeater list from channel 1.
  static std::vector<std::string> ToChannel(int ch) { return Repeat(key::Down, ch - 1); }
  // Enter through the remaining channels to OK, and OK.
  static std::vector<std::string> OkFrom(int ch, int n = 20) { return Repeat(key::Enter, n - ch + 2); }
};

TEST_F(ChannelLists, TheRepeaterListShowsTheStoredCodesAndMarks) {
  // A mark is a sum: 1 for a programmed code, 2 for interconnect and 4 for network. So 7 shows
  // (IN), 5 shows (N) and 3 shows (I).
  Stored().channelCodes[1] = 7;
  Stored().channelMarks[1] = 7;
  Stored().channelCodes[12] = 602;
  Stored().channelMarks[12] = 5;
  Stored().channelCodes[20] = 621;
  Stored().channelMarks[20] = 3;
  PlayUntilIdle(screens::EditRepeaterChannels, {});
  const std::vector<std::string> want = {
      "┌───────────────────────────────────────────────────────────────────────┐",
      "│                                                                       │",
      "│               Please enter the Repeater FCC code for:                 │",
      "│                                                                       │",
      "│  CH 01: 007(IN)   CH 06:           CH 11:           CH 16:            │",
      "│  CH 02:           CH 07:           CH 12: 602(N)    CH 17:            │",
      "│  CH 03:           CH 08:           CH 13:           CH 18:            │",
      "│  CH 04:           CH 09:           CH 14:           CH 19:            │",
      "│  CH 05:           CH 10:           CH 15:           CH 20: 621(I)     │",
      "│                                                                       │",
      "│                                                                       │",
      "│            [F4]    : Check the FCC code                               │",
      "│            [F6]    : Interconnect Enabled/Disabled                    │",
      "│            [F7]    : Network Enabled/Disabled                         │",
      "│                                                                       │",
      "│                                                                       │",
      "├───────────────────────────────────────────────────────────────────────┤",
  };
  // The frame lies one cell outside the interior at 6,8, hence row 5 and column 7.
  ExpectRows(5, 7, 73, want);
  EXPECT_NE(hl::Row(22).find("< OK >"), std::string::npos);
  EXPECT_NE(hl::Row(22).find("< F1: Help >"), std::string::npos);
  EXPECT_TRUE(RepeaterFocus(1));
  EXPECT_FALSE(RepeaterFocus(2));
  EXPECT_EQ(kRepeater.Attr(11, 14), 0x0F) << "key names on a monochrome monitor: 15 on 0";
}

TEST_F(ChannelLists, RepeaterCodesAcceptedAndRefused) {
  struct Case {
    std::string typed;
    bool accepted;
  };
  // Above 602 the accepted cases are the single codes 621, 641, 661 and 681; their neighbours 620,
  // 622 and 682 are refused, as are 0 and 603.
  const Case cases[] = {{"602", true},  {"621", true},  {"641", true},  {"661", true},
                        {"681", true},  {"1", true},    {"603", false}, {"620", false},
                        {"622", false}, {"682", false}, {"0", false},   {"999", false}};
  for (const Case& k : cases) {
    SetUp();
    if (k.accepted) {
      PlayToEnd(screens::EditRepeaterChannels, Join({Chars(k.typed), OkFrom(1)}));
      EXPECT_EQ(Stored().channelCodes[1], std::stoi(k.typed)) << k.typed;
      EXPECT_EQ(Stored().channelMarks[1], model::ChannelMark::Programmed) << k.typed;
    } else {
      PlayUntilIdle(screens::EditRepeaterChannels, Join({Chars(k.typed), {key::Enter}}));
      EXPECT_NE(hl::Dump().find("Invalid Repeater ID, Repeater ID range: 1-602"), std::string::npos)
          << k.typed;
      // The alert answered, the focus is still on the channel and OK is refused.
      SetUp();
      // The first two Enters raise the alert and answer it. OkFrom(1) then sends 20 - 1 + 2 = 21
      // more, and since the focus never gets past channel 1 they raise and answer the alert in
      // turn. The 21st leaves an alert open, so one more Enter answers it before Escape can close
      // the list.
      PlayToEnd(screens::EditRepeaterChannels,
                Join({Chars(k.typed), {key::Enter, key::Enter}, OkFrom(1), {key::Enter, key::Escape}}));
      EXPECT_EQ(Stored().channelCodes[1], 0) << k.typed;
    }
  }
}

TEST_F(ChannelLists, TabGoesAcrossTheRowsEnterAndDownByNumber) {
  struct Case {
    int from;
    std::string key;
    int to;  // 0: OK has the focus
  };
  // Tab adds 5 to stay on the row, and from the last column it goes to the start of the next row:
  // 16 leads to 2, 19 to 5, and 20 to OK. Enter and Down add 1, but Down on 20 wraps to 1.
  const Case cases[] = {{1, key::Tab, 6},   {11, key::Tab, 16},  {16, key::Tab, 2},
                        {19, key::Tab, 5},  {20, key::Tab, 0},   {5, key::Enter, 6},
                        {20, key::Down, 1}, {1, key::Up, 20},    {15, key::Enter, 16}};
  for (const Case& k : cases) {
    SetUp();
    PlayUntilIdle(screens::EditRepeaterChannels, Join({ToChannel(k.from), {k.key}}));
    // Looks at all 20 channels, so a second highlighted channel fails too. With k.to at 0 none of
    // them may be highlighted.
    for (int ch = 1; ch <= 20; ++ch)
      EXPECT_EQ(RepeaterFocus(ch), ch == k.to) << "from " << k.from << " channel " << ch;
  }
}

TEST_F(ChannelLists, TheMarksFollowF6F7AndTheCode) {
  struct Case {
    const char* what;
    const char* interconnect;
    std::vector<std::string> keys;  // on channel 1, which holds code 100
    std::string shown;
    Integer stored;  // mark after OK
  };
  // F6 flips the 2 and F7 the 4 on top of the 1 for the code, so both keys give 1 + 2 + 4 = 7. In
  // the last case three Deletes empty "100", but the marks go when Enter leaves the channel; Up
  // then returns to channel 1, where OkFrom(1) has to start.
  const Case cases[] = {
      {"F7 marks network", "", {key::F(7)}, "(N)  ", 5},
      {"F7 twice", "", {key::F(7), key::F(7)}, "     ", 1},
      {"F6 with an interconnect ID", "5", {key::F(6)}, "(I)  ", 3},
      {"F6 twice", "5", {key::F(6), key::F(6)}, "     ", 1},
      {"both", "250", {key::F(6), key::F(7)}, "(IN) ", 7},
      {"clearing the code clears the marks", "5", {key::F(6), key::F(7), key::Delete, key::Delete, key::Delete, key::Enter, key::Up}, "     ", 0},
  };
  // Each case runs twice from the same start: once left open to read the mark on the screen, once
  // through OK to read the stored one.
  for (const Case& k : cases) {
    SetUp();
    SetInterconnect(k.interconnect);
    Stored().channelCodes[1] = 100;
    Stored().channelMarks[1] = 1;
    PlayUntilIdle(screens::EditRepeaterChannels, k.keys);
    EXPECT_EQ(RepeaterMark(1), k.shown) << k.what;
    SetUp();
    SetInterconnect(k.interconnect);
    Stored().channelCodes[1] = 100;
    Stored().channelMarks[1] = 1;
    PlayToEnd(screens::EditRepeaterChannels, Join({k.keys, OkFrom(1)}));
    EXPECT_EQ(Stored().channelMarks[1], k.stored) << k.what;
  }
}

TEST_F(ChannelLists, F6WithoutAnInterconnectIdIsRefused) {
  for (const char* id : {"", "0", "00", "000"}) {
    SetUp();
    SetInterconnect(id);
    Stored().channelCodes[1] = 100;
    Stored().channelMarks[1] = 1;
    // Beeps are compared with a count taken just before the play, so earlier ones do not matter.
    const int beeps = hl::Beeps();
    PlayUntilIdle(screens::EditRepeaterChannels, {key::F(6)});
    EXPECT_EQ(hl::Beeps(), beeps + 1) << id;
    EXPECT_NE(hl::Dump().find("Please enter Interconnect ID before"), std::string::npos) << id;
    EXPECT_NE(hl::Dump().find("marking any interconnect channel"), std::string::npos) << id;
    SetUp();
    SetInterconnect(id);
    Stored().channelCodes[1] = 100;
    Stored().channelMarks[1] = 1;
    // The Enter after F6 answers the alert. Without it OkFrom(1) would lose one of its Enters to
    // the alert and stop short of running OK.
    PlayToEnd(screens::EditRepeaterChannels, Join({{key::F(6), key::Enter}, OkFrom(1)}));
    EXPECT_EQ(Stored().channelMarks[1], 1) << id;
  }
  // F6 on a channel without a code marks nothing and asks nothing.
  SetUp();
  SetInterconnect("5");
  // No Enter is sent here to answer an alert: if F6 raised one, the script would be one key short
  // and the list would not close.
  PlayToEnd(screens::EditRepeaterChannels, Join({{key::F(6), key::F(7)}, OkFrom(1)}));
  EXPECT_EQ(Stored().channelMarks[1], 0);
}

TEST_F(ChannelLists, OkStoresEmptyChannelsWithoutMarksEscapeStoresNothing) {
  Stored().channelCodes[3] = 0;
  Stored().channelMarks[3] = 6;  // marks of a channel without code, as a file may bring
  Stored().channelCodes[4] = 44;
  Stored().channelMarks[4] = 5;
  // A full copy, so that the comparison after Escape covers the whole record and not just the
  // channels typed into.
  const model::SystemRecord before = Stored();
  PlayToEnd(screens::EditRepeaterChannels, Join({Chars("123"), {key::F(7), key::Escape}}));
  EXPECT_EQ(Stored(), before);
  // The Escape run stored nothing, so this run starts from the same record. Channel 3 has no code
  // and loses its 6, while channel 4 keeps its 5.
  PlayToEnd(screens::EditRepeaterChannels, Join({Chars("123"), OkFrom(1)}));
  EXPECT_EQ(Stored().channelCodes[1], 123);
  EXPECT_EQ(Stored().channelMarks[3], 0);
  EXPECT_EQ(Stored().channelMarks[4], 5);
  EXPECT_EQ(Stored().channelCodes[4], 44);
}

TEST_F(ChannelLists, AClickMovesTheFocusAfterTheChannelPassed) {
  Stored().channelCodes[7] = 70;
  // Clicks use screen positions counted from 1, so a window position is added to the window's
  // corner less 1. Channel 7 at window row 5, column 27 becomes row 6 + 5 - 1 = 10, column 8 + 27
  // - 1 = 34.
  const int row = kRepeater.top + RepeaterRow(7) - 1, column = kRepeater.left + RepeaterColumn(7) - 1;
  hl::PushKeys(Chars("700"));
  hl::PushClick(row, column);
  PlayUntilIdle(screens::EditRepeaterChannels, {});
  EXPECT_TRUE(RepeaterFocus(1)) << "an invalid code keeps the focus";
  SetUp();
  hl::PushKeys(Chars("70"));
  hl::PushClick(row, column);
  // Enter moves on from channel 7, where the click put the focus, so the rest of the script counts
  // from channel 8.
  hl::PushKeys({key::Enter});
  PlayToEnd(screens::EditRepeaterChannels, OkFrom(8));
  EXPECT_EQ(Stored().channelCodes[1], 70);
}

TEST_F(ChannelLists, AClickOnChannel20TakesTheFocus) {
  // 20 fields and 3 buttons: every one takes a click.
  hl::PushClick(kRepeater.top + RepeaterRow(20) - 1, kRepeater.left + RepeaterColumn(20) - 1);
  PlayUntilIdle(screens::EditRepeaterChannels, {});
  EXPECT_TRUE(RepeaterFocus(20));
  EXPECT_FALSE(RepeaterFocus(1));
  SetUp();
  hl::PushClick(kRepeater.top + RepeaterRow(20) - 1, kRepeater.left + RepeaterColumn(20) - 1);
  hl::PushKeys(Chars("681"));
  // The click leaves channel 20 as a key would, so the 681 still in its field is taken over before
  // OK stores the record.
  hl::PushClick(22, 24);  // "< OK >"
  PlayToEnd(screens::EditRepeaterChannels, {});
  EXPECT_EQ(Stored().channelCodes[20], 681);
}

TEST_F(ChannelLists, TheCheckerOnF4FillsTheFocusedChannel) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // in the checker
    std::string channel4, channel1;
  };
  // Enter takes the code found and Escape closes the checker. The field may show 682, which a
  // channel refuses, because a code is checked when the channel is left and not when the checker
  // fills it in.
  const Case cases[] = {
      {"a code found", Join({Chars("8514125"), {key::Enter, key::Escape}}), "017", "100"},
      {"the highest code", Join({Chars("8680375"), {key::Enter, key::Escape}}), "682", "100"},
      {"nothing found", {key::Escape}, "   ", "100"},
  };
  for (const Case& k : cases) {
    SetUp();
    // Channel 1 gets a code of its own so that the test can tell whether the checker's result
    // ended up there by mistake.
    Stored().channelCodes[1] = 100;
    PlayUntilIdle(screens::EditRepeaterChannels, Join({ToChannel(4), {key::F(4)}, k.keys}));
    EXPECT_EQ(RepeaterField(4), k.channel4) << k.what;
    EXPECT_EQ(RepeaterField(1), k.channel1) << k.what << ": channel 1 lent its field and got it back";
    EXPECT_TRUE(RepeaterFocus(4)) << k.what;
  }
  // The code reaches the channel when it is left.
  SetUp();
  PlayToEnd(screens::EditRepeaterChannels,
            Join({ToChannel(4), {key::F(4)}, Chars("8514125"), {key::Enter, key::Escape}, OkFrom(4)}));
  EXPECT_EQ(Stored().channelCodes[4], 17);
  EXPECT_EQ(Stored().channelMarks[4], model::ChannelMark::Programmed);
}

TEST_F(ChannelLists, TheControlListKeepsTenChannels) {
  Stored().systemType = model::SystemType::MotorolaTrunking;
  Stored().channelCodes[11] = 5;  // a repeater channel the control list never touches
  // Ten Enters pass the ten channels and the eleventh runs OK.
  PlayToEnd(screens::EditControlChannels, Join({Chars("45"), Repeat(key::Enter, 11)}));
  EXPECT_EQ(Stored().channelCodes[1], 45);
  EXPECT_EQ(Stored().channelCodes[11], 5);
  Config().MonitorIsColour = -1;
  PlayUntilIdle(screens::EditControlChannels, {});
  EXPECT_EQ(kControl.Attr(11, 6), 0x74) << "key names on a colour monitor: 4 on 7";
  EXPECT_EQ(kControl.Attr(11, 9), kNormal);
  EXPECT_EQ(kControl.Text(2, 2, 38), "Please enter the Control FCC code for:");
  EXPECT_EQ(kControl.Text(4, 3, 29), "CH 01 : 045       CH 06 :    ");
  EXPECT_EQ(kControl.Text(11, 5, 25), "[F4] : Check the FCC code");

  struct Case {
    int from;
    std::string key;
    int to;  // focused channel, 0 for OK, -1 for the Help button
  };
  const Case cases[] = {{3, key::Tab, 8}, {6, key::Tab, 2}, {9, key::Tab, 5}, {10, key::Tab, 0}};
  for (const Case& k : cases) {
    SetUp();
    PlayUntilIdle(screens::EditControlChannels, Join({Repeat(key::Down, k.from - 1), {k.key}}));
    // The ten channels stand in two blocks of five, with labels at window columns 3 and 21.
    // Channel 8 is at row 4 + 7 % 5 = 6, column 21.
    for (int ch = 1; ch <= 10; ++ch)
      EXPECT_EQ(kControl.Attr(4 + (ch - 1) % 5, ch <= 5 ? 3 : 21) == kInverse, ch == k.to)
          << "from " << k.from << " channel " << ch;
  }
  // From "F1: Help" Tab gives the focus back to channel 1.
  SetUp();
  // Nine Downs reach channel 10. The first Tab goes to OK, two more reach Help, and the fourth
  // comes round to channel 1.
  PlayUntilIdle(screens::EditControlChannels, Join({Repeat(key::Down, 9), Repeat(key::Tab, 4)}));
  EXPECT_EQ(kControl.Attr(4, 3), kInverse);

  SetUp();
  PlayUntilIdle(screens::EditControlChannels, Join({Chars("603"), {key::Enter}}));
  EXPECT_NE(hl::Dump().find("Invalid Control ID, Control ID range: 1-602"), std::string::npos);
}

TEST_F(ChannelLists, DataRules) {
  for (long code : {1L, 45L, 602L, 621L, 641L, 661L, 681L}) EXPECT_TRUE(screens::IsChannelCode(code)) << code;
  for (long code : {0L, -1L, 603L, 620L, 622L, 682L, 32767L}) EXPECT_FALSE(screens::IsChannelCode(code)) << code;
  EXPECT_EQ(screens::ChannelCodeText(7), "007");
  EXPECT_EQ(screens::ChannelCodeText(621), "621");
  EXPECT_EQ(screens::ChannelCodeText(0), " ");
  EXPECT_EQ(screens::ChannelMarkText(1), "");
  EXPECT_EQ(screens::ChannelMarkText(3), "(I)");
  EXPECT_EQ(screens::ChannelMarkText(4), "(N)");
  EXPECT_EQ(screens::ChannelMarkText(7), "(IN)");
  std::vector<int> order;
  // Follows Tab from channel 1 until it returns 0, which stands for OK. The list therefore holds
  // the complete order, and a missing or repeated channel shows up in the comparison.
  for (int ch = 1; ch != 0; ch = screens::TabFromChannel(ch, 20)) order.push_back(ch);
  EXPECT_EQ(order, (std::vector<int>{1, 6, 11, 16, 2, 7, 12, 17, 3, 8, 13, 18, 4, 9, 14, 19, 5, 10, 15, 20}));
  order.clear();
  for (int ch = 1; ch != 0; ch = screens::TabFromChannel(ch, 10)) order.push_back(ch);
  EXPECT_EQ(order, (std::vector<int>{1, 6, 2, 7, 3, 8, 4, 9, 5, 10}));

  model::SystemRecord s;
  s.channelCodes[20] = 600;
  // A home repeater has to be a channel from 1 to 20 that holds a code. Channel 1 is in range but
  // fails because only channel 20 was given one.
  for (long home : {0L, -1L, 21L, 32767L, 1L}) EXPECT_FALSE(screens::IsProgrammedRepeater(s, home)) << home;
  EXPECT_TRUE(screens::IsProgrammedRepeater(s, 20));
  // "000 " counts as no ID, but "0000" and " 5" count as present, so the rule is not a plain test
  // for the number 0.
  for (const char* id : {"1", "0000", " 5", "000 "}) {
    s.interconnectId() = id;
    EXPECT_EQ(screens::InterconnectIdPresent(s), std::string(id) != "000 ") << id;
  }
}

}  // namespace
}  // namespace screens_test
