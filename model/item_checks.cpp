/*
 * Turns item texts and record values into an alert or nothing, and walks a whole configuration for
 * the first value refused. The single checks hold no state and return an empty optional for an
 * accepted value, so a caller can pass the result straight on. Range checks built on TextNumber
 * test for a blank text first, because it reads as 0. FirstRefusedItem runs an ItemPass over the
 * used systems, the groups of each, and then the common data. The pass remembers its current place
 * and the first alert found; later alerts are dropped.
 */
#include "model/item_checks.h"

#include <algorithm>
#include <array>

#include "model/record_operations.h"
#include "model/reset_tables.h"
#include "model/size_codes.h"
#include "model/value_texts.h"
#include "platform/fixed_text.h"

namespace model {

namespace {

constexpr long kMaxInterconnectId = 250;
constexpr long kMaxFailsoft = 602;
constexpr long kMaxLtrId = 250;
constexpr long kMaxFccChannel = 602;
constexpr int kSizeCodeM = 12, kSizeCodeO = 13;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

char HexChar(int v) { return "0123456789ABCDEF"[v & 0x0F]; }

// "0-7" as the alerts end a line: the range from 0, or 0 alone.
std::string RangeFromZero(const DigitLimit& limit) {
  // DigitLines prints the leading 0, so a limit of 7 adds "-7" here. Two blanks stand in for a
  // limit of 0 and keep the lines equally long.
  return limit.most > 0 ? std::string("-") + HexChar(limit.most) : "  ";
}

std::string DigitLines(const char* what, const std::array<DigitLimit, 3>& limits) {
  static const char* const kOrdinals[3] = {"1st", "2nd", "3rd"};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text += "|";
    text += std::string("    ") + kOrdinals[i] + " " + what + " number must be 0" + RangeFromZero(limits[i]);
  }
  return text;
}

std::string FleetType(long sizeCode) { return "In Motorola Group, with fleet type" + SizeCodeEntry(sizeCode); }

bool Within(const FixedText<3>& text, const std::array<DigitLimit, 3>& limits) {
  return DigitsWithin(RightAlignedHexDigits(text.view()), limits);
}

}  // namespace

// Builds the value from the left: "2 5" goes 2, then 25. The early return at the cap also keeps n
// from overflowing on a long text. The rest is then not read, so a letter after "99999" does not
// give -1.
long TextNumber(std::string_view text) {
  long n = 0;
  for (char ch : text) {
    if (ch == ' ') continue;
    if (ch < '0' || ch > '9') return -1;  // a sign or a letter from a file: no number
    n = n * 10 + (ch - '0');
    if (n > 32767) return 32767;  // far out of every range already
  }
  return n;
}

std::string DecimalItemText(std::string_view text) {
  const std::string trimmed = platform::Trim(text);
  // Needed before the reading, since TextNumber gives 0 for an empty text and the item would then
  // keep "0".
  if (trimmed.empty()) return trimmed;
  const long n = TextNumber(trimmed);
  return n < 0 ? trimmed : std::to_string(n);
}

std::string HexItemText(std::string_view text) {
  std::string trimmed = platform::Trim(text);
  // Trimming has to come first, or outer blanks would become digits too: " 75" stays "75" instead
  // of "075".
  std::replace(trimmed.begin(), trimmed.end(), ' ', '0');
  return trimmed;
}

AlertText FloatingGroupTooHighAlert(long floatingSystem) {
  // The integer text puts its own blank in front of the number.
  return AlertText{.text = "Float Group cannot have more groups|than actual indicated groups in|System " +
                           IntegerText(floatingSystem) + "|",
                   .frame = {.top = 17, .left = 28, .bottom = 21, .right = 72}};
}

std::optional<AlertText> InterconnectIdRangeFault(std::string_view text) {
  // A blank text would read as 0 and fail the range below, so it is let through first. A typed "0"
  // is refused, and so is the -1 of a text that is no number.
  if (platform::Trim(text).empty()) return std::nullopt;
  const long id = TextNumber(text);
  if (id >= 1 && id <= kMaxInterconnectId) return std::nullopt;
  return AlertText{.text = "Invalid interconnect ID|Range of interconnect ID is [1-250]",
                   .frame = {.top = 17, .left = 39, .bottom = 21, .right = 76}};
}

bool IsValidSystemId(std::string_view text) {
  if (text.empty()) return true;
  // For "1A2F" this picks the '2'. With one character size() - 2 would wrap around, so that
  // character itself is tested. The last digit is not looked at here.
  const char digit = text.size() == 1 ? text[0] : text[text.size() - 2];
  return digit >= '0' && digit <= '3';
}

std::optional<AlertText> SystemIdFault(std::string_view text) {
  // Trimmed because the digit is found by counting from the end; a trailing blank would shift it
  // by one.
  if (IsValidSystemId(platform::Trim(text))) return std::nullopt;
  return AlertText{.text = "Invalid System ID|2-last-digit must be in the range [00..3F]",
                   .frame = {.top = 17, .left = 28, .bottom = 21, .right = 72}};
}

std::optional<AlertText> FleetFault(const GroupRecord& group) {
  // The limits alone decide. The branches below only choose the wording for a fleet already
  // refused.
  if (Within(group.fleetNumber, LimitsOfSizeCode(group.sizeCode).fleet)) return std::nullopt;
  // M and O allow only some first digits, which no range says.
  if (group.sizeCode == kSizeCodeM)
    return AlertText{.text =
                         "In Motorola Group, with fleet type M:|"
                         " 1st fleet number must be 0, 2, 4 or 6|"
                         " 2nd fleet number must be 0           |"
                         " 3rd fleet number must be 0           ",
                     .frame = {.top = 12, .left = 36, .bottom = 19, .right = 76}};
  if (group.sizeCode == kSizeCodeO)
    return AlertText{.text =
                         "In Motorola Group, with fleet type O:|"
                         " 1st fleet number must be 0 or 4|"
                         " 2nd fleet number must be 0     |"
                         " 3rd fleet number must be 0     ",
                     .frame = {.top = 12, .left = 36, .bottom = 19, .right = 76}};
  return AlertText{
      .text = FleetType(group.sizeCode) + ":|" + DigitLines("fleet", LimitsOfSizeCode(group.sizeCode).fleet),
      .frame = {.top = 12, .left = 36, .bottom = 19, .right = 76}};
}

std::optional<AlertText> UnitFault(const GroupRecord& group) {
  const auto& limits = LimitsOfSizeCode(group.sizeCode).unit;
  if (Within(group.unitNumber, limits)) return std::nullopt;
  return AlertText{.text = FleetType(group.sizeCode) + ":|" + DigitLines("unit", limits),
                   .frame = {.top = 12, .left = 36, .bottom = 19, .right = 76}};
}

std::optional<AlertText> SubfleetFault(const GroupRecord& group) {
  const DigitLimit limit = LimitsOfSizeCode(group.sizeCode).subfleet;
  // Index 2 is the last of the right-aligned digits, so the subfleet is judged by that digit
  // alone.
  if (limit.Allows(RightAlignedHexDigits(group.subfleet.view())[2])) return std::nullopt;
  return AlertText{
      .text = FleetType(group.sizeCode) + "|subfleet must be within range [0-" + HexChar(limit.most) + "]",
      .frame = {.top = 12, .left = 36, .bottom = 17, .right = 76}};
}

std::optional<AlertText> FailsoftFault(std::string_view text) {
  if (platform::Trim(text).empty()) return std::nullopt;
  const long code = TextNumber(text);
  if (code >= 1 && code <= kMaxFailsoft) return std::nullopt;
  return AlertText{.text = "Invalid Failsoft Code|Range of failsoft is : 1-602",
                   .frame = {.top = 17, .left = 38, .bottom = 21, .right = 76}};
}

AlertText InvalidLtrIdAlert() {
  return {.text = "Invalid ID Code|ID Code must be within the|range  [1-250]",
          .frame = {.top = 16, .left = 36, .bottom = 21, .right = 72}};
}

std::optional<AlertText> LtrIdFault(long id) {
  if (id >= 0 && id <= kMaxLtrId) return std::nullopt;
  return InvalidLtrIdAlert();
}

bool IsChannelCode(long code) {
  // Four single codes count beside the run: 620 is refused, 621 accepted. 0 is refused too, so the
  // callers skip slots holding 0 before asking.
  return (code >= 1 && code <= 602) || code == 621 || code == 641 || code == 661 || code == 681;
}

bool IsFccChannel(long code) { return code >= 1 && code <= kMaxFccChannel; }

// ---- FirstRefusedItem ----

namespace {

bool Between(long value, long low, long high) { return value >= low && value <= high; }

// Hex digits only, blanks allowed (they read as 0).
bool HexText(std::string_view text) {
  // An empty text passes, as all_of is true for no characters. Lower-case a-f is refused, because
  // IsHexDigit knows capitals only.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || IsHexDigit(c); });
}

// The items are checked in a fixed order; the first refused one is named.
class ItemPass {
 public:
  explicit ItemPass(const Configuration& c) : c_(c) {}

  std::optional<ItemFault> Run() {
    const int systems = std::min<int>(c_.SystemCount, kMaxSystems);
    for (int s = 1; s <= systems && !fault_; ++s) {
      system_ = s;
      group_ = 0;
      CheckSystem(c_.SystemTable[s]);
      // Entry s holds the first group slot of system s and entry s + 10 its last: system 2 uses
      // entries 2 and 12. With a first slot of 0 the loop below does not start.
      const int first = c_.GroupRange[s], last = std::min<int>(c_.GroupRange[s + 10], kMaxGroups);
      for (int g = std::max(first, 1); g <= last && first > 0 && !fault_; ++g) {
        group_ = g;
        // Slot 7 of a range starting at 5 is group 3. The alert built by RefuseItem shows this
        // number, while ItemFault carries the slot.
        position_ = g - first + 1;
        CheckGroup(c_.SystemTable[s], c_.GroupTable[g]);
      }
    }
    // Cleared so that an item of the common data is reported with 0 for both. A fault found
    // earlier already holds its own numbers.
    system_ = group_ = 0;
    CheckCommonData(c_.CommonData);
    return fault_;
  }

 private:
  void Refuse(const std::optional<AlertText>& alert) {
    // The first refusal wins, which is why the checks below can run on without testing for one
    // after each line.
    if (fault_ || !alert) return;
    fault_ = ItemFault{system_, group_, *alert};
  }
  void RefuseMessage(int message, int value) {
    if (fault_) return;
    // The number and value are enough to build the same text again with CatalogueAlert. For a
    // number the catalogue does not hold, the alert stays empty but the item still counts as
    // refused.
    fault_ = ItemFault{system_, group_, CatalogueAlert(message, value).value_or(AlertText{}), message, value};
  }
  // One line naming the item, the group and the system.
  void RefuseItem(bool valid, const std::string& item) {
    if (valid || fault_) return;
    // IntegerText brings its own blank, so a group item reads "Invalid Size Code in Group 3 of
    // System 2".
    std::string where = system_ == 0 ? "Common Data" : "System" + IntegerText(system_);
    if (group_ > 0) where = "Group" + IntegerText(position_) + " of " + where;
    Refuse(AlertText{.text = "Invalid " + item + " in " + where, .frame = {.top = 8, .left = 10, .bottom = 11, .right = 70}});
  }

  void CheckSystem(const SystemRecord& s) {
    // Must stay first: a type outside the range falls into the LTR branch below, whose alerts are
    // dropped only because this one is already stored.
    RefuseItem(Between(s.systemType, SystemType::Conventional, SystemType::LtrTrunking), "System Type");
    if (s.txTimeOutEnabled > 0) RefuseItem(Between(s.txTimeOutTime, 1, 255), "TX Time-out Timer");
    if (s.systemType == SystemType::Conventional) return;
    if (s.systemType == SystemType::MotorolaTrunking) {
      Refuse(SystemIdFault(s.systemId().view()));
      const std::string id = s.systemId().trimmed();
      // SystemIdFault tests only the second last digit; this requires hex digits in both of the
      // last two, "2F" of "1A2F". The views point into id, so it has to outlive the call.
      RefuseItem(HexText(id.size() > 2 ? std::string_view(id).substr(id.size() - 2) : std::string_view(id)),
                 "System ID");
      for (int k = 1; k <= 10; ++k)
        if (s.channelCodes[k] != 0 && !IsChannelCode(s.channelCodes[k]))
          Refuse(AlertText{.text = "Invalid Control ID, Control ID range: 1-602", .frame = {.top = 9, .left = 27, .bottom = 12, .right = 78}});
      RefuseItem(Between(s.connectTone, 0, 7), "Connect Tone");
    } else {
      RefuseItem(Between(s.area, 0, 1), "Area");
      Refuse(InterconnectIdRangeFault(s.interconnectId().view()));
      for (int k = 1; k <= 20; ++k)
        if (s.channelCodes[k] != 0 && !IsChannelCode(s.channelCodes[k]))
          Refuse(AlertText{.text = "Invalid Repeater ID, Repeater ID range: 1-602", .frame = {.top = 9, .left = 27, .bottom = 12, .right = 78}});
      RefuseItem(Between(s.blockDecodeTime(), 0, 60), "Block Decode Time");
    }
    CheckFloating(s);
  }

  // The floating rules of the trunked advanced screens.
  void CheckFloating(const SystemRecord& s) {
    const int limit = c_.SystemCount == 0 ? 1 : c_.SystemCount;
    if (!Between(s.floatingSystem, 0, limit)) {
      RefuseMessage(CatalogueMessage::InvalidFloatingSystem, limit);
      return;
    }
    if (s.floatingGroup == 0) return;
    // A floating group needs a floating system. Refusing 0 here also keeps GroupCountOf from being
    // asked about system 0, where it would pair entries 0 and 10.
    if (s.floatingSystem == 0 || !Between(s.floatingGroup, 1, 15)) {
      RefuseMessage(CatalogueMessage::InvalidFloatingGroup, 0);
      return;
    }
    // For a floating system with slots 5 to 8 the count is 4, so floating group 5 is refused.
    if (s.floatingGroup > GroupCountOf(s.floatingSystem))
      Refuse(FloatingGroupTooHighAlert(s.floatingSystem));
  }

  // As the floating group's check counts: a system without groups counts 1.
  int GroupCountOf(int s) const {
    const int first = c_.GroupRange[s], last = c_.GroupRange[s + 10];
    // An unset, reversed or overlong range falls back to 1, so only floating group 1 is accepted
    // for such a system.
    if (first < 1 || last < first || last > kMaxGroups) return 1;
    return last - first + 1;
  }

  void CheckGroup(const SystemRecord& s, const GroupRecord& g) {
    if (s.systemType == SystemType::Conventional) {
      if (!IsFccChannel(g.fccChannel())) RefuseMessage(CatalogueMessage::InvalidFccCode, 0);
      CheckTone(g.rxToneType(), g.rxToneCode(), "RX");
      CheckTone(g.txToneType(), g.txToneCode(), "TX");
      RefuseItem(Between(g.aniSequence(), 0, 3), "ANI Sequence");
    } else if (s.systemType == SystemType::MotorolaTrunking) {
      // Checked first because the limits below depend on it. Arguments are evaluated even after a
      // refusal, so LimitsOfSizeCode is still asked about a size code outside 1-14.
      RefuseItem(Between(g.sizeCode, 1, 14), "Size Code");
      // The character test comes before the limits, so a "G" is named as an invalid Fleet Number
      // and not as a digit out of range.
      RefuseItem(HexText(g.fleetNumber.view()), "Fleet Number");
      Refuse(FleetFault(g));
      RefuseItem(HexText(g.unitNumber.view()), "Unit Number");
      Refuse(UnitFault(g));
      RefuseItem(HexText(g.subfleet.view()), "Subfleet");
      Refuse(SubfleetFault(g));
      Refuse(FailsoftFault(g.failsoft.view()));
    } else {
      // 0 passes for each of these, so a group that leaves some of its RX IDs unused is not
      // refused.
      for (long id : {g.txId(), g.rx1Id(), g.rx2Id(), g.rx3Id(), g.blockDecodeStart(), g.blockDecodeEnd()})
        Refuse(LtrIdFault(id));
      RefuseItem(Between(g.homeChannel(), 0, 20), "Home Channel");
      RefuseItem(Between(g.ltrGroupType(), LtrGroupType::Dispatch, LtrGroupType::Network), "Group Type");
    }
  }

  // The common data the radio gets as bytes, in the ranges of their screens
  // (the home system and group have a check of their own before this one).
  void CheckCommonData(const CommonDataRecord& d) {
    RefuseItem(Between(d.homeSystem, 0, kMaxSystems), "Home System");
    RefuseItem(Between(d.homeGroup, 0, kMaxGroups), "Home Group");
    RefuseItem(Between(d.systemTagTimer, 0, 15), "System Tag Timer");
    RefuseItem(Between(d.rxScanResumeDelay, 0, 255), "RX Scan Resume Delay");
    RefuseItem(Between(d.txScanResumeDelay, 0, 255), "TX Scan Resume Delay");
    for (int k = 1; k <= 3; ++k) {
      RefuseItem(Between(d.scanTiming[k], 1, 255), "Scan Timing");
      RefuseItem(Between(d.scanParamA[k], 0, 255), "Scan Parameter");
    }
    RefuseItem(Between(d.firstDigitDelay, 0, 255), "First Digit Delay");
    RefuseItem(Between(d.pttHoldTime, 0, 255), "PTT Hold Time");
    RefuseItem(Between(d.dialSpeed, 0, 8), "Dial Speed");
  }

  // A tone type of the table; its code only travels with a tone.
  void CheckTone(long type, long code, const std::string& side) {
    RefuseItem(Between(type, ToneType::NoTone, ToneType::DcsInvert), side + " Tone Type");
    // With NoTone the code is not tested at all. Plain and inverted DCS share one range.
    if (type == ToneType::Ctcss) RefuseItem(Between(code, 1, 58), side + " Tone Code");
    if (type == ToneType::Dcs || type == ToneType::DcsInvert) RefuseItem(Between(code, 1, 104), side + " DCS Code");
  }

  // Only a reference, so the configuration must outlive the pass; FirstRefusedItem makes and runs
  // the pass within one expression.
  const Configuration& c_;
  int system_ = 0, group_ = 0, position_ = 0;
  std::optional<ItemFault> fault_;
};

}  // namespace

std::optional<ItemFault> FirstRefusedItem(const Configuration& c) { return ItemPass(c).Run(); }

}  // namespace model
