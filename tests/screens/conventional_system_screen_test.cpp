// The conventional system screen and its advanced features, as the editor
// loop opens them on system 1.
#include <string>
#include <vector>

#include "model/configuration.h"
#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;
using model::SystemRecord;
using model::SystemType;

// The advanced features' window: interior from screen row 13, column 22.
const WindowView kAdvanced{13, 22};

// Both lists count on the focus being on item 1, where the screen opens. Up wraps to item 9, so
// five Ups pass 9, 8, 7 and 6 and stop on item 5; Right then opens the sub-screen.
const std::vector<std::string> kToAdvanced = {key::Up, key::Right};   // item 9
const std::vector<std::string> kToTxTimeOut = {key::Up, key::Up, key::Up, key::Up, key::Up,
                                               key::Right};          // item 5

// Keeps one conventional system in SystemTable[1], where the tests read what was stored. They use
// Open to look at a screen that is still up and Close when the keys lead out of it.
class ConventionalSystemScreen : public SystemEditorTest {
 protected:
  void SetUp() override {
    SystemEditorTest::SetUp();
    StoredSystem(SystemType::Conventional, "HARBOUR", 2);
  }
  static SystemRecord& Stored() { return Config().SystemTable[1]; }
  static bool AdvancedIsOpen() { return Shows("CONV. SYSTEM'S ADVANCED FEATURES"); }
  // Item 1 of the sub-screen is on window row 4, below the title and a blank line, hence the
  // offset of 3. Column 3 holds the first letter of the label.
  static bool AdvancedHighlighted(int item) { return kAdvanced.Attr(item + 3, 3) == kInverse; }
};

TEST_F(ConventionalSystemScreen, OpensWithItsItemsAndTheStoredValues) {
  // Two of the four switches are on and two off, so the drawn screen has to show both words.
  Stored().busyLockout = 1;
  Stored().endOfTxTone = 1;
  Open({});
  const std::vector<std::string> want = {
      "┌───────────────────────── System 1 : CONVENTIONAL ───────────────────────────┐",
      "│                                                                             │",
      "│       System Type                     [+/-] :  CONVENTIONAL                 │",
      "│       System Tag        [8-char: A-Z,0-9,*] :  HARBOUR                      │",
      "│       Talk Around Key               [space] :  DISABLE                      │",
      "│       Border Offset                 [space] :  DISABLE                      │",
      "│       TX Time-out Timer                        EDIT                         │",
      "│       End Of TX Tone                [space] :  ENABLE                       │",
      "│       Busy LockOut                  [space] :  ENABLE                       │",
      "│       Group Information                        EDIT                         │",
      "│       Advanced Features                        EDIT                         │",
      "│                                                                             │",
      "├─────────────────────────────────────────────────────────────────────────────┤",
      "│    < OK >   < Cancel >   < F1: Help >   < F3: Delete >   < Insert: Add >    │",
      "│                                                                             │",
      "│  < PageUp: Previous Sys >    < PageDown: Next Sys >    < Home: Group Info > │",
      "└─────────────────────────────────────────────────────────────────────────────┘",
  };
  // The top border is on screen row 4, so want[n] is window row n and screen row 4 + n.
  ExpectRows(4, 1, 79, want);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(kSystemWindow.Attr(2, 49), kInverse) << "the type's value highlighted too";
  // The other eight items must be plain, as a single highlight marks the focus.
  for (int item = 2; item <= 9; ++item) EXPECT_FALSE(Highlighted(item)) << item;
}

TEST_F(ConventionalSystemScreen, SpaceFlipsTheSwitchesAndOkStoresThemWithTheTag) {
  struct Case {
    int downs;  // from item 1
    // A member pointer names the record field, so one loop can check that each item changes its
    // own switch.
    Integer SystemRecord::*field;
  };
  // Four Downs are left out: they lead to item 5, which opens the timer and holds no switch.
  const Case cases[] = {
      {2, &SystemRecord::talkAroundKey},
      {3, &SystemRecord::borderOffset},
      {5, &SystemRecord::endOfTxTone},
      {6, &SystemRecord::busyLockout},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.downs);
    SetUp();
    std::vector<std::string> keys(static_cast<size_t>(k.downs), key::Down);
    keys.push_back(" ");
    Open(keys);
    // k.downs leads to item k.downs + 1, and item n stands on window row n + 1, hence the + 2.
    EXPECT_EQ(kSystemWindow.Text(k.downs + 2, 48, 8), " ENABLE ");
    EXPECT_EQ(kSystemWindow.Attr(k.downs + 2, 49), kInverse);
    EXPECT_EQ(Stored().*k.field, 0) << "the record waits for OK";

    SetUp();
    // On the way, one character off the tag: "HARBOUR" becomes "ARBOUR".
    std::vector<std::string> withTag = {key::Down, key::Delete};
    // One Down is already in the list to reach the tag, so downs - 1 remain. With downs = 5 that
    // is one Down, Delete, then four more to item 6.
    withTag.insert(withTag.end(), static_cast<size_t>(k.downs - 1), key::Down);
    // Space flips the switch, Tab goes to OK and Enter runs it.
    withTag.insert(withTag.end(), {" ", key::Tab, key::Enter});
    Close(withTag);
    EXPECT_EQ(Stored().*k.field, 1);
    EXPECT_EQ(Stored().systemTag, "ARBOUR");
    // OK writes the system back to its own place; a count of 2 would mean that it was added as a
    // new one.
    EXPECT_EQ(Config().SystemCount, 1);

    SetUp();
    Close({key::Down, key::Down, " ", key::Escape});
    EXPECT_EQ(Stored().talkAroundKey, 0) << "Escape stores nothing";
  }
}

TEST_F(ConventionalSystemScreen, TheTagIsTakenInCapitalsAndTrimmed) {
  // The blank in front is dropped and the letters are raised, so " ab*1" ends as "AB*1".
  Close(Keys({{key::Down}, Retype(" ab*1"), {key::Tab, key::Enter}}));
  EXPECT_EQ(Stored().systemTag, "AB*1");
  SetUp();
  Close(Keys({{key::Down}, Retype(""), {key::Tab, key::Enter}}));
  EXPECT_TRUE(Stored().systemTag.isBlank()) << "an emptied tag is stored blank";
}

TEST_F(ConventionalSystemScreen, UpDownAndEnterMoveThroughTheNineItems) {
  struct Case {
    std::vector<std::string> keys;
    // Expected as a pair: the one that does not have the focus is 0.
    Integer field, button;
  };
  const Case cases[] = {
      {{key::Up}, 9, 0},
      {{key::Up, key::Down}, 1, 0},
      {{key::Down, key::Down, key::Down, key::Down}, 5, 0},
      {{key::Up, key::Enter}, 0, 1},  // Enter on item 9: OK, marked default
      {{key::Down, key::Down, key::Down, key::Down, key::Enter}, 6, 0},  // Enter on a sub-screen item moves on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.keys));
    SetUp();
    Open(k.keys);
    // The system screen keeps its focus in ScreenFocusField and ScreenFocusButton. FocusField is
    // what the tests read for the advanced features on top of it.
    EXPECT_EQ(Config().ScreenFocusField, k.field);
    EXPECT_EQ(Config().ScreenFocusButton, k.button);
    if (k.button == 1) {
      EXPECT_EQ(kSystemWindow.Attr(13, 5), 0x7F);
    }
    // Field 0 means that the focus is on a button, so there is no item row to look at.
    if (k.field > 0) {
      EXPECT_TRUE(Highlighted(k.field));
    }
  }
}

TEST_F(ConventionalSystemScreen, TheEditItemsOpenTheirSubScreensAndTakeTheFocusBack) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    // Zero stands for no click. Items 5 and 9 are on window rows 6 and 10, which makes screen rows
    // 10 and 14.
    int click;  // a click on this screen row's EDIT field instead of keys
    std::string shows;
    // The clicked fields are numbered 11 and 12, yet the focus has to come back to the items they
    // belong to, 5 and 9.
    Integer focusAfter;
  };
  const Case cases[] = {
      {"Right on item 5", kToTxTimeOut, 0, "TX TIME-OUT TIMER", 5},
      {"Right on item 9", kToAdvanced, 0, "CONV. SYSTEM'S ADVANCED FEATURES", 9},
      {"a click on field 11", {}, 10, "TX TIME-OUT TIMER", 5},
      {"a click on field 12", {}, 14, "CONV. SYSTEM'S ADVANCED FEATURES", 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    // Queued before Open adds its keys, so that in the second run Escape arrives after the click
    // has opened the sub-screen.
    if (k.click) hl::PushClick(k.click, 51);
    Open(k.keys);
    EXPECT_TRUE(Shows(k.shows)) << hl::Dump();
    SetUp();
    if (k.click) hl::PushClick(k.click, 51);
    // Escape closes the sub-screen alone; the system screen below must still be up, with its focus
    // and fields restored.
    Open(Keys({k.keys, {key::Escape}}));
    EXPECT_FALSE(Shows(k.shows));
    EXPECT_EQ(Config().ScreenFocusField, k.focusAfter);
    EXPECT_TRUE(Highlighted(k.focusAfter));
    EXPECT_EQ(TagShown(), "HARBOUR ") << "the system screen's fields stayed";
  }
}

// What a sub-screen stores is in the record at once; the system screen's
// Cancel takes it back with everything else.
TEST_F(ConventionalSystemScreen, SubScreensStoreAtOnceAndCancelUndoesIt) {
  // Back on item 5 after the timer; four Downs to item 9.
  const std::vector<std::string> onToAdvanced = {key::Down, key::Down, key::Down, key::Down, key::Right};
  // In both sub-screens Space flips the first item and Tab, Enter run OK. The timer goes from 0 to
  // 1 and the group memory from 1 to 0 while the system screen itself is still open.
  Open(Keys({kToTxTimeOut, {" ", key::Tab, key::Enter}, onToAdvanced, {" ", key::Tab, key::Enter}}));
  EXPECT_EQ(Stored().txTimeOutEnabled, 1);
  EXPECT_EQ(Stored().groupMemory, 0);
  // Taken as a copy before SetUp replaces the data. The second run starts from a record built the
  // same way, so this backup can be compared with its outcome.
  const SystemRecord before = Config().SystemBackup;
  SetUp();
  Close(Keys({kToTxTimeOut, {" ", key::Tab, key::Enter}, onToAdvanced, {" ", key::Tab, key::Enter},
              {key::Escape}}));
  EXPECT_TRUE(Stored() == before);
  // Needed beside the comparison: if the backup itself had taken in the change, the two records
  // would be equal with the timer still on.
  EXPECT_EQ(Stored().txTimeOutEnabled, 0);
}

TEST_F(ConventionalSystemScreen, TheAdvancedFeaturesOpenWithTheStoredValues) {
  // Group Memory is not set here and still shows ENABLE, since the fixture's record starts with it
  // at 1.
  Stored().phoneConnect() = "9P1";
  Stored().disconnectCode = "#";
  Stored().monitor() = 0;
  Open(kToAdvanced);
  const std::vector<std::string> want = {
      "┌─────────────────────────────────────────────────────────┐",
      "│                                                         │",
      "│           CONV. SYSTEM'S ADVANCED FEATURES              │",
      "│                                                         │",
      "│  Group Memory               [space] :  ENABLE           │",
      "│  Monitor                    [space] :  DISABLE          │",
      "│  Phone Interconnect         [space] :  DISABLE          │",
      "│  Phone Connect  [14-dg.: 0-9,*,#,P] :  9P1              │",
      "│  Disconnect Code   [1-dg.: 0-9,*,#] :  #                │",
      "│                                                         │",
      "├─────────────────────────────────────────────────────────┤",
      "│       < OK >        < Cancel >        < F1: Help >      │",
      "└─────────────────────────────────────────────────────────┘",
  };
  // The border starts at row 12, column 21, one up and one left of the interior described by
  // kAdvanced.
  ExpectRows(12, 21, 59, want);
  EXPECT_TRUE(AdvancedHighlighted(1));
}

TEST_F(ConventionalSystemScreen, AStoredMonitorAboveOneIsRepairedWhenTheAdvancedFeaturesOpen) {
  struct Case {
    // What the record holds after the sub-screen was merely opened and left: a value above 1
    // becomes 1, while 0 and 1 stay.
    Integer stored, after;
    std::string shown;
  };
  const Case cases[] = {{5, 1, " ENABLE  "}, {2, 1, " ENABLE  "}, {1, 1, " ENABLE  "}, {0, 0, " DISABLE "}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    SetUp();
    Stored().monitor() = k.stored;
    Open(kToAdvanced);
    EXPECT_EQ(kAdvanced.Text(5, 40, 9), k.shown);
    // Cancelled: the repair stays in the record all the same.
    SetUp();
    Stored().monitor() = k.stored;
    // The keys change no item and Escape stores none, so a 5 that has become 1 must have been
    // written on opening.
    Open(Keys({kToAdvanced, {key::Escape}}));
    EXPECT_EQ(Stored().monitor(), k.after);
  }
}

TEST_F(ConventionalSystemScreen, ThePhoneConnectTakesAPauseBeforeASingleDigit) {
  struct Case {
    std::string typed;
    std::string stored;  // empty: refused
  };
  // "!" marks a refused text here, because an empty stored text is the accepted blank. A single
  // character other than P gets a P in front, so "5" is stored as "P5"; a lone P and longer texts
  // stay as typed.
  const Case cases[] = {
      {"5", "P5"}, {"P", "P"}, {"12", "12"}, {"*", "P*"}, {"9P1#", "9P1#"},
      {"", ""},  // blank is accepted
      {"12A", "!"}, {"A", "!"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    SetUp();
    // A known old value shows whether a refused text left the record alone.
    Stored().phoneConnect() = "777";
    // Three Downs reach item 4. Tab leaves it, and leaving is what runs the check.
    const auto keys = Keys({kToAdvanced, {key::Down, key::Down, key::Down}, Retype(k.typed, 14), {key::Tab}});
    if (k.stored == "!") {
      Open(keys);
      EXPECT_TRUE(Shows("Invalid Phone Connect")) << hl::Dump();
      EXPECT_TRUE(Shows("Code should only contain 0-9, *, #, P"));
      SetUp();
      Stored().phoneConnect() = "777";
      // Enter closes the message; Tab and Enter then try for OK once more with the bad text still
      // in the field.
      Open(Keys({keys, {key::Enter, key::Tab, key::Enter}}));
      EXPECT_TRUE(AdvancedIsOpen()) << "OK is refused while the text is invalid";
      EXPECT_EQ(Config().FocusField, 4);
      EXPECT_EQ(Stored().phoneConnect(), "777");
      continue;
    }
    Open(Keys({keys, {key::Enter}}));
    EXPECT_FALSE(AdvancedIsOpen());
    EXPECT_EQ(Stored().phoneConnect(), k.stored);
    EXPECT_EQ(Stored().disconnectCode, " ") << "the other code is left as it was";
  }
}

TEST_F(ConventionalSystemScreen, TheDisconnectCodeIsOneDialCharacter) {
  struct Case {
    std::string typed;
    std::string stored;  // empty: refused
  };
  // In this table an empty stored text does mark a refusal; the accepted blank is stored as one
  // space.
  const Case cases[] = {{"#", "#"}, {"7", "7"}, {"P", "P"}, {"", " "}, {"A", ""}, {"-", ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    SetUp();
    Stored().disconnectCode = "*";
    // Up wraps from item 1 to item 5, the last one, and Enter leaves the field and so checks it.
    const auto keys = Keys({kToAdvanced, {key::Up}, Retype(k.typed, 1), {key::Enter}});
    if (k.stored.empty()) {
      Open(keys);
      EXPECT_TRUE(Shows("Invalid Disconnect Code")) << hl::Dump();
      SetUp();
      Stored().disconnectCode = "*";
      // The added Enter closes the message and Escape then closes the sub-screen, which gives the
      // focus back to item 9.
      Open(Keys({keys, {key::Enter, key::Escape}}));
      EXPECT_EQ(Config().ScreenFocusField, 9);
      EXPECT_EQ(Stored().disconnectCode, "*");
      continue;
    }
    Open(Keys({keys, {key::Enter}}));  // Enter on the last item goes to OK
    EXPECT_FALSE(AdvancedIsOpen());
    EXPECT_EQ(Stored().disconnectCode, k.stored);
  }
}

TEST_F(ConventionalSystemScreen, TheAdvancedSwitchesStoreOnOkOnly) {
  // Flips the first three switches and then drops the lot, so the record must keep its starting
  // values.
  Open(Keys({kToAdvanced, {" ", key::Down, " ", key::Down, " ", key::Escape}}));
  EXPECT_EQ(Stored().groupMemory, 1);
  EXPECT_EQ(Stored().phoneInterconnect, 0);
  SetUp();
  Open(Keys({kToAdvanced, {" ", key::Down, " ", key::Down, " ", key::Tab, key::Enter}}));
  EXPECT_EQ(Stored().groupMemory, 0);
  EXPECT_EQ(Stored().monitor(), 0) << "repaired to 1, then switched off";
  EXPECT_EQ(Stored().phoneInterconnect, 1);
  // SystemWork is the copy of the system screen underneath. Storing from the sub-screen goes to
  // the table and must not disturb the edits waiting there.
  EXPECT_EQ(Config().SystemWork.talkAroundKey, 0) << "the main screen's copy is untouched";
}

}  // namespace
}  // namespace screens_test
