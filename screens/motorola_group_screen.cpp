#include "screens/motorola_group_screen.h"

#include "model/reset_tables.h"
#include "model/size_codes.h"
#include "screens/screen_engine.h"

namespace screens {
namespace {

using model::AlertText;
using model::GroupRecord;

constexpr int kSizeCodeM = 12, kSizeCodeO = 13;
constexpr int kMaxFailsoft = 602;

char HexChar(int v) { return "0123456789ABCDEF"[v & 0x0F]; }

// "0-7" as the alerts end a line: the range from 0, or 0 alone.
std::string RangeFromZero(const model::DigitLimit& limit) {
  return limit.most > 0 ? std::string("-") + HexChar(limit.most) : "  ";
}

std::string DigitLines(const char* what, const std::array<model::DigitLimit, 3>& limits) {
  static const char* const kOrdinals[3] = {"1st", "2nd", "3rd"};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text += "|";
    text += std::string("    ") + kOrdinals[i] + " " + what + " number must be 0" + RangeFromZero(limits[i]);
  }
  return text;
}

std::string FleetType(long sizeCode) { return "In Motorola Group, with fleet type" + model::SizeCodeText(sizeCode); }

bool Within(const model::FixedText<3>& text, const std::array<model::DigitLimit, 3>& limits) {
  return model::DigitsWithin(model::RightAlignedHexDigits(text.view()), limits);
}

}  // namespace

std::optional<AlertText> FleetFault(const GroupRecord& group) {
  if (Within(group.fleetNumber, model::LimitsOfSizeCode(group.sizeCode).fleet)) return std::nullopt;
  // M and O allow only some first digits, which no range says.
  if (group.sizeCode == kSizeCodeM)
    return AlertText{"In Motorola Group, with fleet type M:|"
                     " 1st fleet number must be 0, 2, 4 or 6|"
                     " 2nd fleet number must be 0           |"
                     " 3rd fleet number must be 0           ",
                     12, 36, 19, 76};
  if (group.sizeCode == kSizeCodeO)
    return AlertText{"In Motorola Group, with fleet type O:|"
                     " 1st fleet number must be 0 or 4|"
                     " 2nd fleet number must be 0     |"
                     " 3rd fleet number must be 0     ",
                     12, 36, 19, 76};
  return AlertText{FleetType(group.sizeCode) + ":|" +
                       DigitLines("fleet", model::LimitsOfSizeCode(group.sizeCode).fleet),
                   12, 36, 19, 76};
}

std::optional<AlertText> UnitFault(const GroupRecord& group) {
  const auto& limits = model::LimitsOfSizeCode(group.sizeCode).unit;
  if (Within(group.unitNumber, limits)) return std::nullopt;
  return AlertText{FleetType(group.sizeCode) + ":|" + DigitLines("unit", limits), 12, 36, 19, 76};
}

std::optional<AlertText> SubfleetFault(const GroupRecord& group) {
  const model::DigitLimit limit = model::LimitsOfSizeCode(group.sizeCode).subfleet;
  if (limit.Allows(model::RightAlignedHexDigits(group.subfleet.view())[2])) return std::nullopt;
  return AlertText{FleetType(group.sizeCode) + "|subfleet must be within range [0-" + HexChar(limit.most) + "]",
                   12, 36, 17, 76};
}

std::optional<AlertText> FailsoftFault(const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  const long code = TextNumber(text);
  if (code >= 1 && code <= kMaxFailsoft) return std::nullopt;
  return AlertText{"Invalid Failsoft Code|Range of failsoft is : 1-602", 17, 38, 21, 76};
}

std::optional<AlertText> MissingFieldFault(const GroupRecord& group) {
  if (group.sizeCode == 0) return AlertText{"Blank group is not allowed|", 12, 25, 15, 55};
  if (group.fleetNumber.isBlank()) return AlertText{"Please enter Fleet number", 12, 25, 15, 54};
  if (group.unitNumber.isBlank()) return AlertText{"Please enter Unit number", 12, 26, 15, 54};
  if (group.subfleet.isBlank()) return AlertText{"Please enter Subfleet", 12, 27, 15, 53};
  return std::nullopt;
}

model::Integer SizeCodeForFleet(const std::string& fleet) {
  const int d1 = model::RightAlignedHexDigits(fleet)[0];
  if (d1 <= 1) return 1;
  if (d1 <= 3) return 2;
  if (d1 <= 5) return 3;
  return 4;
}

}  // namespace screens
