// The Motorola system screen and its advanced features, through the editor
// loop as Data > System Data runs them.
#include "screens/motorola_system_screen.h"

#include <string>
#include <vector>

#include "model/configuration.h"
#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;
using model::SystemType;

// The advanced features' window: interior from screen row 9, column 23.
const WindowView kAdvanced{9, 23};
// The control channel list's window: interior from screen row 7, column 30.
const WindowView kChannels{7, 30};

// With n of 0 the result is an empty list, which is what To(1) relies on. A negative n would
// convert to a huge size, so callers pass 0 or more.
std::vector<std::string> Repeat(const std::string& k, int n) { return std::vector<std::string>(n, k); }

// Tests here run several scenarios each. Calling SetUp() again in the middle of a test goes back
// to a fresh configuration, so anything put into the tables by hand has to come after SetUp() and
// before Open() or Close().
class MotorolaSystemTest : public SystemEditorTest {
 protected:
  // The Motorola system 1 that every fresh configuration shows, with a
  // control channel so that it can be stored.
  static model::SystemRecord& StorableSystem() {
    model::SystemRecord& s = Config().SystemTable[1];
    // One nonzero code in any slot is enough for the store. Slot 3 is used here, while the channel
    // list tests fill slot 1.
    s.channelCodes[3] = 45;
    return s;
  }
  // An item sits one row below its number in the system window: the System ID is item 3 on row 4,
  // Connect Tone is item 5 on row 6. Column 48 holds the blank before a value, so the four digits
  // start at 49.
  static std::string SystemIdShown() { return kSystemWindow.Text(4, 49, 4); }
  // Items of the advanced window sit three rows below their number: item 1 on row 4, and Floating
  // Group, item 6, on row 9, where its field is read further down.
  static bool AdvancedHighlighted(int item) { return kAdvanced.Attr(item + 3, 3) == kInverse; }
  // Keys from item 1 to an item of the main screen.
  static std::vector<std::string> To(int item) { return Repeat(key::Down, item - 1); }
  // Tab only moves the focus to < OK >. An Enter has to follow to press it.
  static std::vector<std::string> ToOk() { return {key::Tab}; }
};

TEST_F(MotorolaSystemTest, AFreshConfigurationOpensTheMotorolaScreenWithItsItems) {
  Open({});
  // The order of these lines gives the item numbers passed to To(): 1 is System Type, 3 System ID,
  // 4 Control Channels, 5 Connect Tone, 7 the time-out timer, 10 Group Information and 11 Advanced
  // Features.
  const std::vector<std::string> want = {
      "┌────────────────────── System 1 : Trunking MOTOROLA ─────────────────────────┐",
      "│                                                                             │",
      "│       System Type                     [+/-] :  MOTOROLA TRUNK.              │",
      "│       System Tag        [8-char: A-Z,0-9,*] :  SYS 1                        │",
      "│       System ID                [HEX number] :  0000                         │",
      "│       Control Channels                         EDIT                         │",
      "│       Connect Tone                    [+/-] :  105.88                       │",
      "│       Border Offset                 [space] :  DISABLE                      │",
      "│       TX Time-out Timer                        EDIT                         │",
      "│       End Of TX Tone                [space] :  DISABLE                      │",
      "│       Talk Permit                   [space] :  DISABLE                      │",
      "│       Group Information                        EDIT                         │",
      "│       Advanced Features                        EDIT                         │",
      "│                                                                             │",
      "├─────────────────────────────────────────────────────────────────────────────┤",
      "│    < OK >   < Cancel >   < F1: Help >   < F3: Delete >   < Insert: Add >    │",
      "│                                                                             │",
      "│  < PageUp: Previous Sys >    < PageDown: Next Sys >    < Home: Group Info > │",
      "└─────────────────────────────────────────────────────────────────────────────┘",
  };
  for (int r = 0; r < static_cast<int>(want.size()); ++r)
    EXPECT_EQ(hl::Text(4 + r, 1, 79), want[static_cast<size_t>(r)]) << "screen row " << 4 + r;
  EXPECT_TRUE(Highlighted(1));
}

TEST_F(MotorolaSystemTest, TheSystemIdOpensPaddedWithZerosToFourDigits) {
  struct Case {
    std::string stored, shown;
  };
  // Blanks around the stored text are dropped before padding, so "  3F  " counts as two digits and
  // gains two zeros. An empty ID becomes all zeros, and a full four digits pass unchanged.
  const Case cases[] = {{"", "0000"}, {"12", "0012"}, {"  3F  ", "003F"}, {"123F", "123F"}, {"7", "0007"}};
  for (const Case& k : cases) {
    EXPECT_EQ(screens::SystemIdFieldText(k.stored), k.shown) << '"' << k.stored << '"';
    SetUp();
    Config().SystemTable[1].systemId() = k.stored;
    Open({});
    EXPECT_EQ(SystemIdShown(), k.shown) << '"' << k.stored << '"';
  }
  // Left without typing, the zeros are what is stored.
  SetUp();
  StorableSystem();
  // The first two Downs reach the ID and the third leaves it, which is the step that takes over
  // the padded text. The control channel set just before is needed, or OK would stop at the blank
  // system alert.
  Close({key::Down, key::Down, key::Down, key::Tab, key::Enter});
  EXPECT_EQ(Config().SystemTable[1].systemId(), "0000");
}

TEST_F(MotorolaSystemTest, TheSystemIdsLastTwoDigitsMustLieIn00To3F) {
  struct Case {
    std::string typed;
    bool refused;
  };
  // Only the end of the ID counts: 12AB fails because AB is above 3F, while 1000 passes because
  // its last two digits are 00. 3F and 40 sit on either side of the limit, and an empty ID is
  // accepted.
  const Case cases[] = {
      {"12AB", true}, {"123F", false}, {"0", false}, {"3F", false}, {"40", true},
      {"1000", false}, {"", false},
      // One character is itself the digit that is checked: 5 is refused
      // although 05 would pass.
      {"5", true}, {"3", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    EXPECT_EQ(screens::IsValidSystemId(k.typed), !k.refused);
    SetUp();
    // The beep count is taken before the keys run and compared as a difference, so beeps from
    // earlier cases don't matter.
    const int beeps = hl::Beeps();
    Open(Keys({To(3), Retype(k.typed, 4), {key::Down}}));
    EXPECT_EQ(Shows("Invalid System ID"), k.refused);
    EXPECT_EQ(Shows("2-last-digit must be in the range [00..3F]"), k.refused);
    EXPECT_EQ(hl::Beeps() > beeps, k.refused);
    // The typed text is looked up in SystemWork, the record being edited, and not in SystemTable,
    // since no store has happened at this point.
    EXPECT_EQ(Config().SystemWork.systemId().trimmed(), k.typed) << "the text is kept either way";
    EXPECT_EQ(Config().ScreenFocusField, k.refused ? 3 : 4) << "a refused ID keeps the focus";
  }
  // Nothing that leaves the item gets past a refused ID: not OK, not a
  // sub-screen, not Group Information.
  for (const std::vector<std::string>& leave :
       {std::vector<std::string>{key::Tab, key::Enter}, {key::Insert}, {key::PageDown}, {key::Home}}) {
    SetUp();
    // With a control channel present the blank system rule can't be what stops the store, so a
    // count of 0 below is due to the refused ID.
    StorableSystem();
    Open(Keys({To(3), Retype("12AB", 4), leave, {key::Enter}}));
    EXPECT_EQ(Config().SystemCount, 0);
    EXPECT_EQ(Config().ScreenFocusField, 3);
    EXPECT_TRUE(TitleIs(" System 1 : Trunking MOTOROLA "));
  }
}

TEST_F(MotorolaSystemTest, NoControlChannelNoStore) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"OK", ToOk()},
      {"Add", {key::Insert}},
      {"Next", {key::PageDown}},
      {"Previous", {key::PageUp}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    const Tables before = TakeTables();
    std::vector<std::string> keys = k.keys;
    // The OK case holds just the Tab, so its Enter is added here. The other commands act on a
    // single key.
    if (keys == ToOk()) keys.push_back(key::Enter);
    // The first run ends with the alert still open so that its text can be read. The second starts
    // afresh and adds an Enter to dismiss it, which shows the tables and title as they are
    // afterwards.
    Open(keys);
    EXPECT_TRUE(Shows("Blank system is not allowed")) << hl::Dump();
    EXPECT_TRUE(Shows("Please enter CTRL channel"));
    EXPECT_EQ(hl::Text(11, 24, 1), "┌") << "the alert's window from row 12, column 25";
    keys.push_back(key::Enter);
    SetUp();
    Open(keys);
    EXPECT_TRUE(TakeTables() == before) << "nothing stored, nothing counted";
    EXPECT_TRUE(TitleIs(" System 1 : Trunking MOTOROLA "));
  }
}

TEST_F(MotorolaSystemTest, EveryStoreWritesTheMainFieldsAndMarksTheRecordMotorola) {
  struct Case {
    const char* name;
    std::vector<std::string> command;
    Integer count;
    bool closes;
  };
  // Add counts 2 because it stores system 1 and then opens a further system that is counted too.
  // OK and Next leave just the one stored. Only OK ends the editor.
  const Case cases[] = {
      {"OK", {key::Tab, key::Enter}, 1, true},
      {"Add", {key::Insert}, 2, false},
      {"Next", {key::PageDown}, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    // This line does two jobs: it plants the control channel that the store needs, and it shows
    // the flag starts at 0, so that the 1 found later must come from the store.
    ASSERT_EQ(StorableSystem().motorolaSystemFlag, 0) << "a reset record holds 0";
    // ID 1A3F, Connect Tone 105.88 + 3 = 138.46, Border Offset and Talk Permit on.
    const std::vector<std::string> keys =
        Keys({To(3), Retype("1A3F", 4),
              {key::Down, key::Down, "+", "+", "+", key::Down, " ", key::Down, key::Down, key::Down, " "}, k.command});
    if (k.closes)
      Close(keys);
    else
      Open(keys);
    const model::SystemRecord& s = Config().SystemTable[1];
    EXPECT_EQ(s.motorolaSystemFlag, 1);
    EXPECT_EQ(s.systemId(), "1A3F");
    // 105.88 is tone index 4, and three steps up give 4 + 3 = 7, the last index.
    EXPECT_EQ(s.connectTone, 7);
    EXPECT_EQ(s.borderOffset, 1);
    // End Of TX Tone is passed over without a Space between the two items that are switched on, so
    // a Space landing on the wrong item would show up here.
    EXPECT_EQ(s.endOfTxTone, 0);
    EXPECT_EQ(s.talkPermit, 1);
    EXPECT_EQ(s.systemTag, "SYS 1");
    EXPECT_EQ(s.systemType, SystemType::MotorolaTrunking);
    EXPECT_EQ(Config().SystemCount, k.count);
  }
}

TEST_F(MotorolaSystemTest, ConnectToneStepsOverItsEightTonesWithWrapAround) {
  struct Case {
    Integer stored;
    std::string key, shown;
  };
  // The stored value is an index from 0 to 7: 0 is 76.6, 3 is 97.3, 4 is 105.88, 5 is 116.13 and 7
  // is 138.46. The first two cases cross the ends, 7 up to 0 and 0 down to 7. The shown text is
  // seven wide, with its leading blank.
  const Case cases[] = {{7, "+", " 76.6  "}, {0, "-", " 138.46"}, {4, "+", " 116.13"}, {4, "-", " 97.3  "}};
  for (const Case& k : cases) {
    SetUp();
    Config().SystemTable[1].connectTone = k.stored;
    Open(Keys({To(5), {k.key}}));
    EXPECT_EQ(kSystemWindow.Text(6, 48, 7), k.shown) << k.stored << k.key;
    EXPECT_EQ(kSystemWindow.Attr(6, 49), kInverse);
  }
}

TEST_F(MotorolaSystemTest, UpAndDownWrapOverElevenItemsAndEnterOnTheLastGoesToOk) {
  Open({key::Up});
  EXPECT_TRUE(Highlighted(11));
  SetUp();
  // Ten Downs reach item 11 and the eleventh wraps to item 1.
  Open(Repeat(key::Down, 11));
  EXPECT_TRUE(Highlighted(1));
  SetUp();
  StorableSystem();
  // Up wraps to item 11, and Enter there moves on to OK instead of opening the advanced features,
  // which takes Right.
  Close({key::Up, key::Enter, key::Enter});
  EXPECT_EQ(Config().SystemCount, 1) << "the second Enter is OK";
}

TEST_F(MotorolaSystemTest, AControlChannelTypedInTheListIsThereOnReopening) {
  // Channel 1 := 45, then Up to channel 10, Enter to OK, Enter.
  Open(Keys({To(4), {key::Right, "4", "5", key::Up, key::Enter, key::Enter}}));
  EXPECT_EQ(Config().SystemTable[1].channelCodes[1], 45) << "the list stores on its own OK";
  EXPECT_TRUE(Highlighted(4)) << "the focus back on Control Channels";
  EXPECT_EQ(SystemIdShown(), "0000") << "the fields are open again";
  SetUp();
  // The closing Right reopens the list without moving first, so it works only if the focus came
  // back to item 4. The code 45 is shown padded to three digits.
  Open(Keys({To(4), {key::Right, "4", "5", key::Up, key::Enter, key::Enter, key::Right}}));
  EXPECT_EQ(kChannels.Text(4, 11, 3), "045");
  // The system can be stored now, and Cancel takes the channel back out.
  SetUp();
  Close(Keys({To(4), {key::Right, "4", "5", key::Up, key::Enter, key::Enter, key::Tab, key::Enter}}));
  EXPECT_EQ(Config().SystemCount, 1);
  SetUp();
  // The list's own OK has already put 45 into the table by the time Escape is pressed, so finding
  // 0 means that leaving the main screen restored the record.
  Close(Keys({To(4), {key::Right, "4", "5", key::Up, key::Enter, key::Enter, key::Escape}}));
  EXPECT_EQ(Config().SystemTable[1].channelCodes[1], 0);
}

TEST_F(MotorolaSystemTest, TheSubScreenItemsOpenTheirScreens) {
  struct Case {
    int item;
    std::string shows;
  };
  const Case cases[] = {
      {4, "Please enter the Control FCC code for:"},
      {7, "TX TIME-OUT TIMER"},
      {10, "Group 1 Of System 1"},
      {11, "MOTOROLA SYSTEM'S ADVANCED FEATURES"},
  };
  for (const Case& k : cases) {
    SetUp();
    Open(Keys({To(k.item), {key::Right}}));
    EXPECT_TRUE(Shows(k.shows)) << k.item;
  }
  // The advanced features cover the type and tag fields: both stay readable.
  SetUp();
  // Eight characters fill the tag to its full length, so any part covered by the window would be
  // noticed.
  Config().SystemTable[1].systemTag = "DISPATCH";
  Open({key::Up, key::Right});
  EXPECT_EQ(TypeShown(), " MOTOROLA TRUNK.");
  EXPECT_EQ(TagShown(), "DISPATCH");
}

TEST_F(MotorolaSystemTest, TheAdvancedFeaturesOpenWithTheStoredValues) {
  model::SystemRecord& s = Config().SystemTable[1];
  s.busyLockout = 1;
  s.quickAccess = 1;
  s.floatingSystem = 1;
  s.floatingGroup = 1;
  Config().SystemCount = 1;
  Open({key::Up, key::Right});
  // Group Memory reads ENABLE although it wasn't set above: a fresh record has it on, unlike the
  // other on/off items.
  const std::vector<std::string> want = {
      "│          MOTOROLA SYSTEM'S ADVANCED FEATURES           │",
      "│                                                        │",
      "│  Group Memory               [space] :  ENABLE          │",
      "│  Busy LockOut               [space] :  ENABLE          │",
      "│  5 Channel Restriction      [space] :  DISABLE         │",
      "│  Phone Interconnect         [space] :  DISABLE         │",
      "│  Floating System              [+/-] :  1               │",
      "│  Floating Group             [1..15] :  1               │",
      "│  Quick Access               [space] :  ENABLE          │",
      "│  Busy Scan Hold             [space] :  DISABLE         │",
  };
  // Column 22 is the left border, and 58 characters take in both borders, so a shifted or narrower
  // window fails as well.
  for (int r = 0; r < static_cast<int>(want.size()); ++r)
    EXPECT_EQ(hl::Text(10 + r, 22, 58), want[static_cast<size_t>(r)]) << "screen row " << 10 + r;
  EXPECT_EQ(kAdvanced.Text(15, 8, 6), "< OK >");
  EXPECT_TRUE(AdvancedHighlighted(1));
}

TEST_F(MotorolaSystemTest, TheAdvancedFeaturesStoreOnTheirOkOnly) {
  // Space on every on/off item, Floating System 1 (the group follows as 1).
  const std::vector<std::string> edits = {" ", key::Down, " ", key::Down, " ", key::Down, " ", key::Down,
                                          "+", key::Down, key::Down, " ", key::Down, " "};
  Open(Keys({{key::Up, key::Right}, edits, {key::Tab, key::Enter}}));
  const model::SystemRecord& s = Config().SystemTable[1];
  // Group Memory starts at 1, so its Space turns it off while the same key turns the others on.
  EXPECT_EQ(s.groupMemory, 0);
  EXPECT_EQ(s.busyLockout, 1);
  EXPECT_EQ(s.fiveChannelRestriction, 1);
  EXPECT_EQ(s.phoneInterconnect, 1);
  EXPECT_EQ(s.floatingSystem, 1);
  EXPECT_EQ(s.floatingGroup, 1);
  EXPECT_EQ(s.quickAccess, 1);
  EXPECT_EQ(s.busyScanHold, 1);
  EXPECT_TRUE(Highlighted(11)) << "back on Advanced Features";

  SetUp();
  const Tables before = TakeTables();
  Open(Keys({{key::Up, key::Right}, edits, {key::Escape}}));
  EXPECT_TRUE(TakeTables() == before) << "Escape stores nothing";
  SetUp();
  // The first Tab stops on OK and the second on Cancel.
  Open(Keys({{key::Up, key::Right}, edits, {key::Tab, key::Tab, key::Enter}}));
  EXPECT_TRUE(TakeTables() == before) << "nor does Cancel";
}

TEST_F(MotorolaSystemTest, FloatingSystemAndGroupFollowTheRules) {
  struct Case {
    const char* name;
    int systems;  // counted, beside system 1's groups
    std::vector<std::string> keys;  // from Floating System
    std::vector<std::string> alert;  // its lines; none when empty
    Integer focus;      // where the focus is afterwards
    std::string groupField;
  };
  // Focus 5 is Floating System and 6 is Floating Group. Leaving item 5 with a valid system fills
  // the group with 1, and leaving it with none blanks the group. In the first case two pluses ask
  // for system 2 while one is counted, so the focus stays on 5 and the group is still blank. In
  // the last, 3 lies within 1..15 but exceeds the two groups that system 1 has.
  const Case cases[] = {
      {"one system counted", 1, {"+", "+", key::Down}, {"Invalid Floating System", "Only 1 systems are now available"}, 5, "  "},
      {"none counted allows 1", 0, {"+", key::Down}, {}, 6, "1 "},
      {"two of two", 2, {"+", "+", key::Down}, {}, 6, "1 "},
      {"back to none", 2, {"+", key::Down, key::Up, "-", key::Down}, {}, 6, "  "},
      {"group 0 typed", 1, {"+", key::Down, key::Delete, key::Delete, "0", key::Down}, {"Invalid Floating Group"}, 6,
       "0 "},
      {"group 16", 1, {"+", key::Down, key::Delete, key::Delete, "1", "6", key::Down}, {"Invalid Floating Group"}, 6,
       "16"},
      {"more groups than the system has", 1, {"+", key::Down, key::Delete, "3", key::Down},
       {"Float Group cannot have more groups", "than actual indicated groups in", "System  1"}, 6, "3 "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    for (int s = 1; s <= k.systems; ++s) StoredSystem(SystemType::MotorolaTrunking, "M", 2);
    // Up wraps to item 11, Right opens the advanced features, and four Downs go from item 1 to
    // item 5.
    const std::vector<std::string> keys = Keys({{key::Up, key::Right, key::Down, key::Down, key::Down, key::Down}, k.keys});
    Open(keys);
    if (k.alert.empty()) {
      EXPECT_FALSE(Shows("Invalid Floating") || Shows("Float Group cannot")) << hl::Dump();
    }
    for (const std::string& line : k.alert) EXPECT_TRUE(Shows(line)) << line << "\n" << hl::Dump();
    if (!k.alert.empty()) {
      // The alert has to be dismissed before focus and field are read, so the same keys run again
      // with an Enter added. SetUp() clears the stored systems, which is why they are built again
      // first.
      SetUp();
      for (int s = 1; s <= k.systems; ++s) StoredSystem(SystemType::MotorolaTrunking, "M", 2);
      Open(Keys({keys, {key::Enter}}));
    }
    // FocusField follows the advanced window, while ScreenFocusField, used in the ID tests,
    // follows the main screen.
    EXPECT_EQ(Config().FocusField, k.focus);
    EXPECT_EQ(kAdvanced.Text(9, 41, 2), k.groupField);
  }
}

TEST_F(MotorolaSystemTest, OkOnTheAdvancedFeaturesKeepsTheFloatingPairValid) {
  // A stored pair past the floating system's groups is refused on OK even
  // when neither item was left; one within them is stored.
  StoredSystem(SystemType::MotorolaTrunking, "M", 2);
  model::SystemRecord& s = Config().SystemTable[1];
  s.channelCodes[1] = 45;
  s.floatingSystem = 1;
  s.floatingGroup = 5;  // from a file: more than the system's two groups
  // Taken after the invalid pair is in place, so the comparison below expects the refused OK to
  // leave even the 5 untouched.
  const Tables before = TakeTables();
  Open({key::Up, key::Right, key::Tab, key::Enter});
  EXPECT_TRUE(Shows("Float Group cannot have more groups"));
  EXPECT_TRUE(TakeTables() == before);
  SetUp();
  StoredSystem(SystemType::MotorolaTrunking, "M", 2);
  Config().SystemTable[1].floatingSystem = 1;
  Config().SystemTable[1].floatingGroup = 1;
  // Five Downs reach Floating Group, Delete removes the 1, and 2 equals the system's group count,
  // so the upper limit itself is allowed.
  Open({key::Up, key::Right, key::Down, key::Down, key::Down, key::Down, key::Down, key::Delete, "2", key::Tab,
        key::Enter});
  EXPECT_EQ(Config().SystemTable[1].floatingGroup, 2);
  EXPECT_FALSE(Shows("Float Group cannot"));
}

}  // namespace
}  // namespace screens_test
