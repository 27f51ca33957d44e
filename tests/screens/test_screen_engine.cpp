/*
 * Drives the shared editing loop with a small three-item screen and scripted keys and clicks.
 * SampleScreen overrides the two hooks the loop calls, LeaveItem before the focus moves on or OK
 * stores, and Store when OK is accepted. Where a test expects ScriptEnded, the screen was still
 * open when the input ran out; where it expects no throw, the screen closed itself. Focus is kept
 * in the global configuration, so it can be read after Run has ended. StepWithin is tested by
 * itself at the end.
 */
#include "screens/screen_engine.h"

#include <string>
#include <vector>

#include "model/value_texts.h"
#include "tests/screens/screens_fixture.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;
using screens::EditingScreen;
using toolkit::DialogEvent;

// Three items in a window whose interior starts at screen row 5, column 10:
// a number stepped 0..3, a typed number and an on/off switch. Item 1's leave
// check can be told to fail.
class SampleScreen : public EditingScreen {
 public:
  // The focus fields belong to the configuration, not to the screen object, and therefore outlive
  // it.
  SampleScreen() : EditingScreen(Config().FocusField, Config().FocusButton) {
    layout_.top = 5, layout_.left = 10, layout_.bottom = 15, layout_.right = 60;
    layout_.separatorRow = 9;
    layout_.labelScreen = 1;  // borrows the COMMON DATA labels
    layout_.buttonRow = 10;
    layout_.buttonColumns[0] = 5, layout_.buttonColumns[1] = 15, layout_.buttonColumns[2] = 30;
    // Item n sits on interior row n + 1 with its value at column 30. Highlighted relies on that
    // row rule.
    items_ = {
        screens::SelectorItem(1, 2, 30, number, 0, 3, screens::PlusMinusSteps | screens::SpaceSteps,
                              screens::ShowValue(2, 30, 4, screens::AlwaysKind(model::ValueKind::Number))),
        screens::TextItem(2, toolkit::FieldKind::Decimal, 3, 30, 3, [] { return std::string("7"); }),
        screens::SelectorItem(3, 4, 30, onOff, 0, 1, screens::SpaceSteps,
                              screens::ShowValue(4, 30, 7, screens::AlwaysKind(model::ValueKind::EnableDisable))),
    };
  }
  Integer number = 1, onOff = 0;
  bool refuseFirst = false, stored = false;
  int leaveChecks = 0;

 private:
  bool LeaveItem(int item) override {
    // Counted before the answer is given, so a refused attempt shows up in leaveChecks as well.
    ++leaveChecks;
    return !(item == 1 && refuseFirst);
  }
  void Store() override { stored = true; }
};

const WindowView kSample{5, 10};
// Column 3 lies in the item's label, so this tests the label's highlight and not the value's.
bool Highlighted(int item) { return kSample.Attr(item + 1, 3) == 0x07; }

class ScreenEngine : public ScreenTest {};

TEST_F(ScreenEngine, OkRunsTheFocusedItemsCheckAndStaysWhenItFails) {
  SampleScreen screen;
  screen.refuseFirst = true;
  // Window positions count from 1, so interior row 10, column 5 is screen row 5 + 10 - 1 = 14,
  // column 10 + 5 - 1 = 14.
  hl::PushClick(5 + 10 - 1, 10 + 5 - 1);  // "< OK >"
  EXPECT_THROW(screen.Run(), hl::ScriptEnded);
  EXPECT_EQ(screen.leaveChecks, 1);
  EXPECT_FALSE(screen.stored);
  EXPECT_TRUE(Highlighted(1)) << "the focus stays on the item";
  EXPECT_EQ(kSample.Attr(10, 5), 0x7F) << "OK is the default button again";

  SetUp();
  SampleScreen passes;
  hl::PushClick(5 + 10 - 1, 10 + 5 - 1);
  EXPECT_NO_THROW(passes.Run());
  EXPECT_TRUE(passes.stored);
}

TEST_F(ScreenEngine, AClickOnAnotherFieldWaitsForTheLeaveCheck) {
  SampleScreen refused;
  refused.refuseFirst = true;
  // Interior row 4, column 31 is inside item 3's value. The click moves the focus from item 1,
  // whose check must agree first.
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
  EXPECT_EQ(kSample.Attr(2, 31), kNormal);
}

TEST_F(ScreenEngine, TabGoesThroughTheButtonsAndBackToTheFirstItem) {
  struct Case {
    int tabs;
    Integer field, button;
    int defaultColumn;  // the button with the default mark
  };
  // Tab on an item goes straight to OK, not to the next item. Field and button are never both set:
  // three tabs give field 0, button 3, and the fourth gives field 1, button 0 with the default
  // mark back on OK at column 5.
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
  // The "+" shows that the screen did react to keys: number goes from 1 to 2 before Escape drops
  // the rest.
  hl::PushKeys({"+", key::Escape});
  EXPECT_NO_THROW(screen.Run());
  EXPECT_FALSE(screen.stored);
  EXPECT_EQ(screen.leaveChecks, 0);
  EXPECT_EQ(screen.number, 2) << "the working copy changed, nothing else";
}

TEST_F(ScreenEngine, ValuesStepWithTheirOwnKeysAndWrap) {
  SampleScreen screen;
  // Number starts at 1, so "-" twice gives 0 and then wraps to 3. Two Downs pass item 2 and reach
  // the switch, which ignores "+" and goes from 0 to 1 on Space.
  hl::PushKeys({"-", "-", key::Down, key::Down, "+", " "});
  EXPECT_THROW(screen.Run(), hl::ScriptEnded);
  EXPECT_EQ(screen.number, 3);
  EXPECT_EQ(screen.onOff, 1) << "Space toggles, \"+\" does not";
  EXPECT_EQ(kSample.Text(2, 30, 4), " 3  ");
  EXPECT_EQ(kSample.Text(4, 30, 8), " ENABLE ");
  EXPECT_EQ(kSample.Text(3, 30, 3), "7  ") << "the typed item shows its text when left";
}

TEST(StepWithin, WrapsAtTheBoundsAndBringsStrayValuesBack) {
  struct Case {
    int event;
    Integer value, minimum, maximum, want;
  };
  // Space steps up like "+", so 1 in 0..1 wraps to 0. A stray value goes to the minimum on a step
  // up and to the maximum on a step down, whichever side it is on: -5 becomes 0 or 255. Other
  // events change nothing, so Enter leaves even a stray 7 alone.
  const Case cases[] = {
      {DialogEvent::PlusKey, 5, 0, 255, 6},     {DialogEvent::PlusKey, 255, 0, 255, 0},
      {DialogEvent::MinusKey, 0, 0, 255, 255},  {DialogEvent::MinusKey, 1, 1, 255, 255},
      {DialogEvent::SpaceKey, 1, 0, 1, 0},      {DialogEvent::EnterKey, 7, 0, 1, 7},
      {DialogEvent::PlusKey, 300, 0, 255, 0},   {DialogEvent::MinusKey, 300, 0, 255, 255},
      {DialogEvent::PlusKey, -5, 0, 255, 0},    {DialogEvent::MinusKey, -5, 0, 255, 255},
      {DialogEvent::SpaceKey, 5, 0, 1, 0},      {DialogEvent::MinusKey, 5, 0, 1, 1},
  };
  for (const Case& c : cases) {
    Integer v = c.value;
    screens::StepWithin(c.event, v, c.minimum, c.maximum);
    EXPECT_EQ(v, c.want) << "event " << c.event << " on " << c.value << " in " << c.minimum
                         << ".." << c.maximum;
  }
}

}  // namespace
}  // namespace screens_test
