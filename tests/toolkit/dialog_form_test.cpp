// The dialog form run on scripted keys and clicks: what each key does in a
// field and on a button, the Tab order, the presses and the texts left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_form.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;
namespace key = platform::key;

// Two text fields and OK / Cancel / Help; the frame at rows 5-12, columns
// 8-72, so that window row r, column c is screen row 4 + r, column 7 + c.
constexpr int kRowOffset = 4, kColumnOffset = 7;
FormLayout TwoFields(FieldEnter lastEnter = FieldEnter::FocusOk) {
  return {
      .top = 5, .left = 8, .bottom = 12, .right = 72,
      .texts = {{0, 25, "A FORM"}, {4, 2, "First  :"}, {5, 2, "Second :"}},
      .separatorRow = 7,
      .fields = {{" ", 4, 19, 20, 20, FieldKind::Text, FieldEnter::NextField},
                 {" ", 5, 19, 20, 20, FieldKind::Text, lastEnter}},
      .buttons = {{"OK", 8, 14}, {"Cancel", 8, 26}, {"Help", 8, 42}},
      .cancelResult = 9,
  };
}

// Where a click lands on button b, and on field f.
struct Place {
  int row, column;
};
Place OnButton(int b) { return {kRowOffset + 8, kColumnOffset + (b == 1 ? 14 : b == 2 ? 26 : 42) + 1}; }
Place OnField(int f) { return {kRowOffset + 3 + f, kColumnOffset + 19 + 1}; }

// One step of a script: a key, some text, or a click.
struct Step {
  std::string key;
  std::string text;
  Place click{0, 0};
};
Step Key(const std::string& k) { return {k, "", {0, 0}}; }
Step Text(const std::string& t) { return {"", t, {0, 0}}; }
Step Click(Place p) { return {"", "", p}; }

class DialogFormTest : public ToolkitTest {
 protected:
  struct Outcome {
    int result = 0;
    std::vector<int> presses;
    std::string first, second;
    bool buttonHeldFocus = false;  // at some event a button had the focus (and the cursor on it)
  };
  // Gives the script to the form. A key in the same pass as a click replaces
  // the click's event, as a hand never types that fast: the steps after a
  // click are given once the click has been seen.
  static void Feed(DialogForm& form, const std::vector<Step>& script) {
    auto next = std::make_shared<std::size_t>(0);
    auto give = [&script, next] {
      while (*next < script.size()) {
        const Step& s = script[(*next)++];
        if (!s.key.empty()) hl::PushKey(s.key);
        if (!s.text.empty()) hl::PushText(s.text);
        if (s.click.row != 0) {
          hl::PushClick(s.click.row, s.click.column);
          return;
        }
      }
    };
    give();
    form.onEvent = [give](DialogForm&, int) {
      give();
      return false;
    };
  }
  // OK ends with 0, Cancel with 1; Help marks itself the default, as the
  // dialogs' Help buttons do, and the dialog goes on.
  static Outcome Run(FormLayout layout, const std::vector<Step>& script) {
    Outcome out;
    DialogForm form(std::move(layout));
    Feed(form, script);
    form.onEvent = [feed = form.onEvent, &out](DialogForm& f, int event) {
      out.buttonHeldFocus = out.buttonHeldFocus || f.focusButton() != 0;
      return feed(f, event);
    };
    form.onPress = [&out](DialogForm& f, int button) {
      out.presses.push_back(button);
      if (button == 1) f.End(0);
      if (button == 2) f.End(1);
      if (button == 3) f.MarkDefault(3);
    };
    out.result = form.Run();
    out.first = form.Text(1);
    out.second = form.Text(2);
    return out;
  }
};

TEST_F(DialogFormTest, KeysAndClicks) {
  struct Case {
    const char* name;
    std::vector<Step> script;
    int result;
    std::vector<int> presses;
    std::string first, second;
  };
  const Case cases[] = {
      {"Enter: field 1, field 2, OK, pressed", {Text("AB"), Key(key::Enter), Text("CD"), Key(key::Enter), Key(key::Enter)},
       0, {1}, "AB", "CD"},
      {"Esc leaves with the cancel result", {Text("AB"), Key(key::Escape)}, 9, {}, "AB", ""},
      {"Tab to OK", {Key(key::Tab), Key(key::Enter)}, 0, {1}, "", ""},
      {"Tab to Cancel", {Key(key::Tab), Key(key::Tab), Key(key::Enter)}, 1, {2}, "", ""},
      {"Tab to Help, which stays open", {Key(key::Tab), Key(key::Tab), Key(key::Tab), Key(key::Enter), Key(key::Escape)},
       9, {3}, "", ""},
      {"Tab past Help back to field 1",
       {Key(key::Enter), Key(key::Tab), Key(key::Tab), Key(key::Tab), Key(key::Tab), Text("X"), Key(key::Enter),
        Key(key::Enter), Key(key::Enter)},
       0, {1}, "X", ""},
      {"click OK", {Text("AB"), Click(OnButton(1))}, 0, {1}, "AB", ""},
      {"click Cancel", {Click(OnButton(2))}, 1, {2}, "", ""},
      {"click Help, then Cancel", {Click(OnButton(3)), Click(OnButton(2))}, 1, {3, 2}, "", ""},
      {"click Help, then Esc", {Click(OnButton(3)), Key(key::Escape)}, 9, {3}, "", ""},
      {"click the second field, type, click OK", {Click(OnField(2)), Text("Q"), Click(OnButton(1))}, 0, {1}, "", "Q"},
      {"click the second field", {Click(OnField(2)), Text("Q"), Key(key::Escape)}, 9, {}, "", "Q"},
      {"Down and Up move between the fields",
       {Key(key::Down), Text("B"), Key(key::Up), Text("A"), Key(key::Up), Text("C"), Key(key::Escape)}, 9, {}, "A",
        "CB"},
      {"editing: Backspace, Home, Delete",
       {Text("HELLO"), Key(key::Backspace), Key(key::Home), Key(key::Delete), Key(key::Escape)}, 9, {}, "ELL", ""},
      {"a full field: its last cell takes each further character", {Text("123456789012345678901234"), Key(key::Escape)},
       9, {}, "12345678901234567894", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    const Outcome out = Run(TwoFields(), c.script);
    EXPECT_EQ(out.result, c.result) << c.name;
    EXPECT_EQ(out.presses, c.presses) << c.name;
    EXPECT_EQ(out.first.substr(0, out.first.find_last_not_of(' ') + 1), c.first) << c.name;
    EXPECT_EQ(out.second.substr(0, out.second.find_last_not_of(' ') + 1), c.second) << c.name;
    EXPECT_EQ(hl::PendingInput(), 0u) << c.name;
  }
}

// Enter in a field that presses the default: whichever button carries the
// mark, OK unless a press has moved it.
TEST_F(DialogFormTest, EnterInAFieldCanPressTheDefault) {
  const Outcome ok = Run(TwoFields(FieldEnter::PressDefault), {Key(key::Enter), Text("N"), Key(key::Enter)});
  EXPECT_EQ(ok.presses, (std::vector<int>{1}));
  EXPECT_EQ(ok.second.substr(0, 1), "N");
}

// Enter in a field that presses the default runs no leave check: the button
// pressed checks what it needs, and Cancel needs nothing. Here Help marks
// itself the default when pressed, and no field may ever be left.
TEST_F(DialogFormTest, PressingTheDefaultRunsNoLeaveCheck) {
  struct Case {
    const char* name;
    std::vector<Step> script;
    std::vector<int> presses;
  };
  const Case cases[] = {
      {"OK carries the mark", {Text("5"), Key(key::Enter)}, {1}},
      {"Help carries the mark", {Click(OnButton(3)), Text("5"), Key(key::Enter), Key(key::Escape)}, {3, 3}},
  };
  for (const Case& c : cases) {
    SetUp();
    int checks = 0;
    std::vector<int> presses;
    FormLayout layout = TwoFields(FieldEnter::PressDefault);
    layout.fields[0].enter = FieldEnter::PressDefault;
    DialogForm form(layout);
    Feed(form, c.script);
    form.leaveField = [&checks](DialogForm&, int) {
      ++checks;
      return false;
    };
    form.onPress = [&presses](DialogForm& f, int button) {
      presses.push_back(button);
      if (button == 3) f.MarkDefault(3);
      if (button != 3) f.End(button);
    };
    form.Run();
    EXPECT_EQ(presses, c.presses) << c.name;
    EXPECT_EQ(checks, 0) << c.name;
    EXPECT_EQ(hl::PendingInput(), 0u) << c.name;
  }
}

// Enter that moves the focus to OK leaves OK the only marked button, also
// when a press had put the mark on another one before a click into the field.
TEST_F(DialogFormTest, EnterToOkLeavesOneMark) {
  DialogForm form(TwoFields());
  const std::vector<Step> script = {Click(OnButton(3)), Click(OnField(2)), Key(key::Enter), Key(key::F(2)),
                                    Key(key::Enter)};
  Feed(form, script);
  std::vector<int> marks;
  form.onEvent = [feed = form.onEvent, &marks](DialogForm& f, int event) {
    if (event == DialogEvent::F2Key) {
      for (int b = 1; b <= 3; ++b) marks.push_back(GetButtonState(b) == CommandButtonState::Default ? 1 : 0);
      EXPECT_EQ(f.focusButton(), 1);
    }
    return feed(f, event);
  };
  std::vector<int> presses;
  form.onPress = [&presses](DialogForm& f, int button) {
    presses.push_back(button);
    if (button == 3) f.MarkDefault(3);
    if (button != 3) f.End(button);
  };
  form.Run();
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(presses, (std::vector<int>{3, 1}));
  EXPECT_EQ(hl::PendingInput(), 0u);
}

// A form may have a click take the default mark off before its press, as
// Enter always does; by default a click leaves the mark where it is.
TEST_F(DialogFormTest, AClickMayTakeTheDefaultMarkOff) {
  for (const bool takes : {false, true}) {
    SetUp();
    FormLayout layout = TwoFields();
    layout.clickTakesDefault = takes;
    DialogForm form(layout);
    const std::vector<Step> script = {Click(OnButton(3)), Key(key::Escape)};
    Feed(form, script);
    std::vector<int> okState;
    form.onPress = [&okState](DialogForm&, int) { okState.push_back(GetButtonState(1)); };
    form.Run();
    const int marked = takes ? CommandButtonState::Normal : CommandButtonState::Default;
    EXPECT_EQ(okState, (std::vector<int>{marked})) << takes;
  }
}

// The texts and the buttons as the dialog shows them, and the text of a
// field left with Enter shown plain where the field was.
TEST_F(DialogFormTest, DrawsItsTextsFieldsAndButtons) {
  hl::PushText("AB");
  hl::PushKeys({key::Enter, key::Escape});
  std::vector<std::string> rows;
  DialogForm form(TwoFields());
  form.onEvent = [&rows](DialogForm& f, int) {
    if (f.focusField() == 2 && rows.empty())
      for (int r = 0; r <= 8; ++r) rows.push_back(hl::Row(kRowOffset + r));
    return false;
  };
  EXPECT_EQ(form.Run(), 9);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_NE(rows[0].find("A FORM"), std::string::npos) << rows[0];
  EXPECT_NE(rows[4].find("First  :         AB"), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find("Second :"), std::string::npos) << rows[5];
  for (const char* label : {"OK", "Cancel", "Help"}) EXPECT_NE(rows[8].find(label), std::string::npos) << rows[8];

}

// A field whose leave check fails keeps the focus whichever way the user
// tries to leave it; once it passes, the same key moves on.
TEST_F(DialogFormTest, ALeaveCheckKeepsTheFocus) {
  struct Case {
    const char* name;
    std::vector<Step> script;
    std::vector<int> presses;
    std::string first, second;
  };
  // Field 1 may be left only while it holds "7".
  const Case cases[] = {
      {"Enter", {Text("5"), Key(key::Enter), Key(key::Delete), Text("7"), Key(key::Enter), Text("X"), Key(key::Escape)},
       {}, "7", "X"},
      {"Tab", {Text("5"), Key(key::Tab), Key(key::Enter), Key(key::Escape)}, {}, "5", ""},
      {"Down", {Text("5"), Key(key::Down), Text("6"), Key(key::Escape)}, {}, "65", ""},
      {"a click on the other field", {Text("5"), Click(OnField(2)), Text("6"), Key(key::Escape)}, {}, "65", ""},
      {"a click on a button still presses it", {Text("5"), Click(OnButton(2))}, {2}, "5", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<int> presses;
    DialogForm form(TwoFields());
    Feed(form, c.script);
    form.leaveField = [](DialogForm& f, int field) { return field != 1 || f.Text(1).substr(0, 1) == "7"; };
    form.onPress = [&presses](DialogForm& f, int button) {
      presses.push_back(button);
      f.End(button);
    };
    form.Run();
    EXPECT_EQ(presses, c.presses) << c.name;
    EXPECT_EQ(form.Text(1).substr(0, form.Text(1).find_last_not_of(' ') + 1), c.first) << c.name;
    EXPECT_EQ(form.Text(2).substr(0, form.Text(2).find_last_not_of(' ') + 1), c.second) << c.name;
  }
}

// A field opened under a handle of its own (the form still names it by its
// place): typing reaches it, a click on it gives it the focus, Tab comes back
// to it from the last button, and its text is kept after the dialog.
TEST_F(DialogFormTest, AFieldUnderItsOwnHandle) {
  struct Case {
    const char* name;
    std::vector<Step> script;
    std::vector<int> presses;
    std::string first, second;
  };
  const Case cases[] = {
      {"typing, Enter, typing", {Text("AB"), Key(key::Enter), Text("CD"), Key(key::Escape)}, {}, "AB", "CD"},
      {"a click on it", {Text("AB"), Click(OnField(2)), Text("Q"), Click(OnButton(1))}, {1}, "AB", "Q"},
      {"Tab past Help back to field 1, Down to it",
       {Key(key::Tab), Key(key::Tab), Key(key::Tab), Key(key::Tab), Key(key::Down), Text("Z"), Key(key::Escape)},
       {}, "", "Z"},
  };
  for (const Case& c : cases) {
    SetUp();
    FormLayout layout = TwoFields();
    layout.fields[1].handle = 20;
    const Outcome out = Run(layout, c.script);
    EXPECT_EQ(out.presses, c.presses) << c.name;
    EXPECT_EQ(out.first.substr(0, out.first.find_last_not_of(' ') + 1), c.first) << c.name;
    EXPECT_EQ(out.second.substr(0, out.second.find_last_not_of(' ') + 1), c.second) << c.name;
    EXPECT_EQ(hl::PendingInput(), 0u) << c.name;
  }
}

// A fixed-point field types around its decimal point only when the form
// hands the point's place to the wait.
TEST_F(DialogFormTest, AFixedPointFieldKeepsItsPoint) {
  struct Case {
    int decimalPos;
    std::string want;
  };
  const Case cases[] = {{4, "851.0125"}, {0, "85101250"}};
  for (const Case& c : cases) {
    SetUp();
    FormLayout layout = TwoFields();
    layout.fields = {{"000.0000", 4, 19, 8, 8, FieldKind::FixedPoint, FieldEnter::PressDefault, 0, c.decimalPos}};
    hl::PushText("8510125");
    hl::PushKey(key::Escape);
    DialogForm form(layout);
    form.Run();
    EXPECT_EQ(form.Text(1).substr(0, 8), c.want) << "decimal position " << c.decimalPos;
  }
}

// Without a field the focus starts on button 1: Enter presses it, Tab walks
// the buttons and wraps to button 1, Up and Down do nothing. When the
// buttons take no focus, no cursor stands on one, Enter presses the one
// with the default mark and Tab gives that mark back to OK.
TEST_F(DialogFormTest, AFormWithoutFields) {
  struct Case {
    const char* name;
    bool buttonFocus;
    std::vector<Step> script;
    int result;
    std::vector<int> presses;
  };
  const Case cases[] = {
      {"Enter presses OK", true, {Key(key::Enter)}, 0, {1}},
      {"Up and Down, then Enter", true, {Key(key::Up), Key(key::Down), Key(key::Down), Key(key::Enter)}, 0, {1}},
      {"Tab to Cancel", true, {Key(key::Tab), Key(key::Enter)}, 1, {2}},
      {"Tab to Help, Enter, Tab back to OK", true,
       {Key(key::Tab), Key(key::Tab), Key(key::Enter), Key(key::Tab), Key(key::Enter)}, 0, {3, 1}},
      {"Esc", true, {Key(key::Escape)}, 9, {}},
      {"no focus: Enter presses OK", false, {Key(key::Enter)}, 0, {1}},
      {"no focus: Tab walks no button", false, {Key(key::Tab), Key(key::Tab), Key(key::Enter)}, 0, {1}},
      {"no focus: a click on Help, then Enter presses Help again", false,
       {Click(OnButton(3)), Key(key::Enter), Key(key::Escape)}, 9, {3, 3}},
      {"no focus: a click on Help, Tab, Enter presses OK", false,
       {Click(OnButton(3)), Key(key::Tab), Key(key::Enter)}, 0, {3, 1}},
  };
  for (const Case& c : cases) {
    SetUp();
    FormLayout layout = TwoFields();
    layout.fields.clear();
    layout.buttonFocus = c.buttonFocus;
    const Outcome out = Run(layout, c.script);
    EXPECT_EQ(out.result, c.result) << c.name;
    EXPECT_EQ(out.presses, c.presses) << c.name;
    EXPECT_EQ(out.first, "") << c.name;
    EXPECT_EQ(out.buttonHeldFocus, c.buttonFocus) << c.name;
    EXPECT_EQ(hl::PendingInput(), 0u) << c.name;
  }
}

// With one field Up and Down have nowhere to go: they do not run its leave
// check either, which would show its complaint for nothing.
TEST_F(DialogFormTest, UpAndDownInTheOnlyFieldDoNothing) {
  FormLayout layout = TwoFields();
  layout.fields.pop_back();
  int checks = 0;
  hl::PushText("5");
  hl::PushKeys({key::Up, key::Down, key::Tab, key::Escape});
  DialogForm form(layout);
  form.leaveField = [&checks](DialogForm&, int) {
    ++checks;
    return true;
  };
  EXPECT_EQ(form.Run(), 9);
  EXPECT_EQ(checks, 1) << "only Tab leaves the field";
}

// A layout the form cannot run is refused when the form is built.
TEST_F(DialogFormTest, ALayoutThatNamesNoFieldIsRefused) {
  struct Case {
    const char* name;
    int firstFocus;
    int secondHandle;
    bool refused;
  };
  const Case cases[] = {
      {"first focus on field 2", 2, 0, false},
      {"first focus past the last field", 3, 0, true},
      {"first focus 0", 0, 0, true},
      {"field 2 under handle 20", 1, 20, false},
      {"field 2 under field 1's handle", 1, 1, true},
  };
  for (const Case& c : cases) {
    FormLayout layout = TwoFields();
    layout.firstFocus = c.firstFocus;
    layout.fields[1].handle = c.secondHandle;
    if (c.refused)
      EXPECT_THROW(DialogForm{layout}, std::invalid_argument) << c.name;
    else
      EXPECT_NO_THROW(DialogForm{layout}) << c.name;
  }
  FormLayout none = TwoFields();
  none.fields.clear();
  none.firstFocus = 3;
  EXPECT_NO_THROW(DialogForm{none}) << "without fields the first focus is not used";
}

// With every window handle taken the dialog cannot open: it ends at once as
// cancelled instead of waiting on no window.
TEST_F(DialogFormTest, NoFreeWindowEndsAsCancelled) {
  for (int h = GetFreeWindowHandle(); h != 0; h = GetFreeWindowHandle())
    OpenPlainWindow(h, 14, 30, 16, 40);
  DialogForm form(TwoFields());
  bool opened = false;
  form.onOpen = [&opened](DialogForm&) { opened = true; };
  EXPECT_EQ(form.Run(), 9);
  EXPECT_FALSE(opened);
}

// A dialog with its own rules sees every event first; what it handles the
// form leaves alone.
TEST_F(DialogFormTest, OwnRulesComeFirst) {
  hl::PushKeys({key::Escape, key::F(2)});
  std::vector<int> seen;
  DialogForm form(TwoFields());
  form.onEvent = [&seen](DialogForm& f, int event) {
    seen.push_back(event);
    if (event == DialogEvent::EscapeKey) return true;  // Esc does not leave this one
    if (event == DialogEvent::F2Key) f.FocusButton(2);
    if (event == DialogEvent::F2Key) f.Press(2);
    return event == DialogEvent::F2Key;
  };
  int pressed = 0;
  form.onPress = [&pressed](DialogForm& f, int button) {
    pressed = button;
    f.End(5);
  };
  EXPECT_EQ(form.Run(), 5);
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(seen, (std::vector<int>{DialogEvent::EscapeKey, DialogEvent::F2Key}));
  EXPECT_EQ(GetButtonState(1), 0) << "the window and its buttons are gone";
}

}  // namespace
}  // namespace toolkit_test
