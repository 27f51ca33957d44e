/*
 * Turns a stored number into the text a screen shows for it, and draws that text in a window
 * field. ValueText picks the wording by kind, using the configuration's lookup tables for indexed
 * values. DrawFieldValue blanks the field first, so a value with an empty text leaves it blank.
 */
#include "model/value_texts.h"

#include "model/reset_tables.h"
#include "toolkit/mouse.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

// Half units: whole part, "." and 5 or 0. The time settings hold 0..255; a
// negative value means nothing and shows nothing.
std::string HalfUnitsText(long value) {
  if (value < 0) return {};
  // 5 gives " 2.5 " and 4 gives " 2.0 ".
  return " " + std::to_string(value / 2) + (value % 2 ? ".5 " : ".0 ");
}

}  // namespace

std::string IntegerText(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

std::string ValueText(int kind, long value) {
  switch (kind) {
    case ValueKind::Number: return IntegerText(value) + " ";
    case ValueKind::ConnectToneText: return ConnectToneEntry(value);
    // Code 0 lies outside the table and would give the empty text; the three blanks are as wide as
    // a spaced letter.
    case ValueKind::SizeCodeText: return value == 0 ? "   " : SizeCodeEntry(value);
    case ValueKind::EnableDisable: return value == 0 ? " DISABLE " : " ENABLE ";
    case ValueKind::HomeBusy: return value == 0 ? " BUSY " : " HOME ";
    case ValueKind::ToneTypeText:
      switch (value) {
        case ToneType::NoTone: return " NO TONE ";
        case ToneType::Ctcss: return " CTCSS ";
        case ToneType::Dcs: return " DCS ";
        case ToneType::DcsInvert: return " DCS INVERT ";
        default: return {};
      }
    case ValueKind::SystemTypeText: return SystemTypeEntry(value);
    case ValueKind::CtcssToneText: return ToneCodeText(ToneType::Ctcss, value);
    case ValueKind::DcsCodeText: {
      const std::string code = ToneCodeText(ToneType::Dcs, value);
      return code.empty() ? code : code + "   ";
    }
    case ValueKind::NoneText: return " NONE ";
    case ValueKind::HalfSeconds: return HalfUnitsText(value);
    case ValueKind::AniSequenceText: return AniSequenceEntry(value);
    case ValueKind::DialSpeedText: return DialSpeedEntry(value);
    case ValueKind::OffsetText: {
      if (value < 1 || value > 41) return {};
      // Stored 1 to 41 means -20 to +20: 1 gives -20, 21 gives 0 without a sign, 41 gives +20.
      const long offset = value - 21;
      return " " + std::string(offset > 0 ? "+" : "") + std::to_string(offset) + " ";
    }
    case ValueKind::NetworkDispatch: return value == 0 ? " DISPATCH " : " NETWORK ";
    case ValueKind::ContinuousText: return " CONTINUOUS ";
    default: return {};
  }
}

void DrawFieldValue(int mode, int kind, int row, int column, int width, int value) {
  toolkit::HideMousePointer();
  toolkit::SetWindowCursor(row, column);
  // The test keeps a negative sum from turning into a huge size_t in the cast.
  if (width + 2 > 0)
    toolkit::PrintInWindow(toolkit::PrintMode::WrapAtWidth,
                           std::string(static_cast<std::size_t>(width + 2), ' '));
  toolkit::SetWindowCursor(row, column);
  const toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
  const int fore = w ? w->textForeground : 0, back = w ? w->textBackground : 0;
  // Mode 2 draws the text in swapped colours. The swap comes after the blanking, so the blanks
  // keep the normal colours, and it is undone below so that later text in the window is not drawn
  // swapped.
  if (mode == 2 && w) toolkit::SetWindowTextColour(back, fore);
  const std::string text = ValueText(kind, value);
  if (kind == ValueKind::Number || kind == ValueKind::HalfSeconds) Config().ScratchText = text;
  if (!text.empty()) toolkit::PrintInWindow(toolkit::PrintMode::WrapAtWidth, text);
  if (mode == 2 && w) toolkit::SetWindowTextColour(fore, back);
  toolkit::ShowMousePointer();
}

}  // namespace model
