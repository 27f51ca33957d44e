// Every selector of every screen, stepped through all its values: once it
// is left, its row keeps no highlighted cell of any value shown before.
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "screens/common_data_screen.h"
#include "screens/conventional_system_screen.h"
#include "screens/dtmf_screen.h"
#include "screens/group_screens.h"
#include "screens/motorola_group_screen.h"
#include "screens/ltr_system_screen.h"
#include "screens/motorola_system_screen.h"
#include "screens/radio_configuration_screen.h"
#include "screens/scan_screen.h"
#include "screens/system_editor.h"
#include "screens/tx_time_out_screen.h"
#include "tests/screens/screens_fixture.h"
#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::Integer;
using model::SystemType;
using model::ToneType;

// Wraps the editor in a plain function without arguments, so that the table can hold it next to
// the screens that are opened directly. The flag is set inside it because each run starts from a
// fresh configuration.
void SystemEditor() {
  Config().ReenterSystemEditor = 1;
  screens::RunSystemEditor();
}

// System 1 of a type, counted and current, with two groups; the group
// screens show its first.
void OnSystem(Integer type) {
  // StoredSystem raises SystemCount by one, so on a fresh configuration this is record 1, with
  // groups G1 and G2 in slots 1 and 2. The reference is to the table entry itself, so the id set
  // next lands in SystemTable[1].
  model::SystemRecord& s = StoredSystem(type, "S1", 2);
  s.systemId() = "1";
  model::Configuration& c = Config();
  c.GroupTable[1].fleetNumber = "1";
  c.CurrentSystem = 1;
  // Copied after the id is set, so the work copy holds it as well. The advanced and group screens
  // are run without the editor before them, so the current system, its work copy and the current
  // group are prepared here.
  c.SystemWork = s;
  c.CurrentGroup = 1;
}
void Conventional() { OnSystem(SystemType::Conventional); }
void Motorola() { OnSystem(SystemType::MotorolaTrunking); }
void Ltr() { OnSystem(SystemType::LtrTrunking); }
void TimerOn() {
  Conventional();
  // Follows Conventional, which creates the record. The flag goes into the table entry; SystemWork
  // was copied before it.
  Config().SystemTable[1].txTimeOutEnabled = 1;
}
// Receive and transmit get the same type and code, so one setup serves both the RX and the TX rows
// of the table. Slot 1 is the group that OnSystem made current.
void Tones(Integer type) {
  Conventional();
  model::GroupRecord& g = Config().GroupTable[1];
  g.rxToneType() = g.txToneType() = type;
  g.rxToneCode() = g.txToneCode() = 1;
}
void Ctcss() { Tones(ToneType::Ctcss); }
void Dcs() { Tones(ToneType::Dcs); }
// The loop calls setup without a null check, so screens that need no system get this empty
// function.
void Nothing() {}

std::vector<std::string> Downs(int n) { return Repeat(key::Down, n); }
std::vector<std::string> Ups(int n) { return Repeat(key::Up, n); }

struct Selector {
  const char* name;
  void (*open)();
  void (*setup)();
  std::vector<std::string> reach;  // from the screen as it opens
  std::string key;                 // the key that steps it
  // Presses of the key that lead from the value first shown back to it: 2 for an on/off item, 4
  // for RX Tone Type.
  int values;
};

// A highlighted cell inside a window: between cells in the window's own
// colours, not on the screen's background.
bool HighlightAt(int row, int col) {
  // The same values as kInverse and kNormal, which are protected in ScreenTest and out of reach
  // for a free function.
  if (hl::Attr(row, col) != 0x07) return false;
  bool left = false, right = false;
  // The window's colour may be at any distance, so each cell of a longer highlight counts. With
  // 0x70 in columns 2-10 and 15-40 and 0x07 elsewhere, columns 11-14 are highlighted, while 1 and
  // 41-80 are not. Columns 1 and 80 can never count, as one of the two loops is empty there.
  for (int c = 1; c < col; ++c) left = left || hl::Attr(row, c) == 0x70;
  for (int c = col + 1; c <= 80; ++c) right = right || hl::Attr(row, c) == 0x70;
  return left && right;
}

bool HighlightOn(int row) {
  for (int col = 1; col <= 80; ++col)
    if (HighlightAt(row, col)) return true;
  return false;
}

// The row of the highlighted label, or 0.
int HighlightedRow() {
  // Searches from the top, so the uppermost row wins if several hold a highlight. Rows start at 1,
  // which leaves 0 free for none.
  for (int r = 1; r <= 25; ++r)
    if (HighlightOn(r)) return r;
  return 0;
}

class SelectorCells : public ScreenTest {};

TEST_F(SelectorCells, NoValueLeavesACellBehind) {
  // Two-value items are stepped with the space bar, longer ones with "+". A code or time beside
  // another selector is reached through that selector and Right: RX CTCSS tone takes the three
  // Downs of RX Tone Type, then Right. Such rows need a setup that has already switched the type
  // or timer on. A new item on a screen shifts the counts of Downs or Ups of its neighbours.
  const Selector selectors[] = {
      {"Home System", screens::EditCommonData, Nothing, {}, "+", 11},
      {"System Tag Timer", screens::EditCommonData, Nothing, Downs(2), "+", 16},
      {"Alert Tone", screens::EditCommonData, Nothing, Downs(3), " ", 2},
      {"Failsoft Alert", screens::EditCommonData, Nothing, Downs(4), " ", 2},
      {"Auto Interconnect", screens::EditCommonData, Nothing, Downs(5), " ", 2},
      {"Phone Time-out Timer", screens::EditCommonData, Nothing, Downs(6), " ", 2},
      {"Scan", screens::EditCommonData, Nothing, Downs(7), " ", 2},
      {"First Digit Delay", screens::EditDtmf, Nothing, Ups(4), "+", 256},
      {"PTT Hold Time", screens::EditDtmf, Nothing, Ups(3), "+", 256},
      {"Dial Speed", screens::EditDtmf, Nothing, Ups(2), "+", 9},
      {"Scan Revert", screens::EditScan, Nothing, {}, " ", 2},
      {"RX Scan Resume Delay", screens::EditScan, Nothing, Downs(1), "+", 256},
      {"TX Scan Revert", screens::EditScan, Nothing, Downs(2), " ", 2},
      {"TX Scan Resume Delay", screens::EditScan, Nothing, Downs(3), "+", 256},
      {"Scan Timing 1", screens::EditScan, Nothing, Downs(4), "+", 255},
      {"Scan Timing 2", screens::EditScan, Nothing, Downs(5), "+", 255},
      {"Scan Timing 3", screens::EditScan, Nothing, Downs(6), "+", 255},
      {"Conventional Talk Around Key", SystemEditor, Conventional, Downs(2), " ", 2},
      {"Conventional Border Offset", SystemEditor, Conventional, Downs(3), " ", 2},
      {"Conventional End Of TX Tone", SystemEditor, Conventional, Downs(5), " ", 2},
      {"Conventional Busy LockOut", SystemEditor, Conventional, Downs(6), " ", 2},
      {"Conventional Group Memory", screens::EditConventionalAdvanced, Conventional, {}, " ", 2},
      {"Conventional Monitor", screens::EditConventionalAdvanced, Conventional, Downs(1), " ", 2},
      {"Conventional Phone Interconnect", screens::EditConventionalAdvanced, Conventional, Downs(2), " ", 2},
      {"TX Time-out Timer", screens::EditTxTimeOut, Conventional, {}, " ", 2},
      {"TX Inhibit", screens::EditTxTimeOut, Conventional, Downs(1), " ", 2},
      {"TX Time-out Time", screens::EditTxTimeOut, TimerOn, {key::Right}, "+", 255},
      {"LTR Area", SystemEditor, Ltr, Downs(2), " ", 2},
      {"LTR Border Offset", SystemEditor, Ltr, Downs(5), " ", 2},
      {"LTR End Of TX Tone", SystemEditor, Ltr, Downs(7), " ", 2},
      {"LTR Talk Permit", SystemEditor, Ltr, Downs(8), " ", 2},
      {"LTR Group Memory", screens::EditLtrAdvanced, Ltr, {}, " ", 2},
      {"LTR Talk Around Key", screens::EditLtrAdvanced, Ltr, Downs(1), " ", 2},
      {"LTR Floating System", screens::EditLtrAdvanced, Ltr, Downs(3), "+", 11},
      {"LTR Busy Call Back", screens::EditLtrAdvanced, Ltr, Downs(5), " ", 2},
      {"LTR Auto TX At Floating", screens::EditLtrAdvanced, Ltr, Downs(6), " ", 2},
      {"LTR Block Decode Time", screens::EditLtrAdvanced, Ltr, Downs(7), "+", 61},
      {"LTR Data Rate", screens::EditLtrAdvanced, Ltr, {key::CtrlF10, key::Up}, "+", 41},
      {"Motorola Connect Tone", SystemEditor, Motorola, Downs(4), "+", 8},
      {"Motorola Border Offset", SystemEditor, Motorola, Downs(5), " ", 2},
      {"Motorola End Of TX Tone", SystemEditor, Motorola, Downs(7), " ", 2},
      {"Motorola Talk Permit", SystemEditor, Motorola, Downs(8), " ", 2},
      {"Motorola Group Memory", screens::EditMotorolaAdvanced, Motorola, {}, " ", 2},
      {"Motorola Busy LockOut", screens::EditMotorolaAdvanced, Motorola, Downs(1), " ", 2},
      {"Motorola 5 Channel Restriction", screens::EditMotorolaAdvanced, Motorola, Downs(2), " ", 2},
      {"Motorola Phone Interconnect", screens::EditMotorolaAdvanced, Motorola, Downs(3), " ", 2},
      {"Motorola Floating System", screens::EditMotorolaAdvanced, Motorola, Downs(4), "+", 11},
      {"Motorola Quick Access", screens::EditMotorolaAdvanced, Motorola, Downs(6), " ", 2},
      {"Motorola Busy Scan Hold", screens::EditMotorolaAdvanced, Motorola, Downs(7), " ", 2},
      {"Simplex", screens::EditConventionalGroup, Conventional, Downs(2), " ", 2},
      {"RX Tone Type", screens::EditConventionalGroup, Conventional, Downs(3), "+", 4},
      {"TX Tone Type", screens::EditConventionalGroup, Conventional, Downs(4), "+", 4},
      {"Tone LockOut", screens::EditConventionalGroup, Conventional, Downs(5), " ", 2},
      {"Squelch Tail Elimination", screens::EditConventionalGroup, Ctcss, Downs(6), " ", 2},
      {"ANI Transmit Sequence", screens::EditConventionalGroup, Conventional, Downs(7), "+", 4},
      {"RX CTCSS tone", screens::EditConventionalGroup, Ctcss, {key::Down, key::Down, key::Down, key::Right}, "+", 58},
      {"TX CTCSS tone", screens::EditConventionalGroup, Ctcss, Join({Downs(4), {key::Right}}), "+", 58},
      {"RX DCS code", screens::EditConventionalGroup, Dcs, Join({Downs(3), {key::Right}}), "+", 104},
      {"TX DCS code", screens::EditConventionalGroup, Dcs, Join({Downs(4), {key::Right}}), "+", 104},
      {"Home Channel", screens::EditLtrGroup, Ltr, Downs(1), "+", 21},
      {"Group Type", screens::EditLtrGroup, Ltr, Ups(1), " ", 2},
      {"Size Code", screens::EditMotorolaGroup, Motorola, Downs(2), "+", 4},
      {"Size Code, wide", screens::EditMotorolaGroup, Motorola, {key::CtrlS, key::Down, key::Down}, "+", 14},
      {"System 1 Type", screens::EditRadioConfiguration, Nothing, {}, "+", 3},
      {"System 10 Type", screens::EditRadioConfiguration, Nothing, Downs(9), "+", 3},
  };
  for (const Selector& s : selectors) {
    SCOPED_TRACE(s.name);
    // The framework calls SetUp once for the whole test, so each run of a screen calls it again.
    // It comes before setup, whose records belong in the fresh configuration.
    SetUp();
    s.setup();
    PlayUntilIdle(s.open, s.reach);
    const int row = HighlightedRow();
    // Ends the whole test, not just this selector. With row 0 the later checks would have no row
    // to look at, and a highlight anywhere would pass as the focus having moved.
    ASSERT_GT(row, 0) << hl::Dump();
    const std::string before = hl::Row(row);
    SetUp();
    s.setup();
    // A second run from the start, one step further. If reach led to the wrong item or the key did
    // nothing, the row would read the same and the leftover check below would prove nothing.
    PlayUntilIdle(s.open, Join({s.reach, {s.key}}));
    ASSERT_NE(hl::Row(row), before) << "the key steps the item reached";
    // Through every value back to the first, and once more to the second:
    // the widest text has been shown before either.
    for (const int steps : {s.values, s.values + 1}) {
      SetUp();
      s.setup();
      // For 4 values, 4 steps go 2, 3, 4, 1 and 5 steps end on 2. The closing Down leaves the
      // selector, so its own highlight should be gone from the row.
      PlayUntilIdle(s.open, Join({s.reach, Repeat(s.key, steps), {key::Down}}));
      bool elsewhere = false;
      // Without a highlight in another row, a clean selector row could simply mean that the screen
      // shows no focus at all.
      for (int r = 1; r <= 25; ++r) elsewhere = elsewhere || (r != row && HighlightOn(r));
      ASSERT_TRUE(elsewhere) << "the focus went to another row\n" << hl::Dump();
      // Checks cell by cell and goes on after a failure, so the report lists each leftover column.
      for (int col = 1; col <= 80; ++col)
        EXPECT_FALSE(HighlightAt(row, col)) << steps << " steps: column " << col << "\n" << hl::Row(row);
    }
  }
}

}  // namespace
}  // namespace screens_test
