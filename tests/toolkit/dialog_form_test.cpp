// The dialog form run on scripted keys and clicks: what each key does in a
// field and on a button, the Tab order, the presses and the texts left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
  // OK ends with 0, Cancel with 1; Help is only counted.
  static Outcome Run(FormLayout layout, const std::vector<Step>& script) {
    Outcome out;
    DialogForm form(std::move(layout));
    Feed(form, script);
    form.onPress = [&out](DialogForm& f, int button) {
      out.presses.push_back(button);
      if (button == 1) f.End(0);
      if (button == 2) f.End(1);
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
