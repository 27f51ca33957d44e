#include "screens/fcc_code_screens.h"

#include <algorithm>
#include <string>

#include "model/configuration.h"
#include "model/fcc_codes.h"
#include "platform/fixed_text.h"
#include "model/message_catalogue.h"
#include "screens/screen_engine.h"
#include "toolkit/alert_box.h"
#include "toolkit/dialog_form.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace screens {
namespace {

using model::Config;
using toolkit::DialogEvent;
using toolkit::PrintMode;

// --- The checker ---

constexpr int kFrequencyField = 1;
constexpr int kCheckButton = 1, kExitButton = 2;
const std::string kNoFrequency = "000.0000";

class FccCodeChecker {
 public:
  // The code to hand back, or the empty text. The form has its own focus:
  // the screen that opened the checker keeps its own.
  std::string Run() {
    toolkit::DialogForm form({
        .top = 8, .left = 25, .bottom = 12, .right = 75,
        .texts = {{0, 20, "Checking FCC code", PrintMode::WrapAtWidth},
                  {2, 3, "Enter frequency :", PrintMode::WrapAtWidth}},
        .separatorRow = 4,
        .fields = {{kNoFrequency, 2, 21, 8, 8, toolkit::FieldKind::FixedPoint, toolkit::FieldEnter::PressDefault,
                    0, 4}},
        .buttons = {{"Check Code", 5, 10}, {"ESC: Exit", 5, 31}},
    });
    form.onEvent = [](toolkit::DialogForm& f, int event) {
      // Back in the field, Enter checks again, as after Tab round to it.
      if (event == DialogEvent::FieldClicked) f.MarkDefault(kCheckButton);
      return false;
    };
    // A button run takes the default mark, from a click too: Enter repeats it.
    form.onPress = [this](toolkit::DialogForm& f, int button) {
      if (button != kCheckButton && button != kExitButton) return;
      f.MarkDefault(button);
      if (button == kExitButton)
        f.End(0);
      else
        Check(f.Text(kFrequencyField));
    };
    form.Run();
    return border_ ? std::string() : code_;
  }

 private:
  void Check(const std::string& frequency) {
    border_ = false;
    const model::FccFrequencyCheck r = model::CheckFccFrequency(platform::Trim(frequency));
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

  std::string code_;     // of the last frequency that passed, "" after a failure
  bool border_ = false;  // that frequency raised the Border Offset warning
};

// --- The list ---

constexpr int kRows = 13;
constexpr int kColumnCodes = 301;  // codes 1..301 on the left, 302..602 on the right
// 301 - 13 = 288, the highest offset: the left column then ends at code 301 and the right one at
// 602.
constexpr int kLastOffset = kColumnCodes - kRows;
constexpr int kLastListed = 2 * kColumnCodes;
// Indexed by column number 1 or 2; entry 0 only fills the place.
constexpr int kEntryColumns[3] = {0, 7, 45};
constexpr int kFirstEntryRow = 4;

class FccCodeList {
 public:
  // No field, and no button holds the focus: the buttons carry the
  // commands, the arrow keys move the highlight. OK and Escape end it.
  std::string Run() {
    const std::string title = "***** FCC Codes *****";
    toolkit::DialogForm form({
        .top = 4, .left = 2, .bottom = 23, .right = 78,
        .texts = {{0, toolkit::RoundHalfEven(76 - static_cast<int>(title.size()), 2), title},
                  {2, 6, "Code   RX Freq.   TX Freq.            Code   RX Freq.   TX Freq."}},
        .separatorRow = 19,
        .fields = {},
        .buttons = {{"OK", 20, 2}, {"Home: 1st Pg", 20, 9}, {"End: Last Pg", 20, 26},
                    {"PgUp: Prev.Pg", 20, 43}, {"PgDn: Next Pg", 20, 61}},
        .buttonFocus = false,
    });
    form.onOpen = [this](toolkit::DialogForm&) { DrawPage(); };
    form.onEvent = [this](toolkit::DialogForm& f, int event) {
      switch (event) {
        case DialogEvent::UpKey:
        case DialogEvent::DownKey:
          MoveRow(event == DialogEvent::UpKey ? -1 : 1);
          return true;
        case DialogEvent::LeftKey:
        case DialogEvent::RightKey:
          if ((event == DialogEvent::RightKey) == (column_ == 1)) {
            DrawEntry(row_, column_, false);
            column_ = 3 - column_;
            DrawEntry(row_, column_, true);
          }
          return true;
        case DialogEvent::HomeKey:
        case DialogEvent::EndKey:
        case DialogEvent::PageUpKey:
        case DialogEvent::PageDownKey:
          f.Press(event - DialogEvent::HomeKey + 2);
          return true;
        default:
          return false;
      }
    };
    // A button run takes the default mark, from a click or a key too: Enter
    // repeats the button run last.
    form.onPress = [this](toolkit::DialogForm& f, int button) {
      if (button < 1 || button > 5) return;
      f.MarkDefault(button);
      RunButton(button);
      if (button == 1) f.End(0);
    };
    form.Run();
    return chosen_;
  }

 private:
  // With offset_ 13, row 2 gives code 15 on the left and 316 on the right.
  int Code(int row, int column) const { return offset_ + row + (column == 2 ? kColumnCodes : 0); }

  // Highlights by swapping the window's two text colours around the print, and removes a highlight
  // by printing the same entry again without the swap. The colours must be put back before the
  // extra lines are drawn, or those would come out highlighted too.
  void DrawEntry(int row, int column, bool highlighted) {
    const int code = Code(row, column);
    if (code < 1 || code > kLastListed) return;
    toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
    const int fore = w ? w->textForeground : 0, back = w ? w->textBackground : 7;
    if (highlighted) toolkit::SetWindowTextColour(back, fore);
    PrintAt(row + kFirstEntryRow - 1, kEntryColumns[column], PrintMode::Truncate,
            model::FccCodeEntry(code));
    if (highlighted) toolkit::SetWindowTextColour(fore, back);
    // Code 602 can only be on row 13, window row 16, so the extra lines start on row 17.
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
    // k = 1 and 2 go left and right on the first row, k = 3 and 4 on the second. The fifth line is
    // filled but not printed here.
    for (int k = 1; k <= 4; ++k)
      PrintAt(firstRow + (k - 1) / 2, kEntryColumns[2 - k % 2], PrintMode::Truncate,
              c.FccExtraLines[k].str());
  }

  // Prints all 26 entries plain, then the selected one again in highlight, so no old highlight
  // survives a scroll. The two lower rows are blanked only below offset 288, where 288 + 13 + 301
  // reaches 602.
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

  // Inside the page only two entries are redrawn. Past an edge the list scrolls by one code and
  // row_ stays: from row 13 at offset 0, Down gives offset 1 and highlights code 14 on the same
  // row.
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

  // The offset is stored unchecked, so callers must pass 0..288. The highlight returns to the top
  // left: End selects code 289, not 602.
  void ShowPage(int offset) {
    offset_ = offset;
    row_ = 1;
    column_ = 1;
    DrawPage();
  }

  void RunButton(int button) {
    switch (button) {
      case 1:
        chosen_ = model::FccCodeEntry(Code(row_, column_)).substr(0, 3);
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
};

}  // namespace

// A new object for each call, so no code or focus survives from an earlier visit. ScratchText is
// overwritten even when the result is empty.
void CheckFccCode() { Config().ScratchText = FccCodeChecker().Run(); }

void PickFccCode() { Config().ScratchText = FccCodeList().Run(); }

}  // namespace screens
