#pragma once
// One-line text entry fields inside the current window, and FieldKind, the
// input filter the dialog loop applies while the user types into a field.
#include <string>

namespace toolkit {

struct FieldKind {
  enum Value : int {
    NoField = 0,
    Decimal = 1,
    Hex = 2,
    FixedPoint = 3,
    Text = 4,
    TextWithoutPoint = 5,
    Selector = 6,
    Tag = 7,
  };
};

// What a typed character does in a field of a kind.
enum class FieldAction {
  Ignore,        // dropped without a sound
  Overwrite,     // replaces the cell under the cursor, the cursor advances
  Insert,        // inserted at the cursor
  Refuse,        // dropped with a beep
  EndWait,       // ends the wait with the event given
  DecimalPoint,  // "." in a FixedPoint field: only on the point's own cell
};

struct FieldCharRule {
  FieldAction action = FieldAction::Ignore;
  int event = 0;  // the DialogEvent for EndWait
};

// The character class table; letters are stored as capitals in every kind.
FieldCharRule FilterFieldChar(int fieldKind, char c);

// fore = back = 0 takes the window's frame colours.
void OpenEditField(int handle, const std::string& text, int row, int col, int fore, int back,
                   int visibleLength, int maxLength);
// 0 closes every field of the current window.
void CloseEditField(int handle);
// The text up to its NUL; "" when the field does not exist.
std::string GetEditFieldText(int handle);
int FindEditFieldIndex(int handle);

// Stores a field's text as the table holds it: the value, NUL, blanks (cut to 255).
std::string EditFieldStoredText(const std::string& text);

}  // namespace toolkit
