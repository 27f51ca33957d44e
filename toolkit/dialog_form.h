#pragma once
// A modal dialog written once: a window with its texts, edit fields and a
// row of command buttons, and the event loop that runs it. A dialog gives
// its layout and a callback for a button press; the form does the rest:
//   - the focus starts on a field; a click on a field gives it the focus;
//   - Enter in a field does what the field says (next field, OK, or the
//     button with the default mark), Enter on a button presses the default;
//   - Tab runs from the fields to each button in turn and back to field 1;
//   - Up and Down move between the fields; Esc leaves with the cancel result.
// A field may have a leave check: the focus stays on it until it passes. A
// dialog with its own focus rules takes each event first through onEvent.
// A form without fields starts on button 1 (or on none, see buttonFocus);
// with fewer than two fields Up and Down do nothing (not even the leave
// check).
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// Tab: from a field to the first button, through the buttons, from the last
// back to the first field; the default mark follows the focus.
void CycleDialogFocus(int& focusField, int& focusButton, int buttonCount, int firstButton, int firstField);
// Puts the default button of buttons 1..buttonCount back to normal and
// returns it; buttonCount + 1 when none is the default.
int TakeDefaultButton(int buttonCount);
// Prints an edit field's text as plain text at (row, column) of the window.
void ShowEditFieldText(int field, int row, int column);

struct FormText {
  int row = 0, column = 0;
  std::string text;
  int mode = 1;  // PrintMode; cut at the window's edge unless told
};

// What Enter does in a field.
enum class FieldEnter {
  NextField,      // its text shown plain, the focus to the next field
  FocusOk,        // its text shown plain, the focus to OK, which alone has the default mark
  PressDefault,   // the button with the default mark is pressed, without the leave
                  // check: OK checks what it needs, Cancel needs nothing
};

// The form and its callbacks name the fields 1, 2, ... in the order given;
// the edit field's handle in the window is that number unless given.
struct FormField {
  std::string text = " ";
  int row = 0, column = 0;
  int visibleLength = 0, maxLength = 0;
  int kind = 0;  // FieldKind while the field has the focus
  FieldEnter enter = FieldEnter::FocusOk;
  int handle = 0;      // the edit field's handle; 0: its place in the list
  int decimalPos = 0;  // FixedPoint: the 1-based place of the point in the text
};

// Button handles are 1, 2, ... in the order given; the first is the default.
struct FormButton {
  std::string label;
  int row = 0, column = 0;
};

struct FormLayout {
  int top = 0, left = 0, bottom = 0, right = 0;  // the window's frame on the screen
  std::vector<FormText> texts;
  int separatorRow = 0;  // 0 for none
  std::vector<FormField> fields;
  std::vector<FormButton> buttons;
  int firstFocus = 1;    // the field that has the focus when the dialog opens (ignored without fields)
  int cancelResult = 1;  // what Esc ends the dialog with
  // A click takes the default mark off before its press, as Enter does, so
  // that a press always starts without a marked button.
  bool clickTakesDefault = false;
  // A form without fields whose buttons never hold the focus: none shows the
  // cursor, Enter presses the one with the default mark, and Tab gives that
  // mark back to button 1.
  bool buttonFocus = true;
};

class DialogForm {
 public:
  // Throws std::invalid_argument for a first focus that names no field and
  // for two fields with one handle: the layout is wrong, not the user.
  explicit DialogForm(FormLayout layout);

  // A press of button b (a click, Enter, or a key a dialog maps to it);
  // buttons the callback does not end with leave the dialog open.
  std::function<void(DialogForm&, int button)> onPress;
  // Every event before the form's own rule; true when the dialog handled it.
  std::function<bool(DialogForm&, int event)> onEvent;
  // Before the focus leaves field f by a key or a click; false keeps it there.
  std::function<bool(DialogForm&, int field)> leaveField;
  // After the window, texts, fields and buttons are open: what else it draws.
  std::function<void(DialogForm&)> onOpen;

  // Opens the window, runs until End, keeps the fields' texts, closes the
  // window; the result End was given. Without a window (none free) it ends
  // at once with the cancel result.
  int Run();

  // --- for the callbacks ---
  void End(int result) { result_ = result; }
  void FocusField(int field);
  // The focus to button b with the default mark (the old mark taken off).
  void FocusButton(int button);
  // The default mark back on button b without moving the focus.
  void MarkDefault(int button);
  void Press(int button);
  int focusField() const { return focusField_; }
  int focusButton() const { return focusButton_; }
  int buttonCount() const { return static_cast<int>(layout_.buttons.size()); }
  // A field's text: live while the dialog runs, as it was left once it ended.
  std::string Text(int field) const;

 private:
  bool Open();
  // Whether the focused field (if any) lets the focus go.
  bool MayLeave();
  void Enter();
  void Handle(int event);
  int fieldCount() const { return static_cast<int>(layout_.fields.size()); }
  const FormField& FieldAt(int field) const { return layout_.fields[static_cast<std::size_t>(field - 1)]; }
  // The edit field's handle of field f, and the field (0: none) of a handle.
  int HandleOf(int field) const;
  int FieldOf(int handle) const;

  FormLayout layout_;
  int window_ = 0;
  int focusField_ = 0, focusButton_ = 0;
  int result_ = -1;  // -1: still open
  std::vector<std::string> texts_;
};

}  // namespace toolkit
