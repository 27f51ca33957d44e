/*
 * Runs EditingScreen through small screens built for these tests and checks focus, drawing,
 * stepping, leave checks and storing, then tests a few helper functions and the field copier on
 * their own. Input is queued before Run. When it runs out, Run ends with hl::ScriptEnded and the
 * window can still be read, while a normal return means the screen closed itself. The focus is
 * read from Config().FocusField and FocusButton, which each screen receives when it is
 * constructed. SetUp therefore comes before the next screen object, not just before its Run.
 */
#include "screens/screen_engine.h"

#include <string>
#include <utility>
#include <vector>

#include "model/value_texts.h"
#include "tests/screens/screens_fixture.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"
#include "model/field_labels.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;
using screens::EditingScreen;
using toolkit::DialogEvent;

// The window of the sample screens: interior from screen row 5, column 10,
// the COMMON DATA labels borrowed, OK, Cancel and Help on row 10.
screens::ScreenLayout SampleLayout() {
  // The row numbers count from the interior's first row, so the buttons on row 10 stand on screen
  // row 5 + 10 - 1 = 14.
  screens::ScreenLayout layout;
  layout.top = 5, layout.left = 10, layout.bottom = 15, layout.right = 60;
  layout.separatorRow = 9;
  layout.labelScreen = 1;
  layout.buttonRow = 10;
  layout.buttonColumns[0] = 5, layout.buttonColumns[1] = 15, layout.buttonColumns[2] = 30;
  return layout;
}

// Three items in a window whose interior starts at screen row 5, column 10:
// a number stepped 0..3, a typed number and an on/off switch. Item 1's leave
// check can be told to fail.
class SampleScreen : public EditingScreen {
 public:
  // The items refer to the members number and onOff, which is how a key changes them and a test
  // can read them after Run. The object must therefore stay in place while its items are in use.
  SampleScreen() : EditingScreen(Config().FocusField, Config().FocusButton) {
    layout_ = SampleLayout();
    items_ = {
        screens::SelectorItem(1, 2, 30, number, 0, 3, screens::PlusMinusSteps | screens::SpaceSteps,
                              screens::ShowValue(2, 30, 4, screens::AlwaysKind(model::ValueKind::Number))),
        screens::TextItem(2, toolkit::FieldKind::Decimal, 3, 30, 3, [] { return std::string("7"); }),
        screens::OnOffItem(3, 4, 30, onOff, 30),
    };
  }
  Integer number = 1, onOff = 0;
  bool refuseFirst = false, stored = false;
  // Counts the calls of the leave check, refused ones included, so that a test can tell a check
  // that failed from one that never ran.
  int leaveChecks = 0;

 private:
  // Returning false keeps the focus on the item and stops whatever wanted to leave it, be it OK or
  // a click on another field.
  bool LeaveItem(int item) override {
    ++leaveChecks;
    return !(item == 1 && refuseFirst);
  }
  void Store() override { stored = true; }
};

const WindowView kSample{5, 10};
// Item n has its label on window row n + 1, and the label's first cell at column 3 stands for the
// whole of it.
bool Highlighted(int item) { return kSample.Attr(item + 1, 3) == 0x07; }

class ScreenEngine : public ScreenTest {};

// OK goes through the check of the focused item before Store. A refusal leaves the screen running,
// so Run ends by running out of input, with nothing stored and the default mark back on OK.
TEST_F(ScreenEngine, OkRunsTheFocusedItemsCheckAndStaysWhenItFails) {
  SampleScreen screen;
  screen.refuseFirst = true;
  hl::PushClick(5 + 10 - 1, 10 + 5 - 1);  // "< OK >"
  EXPECT_THROW(screen.Run(), hl::ScriptEnded);
  EXPECT_EQ(screen.leaveChecks, 1);
  EXPECT_FALSE(screen.stored);
  EXPECT_TRUE(Highlighted(1)) << "the focus stays on the item";
  EXPECT_EQ(kSample.Attr(10, 5), 0x7F) << "OK is the default button again";

  SetUp();
  // Constructed after SetUp and with refuseFirst left false, so the same click passes the check,
  // stores and makes Run return.
  SampleScreen passes;
  hl::PushClick(5 + 10 - 1, 10 + 5 - 1);
  EXPECT_NO_THROW(passes.Run());
  EXPECT_TRUE(passes.stored);
}

TEST_F(ScreenEngine, AClickOnAnotherFieldWaitsForTheLeaveCheck) {
  SampleScreen refused;
  refused.refuseFirst = true;
  // Window row 4, column 31: inside the value of item 3, while item 1 has the focus.
  hl::PushClick(5 + 4 - 1, 10 + 31 - 1);
  EXPECT_THROW(refused.Run(), hl::ScriptEnded);
  EXPECT_EQ(Config().FocusField, 1);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(3));

  SetUp();
  SampleScreen screen;
  hl::PushClick(5 + 4 - 1, 10 + 31 - 1);
  EXPECT_THROW(screen.Run(), hl::ScriptEnded);
  EXPECT_EQ(Config().FocusField, 3);
  EXPECT_TRUE(Highlighted(3));
  EXPECT_FALSE(Highlighted(1));
  EXPECT_EQ(kSample.Attr(4, 31), 0x07) << "its value highlighted";
  // Both the label and the value of the item left behind have to return to normal, or two items
  // would look focused.
  EXPECT_EQ(kSample.Attr(2, 31), kNormal);
}

// On this screen Tab does not visit items 2 and 3: it goes from item 1 straight to OK, Cancel and
// Help, and the fourth press returns to item 1. While a button has the focus FocusField is 0, and
// while an item has it FocusButton is 0. The default mark follows the focused button and returns
// to OK with the item.
TEST_F(ScreenEngine, TabGoesThroughTheButtonsAndBackToTheFirstItem) {
  struct Case {
    int tabs;
    Integer field, button;
    int defaultColumn;  // the button with the default mark
  };
  const Case cases[] = {{1, 0, 1, 5}, {2, 0, 2, 15}, {3, 0, 3, 30}, {4, 1, 0, 5}};
  for (const Case& c : cases) {
    SetUp();
    SampleScreen screen;
    hl::PushKeys(std::vector<std::string>(static_cast<size_t>(c.tabs), key::Tab));
    EXPECT_THROW(screen.Run(), hl::ScriptEnded);
    EXPECT_EQ(Config().FocusField, c.field) << c.tabs << " tabs";
    EXPECT_EQ(Config().FocusButton, c.button) << c.tabs << " tabs";
    EXPECT_EQ(kSample.Attr(10, c.defaultColumn), 0x7F) << c.tabs << " tabs";
    EXPECT_EQ(Highlighted(1), c.field == 1) << c.tabs << " tabs";
  }
}

TEST_F(ScreenEngine, EscapeLeavesWithoutStoringOrChecking) {
  SampleScreen screen;
  // "+" takes number from 1 to 2 in the screen's own member. Escape then runs neither the leave
  // check nor Store.
  hl::PushKeys({"+", key::Escape});
  EXPECT_NO_THROW(screen.Run());
  EXPECT_FALSE(screen.stored);
  EXPECT_EQ(screen.leaveChecks, 0);
  EXPECT_EQ(screen.number, 2) << "the working copy changed, nothing else";
}

TEST_F(ScreenEngine, ValuesStepWithTheirOwnKeysAndWrap) {
  SampleScreen screen;
  // Two "-" take number from 1 to 0 and, wrapping, to 3. Two Downs reach the switch, where "+" is
  // not among its keys and Space turns it on.
  hl::PushKeys({"-", "-", key::Down, key::Down, "+", " "});
  EXPECT_THROW(screen.Run(), hl::ScriptEnded);
  EXPECT_EQ(screen.number, 3);
  EXPECT_EQ(screen.onOff, 1) << "Space toggles, \"+\" does not";
  EXPECT_EQ(kSample.Text(2, 30, 4), " 3  ");
  EXPECT_EQ(kSample.Text(4, 30, 8), " ENABLE ");
  EXPECT_EQ(kSample.Text(3, 30, 3), "7  ") << "the typed item shows its text when left";
}

// The engine's less common services: a title drawn by the screen, fields
// whose handles are the item number plus 15, a leave check kept in the item
// table, an item shown only while item 1 is on, and a step the screen may
// refuse. The window's interior starts at screen row 5, column 10 again.
class ExtendedScreen : public EditingScreen {
 public:
  // Items 1 and 3 share window row 4, at columns 20 and 62, and item 2 is on row 5. With the
  // offset of 15 their fields have the handles 16, 17 and 18. As the member on starts at 0, item 3
  // is absent when the screen opens.
  ExtendedScreen() : EditingScreen(Config().FocusField, Config().FocusButton) {
    layout_.top = 5, layout_.left = 10, layout_.bottom = 15, layout_.right = 78;
    layout_.separatorRow = 9;
    layout_.labelScreen = model::EditScreen::TxTimeOutScreen;  // "Time" at (4, 48)
    layout_.fieldOffset = 15;
    // The 3 behind the first text ties it to item 3, so it comes and goes with that item. The
    // second text names no item and is there all the time.
    layout_.texts = {{4, 48, "Time  [+/-] :", 3}, {5, 3, "always"}};
    layout_.buttonRow = 10;
    layout_.buttonColumns[0] = 5, layout_.buttonColumns[1] = 15, layout_.buttonColumns[2] = 30;
    items_ = {
        screens::SelectorItem(1, 4, 20, on, 0, 1, screens::SpaceSteps,
                              screens::OnOff(4, 20)),
        screens::TextItem(2, toolkit::FieldKind::Decimal, 5, 20, 3, [] { return std::string(" "); }),
        screens::SelectorItem(3, 4, 62, count, 0, 9, screens::PlusMinusSteps,
                              screens::ShowValue(4, 62, 2, screens::AlwaysKind(model::ValueKind::Number))),
    };
    // items_ counts from 0 and the item numbers from 1, so items_[1] is item 2 and its field is 2
    // + 15 = 17. The text is kept before the decision, which lets a test see what a refused check
    // had read.
    items_[1].leave = [this] {
      typed = screens::TrimmedFieldText(17);
      return typed != "9";
    };
    // Asked anew whenever the shown items are worked out, so it has to read the member and not a
    // value saved here.
    items_[2].present = [this] { return on != 0; };
  }
  Integer on = 0, count = 1;
  int titleNumber = 1, changes = 0;
  std::string typed;

 private:
  // Row 0 is the frame line above the interior. The engine calls this when the window opens, and
  // OtherEvent calls it again to replace the number.
  void DrawTitle() override {
    toolkit::SetWindowCursor(0, 20);
    toolkit::PrintInWindow(toolkit::PrintMode::Truncate, " Title " + std::to_string(titleNumber) + " ");
  }
  // Called when the value has already been stepped, so count is the new value here. Refusing 0
  // means that the step from 1 down to 0 is taken back.
  bool StepAccepted(int item, Integer before) override {
    (void)before;
    return !(item == 3 && count == 0);
  }
  // Counts the steps that were accepted. Item 3 depends on the switch, so a change of item 1 has
  // to bring the shown items up to date at once.
  void ValueChanged(int item) override {
    ++changes;
    if (item == 1) UpdateShownItems();
  }
  void OtherEvent(int event) override {
    if (event != DialogEvent::F2Key) return;
    ++titleNumber;
    DrawTitle();
  }
};

// Items 1 and 2 have their labels at column 3 of rows 4 and 5, hence item + 3. Item 3 has its own
// label further right, at row 4, column 48.
bool ExtendedHighlighted(int item) {
  return kSample.Attr(item == 3 ? 4 : item + 3, item == 3 ? 48 : 3) == 0x07;
}

class EngineServices : public ScreenTest {};

TEST_F(EngineServices, TheTitleIsTheScreensOwnAtOpenAndWhenAskedAgain) {
  ExtendedScreen screen;
  PlayUntilIdle([&] { screen.Run(); }, {});
  EXPECT_EQ(kSample.Text(0, 20, 9), " Title 1 ");
  SetUp();
  ExtendedScreen again;
  // F2 is none of the engine's own keys here and reaches OtherEvent, which raises the number and
  // draws the title over the old one.
  PlayUntilIdle([&] { again.Run(); }, {key::F(2)});
  EXPECT_EQ(kSample.Text(0, 20, 9), " Title 2 ");
}

TEST_F(EngineServices, FieldHandlesAreTheItemNumberPlusTheLayoutsOffset) {
  ExtendedScreen screen;
  // A click on field 17 focuses item 2, and what is typed goes into field 17.
  hl::PushClick(5 + 5 - 1, 10 + 20 - 1);
  PlayUntilIdle([&] { screen.Run(); }, {"4", key::Tab});
  EXPECT_EQ(screen.typed, "4");
  EXPECT_EQ(Config().FocusButton, 1) << "the check passed, Tab went on to OK";
  EXPECT_NE(toolkit::FindEditFieldIndex(16), 0);
  EXPECT_NE(toolkit::FindEditFieldIndex(17), 0);
  // An index of 0 means that no open field has that handle. The bare 2 must not be found, or
  // screens using the offset could reach the wrong field.
  EXPECT_EQ(toolkit::FindEditFieldIndex(2), 0) << "no field under the bare item number";
}

TEST_F(EngineServices, TheItemsOwnLeaveCheckKeepsTheFocus) {
  ExtendedScreen screen;
  // Down reaches item 2, "9" is the text its check refuses, and Tab would otherwise have gone on
  // to OK. That typed holds "9" shows that the check ran and read the field.
  PlayUntilIdle([&] { screen.Run(); }, {key::Down, "9", key::Tab});
  EXPECT_EQ(screen.typed, "9");
  EXPECT_EQ(Config().FocusField, 2);
  EXPECT_EQ(Config().FocusButton, 0);
}

// Down, Up and Enter work with the items present at that moment, not with the size of the table.
// With item 3 hidden, item 2 is the last one: Up from item 1 wraps to it, and Enter on it goes on
// to OK. Once Space has switched item 3 on, the same Up reaches 3.
TEST_F(EngineServices, AnAbsentItemIsNotCountedAndAShownOneIs) {
  struct Case {
    std::vector<std::string> keys;
    Integer field, button;
  };
  const Case cases[] = {
      {{key::Down, key::Down}, 1, 0},            // hidden: 2 items, Down wraps
      {{key::Up}, 2, 0},
      {{key::Down, key::Enter}, 0, 1},           // Enter on the last item goes to OK
      {{" ", key::Down, key::Down}, 3, 0},       // shown: 3 items
      {{" ", key::Up}, 3, 0},
      {{" ", " ", key::Up}, 2, 0},               // hidden again
  };
  for (const Case& c : cases) {
    SetUp();
    ExtendedScreen screen;
    PlayUntilIdle([&] { screen.Run(); }, c.keys);
    EXPECT_EQ(Config().FocusField, c.field) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(Config().FocusButton, c.button) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(EngineServices, ShowingAnItemOpensAndDrawsItHidingClosesAndBlanksIt) {
  ExtendedScreen screen;
  PlayUntilIdle([&] { screen.Run(); }, {});
  EXPECT_EQ(toolkit::FindEditFieldIndex(18), 0);
  // The 24 cells from column 45 to 68 cover both the label at 48 and the value at 62, so a
  // leftover of either would show.
  EXPECT_EQ(kSample.Text(4, 45, 24), std::string(24, ' '));
  EXPECT_EQ(kSample.Text(5, 3, 6), "always");

  SetUp();
  ExtendedScreen shown;
  PlayUntilIdle([&] { shown.Run(); }, {" "});
  EXPECT_NE(toolkit::FindEditFieldIndex(18), 0);
  // The label fills columns 48 to 60, column 61 is free, and the value " 1 " starts at 62.
  EXPECT_EQ(kSample.Text(4, 48, 18), "Time  [+/-] :  1  ");
  EXPECT_EQ(kSample.Text(4, 48, 4), "Time") << "the label, not highlighted";
  EXPECT_FALSE(ExtendedHighlighted(3));
  EXPECT_EQ(kSample.Text(4, 20, 8), " ENABLE ");

  SetUp();
  ExtendedScreen hidden;
  // The second Space turns the switch off again, which must close field 18 and wipe the label as
  // well as the value.
  PlayUntilIdle([&] { hidden.Run(); }, {" ", " "});
  EXPECT_EQ(toolkit::FindEditFieldIndex(18), 0);
  EXPECT_EQ(kSample.Text(4, 45, 24), std::string(24, ' '));
  EXPECT_EQ(kSample.Text(4, 20, 9), " DISABLE ");
}

TEST_F(EngineServices, ARefusedStepPutsTheOldValueBack) {
  ExtendedScreen screen;
  // Space shows item 3. Right neither moves the focus nor steps the switch here, so two Downs
  // still arrive at item 3. "-" would take count from 1 to 0, which StepAccepted refuses.
  PlayUntilIdle([&] { screen.Run(); }, {" ", key::Right, key::Down, key::Down, "-"});
  EXPECT_EQ(Config().FocusField, 3);
  EXPECT_EQ(screen.count, 1);
  // A refused step is not reported through ValueChanged, so a screen never reacts to a value that
  // is then taken back.
  EXPECT_EQ(screen.changes, 1) << "only the switch's change was reported";
  EXPECT_EQ(kSample.Text(4, 62, 3), " 1 ");
  EXPECT_EQ(kSample.Attr(4, 63), 0x07) << "redrawn highlighted";

  SetUp();
  ExtendedScreen accepted;
  PlayUntilIdle([&] { accepted.Run(); }, {" ", key::Down, key::Down, "+"});
  EXPECT_EQ(accepted.count, 2);
  EXPECT_EQ(kSample.Text(4, 62, 3), " 2 ");
}

// Plus and Space step up, minus steps down, and another key such as Enter leaves even a stray
// value as it is. A value outside the bounds is not stepped from where it stands: upward steps put
// it at the minimum and minus at the maximum, whichever side it strayed to. So 300 and -5 in
// 0..255 both become 0 on plus and 255 on minus.
TEST(StepWithin, WrapsAtTheBoundsAndBringsStrayValuesBack) {
  struct Case {
    int event;
    Integer value, minimum, maximum, want;
  };
  const Case cases[] = {
      {DialogEvent::PlusKey, 5, 0, 255, 6},     {DialogEvent::PlusKey, 255, 0, 255, 0},
      {DialogEvent::MinusKey, 0, 0, 255, 255},  {DialogEvent::MinusKey, 1, 1, 255, 255},
      {DialogEvent::SpaceKey, 1, 0, 1, 0},      {DialogEvent::EnterKey, 7, 0, 1, 7},
      {DialogEvent::PlusKey, 300, 0, 255, 0},   {DialogEvent::MinusKey, 300, 0, 255, 255},
      {DialogEvent::PlusKey, -5, 0, 255, 0},    {DialogEvent::MinusKey, -5, 0, 255, 255},
      {DialogEvent::SpaceKey, 5, 0, 1, 0},      {DialogEvent::MinusKey, 5, 0, 1, 1},
  };
  for (const Case& c : cases) {
    // StepWithin changes its argument, so it gets a copy and the message can still name the
    // starting value.
    Integer v = c.value;
    screens::StepWithin(c.event, v, c.minimum, c.maximum);
    EXPECT_EQ(v, c.want) << "event " << c.event << " on " << c.value << " in " << c.minimum
                         << ".." << c.maximum;
  }
}

// Just the empty text is replaced; a text that is one blank already passes through unchanged. For
// numbers 0 counts as nothing entered and opens as a blank, while a negative value keeps its sign.
TEST(OrBlank, AnEmptyTextOpensItsFieldAsOneBlankAndAnyOtherAsItIs) {
  const struct {
    std::string text, want;
  } cases[] = {{"", " "}, {" ", " "}, {"A", "A"}, {"SYS 1", "SYS 1"}};
  for (const auto& c : cases) EXPECT_EQ(screens::OrBlank(c.text), c.want) << "\"" << c.text << "\"";
  EXPECT_EQ(screens::NumberOrBlank(0), " ");
  EXPECT_EQ(screens::NumberOrBlank(7), "7");
  EXPECT_EQ(screens::NumberOrBlank(-3), "-3") << "a stray value from a file shows as it is";
}

// Two records with a field each that no list names: a field copied where
// it should not be, or left out, shows in it.
struct WorkSide {
  Integer number = 0, shared = 0, unlisted = 0;
  model::FixedText<4> text;
  // The pair of overloads gives a reference on a record that may be written and a plain value on a
  // const one.
  Integer& sharedName() { return shared; }
  Integer sharedName() const { return shared; }
};
struct StoredSide {
  Integer number = 0, unlisted = 0;
  model::FixedText<4> text;
  Integer shared = 0;
  Integer& sharedName() { return shared; }
  Integer sharedName() const { return shared; }
};

// Both calls take the destination first: Load(work, stored) and Store(stored, work). The unlisted
// fields start as 3 and 8 and work's is then changed to 13, so a copy in either direction would
// show.
TEST(StoredFields, LoadAndStoreCopyTheListedFieldsOnlyEachWay) {
  screens::StoredFields<WorkSide, StoredSide> fields;
  // Member pairs two pointers because the records are of different types. Word takes one generic
  // accessor for both sides. Its decltype(auto) matters: it passes on the reference from the
  // writable record, where plain auto would return a copy that cannot be used to write the field.
  fields.Member(&WorkSide::number, &StoredSide::number)
      .Member(&WorkSide::text, &StoredSide::text)
      .Word([](auto& r) -> decltype(auto) { return r.sharedName(); });
  StoredSide stored{.number = 7, .unlisted = 8, .text = "AB", .shared = 9};
  WorkSide work{.number = 1, .shared = 2, .unlisted = 3, .text = {}};
  fields.Load(work, stored);
  EXPECT_EQ(work.number, 7);
  EXPECT_EQ(work.text.trimmed(), "AB");
  EXPECT_EQ(work.shared, 9);
  EXPECT_EQ(work.unlisted, 3);
  work.number = 11, work.text = "CD", work.shared = 12, work.unlisted = 13;
  fields.Store(stored, work);
  EXPECT_EQ(stored.number, 11);
  EXPECT_EQ(stored.text.trimmed(), "CD");
  EXPECT_EQ(stored.shared, 12);
  EXPECT_EQ(stored.unlisted, 8);
}

TEST(StoredFields, OneRecordTypeNamesEachMemberOnce) {
  // With a single type given, both sides are the same record type and one member pointer serves
  // for reading and writing.
  screens::StoredFields<WorkSide> fields;
  fields.Member(&WorkSide::number).Word([](auto& r) -> decltype(auto) { return r.sharedName(); });
  const WorkSide from{.number = 4, .shared = 5, .unlisted = 6, .text = {}};
  WorkSide to;
  fields.Load(to, from);
  EXPECT_EQ(to.number, 4);
  EXPECT_EQ(to.shared, 5);
  // Still its default 0 although from holds 6, which shows that the record was not assigned as a
  // whole.
  EXPECT_EQ(to.unlisted, 0);
  WorkSide back;
  fields.Store(back, from);
  EXPECT_EQ(back.number, 4);
  EXPECT_EQ(back.unlisted, 0);
}

// A tag item alone on the sample window.
class TagScreen : public EditingScreen {
 public:
  // The item refers to the member tag, so what is typed arrives there and can be read after Run.
  explicit TagScreen(const std::string& stored) : EditingScreen(Config().FocusField, Config().FocusButton) {
    layout_ = SampleLayout();
    tag = stored;
    items_ = {screens::TagItem(1, 2, 30, tag)};
  }
  model::FixedText<8> tag;
};

TEST_F(ScreenEngine, ATagItemOpensWithItsTrimmedTagAndTakesWhatWasTypedWhenLeft) {
  TagScreen blank("");
  // An empty script: the screen opens, draws and ends at its first wait for input.
  hl::PushKeys({});
  EXPECT_THROW(blank.Run(), hl::ScriptEnded);
  EXPECT_EQ(toolkit::GetEditFieldText(1), " ") << "no tag: one blank";

  SetUp();
  TagScreen screen("AB");
  // Eight Deletes, as many as the tag can hold, clear the old text before CD is typed. Tab leaves
  // the item, which is the moment the typed text is taken over.
  std::vector<std::string> keys(8, key::Delete);
  keys.insert(keys.end(), {"C", "D", key::Tab});
  hl::PushKeys(keys);
  EXPECT_THROW(screen.Run(), hl::ScriptEnded);
  EXPECT_EQ(screen.tag.trimmed(), "CD");
  EXPECT_EQ(Config().FocusButton, 1);
}

// The sample screen with a bar of its own: OK, Cancel and "F3: Go" on
// row 10 and the row two below; F3 stands for Go, F1 for nothing.
class BarScreen : public SampleScreen {
 public:
  // In each entry the number behind the text is added to buttonRow, so the 2 puts Go on window row
  // 12, followed by its column and the key event that presses it. OK and Cancel are given no key.
  BarScreen() {
    layout_.bar = {{screens::ScreenButton::Ok, "OK", 0, 5, 0},
                   {screens::ScreenButton::Cancel, "Cancel", 0, 15, 0},
                   {3, "F3: Go", 2, 5, DialogEvent::F3Key}};
  }
  int pressed = 0;

 private:
  // Notes the button and passes it on, so that OK and Cancel keep the engine's behaviour.
  void PerformButton(int button) override {
    pressed = button;
    EditingScreen::PerformButton(button);
  }
};

TEST_F(ScreenEngine, AScreensOwnBarOpensAtItsPlacesAndItsKeysPressItsButtons) {
  BarScreen screen;
  hl::PushKeys({key::F(1)});
  EXPECT_THROW(screen.Run(), hl::ScriptEnded);
  // The bar adds the angle brackets: the entry itself holds just "F3: Go".
  EXPECT_EQ(kSample.Text(12, 5, 10), "< F3: Go >");
  EXPECT_EQ(kSample.Attr(10, 5), 0x7F) << "OK is the default";
  EXPECT_EQ(screen.pressed, 0) << "F1 stands for no button of this bar";
  EXPECT_EQ(Config().ContextCode, 0);

  SetUp();
  BarScreen keyed;
  hl::PushKeys({key::F(3)});
  EXPECT_THROW(keyed.Run(), hl::ScriptEnded);
  // F3 arrives as the button with number 3, without the focus moving to that button. The screen
  // goes on afterwards, so the run ends by running out of input.
  EXPECT_EQ(keyed.pressed, 3);
  EXPECT_TRUE(Highlighted(1)) << "the focus stays on its item";
}

// Only the space character counts as blank; a tab does not, and neither does a text with spaces
// around something else.
TEST(IsBlank, OnlyBlanksOrNothingIsBlank) {
  const struct {
    std::string text;
    bool blank;
  } cases[] = {{"", true}, {"   ", true}, {" 1 ", false}, {"\t", false}, {"A  ", false}};
  for (const auto& c : cases) EXPECT_EQ(screens::IsBlank(c.text), c.blank) << "\"" << c.text << "\"";
}

// Items whose shape changes as they are used: a number whose text needs
// more room from 10 on, a typed number, a switch there only while the
// number is not 0, and an item that draws its value itself. F4 hands the
// typed number a new text, as a dialog opened from the screen does.
class ShapeScreen : public EditingScreen {
 public:
  // Item 3 is there while number is not 0, so stepping item 1 also decides which fields are open.
  // The "#" at row 2, column 35 is a marker beside item 1's value that shows how far the value
  // blanks.
  ShapeScreen() : EditingScreen(Config().FocusField, Config().FocusButton) {
    layout_ = SampleLayout();
    layout_.texts = {{2, 35, "#"}};
    screens::ValueView wide = screens::ShowValue(2, 30, 0, screens::AlwaysKind(model::ValueKind::Number));
    // A width of 2 stays clear of the marker at column 35, while 8 covers columns 30 to 37 and
    // wipes it.
    wide.widthFor = [](int value) { return value >= 10 ? 8 : 2; };
    items_ = {
        screens::SelectorItem(1, 2, 30, number, 0, 10, screens::PlusMinusSteps, wide, 4),
        screens::TextItem(2, toolkit::FieldKind::Decimal, 3, 30, 3, [] { return std::string("7"); }),
        screens::OnOffItem(3, 4, 30, onOff, 30),
        screens::SelectorItem(4, 5, 30, own, 0, 1, screens::SpaceSteps, {}),
    };
    items_[2].present = [this] { return number != 0; };
    // Records the mode instead of drawing, so a test can see how often and in which state the
    // engine asks for the value.
    items_[3].draw = [this](int mode) { drawModes.push_back(mode); };
  }
  Integer number = 1, onOff = 0, own = 0;
  std::vector<int> drawModes;

 private:
  // Opens the fields anew, because item 3 may have come or gone with the new number.
  void ValueChanged(int item) override {
    if (item == 1) OpenFields();
  }
  void OtherEvent(int event) override {
    if (event == DialogEvent::F4Key) ReopenField(2, "42");
  }
};

TEST_F(ScreenEngine, AValueBlanksTheWidthItsOwnTextNeeds) {
  struct Case {
    std::vector<std::string> keys;
    std::string shown;  // columns 30 to 37 of row 2
  };
  // number starts at 1 and runs from 0 to 10, so two "-" go over 0 to 10, and a "+" wraps back to
  // 0. In the last case the second digit of 10, in column 32, has to be gone, and the marker stays
  // away because nothing draws it again.
  const Case cases[] = {
      {{}, " 1   #  "},             // narrow: the text beside it stays
      {{"+"}, " 2   #  "},
      {{"-", "-"}, " 10     "},     // wide: blanked over
      {{"-", "-", "+"}, " 0      "},  // narrow again over what the wide one blanked
  };
  for (const Case& c : cases) {
    SetUp();
    ShapeScreen screen;
    PlayUntilIdle([&] { screen.Run(); }, c.keys);
    EXPECT_EQ(kSample.Text(2, 30, 8), c.shown) << testing::PrintToString(c.keys);
  }
}

// A value is blanked as wide as the widest text of the item's values, even
// where the item was given a narrower width: " DISPATCH " and " NETWORK "
// in a width of 7.
TEST_F(ScreenEngine, AValueIsBlankedAsWideAsItsWidestText) {
  // " DISPATCH " takes ten cells, columns 30 to 39, and " NETWORK " nine. Blanking just the given
  // 7 cells, or the width of the new text, would leave the old last cell highlighted at column 39.
  struct NarrowScreen : EditingScreen {
    NarrowScreen() : EditingScreen(Config().FocusField, Config().FocusButton) {
      layout_ = SampleLayout();
      items_ = {screens::SelectorItem(
          1, 2, 30, type, 0, 1, screens::SpaceSteps,
          screens::ShowValue(2, 30, 7, screens::AlwaysKind(model::ValueKind::NetworkDispatch)))};
    }
    Integer type = 0;
  };
  NarrowScreen screen;
  PlayUntilIdle([&] { screen.Run(); }, {" "});
  EXPECT_EQ(kSample.Text(2, 30, 10), " NETWORK  ");
  EXPECT_EQ(kSample.Attr(2, 38), kInverse);
  EXPECT_EQ(kSample.Attr(2, 39), kNormal) << "nothing of \" DISPATCH \" is left";
}

TEST_F(ScreenEngine, AnItemWithItsOwnDrawingDrawsItInBothModes) {
  ShapeScreen screen;
  // Three Downs pass items 2 and 3 to reach item 4, Space steps it there and Up moves back to item
  // 3. Mode 1 is normal and 2 highlighted, so the steps give 1, 2, 2, 1.
  PlayUntilIdle([&] { screen.Run(); }, {key::Down, key::Down, key::Down, " ", key::Up});
  EXPECT_EQ(screen.drawModes, (std::vector<int>{1, 2, 2, 1}))
      << "normal at open, highlighted on focus and after Space, normal when left";
  EXPECT_EQ(screen.own, 1);
  EXPECT_EQ(kSample.Attr(4, 3), kInverse) << "the engine still draws the labels";
  EXPECT_EQ(kSample.Attr(5, 3), kNormal) << "the own-drawn item's label is left normal";
}

TEST_F(ScreenEngine, AReloadClosesTheFieldsOfItemsNoLongerThere) {
  ShapeScreen screen;
  // "-" takes number from 1 to 0, which removes item 3, and ValueChanged then opens the remaining
  // fields anew. Item 2 gets its text from its own function again, hence "7".
  PlayUntilIdle([&] { screen.Run(); }, {"-"});
  EXPECT_EQ(toolkit::FindEditFieldIndex(3), 0) << "the switch's field is closed";
  EXPECT_EQ(toolkit::GetEditFieldText(2), "7") << "the others are open again";

  SetUp();
  ShapeScreen clicked;
  hl::PushKeys({"-"});
  hl::PushClick(5 + 4 - 1, 10 + 31 - 1);  // where the switch's field was
  EXPECT_THROW(clicked.Run(), hl::ScriptEnded);
  EXPECT_EQ(Config().FocusField, 1) << "a click where it was selects nothing";

  SetUp();
  ShapeScreen back;
  // number goes from 1 to 0 and back to 1, so the switch disappears and returns. Two Downs must
  // reach it again and Space must work on it.
  PlayUntilIdle([&] { back.Run(); }, {"-", "+", key::Down, key::Down, " "});
  EXPECT_NE(toolkit::FindEditFieldIndex(3), 0) << "there again, with its field";
  EXPECT_EQ(back.onOff, 1);
  EXPECT_EQ(kSample.Text(4, 30, 8), " ENABLE ");
}

TEST_F(ScreenEngine, AFieldReopensWithANewTextAndTheFocusStays) {
  struct Case {
    std::vector<std::string> keys;
    Integer focus;
  };
  // The second case types a 5 into the very field that is reopened: the new text replaces it, and
  // the focus remains in that field.
  const Case cases[] = {{{key::F(4)}, 1}, {{key::Down, "5", key::F(4)}, 2}};
  for (const Case& c : cases) {
    SetUp();
    ShapeScreen screen;
    PlayUntilIdle([&] { screen.Run(); }, c.keys);
    EXPECT_EQ(toolkit::GetEditFieldText(2), "42") << "focus " << c.focus;
    EXPECT_EQ(kSample.Text(3, 30, 3), "42 ") << "focus " << c.focus;
    EXPECT_EQ(Config().FocusField, c.focus);
    EXPECT_EQ(Config().FocusButton, 0);
  }
}

// Three numbers 0..3 stepped by Space and "+", on rows 2 to 4 of a window
// from screen row 5, column 10; any of them can be absent, and leaving
// item 1 can take item 2 away, as leaving a tone type takes the other
// side's code.
class GapScreen : public EditingScreen {
 public:
  // shown counts from 0 and item i uses shown[i - 1], while values has an unused entry in front so
  // that item i uses values[i]. The items refer to the elements of values, so that vector must not
  // grow afterwards.
  explicit GapScreen(std::vector<bool> shownItems)
      : EditingScreen(Config().FocusField, Config().FocusButton), shown(std::move(shownItems)) {
    layout_ = SampleLayout();
    for (int i = 1; i <= 3; ++i) {
      items_.push_back(screens::SelectorItem(
          i, i + 1, 30, values[static_cast<size_t>(i)], 0, 3,
          screens::PlusMinusSteps | screens::SpaceSteps,
          screens::ShowValue(i + 1, 30, 4, screens::AlwaysKind(model::ValueKind::Number))));
      // i is captured by value, as the lambda outlives the loop. The conversion to bool is needed
      // because an element of vector<bool> comes back as a proxy object.
      items_.back().present = [this, i] { return bool(shown[static_cast<size_t>(i - 1)]); };
    }
    // This check passes, but may take item 2 away while the focus is on its way there.
    // UpdateShownItems makes the change take effect before the move is completed.
    items_[0].leave = [this] {
      if (hideOnLeave) {
        shown[1] = false;
        UpdateShownItems();
      }
      return true;
    };
  }
  std::vector<bool> shown;
  std::vector<Integer> values = {0, 1, 1, 1};
  bool hideOnLeave = false;
};

// With item 2 absent, Down and Enter go from 1 to 3, and Up from 1 wraps to 3. With item 1 absent,
// the screen opens on item 2 although the focus was set to 1, and the Tab after Help returns to
// item 2.
TEST_F(ScreenEngine, NoKeyFocusesOrChangesAnAbsentItem) {
  struct Case {
    std::vector<bool> shown;
    std::vector<std::string> keys;
    Integer field, button;
  };
  const std::vector<bool> gap = {true, false, true}, noFirst = {false, true, true};
  const Case cases[] = {
      {gap, {key::Down}, 3, 0},
      {gap, {key::Down, key::Down}, 1, 0},
      {gap, {key::Up}, 3, 0},
      {gap, {key::Up, key::Up}, 1, 0},
      {gap, {key::Enter}, 3, 0},
      {gap, {key::Enter, key::Enter}, 0, 1},
      {gap, {key::Tab, key::Tab, key::Tab, key::Tab}, 1, 0},
      {gap, {" ", "+", key::Down, " ", "+", key::Down, "-", key::Enter, " ", key::Tab, "+"}, 0, 1},
      {noFirst, {}, 2, 0},  // opened with the focus on item 1
      {noFirst, {key::Tab, key::Tab, key::Tab, key::Tab}, 2, 0},
      {noFirst, {key::Up}, 3, 0},
      {noFirst, {key::Down, key::Down}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.shown) + " " + testing::PrintToString(c.keys));
    SetUp();
    GapScreen screen(c.shown);
    PlayUntilIdle([&] { screen.Run(); }, c.keys);
    EXPECT_EQ(Config().FocusField, c.field);
    EXPECT_EQ(Config().FocusButton, c.button);
    for (int i = 1; i <= 3; ++i) {
      // All three values start at 1, so an absent item that took one of the "+", "-" or Space keys
      // would no longer hold 1.
      if (!c.shown[static_cast<size_t>(i - 1)]) {
        EXPECT_EQ(screen.values[static_cast<size_t>(i)], 1) << "item " << i;
      }
    }
    if (c.field > 0) {
      EXPECT_TRUE(Highlighted(c.field)) << "the focused item is shown so";
    }
  }
}

TEST_F(ScreenEngine, AClickOnAnItemTheLeaveTakesAwayKeepsTheFocus) {
  GapScreen screen({true, true, true});
  screen.hideOnLeave = true;
  // Window row 3, column 30. The click makes the engine leave item 1, and that leave hides the
  // item that was clicked.
  hl::PushClick(5 + 3 - 1, 10 + 30 - 1);  // item 2's field
  PlayUntilIdle([&] { screen.Run(); }, {"+", " "});
  EXPECT_EQ(toolkit::FindEditFieldIndex(2), 0) << "item 2 went with the leave";
  EXPECT_EQ(Config().FocusField, 1);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(kSample.Attr(2, 31), kInverse);
  // The focus has stayed on item 1, so "+" and Space take its value from 1 to 2 and then to 3, and
  // item 2 keeps its 1.
  EXPECT_EQ(screen.values[1], 3) << "the keys step the item that has the focus";
  EXPECT_EQ(screen.values[2], 1);

  // While it is there, a click gives it the focus.
  SetUp();
  // hideOnLeave stays false here, so the same click finds its item still present and "+" steps
  // item 2 from 1 to 2.
  GapScreen shown({true, true, true});
  hl::PushClick(5 + 3 - 1, 10 + 30 - 1);
  PlayUntilIdle([&] { shown.Run(); }, {"+"});
  EXPECT_EQ(Config().FocusField, 2);
  EXPECT_EQ(shown.values[2], 2);
}

}  // namespace
}  // namespace screens_test
