/*
 * Turns a screen number and focus item into a caption with its row, column and print mode, and
 * prints it. Fixed captions stand in tables in item order, and FieldLabelFor derives the row from
 * the item number, so a caption's place in its table decides both its text and its line. Channel
 * and system-list captions are computed instead, and two on the conventional group screen follow
 * GroupWork. DrawFieldLabel applies the resulting entry to the current window.
 */
#include "model/field_labels.h"

#include <array>
#include <string_view>
#include <utility>

#include "model/value_texts.h"
#include "toolkit/mouse.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

using toolkit::PrintMode;

// Labels by item, from item 1; an item past the end has none.
template <std::size_t N>
std::string Pick(const std::array<std::string_view, N>& labels, int item) {
  // Item 1 is element 0, and an item outside 1..N gives an empty text. The callers still place
  // such a label, so the window cursor moves although nothing is printed.
  if (item < 1 || item > static_cast<int>(N)) return {};
  return std::string(labels[static_cast<std::size_t>(item - 1)]);
}

// The sizes of these tables are written out: one above the number of captions compiles and leaves
// empty captions at the end, one below it does not compile.
constexpr std::array<std::string_view, 9> kCommonData = {
    "Home System",       "Home Group", "System Tag Timer",     "Alert Tone", "Failsoft Alert",
    "Auto Interconnect", "Phone Time-out Timer", "Scan", "DTMF Information"};

// Items 5 to 7 and 8 to 10 carry the same three captions; only their rows tell the two blocks
// apart.
constexpr std::array<std::string_view, 10> kScan = {
    "Scan Revert",          "RX Scan Resume Delay",  "TX Scan Revert",
    "TX Scan Resume Delay", "Conventional with DCS", "Motorola Trunking",
    "LTR Trunking",         "Conventional with DCS", "Motorola Trunking",
    "LTR Trunking"};

constexpr std::array<std::string_view, 14> kDtmf = {
    "Memory 1", "Memory 2", "Memory 3", "Memory 4", "Memory 5",
    "Memory 6", "Memory 7", "Memory 8", "Memory 9", "Memory 0",
    "First Digit Delay", "PTT Hold Time", "Dial Speed On/Off", "ANI code"};

constexpr std::array<std::string_view, 9> kConventionalSystem = {
    "System Type",  "System Tag",        "Talk Around Key",  "Border Offset", "TX Time-out Timer",
    "End Of TX Tone", "Busy LockOut", "Group Information", "Advanced Features"};

constexpr std::array<std::string_view, 11> kMotorolaSystem = {
    "System Type",       "System Tag",     "System ID",   "Control Channels",
    "Connect Tone",      "Border Offset",  "TX Time-out Timer", "End Of TX Tone",
    "Talk Permit",       "Group Information", "Advanced Features"};

constexpr std::array<std::string_view, 11> kLtrSystem = {
    "System Type",       "System Tag",     "Area",        "Interconnect ID",
    "Repeater Channels", "Border Offset",  "TX Time-out Timer", "End Of TX Tone",
    "Talk Permit",       "Group Information", "Advanced Features"};

constexpr std::array<std::string_view, 9> kMotorolaAdvanced = {
    "Group Memory",    "Busy LockOut",   "5 Channel Restriction", "Phone Interconnect",
    "Floating System", "Floating Group", "Quick Access",          "Busy Scan Hold",
    "Turn Off Code"};

constexpr std::array<std::string_view, 9> kLtrAdvanced = {
    "Group Memory",   "Talk Around Key", "Disconnect Code",
    "Floating System", "Floating Group", "Busy Call Back",
    "Auto TX on Floating System", "Block Decode Time", "Data Rate"};

constexpr std::array<std::string_view, 5> kConventionalAdvanced = {
    "Group Memory", "Monitor", "Phone Interconnect", "Phone Connect", "Disconnect Code"};

// Only the fixed captions are here; items 9 and 10 depend on the tone types and are built in
// FieldLabelFor.
constexpr std::array<std::string_view, 8> kConventionalGroup = {
    "Group Tag",    "FCC Channel Number", "Simplex", "RX Tone Type", "TX Tone Type",
    "Tone LockOut", "Squelch Tail Elimination", "ANI Transmit Sequence"};

constexpr std::array<std::string_view, 6> kMotorolaGroup = {
    "Group Tag", "Fleet Number", "Size Code", "Unit Number", "Subfleet", "Failsoft"};

constexpr std::array<std::string_view, 9> kLtrGroup = {
    "Group Tag", "Home Channel", "TX ID", "RX 1 ID", "RX 2 ID", "RX 3 ID",
    "Start Block Decode ID", "End Block Decode ID", "Group Type"};

constexpr std::array<std::string_view, 3> kTxTimeOut = {"TX Time-out Timer", "TX Inhibit",
                                                       "Time"};

// CH 01 .. CH 09, CH 10 .. CH 20.
std::string ChannelLabel(int item) {
  return item < 10 ? "CH 0" + std::to_string(item) : "CH " + std::to_string(item);
}

FieldLabel At(int row, int column, std::string text, int mode = PrintMode::Truncate) {
  return FieldLabel{true, row, column, std::move(text), mode};
}

}  // namespace

FieldLabel FieldLabelFor(int screen, int item) {
  switch (screen) {
    case EditScreen::CommonDataScreen:
      return At(item + 1, 3, Pick(kCommonData, item));
    case EditScreen::ScanScreen:
      // Items 1 to 4 take rows 2 to 5. Each later block skips one more row: items 5 to 7 stand on
      // rows 7 to 9 and items 8 to 10 on rows 11 to 13, which leaves rows 6 and 10 without a
      // caption.
      if (item <= 4) return At(item + 1, 3, Pick(kScan, item), PrintMode::WrapAtWidth);
      if (item <= 7) return At(item + 2, 8, Pick(kScan, item));
      return At(item + 3, 8, Pick(kScan, item));
    case EditScreen::DtmfScreen:
      // Row 12 stays free between the memories and the settings: item 10 is on row 11, item 11 on
      // row 13.
      return At(item <= 10 ? item + 1 : item + 2, 3, Pick(kDtmf, item), PrintMode::WrapAtWidth);
    case EditScreen::ConventionalSystemScreen:
      return At(item + 1, 8, Pick(kConventionalSystem, item));
    case EditScreen::MotorolaSystemScreen:
      return At(item + 1, 8, Pick(kMotorolaSystem, item));
    case EditScreen::LtrSystemScreen:
      return At(item + 1, 8, Pick(kLtrSystem, item));
    case EditScreen::MotorolaAdvancedScreen:
      return At(item + 3, 3, Pick(kMotorolaAdvanced, item));
    case EditScreen::LtrAdvancedScreen:
      return At(item + 3, 3, Pick(kLtrAdvanced, item));
    case EditScreen::ConventionalAdvancedScreen:
      return At(item + 3, 3, Pick(kConventionalAdvanced, item));
    case EditScreen::ControlChannelScreen:
      if (item < 1 || item > 10) return {};
      // Two columns of five rows: item 7 gives row 4 + 6 % 5 = 5, column 21 and "CH 07".
      return At(4 + (item - 1) % 5, item <= 5 ? 3 : 21, ChannelLabel(item));
    case EditScreen::RepeaterChannelScreen: {
      if (item < 1 || item > 20) return {};
      constexpr int kColumns[] = {3, 20, 37, 54};
      // Four columns of five rows: item 13 gives row 4 + 12 % 5 = 6 and index 12 / 5 = 2, so
      // column 37. The range test above keeps the index inside kColumns.
      return At(4 + (item - 1) % 5, kColumns[(item - 1) / 5], ChannelLabel(item));
    }
    case EditScreen::ConventionalGroupScreen: {
      // The captions of items 9 and 10 change with the tone types in GroupWork, so they have to be
      // drawn again when a type changes. They stand on rows 6 and 7, level with RX Tone Type (item
      // 4) and TX Tone Type (item 5).
      const GroupRecord& work = Config().GroupWork;
      if (item == 9)
        return At(6, 53, work.rxToneType() == ToneType::Ctcss ? "RX Tone" : "DCS Code");
      if (item >= 10)
        return At(7, 53, work.txToneType() == ToneType::Ctcss ? "TX Tone" : "DCS Code");
      return At(item + 2, 2, Pick(kConventionalGroup, item),
                item == 8 ? PrintMode::WrapAtWidth : PrintMode::Truncate);
    }
    case EditScreen::MotorolaGroupScreen:
      return At(item + 2, 12, Pick(kMotorolaGroup, item));
    case EditScreen::LtrGroupScreen:
      return At(item + 2, 12, Pick(kLtrGroup, item));
    case EditScreen::TxTimeOutScreen:
      if (item >= 3) return At(4, 48, Pick(kTxTimeOut, item));
      return At(item + 3, 3, Pick(kTxTimeOut, item));
    case EditScreen::SystemListScreen: {
      // Items 11 and up name the same system lines as items 1 to 10.
      const int n = item >= 11 ? item - 10 : item;
      return At(n + 4, 3, "System" + IntegerText(n));
    }
    default:
      return {};
  }
}

void DrawFieldLabel(int mode, int screen, int item) {
  // The pointer stays hidden while the text is written; an early return added below would have to
  // show it again.
  toolkit::HideMousePointer();
  // The colours are copied before the swap, so the restore below does not depend on the record.
  // Without a window record, mode 2 prints without inverting.
  const toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
  const int fore = w ? w->textForeground : 0, back = w ? w->textBackground : 0;
  if (mode == 2 && w) toolkit::SetWindowTextColour(back, fore);
  const FieldLabel label = FieldLabelFor(screen, item);
  if (label.placed) toolkit::SetWindowCursor(label.row, label.column);
  if (!label.text.empty()) toolkit::PrintInWindow(label.printMode, label.text);
  if (mode == 2 && w) toolkit::SetWindowTextColour(fore, back);
  toolkit::ShowMousePointer();
}

}  // namespace model
