/*
 * Covers the rules and the screens of an LTR trunking system on two levels. The first group of
 * tests fills the global configuration through Build and calls the check functions directly,
 * comparing the first line of the alert they return. The later groups play key lists into the
 * system editor, then read the character screen, the working copy in SystemWork and the stored
 * record in SystemTable. Open is for key lists that leave a screen up to be read, Close for those
 * whose last key leaves the editor. The configuration is shared by everything here, so tables of
 * cases reset it before each row.
 */
#include "screens/ltr_system_screen.h"

#include <optional>
#include <string>
#include <vector>

#include "model/record_operations.h"
#include "screens/system_editor.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;

// The number is used directly as the index into channelCodes and channelMarks, which count from 1.
// Code and mark are stored as given, without a check.
struct Channel {
  int number;
  Integer code, mark;
};
// Both values go into the group slot unchecked, so a row can hold what the screens would not let a
// user enter, such as home channel 21 or -3.
struct Group {
  Integer home, type;
};

// System 2 (LTR, on screen) between two systems with groups of their own.
void Build(const std::vector<Channel>& channels, const std::vector<Group>& groups, const char* id) {
  // Build sets just the entries it is given and clears nothing, so the configuration has to be
  // fresh when it is called.
  model::Configuration& c = Config();
  c.SystemCount = 3;
  c.CurrentSystem = 2;
  for (int s = 1; s <= 3; ++s) c.SystemTable[s].systemType = model::SystemType::LtrTrunking;
  for (const Channel& ch : channels) {
    c.SystemTable[2].channelCodes[ch.number] = ch.code;
    c.SystemTable[2].channelMarks[ch.number] = ch.mark;
  }
  // Slots are filled in system order: with two groups in the list, slot 1 is system 1's, slots 2
  // and 3 are system 2's and slot 4 is system 3's. The neighbours' home channels 7 and 9 have no
  // code in system 2 in these tests, so a check that strays past system 2's own slots meets a home
  // channel it must refuse.
  int slot = 1;
  c.GroupTable[slot].ownerSystem = 1;
  c.GroupTable[slot++].homeChannel() = 7;
  for (const Group& g : groups) {
    c.GroupTable[slot].ownerSystem = 2;
    c.GroupTable[slot].homeChannel() = g.home;
    c.GroupTable[slot++].ltrGroupType() = g.type;
  }
  c.GroupTable[slot].ownerSystem = 3;
  c.GroupTable[slot].homeChannel() = 9;
  // The owners have to be in place before the ranges are rebuilt, and the channels before the
  // record is copied to SystemWork. The ID goes into the working copy alone, so a check that read
  // it from the stored record would find none.
  model::RebuildGroupRanges();
  c.SystemWork = c.SystemTable[2];
  c.SystemWork.interconnectId() = id;
}

// Alert lines are separated by '|'. With no '|' in the text, find gives npos and substr returns
// the whole of it. A missing alert becomes "none", so that a table can state both outcomes as
// plain strings.
std::string FirstLine(const std::optional<model::AlertText>& alert) {
  if (!alert) return "none";
  const std::string& text = alert->text;
  return text.substr(0, text.find('|'));
}

class LtrChecks : public ScreenTest {};

constexpr Integer P = model::ChannelMark::Programmed, I = model::ChannelMark::Interconnect,
                  N = model::ChannelMark::Network;
constexpr Integer D = model::LtrGroupType::Dispatch, W = model::LtrGroupType::Network;

TEST_F(LtrChecks, TheWholeSystemChecksInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<Channel> channels;
    std::vector<Group> groups;
    const char* id;
    std::string want;  // the alert's first line
  };
  // Some rows break two rules at once and so fix which alert wins. An empty system with ID 5 has
  // neither a channel nor a mark, and the alert about the mark is expected. With channels 1 and 2
  // programmed and groups on both, ID 5 is refused although channel 1 is marked for it.
  const Case cases[] = {
      {"a new system", {}, {}, "", "Blank system is not allowed"},
      {"one channel, no groups", {{1, 100, P}}, {}, "", "none"},
      {"an ID without a marked channel", {{1, 100, P}}, {}, "5",
       "Please mark the interconnect channel in this"},
      {"the ID step comes before the blank system", {}, {}, "5",
       "Please mark the interconnect channel in this"},
      {"a marked channel without ID", {{1, 100, P | I}}, {}, "", "Please specify the Interconnect ID"},
      {"both", {{1, 100, P | I}}, {{1, D}}, "5", "none"},
      {"network channel, dispatch groups", {{1, 100, P | N}}, {{1, D}, {1, D}}, "",
       "At least 1 group must be Network"},
      {"network channel, no groups", {{1, 100, P | N}}, {}, "", "At least 1 group must be Network"},
      {"network channel, one network group", {{1, 100, P | N}}, {{1, D}, {1, W}}, "", "none"},
      {"home channel none", {{1, 100, P}}, {{1, D}, {0, D}}, "",
       "Home Channel of LTR group must be"},
      {"home channel without code", {{1, 100, P}}, {{2, D}}, "", "Home Channel of LTR group must be"},
      {"home channel from a damaged file", {{1, 100, P}}, {{21, D}}, "",
       "Home Channel of LTR group must be"},
      {"home channel negative", {{1, 100, P}}, {{-3, D}}, "", "Home Channel of LTR group must be"},
      {"home channels on programmed channels", {{1, 100, P}, {20, 5, P}}, {{20, D}, {1, D}}, "",
       "none"},
      // Group 1 changed after the ID was accepted: the ID's rule still holds.
      {"an ID with two home channels", {{1, 100, P | I}, {2, 101, P}}, {{2, D}, {1, D}}, "5",
       "Interconnect is not available when"},
      {"two home channels without ID", {{1, 100, P}, {2, 101, P}}, {{2, D}, {1, D}}, "", "none"},
  };
  for (const Case& k : cases) {
    // Without this reset a row would inherit from the one before it. After two groups, slot 4
    // belongs to system 3; a row with one group fills slots 1 to 3 and would leave slot 4 as it
    // was.
    Config() = model::Configuration{};
    Build(k.channels, k.groups, k.id);
    EXPECT_EQ(FirstLine(screens::LtrSystemFault()), k.want) << k.what;
  }
}

TEST_F(LtrChecks, TheInterconnectIdItem) {
  struct Case {
    std::string text;
    std::vector<Group> groups;
    std::string want;
  };
  // Different home channels are counted, not groups: three groups on channel 3 are one home
  // channel and ID 1 passes. 999 with two home channels gets the availability alert, so that rule
  // comes before the range. Channel 2 has no code here, yet ID 5 with a group on it passes: this
  // check leaves the codes to the check of the whole system.
  const Case cases[] = {
      {"", {{1, D}, {2, D}}, "none"},
      {"250", {}, "none"},
      {"1", {{3, D}, {3, D}, {3, D}}, "none"},
      {"0", {}, "Invalid interconnect ID"},
      {"251", {}, "Invalid interconnect ID"},
      {"5", {{1, D}, {2, D}}, "Interconnect is not available when"},
      {"5", {{1, D}, {1, D}, {2, D}}, "Interconnect is not available when"},
      {"999", {{1, D}, {2, D}}, "Interconnect is not available when"},
      {"5", {{2, D}}, "none"},
  };
  for (const Case& k : cases) {
    Config() = model::Configuration{};
    Build({{1, 100, P}}, k.groups, "");
    EXPECT_EQ(FirstLine(screens::InterconnectIdFault(k.text)), k.want) << "\"" << k.text << "\"";
  }
}

TEST_F(LtrChecks, ADamagedGroupRangeIndexesNothingOutsideTheTables) {
  Build({{1, 100, P}}, {{1, D}}, "");
  struct Range {
    Integer first, last;
  };
  // The pairs are a reversed range, ranges that begin below slot 1 and ranges with a far end. It
  // is enough that no exception is thrown; which alert comes back is left open.
  for (const Range r : {Range{3, 2}, Range{100, 140}, Range{-5, 1}, Range{0, 5}, Range{108, 32767}}) {
    // GroupRange holds the first slot of system s at index s and its last slot at s + 10, so 2 and
    // 12 are the two ends for system 2.
    Config().GroupRange[2] = r.first;
    Config().GroupRange[12] = r.last;
    EXPECT_NO_THROW(screens::LtrSystemFault()) << r.first << ".." << r.last;
    EXPECT_NO_THROW(screens::InterconnectIdFault("5")) << r.first << ".." << r.last;
  }
  // Index 11 of GroupRange is the last slot of system 1, not the first slot of a system 11. For
  // such a system number the expected answer is no alert.
  Config().CurrentSystem = 11;
  EXPECT_EQ(screens::LtrSystemFault(), std::nullopt);
}

// --- The screens ---

// The system screen's interior from screen row 5, column 2; the advanced
// features' from row 7, column 23; the repeater list's from row 6, column 8.
const WindowView kSystem{5, 2};
// A view counts window rows and columns from 1, so window row r is screen row top + r - 1. Row 4
// of the advanced features is screen row 7 + 4 - 1 = 10.
const WindowView kAdvanced{7, 23};
const WindowView kRepeater{6, 8};

// Searches the dump of the whole screen, so a match may come from whichever window or alert is up.
// The negated form is used to show that a window has closed.
bool Shows(const std::string& text) { return hl::Dump().find(text) != std::string::npos; }

// The editor on system 1, an LTR system not yet counted.
void OpenEditor() {
  // The play functions take a screen as a function without arguments, so what the editor needs
  // beforehand is set here.
  Config().ReenterSystemEditor = 1;
  screens::RunSystemEditor();
}

class LtrSystemScreen : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The record gets its type while SystemCount stays 0. Tests can therefore tell a refused
    // system from a stored one: the count becomes 1 when OK is accepted.
    Config().SystemTable[1].systemType = model::SystemType::LtrTrunking;
    model::RebuildGroupRanges();
  }
  static model::SystemRecord& Stored() { return Config().SystemTable[1]; }
  static void Open(const std::vector<std::string>& keys) { PlayUntilIdle(OpenEditor, keys); }
  static void Close(const std::vector<std::string>& keys) { PlayToEnd(OpenEditor, keys); }
  // Item n is on window row n + 1, and the focus shows as inverse video on its label.
  static bool Focused(int item) { return kSystem.Attr(item + 1, 8) == kInverse; }
  // Down from item 1 to an item, and Right into its sub-screen.
  static std::vector<std::string> Into(int item) { return Join({Repeat(key::Down, item - 1), {key::Right}}); }
  // The repeater list's keys: a code typed into channel 1, then the keys, then OK.
  static std::vector<std::string> RepeaterOk(const std::string& code, std::vector<std::string> keys = {}) {
    // The extra keys come before the Enters, while channel 1 still has the focus, so a function
    // key among them marks that channel. The 21 Enters then lead through the list to OK and press
    // it.
    return Join({Into(5), Chars(code), keys, Repeat(key::Enter, 21)});
  }
};

TEST_F(LtrSystemScreen, OpensWithItsItemsAndTitle) {
  Open({});
  const std::vector<std::string> want = {
      "System Type                     [+/-] :  LTR TRUNK.",
      "System Tag        [8-char: A-Z,0-9,*] :  SYS 1",
      "Area                          [space] :  0",
      "Interconnect ID              [1..250] :",
      "Repeater Channels                        EDIT",
      "Border Offset                 [space] :  DISABLE",
      "TX Time-out Timer                        EDIT",
      "End Of TX Tone                [space] :  DISABLE",
      "Talk Permit                   [space] :  DISABLE",
      "Group Information                        EDIT",
      "Advanced Features                        EDIT",
  };
  ExpectTrimmedRows(6, 9, 60, want);  // labels at window column 8 of rows 2 to 12
  // The title is in the frame, on the row above the interior that starts at screen row 5.
  EXPECT_NE(hl::Row(4).find(" System 1 : Trunking LTR "), std::string::npos) << hl::Row(4);
  EXPECT_NE(hl::Row(21).find("PageUp: Previous Sys"), std::string::npos) << hl::Row(21);
  EXPECT_TRUE(Focused(1));
}

TEST_F(LtrSystemScreen, UpAndDownWrapOverElevenItemsAndSpaceFlips) {
  Open({key::Up});
  EXPECT_TRUE(Focused(11));
  SetUp();
  Open(Join({Repeat(key::Down, 11)}));
  EXPECT_TRUE(Focused(1));
  SetUp();
  Open({key::Down, key::Down, " ", key::Down, key::Down, key::Down, " "});
  // Items 3 and 6 are on window rows 4 and 7. Reading starts one column before the value and runs
  // past it: DISABLE is one letter longer than ENABLE, and the trailing blanks show that its last
  // letter is gone.
  EXPECT_EQ(kSystem.Text(4, 48, 3), " 1 ");
  EXPECT_EQ(kSystem.Text(7, 48, 9), " ENABLE  ");
}

TEST_F(LtrSystemScreen, OkOnANewSystemAsksForARepeaterChannel) {
  Open({key::Tab, key::Enter});
  EXPECT_TRUE(Shows("Blank system is not allowed")) << hl::Dump();
  EXPECT_TRUE(Shows("Please enter Repeater channel"));
  EXPECT_EQ(Config().SystemCount, 0);
}

TEST_F(LtrSystemScreen, TheInterconnectIdItem) {
  struct Case {
    std::string typed;
    bool accepted;
  };
  for (const Case& k : {Case{"0", false}, Case{"251", false}, Case{"250", true}, Case{"1", true}}) {
    SetUp();
    // Three Downs reach item 4, and the Down after the digits leaves it, which is what runs the
    // check.
    Open(Join({Repeat(key::Down, 3), Chars(k.typed), {key::Down}}));
    EXPECT_EQ(Shows("Invalid interconnect ID"), !k.accepted) << k.typed;
    if (!k.accepted) {
      EXPECT_TRUE(Shows("Range of interconnect ID is [1-250]")) << k.typed;
    }
    // The working copy holds the typed text after a refusal too, not the value from before.
    EXPECT_EQ(Config().SystemWork.interconnectId(), k.typed) << k.typed;
  }
  // A refused ID keeps the focus: Down after the alert does not move it.
  SetUp();
  // The first key after 251 brings up the alert and Enter answers it. The focus must then still be
  // on item 4.
  Open(Join({Repeat(key::Down, 3), Chars("251"), {key::Down, key::Enter}}));
  EXPECT_TRUE(Focused(4));
  EXPECT_FALSE(Shows("Invalid interconnect ID"));
}

// The check reads blanks between digits as nothing; the item then keeps the
// digits of the value it accepted, so the file and the radio get 25 too.
TEST_F(LtrSystemScreen, AnAcceptedInterconnectIdKeepsTheDigitsOfItsValue) {
  // Right steps over a position and leaves a blank there, so these lists give "25", "2 5", " 25"
  // and "025", which are all read as 25.
  const std::vector<std::vector<std::string>> typings = {
      Chars("25"), {"2", key::Right, "5"}, {key::Right, "2", "5"}, Chars("025")};
  for (const auto& typed : typings) {
    SetUp();
    Open(Join({Repeat(key::Down, 3), typed, {key::Down}}));
    EXPECT_FALSE(Shows("Invalid interconnect ID")) << hl::Dump();
    EXPECT_EQ(Config().SystemWork.interconnectId().trimmed(), "25") << hl::Dump();
    EXPECT_EQ(kSystem.Text(5, 49, 3), "25 ");
  }
  // A refused text stays as typed, for the user to mend.
  SetUp();
  // "0 0" is read as 0, which is out of range. The blank in the middle must survive, as the
  // rewriting to plain digits belongs to accepted values.
  Open(Join({Repeat(key::Down, 3), {"0", key::Right, "0"}, {key::Down}}));
  EXPECT_TRUE(Shows("Invalid interconnect ID"));
  EXPECT_EQ(Config().SystemWork.interconnectId().trimmed(), "0 0");
}

TEST_F(LtrSystemScreen, RepeaterChannelsAndTheirMarksFromTheSystemScreen) {
  // F6 without an interconnect ID is refused.
  Open(Join({Into(5), Chars("100"), {key::F(6)}}));
  EXPECT_TRUE(Shows("Please enter Interconnect ID before")) << hl::Dump();
  EXPECT_TRUE(Shows("marking any interconnect channel"));

  // F7 shows (N); OK stores the channel and the focus is back on item 5.
  SetUp();
  Open(RepeaterOk("100", {key::F(7)}));
  EXPECT_EQ(Stored().channelCodes[1], 100);
  // F7 adds the network bit and keeps the programmed one.
  EXPECT_EQ(Stored().channelMarks[1], model::ChannelMark::Programmed | model::ChannelMark::Network);
  EXPECT_TRUE(Focused(5));
  EXPECT_EQ(kSystem.Text(6, 49, 4), "EDIT") << "the system screen's fields are open again";

  SetUp();
  Open(Join({Into(5), Chars("100"), {key::F(7)}}));
  EXPECT_EQ(kRepeater.Text(4, 13, 5), "(N)  ");

  // With the ID typed on the system screen, F6 marks (I).
  SetUp();
  // Into counts its Downs from item 1. Here the focus is already on item 4, so Into(2) supplies
  // the one Down to item 5 and the Right that opens the list.
  Open(Join({Repeat(key::Down, 3), Chars("7"), Into(2), Chars("100"), {key::F(6)}}));
  EXPECT_EQ(kRepeater.Text(4, 13, 5), "(I)  ");
}

TEST_F(LtrSystemScreen, AStoredSystemWithOneChannel) {
  Close(Join({RepeaterOk("100"), {key::Tab, key::Enter}}));
  EXPECT_EQ(Config().SystemCount, 1);
  EXPECT_EQ(Stored().systemType, model::SystemType::LtrTrunking);
  EXPECT_EQ(Stored().systemTag, "SYS 1");
  EXPECT_EQ(Stored().channelCodes[1], 100);
  EXPECT_EQ(Config().FreeUnits, 106);
}

TEST_F(LtrSystemScreen, TheChecksStopOkInTheirOrder) {
  // An ID and no interconnect channel.
  Open(Join({Repeat(key::Down, 3), Chars("7"), {key::Tab, key::Enter}}));
  EXPECT_TRUE(Shows("Please mark the interconnect channel in this")) << hl::Dump();
  // A network channel and no network group.
  SetUp();
  // The list's own OK has already written channel 1 to the stored record. The system still does
  // not count as stored until its checks pass, hence the count of 0 below.
  Open(Join({RepeaterOk("100", {key::F(7)}), {key::Tab, key::Enter}}));
  EXPECT_TRUE(Shows("At least 1 group must be Network")) << hl::Dump();
  EXPECT_EQ(Config().SystemCount, 0);
}

TEST_F(LtrSystemScreen, GroupInformationOpensTheLtrGroupScreen) {
  Open(Into(10));
  EXPECT_NE(hl::Row(9).find(" Group 1 Of System 1 "), std::string::npos) << hl::Dump();
  EXPECT_TRUE(Shows("Start Block Decode ID"));
  // A group stored there, the system screen has its fields again, the focus on item 10.
  SetUp();
  // The "+" steps the home channel from none to 1. No repeater channel has a code here and the
  // group is stored all the same: whether a home channel is programmed is checked at the system's
  // OK.
  Open(Join({Into(10), {key::Down, "+", key::Down, key::Down}, Chars("10"), {key::Tab, key::Enter}}));
  EXPECT_EQ(Config().GroupCount, 1);
  EXPECT_EQ(Config().GroupTable[1].homeChannel(), 1);
  EXPECT_TRUE(Focused(10));
  EXPECT_FALSE(Shows("Start Block Decode ID"));
  EXPECT_EQ(kSystem.Text(3, 49, 5), "SYS 1");
}

TEST_F(LtrSystemScreen, ValuesFromADamagedFileIndexNothingOutsideTheTables) {
  model::Configuration& c = Config();
  Stored().area = 9;
  Stored().channelCodes[1] = 100;
  // -1 has all bits set, so the channel reads as programmed, interconnect and network at once.
  Stored().channelMarks[1] = -1;
  Stored().floatingSystem = 99;
  Stored().floatingGroup = -3;
  Stored().dataRate = 32767;
  c.SystemCount = 1;
  c.GroupTable[1].ownerSystem = 1;
  c.GroupTable[1].homeChannel() = 500;
  c.GroupTable[1].rx1Id() = 10;
  model::RebuildGroupRanges();
  c.GroupRange[11] = 0;  // a first slot without a last
  // Every screen of the system opened and left, then OK: only its alerts.
  Open(Join({Into(5), {key::Escape}, Repeat(key::Down, 5), {key::Right, key::Escape},
             {key::Down, key::Right, key::CtrlF10, key::Up, "+", key::Up, "+", key::Escape},
             {key::Tab, key::Enter}}));
  // Of the faults in this record, the interconnect mark without an ID is reported first, ahead of
  // home channel 500.
  EXPECT_TRUE(Shows("Please specify the Interconnect ID")) << hl::Dump();
}

TEST_F(LtrSystemScreen, CancelUndoesWhatTheSubScreensStored) {
  // Channel 2 is filled before the editor opens. Cancel must bring back the record as it was then,
  // with this 5 in it, and not an empty one.
  Stored().channelCodes[2] = 5;
  Close(Join({RepeaterOk("100"), {key::Escape}}));
  EXPECT_EQ(Stored().channelCodes[1], 0);
  EXPECT_EQ(Stored().channelCodes[2], 5);
}

class LtrAdvancedScreen : public LtrSystemScreen {
 protected:
  // Item n is on window row n + 3. Values start at column 43; Value reads from 42, so the expected
  // strings begin with a blank.
  static bool AdvancedFocused(int item) { return kAdvanced.Attr(item + 3, 3) == kInverse; }
  static std::string Value(int item, int length) { return kAdvanced.Text(item + 3, 42, length); }
  static std::vector<std::string> Advanced(std::vector<std::string> keys) { return Join({Into(11), keys}); }
};

TEST_F(LtrAdvancedScreen, OpensWithTheDataRateHidden) {
  Open(Advanced({}));
  EXPECT_EQ(kAdvanced.Text(2, 13, 30), "LTR SYSTEM'S ADVANCED FEATURES");
  // The last string is empty because the row of the hidden data rate has to be blank.
  const std::vector<std::string> want = {
      "Group Memory                 [space] :  ENABLE",
      "Talk Around Key              [space] :  DISABLE",
      "Disconnect Code     [1-dg.: 0-9,*,#] :",
      "Floating System                [+/-] :  NONE",
      "Floating Group               [1..15] :",
      "Busy Call Back               [space] :  DISABLE",
      "Auto TX on Floating System   [space] :  DISABLE",
      "Block Decode Time              [+/-] :  5       sec.",
      "",
  };
  ExpectTrimmedRows(10, 25, 52, want);  // labels at window column 3 of rows 4 to 12
  EXPECT_TRUE(AdvancedFocused(1));
}

TEST_F(LtrAdvancedScreen, CtrlF10RevealsTheDataRate) {
  struct Case {
    std::vector<std::string> keys;
    int focused;
  };
  // Eight Downs return to item 1 while the data rate is hidden and reach item 9 once it is shown.
  // A second Ctrl-F10 does not hide it again.
  const Case cases[] = {
      {Repeat(key::Down, 8), 1},
      {Join({{key::CtrlF10}, Repeat(key::Down, 8)}), 9},
      {Join({{key::CtrlF10}, Repeat(key::Down, 9)}), 1},
      {{key::Up}, 8},
      {{key::CtrlF10, key::Up}, 9},
      {{key::CtrlF10, key::CtrlF10, key::Up}, 9},
  };
  for (const Case& k : cases) {
    SetUp();
    Open(Advanced(k.keys));
    for (int item = 1; item <= 9; ++item)
      EXPECT_EQ(AdvancedFocused(item), item == k.focused) << "item " << item;
  }
  SetUp();
  Open(Advanced({key::CtrlF10}));
  EXPECT_EQ(kAdvanced.Text(12, 3, 38), "Data Rate                      [+/-] :");
  EXPECT_EQ(Value(9, 5), " 0   ");
}

TEST_F(LtrAdvancedScreen, StepsWrap) {
  struct Case {
    Integer dataRate, blockDecode;
    std::vector<std::string> keys;
    int item;
    std::string shown;
  };
  // Data rates are stored as 1 to 41 and shown as the stored value less 21, so 1 is -20 and 41 is
  // +20, and a step past either end comes out at the other. Block decode time wraps between 0 and
  // 60, and the floating system goes back from NONE to 10.
  const Case cases[] = {
      {1, 5, {key::CtrlF10, key::Up, "-"}, 9, " +20 "},
      {41, 5, {key::CtrlF10, key::Up, "+"}, 9, " -20 "},
      {21, 60, {key::Up, "+"}, 8, " 0 "},
      {21, 0, {key::Up, "-"}, 8, " 60 "},
      {21, 5, {key::Down, key::Down, key::Down, "-"}, 4, " 10 "},
  };
  for (const Case& k : cases) {
    SetUp();
    Stored().dataRate = k.dataRate;
    Stored().blockDecodeTime() = k.blockDecode;
    Open(Advanced(k.keys));
    EXPECT_EQ(Value(k.item, static_cast<int>(k.shown.size())), k.shown) << k.item;
  }
}

TEST_F(LtrAdvancedScreen, ADataRateOutOfRangeOpensAsTheMiddle) {
  for (Integer stored : {Integer{0}, Integer{50}, Integer{-4}}) {
    SetUp();
    Stored().dataRate = stored;
    Open(Advanced({key::CtrlF10}));
    // The repair is written to the stored record as the screen opens, before OK.
    EXPECT_EQ(Stored().dataRate, 21) << stored;
    EXPECT_EQ(Value(9, 5), " 0   ") << stored;
  }
  // Hidden, it is written back as repaired; Cancel of the system screen
  // undoes the repair.
  SetUp();
  Stored().dataRate = 50;
  Open(Advanced({key::Tab, key::Enter}));
  EXPECT_EQ(Stored().dataRate, 21);
  SetUp();
  Stored().dataRate = 50;
  Close(Join({Advanced({key::Tab, key::Enter}), {key::Escape}}));
  EXPECT_EQ(Stored().dataRate, 50);
  SetUp();
  Stored().dataRate = 7;
  Open(Advanced({key::CtrlF10, key::Up, "+", key::Tab, key::Enter}));
  EXPECT_EQ(Stored().dataRate, 8);
}

TEST_F(LtrAdvancedScreen, EscapeStoresNothing) {
  // Stored returns a reference, so a copy is taken; otherwise the record would be compared with
  // itself.
  const model::SystemRecord before = Stored();
  Open(Advanced({" ", key::Down, " ", key::Down, key::Down, "+", key::Escape}));
  EXPECT_EQ(Stored(), before);
  EXPECT_FALSE(Shows("LTR SYSTEM'S ADVANCED FEATURES"));
}

TEST_F(LtrAdvancedScreen, TheFloatingRulesOnTheScreen) {
  // Two counted systems, the second with 3 groups.
  const auto twoSystems = [this] {
    SetUp();
    Config().SystemCount = 2;
    Config().SystemTable[2].systemType = model::SystemType::LtrTrunking;
    for (int slot = 1; slot <= 3; ++slot) Config().GroupTable[slot].ownerSystem = 2;
    model::RebuildGroupRanges();
  };
  const std::vector<std::string> toSystem = Repeat(key::Down, 3);

  twoSystems();
  // The three steps go from NONE over 1 and 2 to 3, one more than the systems counted, and the
  // last Down leaves the item and runs its check.
  Open(Advanced(Join({toSystem, {"+", "+", "+", key::Down}})));
  EXPECT_TRUE(Shows("Invalid Floating System")) << hl::Dump();
  EXPECT_TRUE(Shows("Only 2 systems are now available"));

  twoSystems();
  Open(Advanced(Join({toSystem, {"+", "+", key::Down}})));
  EXPECT_EQ(kAdvanced.Text(8, 43, 2), "1 ") << "a floating system gets group 1";
  EXPECT_TRUE(AdvancedFocused(5));
  twoSystems();
  Open(Advanced(Join({toSystem, {"+", "+", key::Down, key::Up, "-", "-", key::Down}})));
  EXPECT_EQ(kAdvanced.Text(8, 43, 2), "  ") << "none clears it";
  EXPECT_EQ(Config().SystemWork.floatingGroup, 0);

  // Group 3 of system 2 is there, 4 is not.
  twoSystems();
  // Leaving the floating system has put 1 into the group field, so Delete must empty it before 4
  // is typed.
  Open(Advanced(Join({toSystem, {"+", "+", key::Down, key::Delete}, Chars("4"), {key::Down}})));
  EXPECT_TRUE(Shows("Float Group cannot have more groups")) << hl::Dump();
  EXPECT_TRUE(Shows("than actual indicated groups in"));
  EXPECT_TRUE(Shows("System  2"));
  twoSystems();
  Open(Advanced(Join({toSystem, {"+", "+", key::Down, key::Delete}, Chars("3"), {key::Tab, key::Enter}})));
  EXPECT_FALSE(Shows("LTR SYSTEM'S ADVANCED FEATURES"));
  EXPECT_EQ(Stored().floatingSystem, 2);
  EXPECT_EQ(Stored().floatingGroup, 3);
}

TEST_F(LtrAdvancedScreen, AFloatingSystemChangedAfterItsGroup) {
  // System 1 has 5 groups, system 2 has 3; group 5 of system 1 is chosen,
  // then system 2: the alert, and the focus goes to the Floating Group.
  const auto configure = [this] {
    SetUp();
    Config().SystemCount = 2;
    Config().SystemTable[2].systemType = model::SystemType::LtrTrunking;
    // Slots 1 to 5 go to system 1 and 6 to 8 to system 2, so group 5 exists in the first and not
    // in the second.
    for (int slot = 1; slot <= 8; ++slot) Config().GroupTable[slot].ownerSystem = slot <= 5 ? 1 : 2;
    model::RebuildGroupRanges();
  };
  const std::vector<std::string> changed = Advanced(
      Join({Repeat(key::Down, 3), {"+", key::Down, key::Delete}, Chars("5"), {key::Up, "+", key::Down}}));
  configure();
  Open(changed);
  EXPECT_TRUE(Shows("Float Group cannot have more groups")) << hl::Dump();
  configure();
  Open(Join({changed, {key::Enter}}));
  // The system was the item left, but the focus moves to the group, the value that has to be
  // mended.
  EXPECT_TRUE(AdvancedFocused(5));
  EXPECT_FALSE(AdvancedFocused(4));
  // Leaving the group as it is: the same alert; 3 then stores the pair.
  configure();
  Open(Join({changed, {key::Enter, key::Tab}}));
  EXPECT_TRUE(Shows("Float Group cannot have more groups"));
  EXPECT_EQ(Stored().floatingSystem, 0) << "nothing stored";
  configure();
  Open(Join({changed, {key::Enter, key::Delete, key::Delete}, Chars("3"), {key::Tab, key::Enter}}));
  EXPECT_FALSE(Shows("LTR SYSTEM'S ADVANCED FEATURES"));
  EXPECT_EQ(Stored().floatingSystem, 2);
  EXPECT_EQ(Stored().floatingGroup, 3);
}

TEST_F(LtrAdvancedScreen, OkRefusesAStoredPairTheSystemCannotHold) {
  // As a file may bring it: group 5 of a system of 3 groups. OK from the
  // buttons leaves no item, and still the pair is checked.
  const auto configure = [this] {
    SetUp();
    Config().SystemCount = 2;
    for (int slot = 1; slot <= 3; ++slot) Config().GroupTable[slot].ownerSystem = 2;
    model::RebuildGroupRanges();
    Stored().floatingSystem = 2;
    Stored().floatingGroup = 5;
  };
  configure();
  // Tab goes from item 1 straight to the buttons, so items 4 and 5 are not left and their own
  // checks do not run. OK has to check the pair itself.
  Open(Advanced({key::Tab, key::Enter}));
  EXPECT_TRUE(Shows("Float Group cannot have more groups")) << hl::Dump();
  configure();
  Open(Advanced({key::Tab, key::Enter, key::Enter}));
  EXPECT_TRUE(AdvancedFocused(5));
  EXPECT_TRUE(Shows("LTR SYSTEM'S ADVANCED FEATURES"));
}

}  // namespace
}  // namespace screens_test
