#include "screens/group_screens.h"

#include <string>

#include "model/field_labels.h"
#include "model/message_catalogue.h"
#include "model/value_texts.h"
#include "screens/group_screen.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace screens {
namespace {

using model::Config;
using model::GroupRecord;
using model::Integer;
using model::ToneType;
using model::ValueKind;
using toolkit::DialogEvent;

constexpr int kFcc = 2, kSimplex = 3, kRxType = 4, kTxType = 5, kLockout = 6,
              kSquelchTail = 7, kAni = 8, kRxCode = 9, kTxCode = 10;
constexpr int kCodeLabelColumn = 53;
constexpr int kMaxFccChannel = 602;

// The two tone sides: their type and code items, rows and fields.
struct ToneSide {
  int typeItem, codeItem, row;
  const char* ctcssLabel;
  Integer& Type() const {
    GroupRecord& w = Config().GroupWork;
    return typeItem == kRxType ? w.rxToneType() : w.txToneType();
  }
  Integer& Code() const {
    GroupRecord& w = Config().GroupWork;
    return typeItem == kRxType ? w.rxToneCode() : w.txToneCode();
  }
};
const ToneSide kRx{kRxType, kRxCode, 6, "RX Tone  [+/-] :"};
const ToneSide kTx{kTxType, kTxCode, 7, "TX Tone  [+/-] :"};

const ToneSide& SideOf(int item) { return item == kRxType || item == kRxCode ? kRx : kTx; }
const ToneSide& OtherSide(const ToneSide& side) { return &side == &kRx ? kTx : kRx; }

bool IsDcs(Integer type) { return type == ToneType::Dcs || type == ToneType::DcsInvert; }
int CodeMaximum(Integer type) { return type == ToneType::Ctcss ? 58 : 104; }

// The label beside a side's code: the side's tone, "DCS Code", or blanks
// over the whole label and code when the side has no tone.
void PrintCodeLabel(const ToneSide& side) {
  const Integer type = side.Type();
  PrintAt(side.row, kCodeLabelColumn, toolkit::PrintMode::Truncate,
          type == ToneType::NoTone  ? std::string(24, ' ')
          : type == ToneType::Ctcss ? side.ctcssLabel
                                    : "DCS Code [+/-] :");
}

class ConventionalGroupScreen : public GroupScreen {
 public:
  ConventionalGroupScreen() {
    layout_.top = 9, layout_.left = 2, layout_.bottom = 24, layout_.right = 78;
    layout_.separatorRow = 13;
    layout_.texts = {{3, 16, "[8-char: A-Z,0-9,*] :"}, {4, 27, "[1..602] :"}, {5, 28, "[space] :"},
                     {6, 30, "[+/-] :"},  {7, 30, "[+/-] :"},  {8, 28, "[space] :"},
                     {9, 28, "[space] :"}, {10, 30, "[+/-] :"}};
    layout_.labelScreen = model::EditScreen::ConventionalGroupScreen;
    layout_.helpTopic = model::HelpTopic::ConventionalGroupScreen;
    layout_.buttonRow = 14;
    fccHintRow_ = 12;

    GroupRecord& w = Config().GroupWork;
    items_ = {
        GroupTagItem(3, 39),
        TextItem(kFcc, toolkit::FieldKind::Decimal, 4, 39, 3, [] { return NumberOrBlank(Config().GroupWork.fccChannel()); }),
        OnOffItem(kSimplex, 5, 39, w.simplex(), 38, 8),
        SelectorItem(kRxType, 6, 39, w.rxToneType(), 0, 3, PlusMinusSteps, {}),
        SelectorItem(kTxType, 7, 39, w.txToneType(), 0, 3, PlusMinusSteps, {}),
        OnOffItem(kLockout, 8, 39, w.toneLockout(), 38, 7),
        OnOffItem(kSquelchTail, 9, 39, w.squelchTailElim(), 38, 7),
        SelectorItem(kAni, 10, 39, w.aniSequence(), 0, 3, PlusMinusSteps,
                     ShowValue(10, 38, 10, AlwaysKind(ValueKind::AniSequenceText))),
        CodeItem(kRx),
        CodeItem(kTx),
    };
    FindItem(kFcc)->leave = LeaveFcc;
    for (const int item : {kRxType, kTxType, kRxCode, kTxCode})
      FindItem(item)->leave = [this, item] { return LeaveTone(item); };
    // A type item shows its side's code label too, which follows the type.
    for (const ToneSide* side : {&kRx, &kTx}) {
      FindItem(side->typeItem)->draw = [side](int mode) {
        model::DrawFieldValue(mode, ValueKind::ToneTypeText, side->row, 38, 10, side->Type());
        PrintCodeLabel(*side);
      };
    }
    // The nine fields a conventional group keeps besides its tag.
    fields_.Word([](auto& g) -> decltype(auto) { return g.fccChannel(); })
        .Word([](auto& g) -> decltype(auto) { return g.simplex(); })
        .Word([](auto& g) -> decltype(auto) { return g.rxToneType(); })
        .Word([](auto& g) -> decltype(auto) { return g.rxToneCode(); })
        .Word([](auto& g) -> decltype(auto) { return g.txToneType(); })
        .Word([](auto& g) -> decltype(auto) { return g.txToneCode(); })
        .Word([](auto& g) -> decltype(auto) { return g.toneLockout(); })
        .Word([](auto& g) -> decltype(auto) { return g.squelchTailElim(); })
        .Word([](auto& g) -> decltype(auto) { return g.aniSequence(); });
  }

 private:
  static ScreenItem CodeItem(const ToneSide& side) {
    ValueView view = ShowValue(side.row, 69, 6, [&side](int) {
      return side.Type() == ToneType::Ctcss ? ValueKind::CtcssToneText : ValueKind::DcsCodeText;
    });
    view.widthFor = [&side](int) { return side.Type() == ToneType::Ctcss ? 6 : 3; };
    ScreenItem it =
        SelectorItem(side.codeItem, side.row, 69, side.Code(), 1, 104, PlusMinusSteps, view, 5);
    it.present = [&side] { return side.Type() > 0; };
    return it;
  }


  bool KeyFieldsEmpty(const GroupRecord& slot) const override { return slot.fccChannel() == 0; }
  int FccItem() const override { return kFcc; }

  bool CheckGroupWork() override {
    if (!GroupScreen::CheckGroupWork()) return false;
    if (Config().GroupWork.fccChannel() == 0) {
      model::ShowAlert({.text = "Blank group is not allowed|Please enter FCC Channel Number",
                        .frame = {.top = 12, .left = 23, .bottom = 16, .right = 58}});
      return false;
    }
    return true;
  }

  // Leaving the channel takes what was typed; leaving a tone item pairs the
  // other side with it.
  static bool LeaveFcc() {
    GroupRecord& w = Config().GroupWork;
    if (TrimmedFieldText(kFcc).empty()) {
      w.fccChannel() = 0;
      return true;
    }
    const long fcc = FieldNumber(kFcc);
    w.fccChannel() = static_cast<Integer>(fcc);
    if (fcc < 1 || fcc > kMaxFccChannel) {
      model::ShowMessage(model::CatalogueMessage::InvalidFccCode, 0);
      return false;
    }
    return true;
  }
  bool LeaveTone(int item) {
    PairTones(SideOf(item));
    GroupRecord& w = Config().GroupWork;
    if (w.rxToneType() != ToneType::Ctcss && w.squelchTailElim() > 0) {
      w.squelchTailElim() = 0;
      DrawItem(kSquelchTail, DrawMode::Plain);
    }
    return true;
  }

  // Both sides use one kind of tone squelch: leaving a side brings the other
  // to its kind (CTCSS with CTCSS, DCS or DCS INVERT with either DCS).
  void PairTones(const ToneSide& side) {
    const ToneSide& other = OtherSide(side);
    const Integer type = side.Type(), otherType = other.Type();
    if (type == ToneType::NoTone) {
      if (otherType == ToneType::NoTone) return;
      other.Type() = ToneType::NoTone;
      other.Code() = 1;
      UpdateShownItems();  // its code goes
      DrawItem(other.typeItem, DrawMode::Plain);
      return;
    }
    if (type != ToneType::Ctcss && !IsDcs(type)) return;  // a type from a damaged file
    if (type == ToneType::Ctcss ? otherType == ToneType::Ctcss : IsDcs(otherType)) return;
    other.Type() = type;
    other.Code() = side.Code();
    UpdateShownItems();  // its code comes when it had none
    DrawItem(other.codeItem, DrawMode::Plain);
    DrawItem(other.typeItem, DrawMode::Plain);
  }

  // Squelch tail elimination only with receive CTCSS.
  bool StepAccepted(int item, Integer before) override {
    (void)before;
    if (item != kSquelchTail || Config().GroupWork.rxToneType() == ToneType::Ctcss) return true;
    model::ShowAlert({.text = "Squelch Tail Elimination can only|be enabled with CTCSS tone",
                      .frame = {.top = 16, .left = 37, .bottom = 20, .right = 72}});
    return false;
  }

  // A new tone type starts at the first code; the code comes with a tone
  // and goes without one.
  void ValueChanged(int item) override {
    if (item != kRxType && item != kTxType) return;
    const ToneSide& side = SideOf(item);
    side.Code() = 1;
    UpdateShownItems();
    if (side.Type() > 0) DrawItem(side.codeItem, DrawMode::Plain);
  }

  // The code items step over their type's codes.
  int StepMaximum(const ScreenItem& it) override {
    if (it.item != kRxCode && it.item != kTxCode) return it.maximum;
    return CodeMaximum(SideOf(it.item).Type());
  }

  // Left and Right move between a type and its code.
  void HandleEvent(int event) override {
    const int item = focusButton_ == 0 ? focusField_ : 0;
    const bool code = item == kRxCode || item == kTxCode;
    switch (event) {
      case DialogEvent::LeftKey:
        if (code) {
          MoveTo(SideOf(item).typeItem);
          return;
        }
        break;
      case DialogEvent::RightKey:
        if ((item == kRxType || item == kTxType) && SideOf(item).Type() > 0) {
          MoveTo(SideOf(item).codeItem);
          return;
        }
        break;
      default:
        break;
    }
    GroupScreen::HandleEvent(event);
  }

  void MoveTo(int item) {
    DrawItem(focusField_, DrawMode::Plain);
    focusField_ = static_cast<Integer>(item);
    Highlight();
  }

  // The code items sit beside their type items, out of the order of 1 to 8.
  void MoveFocus(int event) override {
    const bool up = event == DialogEvent::UpKey;
    if (focusField_ == kRxCode)
      focusField_ = up ? kSimplex : kTxType;
    else if (focusField_ == kTxCode)
      focusField_ = up ? kRxType : kLockout;
    else
      model::StepValue(event, focusField_, 1, kAni, 1);
  }
  int NextItem(int item) override {
    if (item == kRxCode) return kTxType;
    if (item == kTxCode) return kLockout;
    return item == kAni ? 0 : item + 1;
  }
};

}  // namespace

void EditConventionalGroup() {
  ConventionalGroupScreen screen;
  screen.RunGroupScreen();
}

}  // namespace screens
