#include "screens/motorola_group_screen.h"

#include "model/field_labels.h"
#include "model/item_checks.h"
#include "model/size_codes.h"
#include "model/value_texts.h"
#include "screens/group_screen.h"
#include "screens/group_screens.h"
#include "screens/screen_engine.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"

namespace screens {

using model::AlertText;
using model::GroupRecord;

std::optional<AlertText> MissingFieldFault(const GroupRecord& group) {
  if (group.sizeCode == 0)
    return AlertText{.text = "Blank group is not allowed|",
                     .frame = {.top = 12, .left = 25, .bottom = 15, .right = 55}};
  if (group.fleetNumber.isBlank())
    return AlertText{.text = "Please enter Fleet number",
                     .frame = {.top = 12, .left = 25, .bottom = 15, .right = 54}};
  if (group.unitNumber.isBlank())
    return AlertText{.text = "Please enter Unit number",
                     .frame = {.top = 12, .left = 26, .bottom = 15, .right = 54}};
  if (group.subfleet.isBlank())
    return AlertText{.text = "Please enter Subfleet",
                     .frame = {.top = 12, .left = 27, .bottom = 15, .right = 53}};
  return std::nullopt;
}

// Picks one of the codes 1 to 4 (A to D) from the first of three digits: 0-1, 2-3, 4-5, and 6 or
// more. Fleet "400" gives 3, while "35" is read as 035 and gives 1.
model::Integer SizeCodeForFleet(const std::string& fleet) {
  const int d1 = model::RightAlignedHexDigits(fleet)[0];
  if (d1 <= 1) return 1;
  if (d1 <= 3) return 2;
  if (d1 <= 5) return 3;
  return 4;
}

namespace {

using model::Config;
using model::Integer;

// CheckGroupWork loops from the tag to the failsoft, so these numbers must stay without gaps and
// keep those two at the ends.
constexpr int kTag = 1, kFleet = 2, kSizeCode = 3, kUnit = 4, kSubfleet = 5, kFailsoft = 6;
constexpr int kNarrowSizeCodes = 4, kWideSizeCodes = 14;  // A-D, A-Q
constexpr int kFieldColumn = 53;

class MotorolaGroupScreen : public GroupScreen {
 public:
  MotorolaGroupScreen() {
    layout_.top = 9, layout_.left = 2, layout_.bottom = 22, layout_.right = 78;
    layout_.separatorRow = 11;
    layout_.texts = {{3, 30, "[8-char: A-Z,0-9,*] :"}, {4, 36, "[3-digit-Hex] :"}, {5, 44, "[+/-] :"},
                     {6, 36, "[3-digit-Hex] :"},       {7, 36, "[1-digit-Hex] :"}, {8, 41, "[1..602] :"}};
    layout_.labelScreen = model::EditScreen::MotorolaGroupScreen;
    layout_.helpTopic = model::HelpTopic::TrunkedGroupScreen;
    layout_.buttonRow = 12;
    fccHintRow_ = 10;

    GroupRecord& w = Config().GroupWork;
    items_ = {
        GroupTagItem(3, kFieldColumn),
        TextItem(kFleet, toolkit::FieldKind::Hex, 4, kFieldColumn, 3,
                 [] { return OrBlank(Config().GroupWork.fleetNumber.trimmed()); }),
        SelectorItem(kSizeCode, 5, 52, w.sizeCode, 1, kNarrowSizeCodes, PlusMinusSteps,
                     ShowValue(5, 52, 1, AlwaysKind(model::ValueKind::SizeCodeText)), 3),
        TextItem(kUnit, toolkit::FieldKind::Hex, 6, kFieldColumn, 3,
                 [] { return OrBlank(Config().GroupWork.unitNumber.trimmed()); }),
        TextItem(kSubfleet, toolkit::FieldKind::Hex, 7, kFieldColumn, 1,
                 [] { return OrBlank(Config().GroupWork.subfleet.trimmed()); }),
        TextItem(kFailsoft, toolkit::FieldKind::Decimal, 8, kFieldColumn, 3,
                 [] { return OrBlank(Config().GroupWork.failsoft.trimmed()); }),
    };
    FindItem(kFleet)->leave = [this] { return LeaveFleet(); };
    FindItem(kUnit)->leave = [this] { return LeaveUnit(); };
    FindItem(kSubfleet)->leave = LeaveSubfleet;
    FindItem(kFailsoft)->leave = [this] { return LeaveFailsoft(); };
    fields_.Member(&GroupRecord::fleetNumber)
        .Member(&GroupRecord::sizeCode)
        .Member(&GroupRecord::unitNumber)
        .Member(&GroupRecord::subfleet)
        .Member(&GroupRecord::failsoft);
  }

 private:
  // "+" and "-" step the size code over A-D, or over all 14 codes once the
  // group holds one past D or Ctrl-S asked for them.
  void SetWideSizeCodes(bool wide) { FindItem(kSizeCode)->maximum = wide ? kWideSizeCodes : kNarrowSizeCodes; }

  void LoadFields() override {
    model::Configuration& c = Config();
    GroupRecord& w = c.GroupWork;
    const int current = c.CurrentGroup;
    const GroupRecord& slot = c.GroupTable[current];
    // A new group (no size code yet) without failsoft takes the one of the
    // group before it in the same system; a stored group keeps its blank.
    const bool inherit = slot.sizeCode == 0 && TextNumber(slot.failsoft.str()) == 0 && current > 1 &&
                         c.GroupTable[current - 1].ownerSystem == c.CurrentSystem;
    // Fleet, size code and unit come from the template; the subfleet is
    // the slot's own.
    fields_.Load(w, c.GroupTable[TemplateSlot(slot.sizeCode == 0)]);
    w.subfleet = slot.subfleet;
    w.failsoft = c.GroupTable[inherit ? current - 1 : current].failsoft;
    SetWideSizeCodes(w.sizeCode >= 5);
  }

  int FccItem() const override { return kFailsoft; }

  static bool Accept(const std::optional<AlertText>& fault) {
    if (!fault) return true;
    model::ShowAlert(*fault);
    return false;
  }

  // Each text item's text into GroupWork and its check; false after the
  // item's alert.
  // An accepted number keeps the digits the radio gets: a blank inside a
  // fleet or unit is the digit 0, a failsoft keeps the digits of its value.
  void KeepAccepted(int item, model::FixedText<3>& field, const std::string& kept) {
    field = kept;
    if (!kept.empty() && toolkit::GetEditFieldText(item) != kept) ReopenField(item, kept);
  }

  bool LeaveFleet() {
    GroupRecord& w = Config().GroupWork;
    const std::string fleet = TrimmedFieldText(kFleet);
    w.fleetNumber = fleet;
    if (!Accept(FleetFault(w))) return false;
    KeepAccepted(kFleet, w.fleetNumber, model::HexItemText(fleet));
    if (!fleet.empty() && w.sizeCode == 0) {
      w.sizeCode = SizeCodeForFleet(fleet);
      DrawItem(kSizeCode, DrawMode::Plain);
    }
    return true;
  }
  bool LeaveUnit() {
    GroupRecord& w = Config().GroupWork;
    const std::string unit = TrimmedFieldText(kUnit);
    w.unitNumber = unit;
    if (!Accept(UnitFault(w))) return false;
    KeepAccepted(kUnit, w.unitNumber, model::HexItemText(unit));
    return true;
  }
  static bool LeaveSubfleet() {
    GroupRecord& w = Config().GroupWork;
    w.subfleet = TrimmedFieldText(kSubfleet);
    return Accept(SubfleetFault(w));
  }
  bool LeaveFailsoft() {
    GroupRecord& w = Config().GroupWork;
    const std::string failsoft = TrimmedFieldText(kFailsoft);
    w.failsoft = failsoft;
    if (!Accept(FailsoftFault(failsoft))) return false;
    KeepAccepted(kFailsoft, w.failsoft, model::DecimalItemText(failsoft));
    return true;
  }

  // An item in error does not hold the focus here: the value waits in
  // GroupWork, and the check before every store finds it again.
  bool LeaveItem(int item) override {
    // The result is dropped on purpose, but the call is needed: it runs the item's handler, which
    // stores the text and shows any alert.
    EditingScreen::LeaveItem(item);
    return true;
  }

  // Calls the EditingScreen version of LeaveItem by name, because the override above returns true
  // even for a faulty item. The focus is moved to each item for its check and put back on either
  // way out. Missing fields are looked for last, once the items have been written to GroupWork.
  bool CheckGroupWork() override {
    const Integer keep = focusField_;
    for (int item = kTag; item <= kFailsoft; ++item) {
      focusField_ = static_cast<Integer>(item);
      if (!EditingScreen::LeaveItem(item)) {
        focusField_ = keep;
        return false;
      }
    }
    focusField_ = keep;
    return Accept(MissingFieldFault(Config().GroupWork));
  }

  void HandleEvent(int event) override {
    // Taken before the base class sees it; it raises only the selector's maximum and leaves the
    // current size code alone.
    if (event == toolkit::DialogEvent::CtrlSKey) {
      SetWideSizeCodes(true);
      return;
    }
    GroupScreen::HandleEvent(event);
  }
};

}  // namespace

void EditMotorolaGroup() {
  MotorolaGroupScreen screen;
  screen.RunGroupScreen();
}

}  // namespace screens
