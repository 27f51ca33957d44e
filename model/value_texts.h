#pragma once
// The texts the editing screens show beside their labels for stored values:
// numbers, half seconds, table entries and words such as " ENABLE ".
#include <string>

#include "model/configuration.h"

namespace model {

struct ValueKind {
  enum : Integer {
    Number = 1,
    ConnectToneText = 3,
    SizeCodeText = 4,
    EnableDisable = 5,
    HomeBusy = 6,
    ToneTypeText = 7,
    SystemTypeText = 8,
    CtcssToneText = 9,
    DcsCodeText = 10,
    NoneText = 11,
    HalfSeconds = 12,
    AniSequenceText = 13,
    DialSpeedText = 14,
    OffsetText = 15,
    NetworkDispatch = 16,
    ContinuousText = 18,
  };
};

// The program's number-to-text conversion: a blank before a value of 0 or
// more, a minus sign before a negative one, then the digits.
std::string IntegerText(long value);

// The text of a value by its kind. A kind without a text, and a value that
// its table or range does not hold, give the empty text: values come from
// files and the radio as they are, and never reach past a table.
std::string ValueText(int kind, long value);

// Blanks width + 2 columns at (row, column) of the current window, then
// prints the value's text there; mode 2 prints it in inverse video. Number
// and HalfSeconds build their text in ScratchText, which keeps it.
void DrawFieldValue(int mode, int kind, int row, int column, int width, int value);

}  // namespace model
