#include "screens/fcc_code_screens.h"

#include <algorithm>
#include <string>

#include "model/configuration.h"
#include "model/dialog_routines.h"
#include "model/fcc_codes.h"
#include "model/message_catalogue.h"
#include "screens/screen_engine.h"
#include "toolkit/alert_box.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace screens {
namespace {

using model::Config;
using model::Integer;
using toolkit::CommandButtonState;
using toolkit::DialogEvent;
using toolkit::DialogQuery;
using toolkit::PrintMode;

// Both screens sit in a black-on-white, single-framed modal window.
void OpenCommand(int handle, int state, const std::string& label, int row, int column) {
  toolkit::OpenButton(handle, state, label, row, column, 0, 0, toolkit::ButtonKind::Command);
}

// --- The checker ---

constexpr int kFrequencyField = 1;
constexpr int kCheckButton = 1, kExitButton = 2;
const std::string kNoFrequency = "000.0000";

class FccCodeChecker {
 public:
  // The code to hand back, or the empty text.
  std::string Run() {
    const int window = OpenScreenWindow(8, 25, 12, 75, 4);
    if (window == 0) return {};
    PrintAt(0, 20, PrintMode::WrapAtWidth, "Checking FCC code");
    PrintAt(2, 3, PrintMode::WrapAtWidth, "Enter frequency :");
    OpenCommand(kCheckButton, CommandButtonState::Default, "Check Code", 5, 10);
    OpenCommand(kExitButton, CommandButtonState::Normal, "ESC: Exit", 5, 31);
    toolkit::OpenEditField(kFrequencyField, kNoFrequency, 2, 21, 0, 0, 8, 8);

    // One pass waits for one event: typing goes into the field while it has
    // the focus; the exit button ends the loop.
    while (!done_) {
      const bool inField = focusButton_ == 0;
      toolkit::WaitForDialogEvent(focusButton_, inField ? kFrequencyField : 0,
                                  inField ? toolkit::FieldKind::FixedPoint : toolkit::FieldKind::NoField,
                                  inField ? 4 : 0);
      switch (toolkit::QueryDialogEvent(DialogQuery::Event)) {
        case DialogEvent::FieldClicked:
          // Back in the field, Enter checks again, as after Tab round to it.
          model::TakeDefaultButton(2);
          toolkit::SetButtonState(kCheckButton, CommandButtonState::Default);
          focusField_ = kFrequencyField;
          focusButton_ = 0;
          break;
        case DialogEvent::EscapeKey:
          RunButton(kExitButton);
          break;
        case DialogEvent::EnterKey:
          RunButton(model::TakeDefaultButton(2));
          break;
        case DialogEvent::ButtonPressed: {
          const int button = toolkit::QueryDialogEvent(DialogQuery::Button);
          model::TakeDefaultButton(2);
          RunButton(button);
          break;
        }
        case DialogEvent::TabKey:
          model::CycleDialogFocus(focusField_, focusButton_, 2, 1, kFrequencyField);
          break;
        default:
          break;
      }
    }
    toolkit::CloseWindow(window);
    return border_ ? std::string() : code_;
  }

 private:
  void RunButton(int button) {
    if (button != kCheckButton && button != kExitButton) return;
    toolkit::SetButtonState(button, CommandButtonState::Default);
    if (button == kExitButton)
      done_ = true;
    else
      Check();
  }

  void Check() {
    border_ = false;
    const model::FccFrequencyCheck r = model::CheckFccFrequency(TrimmedFieldText(kFrequencyField));
    if (r.band != model::FccBand::None)
      PrintAt(2, 33, PrintMode::WrapAtWidth,
              r.band == model::FccBand::Receive ? "RX. Code =      " : "TX. Code =      ");
    if (!r.valid) {
      code_.clear();
      model::ShowAlert({.text = "Invalid Frequency",
                        .frame = {.top = 10, .left = 40, .bottom = 13, .right = 61},
                        .style = toolkit::AlertStyle::LeftAligned,
                        .buttons = {"Cancel"}});
      PrintAt(2, 33, PrintMode::WrapAtWidth, std::string(16, ' '));
      return;  // the field keeps what was typed
    }
    code_ = std::to_string(r.code);
    PrintAt(2, 44, PrintMode::WrapAtWidth, code_);
    if (r.border && Config().SystemWork.borderOffset == 0) {
      model::ShowAlert({.text = "Border Offset must be enabled",
                        .frame = {.top = 11, .left = 16, .bottom = 14, .right = 49}});
      border_ = true;
    }
  }

  // Its own focus: the screen that opened the checker keeps its own.
  Integer focusField_ = kFrequencyField;
  Integer focusButton_ = 0;
  std::string code_;     // of the last frequency that passed, "" after a failure
  bool border_ = false;  // that frequency raised the Border Offset warning
  bool done_ = false;
};

// --- The list ---

constexpr int kRows = 13;
constexpr int kColumnCodes = 301;  // codes 1..301 on the left, 302..602 on the right
constexpr int kLastOffset = kColumnCodes - kRows;
constexpr int kLastListed = 2 * kColumnCodes;
constexpr int kEntryColumns[3] = {0, 7, 45};
constexpr int kFirstEntryRow = 4;

class FccCodeList {
 public:
  std::string Run() {
    const int window = OpenScreenWindow(4, 2, 23, 78, 19);
    if (window == 0) return {};
    OpenCommand(1, CommandButtonState::Default, "OK", 20, 2);
    OpenCommand(2, CommandButtonState::Normal, "Home: 1st Pg", 20, 9);
    OpenCommand(3, CommandButtonState::Normal, "End: Last Pg", 20, 26);
    OpenCommand(4, CommandButtonState::Normal, "PgUp: Prev.Pg", 20, 43);
    OpenCommand(5, CommandButtonState::Normal, "PgDn: Next Pg", 20, 61);
    const std::string title = "***** FCC Codes *****";
    PrintAt(0, toolkit::RoundHalfEven(76 - static_cast<int>(title.size()), 2), PrintMode::Truncate,
            title);
    PrintAt(2, 6, PrintMode::Truncate,
            "Code   RX Freq.   TX Freq.            Code   RX Freq.   TX Freq.");
    DrawPage();

    // One pass waits for one key or click; there is no field, the buttons
    // carry the commands. OK and Escape end the loop.
    while (!done_) {
      toolkit::WaitForDialogEvent(0, 0, toolkit::FieldKind::NoField, 0);
      const int event = toolkit::QueryDialogEvent(DialogQuery::Event);
      switch (event) {
        case DialogEvent::UpKey:
        case DialogEvent::DownKey:
          MoveRow(event == DialogEvent::UpKey ? -1 : 1);
          break;
        case DialogEvent::LeftKey:
        case DialogEvent::RightKey:
          if ((event == DialogEvent::RightKey) == (column_ == 1)) {
            DrawEntry(row_, column_, false);
            column_ = 3 - column_;
            DrawEntry(row_, column_, true);
          }
          break;
        case DialogEvent::HomeKey:
        case DialogEvent::EndKey:
        case DialogEvent::PageUpKey:
        case DialogEvent::PageDownKey:
          model::TakeDefaultButton(5);
          RunButton(event - DialogEvent::HomeKey + 2);
          break;
        case DialogEvent::EnterKey:
          RunButton(model::TakeDefaultButton(5));
          break;
        case DialogEvent::ButtonPressed: {
          const int button = toolkit::QueryDialogEvent(DialogQuery::Button);
          model::TakeDefaultButton(5);
          RunButton(button);
          break;
        }
        case DialogEvent::EscapeKey:
          done_ = true;
          break;
        case DialogEvent::TabKey: {
          // From no focused button: OK takes the default mark; no button keeps the focus.
          Integer field = 0, button = 0;
          model::CycleDialogFocus(field, button, 5, 1, 1);
          break;
        }
        default:
          break;
      }
    }
    toolkit::CloseWindow(window);
    return chosen_;
  }

 private:
  int Code(int row, int column) const { return offset_ + row + (column == 2 ? kColumnCodes : 0); }

  void DrawEntry(int row, int column, bool highlighted) {
    const int code = Code(row, column);
    if (code < 1 || code > kLastListed) return;
    toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
    const int fore = w ? w->textForeground : 0, back = w ? w->textBackground : 7;
    if (highlighted) toolkit::SetWindowTextColour(back, fore);
    PrintAt(row + kFirstEntryRow - 1, kEntryColumns[column], PrintMode::Truncate,
            model::FccCodeEntry(code));
    if (highlighted) toolkit::SetWindowTextColour(fore, back);
    if (code == kLastListed) DrawExtraLines(row + kFirstEntryRow);
  }

  // The four codes above 602 that the list shows, on the two rows below 602.
  static void DrawExtraLines(int firstRow) {
    model::Configuration& c = Config();
    c.FccExtraLines[1] = model::FccCodeEntry(621);
    c.FccExtraLines[2] = model::FccCodeEntry(641);
    c.FccExtraLines[3] = model::FccCodeEntry(661);
    c.FccExtraLines[4] = model::FccCodeEntry(681);
    c.FccExtraLines[5] = std::string(25, ' ');
    for (int k = 1; k <= 4; ++k)
      PrintAt(firstRow + (k - 1) / 2, kEntryColumns[2 - k % 2], PrintMode::Truncate,
              c.FccExtraLines[k].str());
  }

  void DrawPage() {
    toolkit::HideMousePointer();
    for (int row = 1; row <= kRows; ++row) {
      DrawEntry(row, 1, false);
      DrawEntry(row, 2, false);
    }
    // The rows below the list hold the extra codes only while 602 is shown:
    // a page scrolled away from it must not keep them.
    if (offset_ + kRows + kColumnCodes < kLastListed)
      for (int row = kFirstEntryRow + kRows; row <= kFirstEntryRow + kRows + 1; ++row)
        PrintAt(row, 6, PrintMode::Truncate, std::string(64, ' '));
    DrawEntry(row_, column_, true);
    toolkit::ShowMousePointer();
  }

  void MoveRow(int step) {
    const int row = row_ + step;
    if (row >= 1 && row <= kRows) {
      DrawEntry(row_, column_, false);
      row_ = row;
      DrawEntry(row_, column_, true);
      return;
    }
    const int offset = offset_ + step;
    if (offset < 0 || offset > kLastOffset) return;  // the highlight stays at the end
    offset_ = offset;
    DrawPage();
  }

  void ShowPage(int offset) {
    offset_ = offset;
    row_ = 1;
    column_ = 1;
    DrawPage();
  }

  void RunButton(int button) {
    if (button < 1 || button > 5) return;
    toolkit::SetButtonState(button, CommandButtonState::Default);
    switch (button) {
      case 1:
        chosen_ = model::FccCodeEntry(Code(row_, column_)).substr(0, 3);
        done_ = true;
        return;
      case 2:
        ShowPage(0);
        return;
      case 3:
        ShowPage(kLastOffset);
        return;
      case 4:
        if (offset_ > kRows - 1) ShowPage(offset_ - kRows);
        return;
      case 5:
        ShowPage(std::min(offset_ + kRows, kLastOffset));
        return;
    }
  }

  int offset_ = 0;             // q: the page shows codes q + 1 .. q + 13 on the left
  int row_ = 1, column_ = 1;   // the highlighted entry
  std::string chosen_;
  bool done_ = false;
};

}  // namespace

void CheckFccCode() { Config().ScratchText = FccCodeChecker().Run(); }

void PickFccCode() { Config().ScratchText = FccCodeList().Run(); }

}  // namespace screens
