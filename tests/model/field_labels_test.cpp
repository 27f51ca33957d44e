/*
 * Checks where and in which colours the labels of the edit screens are drawn, by calling
 * DrawFieldLabel and reading the cells back from the headless screen. Its first argument selects
 * the look, 1 for the window's colours and 2 for the inverse ones; the other two select the screen
 * and the item on it. One large window serves nearly all tests and a table of positions feeds the
 * main one. The rest deals with item numbers that have no label, colours and cursor after the
 * call, labels that depend on the group being worked on, and a window too narrow for the text.
 */
#include "model/field_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/mouse.h"
#include "tests/support/fresh_program.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

namespace hl = platform::headless;

// A window whose interior starts at screen row 3, column 2, so that window
// position (r, c) is screen cell (r + 2, c + 1). Text 0 on 7.
class FieldLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
    toolkit::OpenWindow(1, 3, 2, 24, 79, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  }
  // The tone test writes to GroupWork in the shared configuration; the reset keeps those values
  // from tests of other fixtures that run later in the same process.
  void TearDown() override { Config() = Configuration{}; }

  static std::string At(int row, int col, int length) { return hl::Text(row + 2, col + 1, length); }
  // Joins the 22 rows of 78 cells inside the border into one string, so that a character printed
  // anywhere in the window shows up in a comparison.
  static std::string Interior() {
    std::string all;
    for (int r = 3; r <= 24; ++r) all += hl::Text(r, 2, 78) + "\n";
    return all;
  }
};

// Row and column are window positions, not screen cells; At adds the offset.
struct LabelCase {
  int screen, item, row, col;
  std::string text;
};

// Every label of every screen, where it stands.
const std::vector<LabelCase> kEveryLabel = {
    {1, 1, 2, 3, "Home System"}, {1, 2, 3, 3, "Home Group"}, {1, 3, 4, 3, "System Tag Timer"},
    {1, 4, 5, 3, "Alert Tone"}, {1, 5, 6, 3, "Failsoft Alert"}, {1, 6, 7, 3, "Auto Interconnect"},
    {1, 7, 8, 3, "Phone Time-out Timer"}, {1, 8, 9, 3, "Scan"}, {1, 9, 10, 3, "DTMF Information"},

    {2, 1, 2, 3, "Scan Revert"}, {2, 2, 3, 3, "RX Scan Resume Delay"},
    {2, 3, 4, 3, "TX Scan Revert"}, {2, 4, 5, 3, "TX Scan Resume Delay"},
    {2, 5, 7, 8, "Conventional with DCS"}, {2, 6, 8, 8, "Motorola Trunking"},
    {2, 7, 9, 8, "LTR Trunking"}, {2, 8, 11, 8, "Conventional with DCS"},
    {2, 9, 12, 8, "Motorola Trunking"}, {2, 10, 13, 8, "LTR Trunking"},

    {3, 1, 2, 3, "Memory 1"}, {3, 2, 3, 3, "Memory 2"}, {3, 3, 4, 3, "Memory 3"},
    {3, 4, 5, 3, "Memory 4"}, {3, 5, 6, 3, "Memory 5"}, {3, 6, 7, 3, "Memory 6"},
    {3, 7, 8, 3, "Memory 7"}, {3, 8, 9, 3, "Memory 8"}, {3, 9, 10, 3, "Memory 9"},
    {3, 10, 11, 3, "Memory 0"}, {3, 11, 13, 3, "First Digit Delay"},
    {3, 12, 14, 3, "PTT Hold Time"}, {3, 13, 15, 3, "Dial Speed On/Off"},
    {3, 14, 16, 3, "ANI code"},

    {4, 1, 2, 8, "System Type"}, {4, 2, 3, 8, "System Tag"}, {4, 3, 4, 8, "Talk Around Key"},
    {4, 4, 5, 8, "Border Offset"}, {4, 5, 6, 8, "TX Time-out Timer"},
    {4, 6, 7, 8, "End Of TX Tone"}, {4, 7, 8, 8, "Busy LockOut"},
    {4, 8, 9, 8, "Group Information"}, {4, 9, 10, 8, "Advanced Features"},

    {5, 1, 2, 8, "System Type"}, {5, 2, 3, 8, "System Tag"}, {5, 3, 4, 8, "System ID"},
    {5, 4, 5, 8, "Control Channels"}, {5, 5, 6, 8, "Connect Tone"},
    {5, 6, 7, 8, "Border Offset"}, {5, 7, 8, 8, "TX Time-out Timer"},
    {5, 8, 9, 8, "End Of TX Tone"}, {5, 9, 10, 8, "Talk Permit"},
    {5, 10, 11, 8, "Group Information"}, {5, 11, 12, 8, "Advanced Features"},

    {6, 1, 4, 3, "Group Memory"}, {6, 2, 5, 3, "Busy LockOut"},
    {6, 3, 6, 3, "5 Channel Restriction"}, {6, 4, 7, 3, "Phone Interconnect"},
    {6, 5, 8, 3, "Floating System"}, {6, 6, 9, 3, "Floating Group"},
    {6, 7, 10, 3, "Quick Access"}, {6, 8, 11, 3, "Busy Scan Hold"},
    {6, 9, 12, 3, "Turn Off Code"},

    {7, 1, 4, 3, "CH 01"}, {7, 5, 8, 3, "CH 05"}, {7, 6, 4, 21, "CH 06"},
    {7, 9, 7, 21, "CH 09"}, {7, 10, 8, 21, "CH 10"},

    {8, 1, 2, 8, "System Type"}, {8, 2, 3, 8, "System Tag"}, {8, 3, 4, 8, "Area"},
    {8, 4, 5, 8, "Interconnect ID"}, {8, 5, 6, 8, "Repeater Channels"},
    {8, 6, 7, 8, "Border Offset"}, {8, 7, 8, 8, "TX Time-out Timer"},
    {8, 8, 9, 8, "End Of TX Tone"}, {8, 9, 10, 8, "Talk Permit"},
    {8, 10, 11, 8, "Group Information"}, {8, 11, 12, 8, "Advanced Features"},

    {9, 1, 4, 3, "Group Memory"}, {9, 2, 5, 3, "Talk Around Key"},
    {9, 3, 6, 3, "Disconnect Code"}, {9, 4, 7, 3, "Floating System"},
    {9, 5, 8, 3, "Floating Group"}, {9, 6, 9, 3, "Busy Call Back"},
    {9, 7, 10, 3, "Auto TX on Floating System"}, {9, 8, 11, 3, "Block Decode Time"},
    {9, 9, 12, 3, "Data Rate"},

    {10, 1, 4, 3, "CH 01"}, {10, 5, 8, 3, "CH 05"}, {10, 6, 4, 20, "CH 06"},
    {10, 10, 8, 20, "CH 10"}, {10, 11, 4, 37, "CH 11"}, {10, 13, 6, 37, "CH 13"},
    {10, 16, 4, 54, "CH 16"}, {10, 20, 8, 54, "CH 20"},

    {11, 1, 3, 2, "Group Tag"}, {11, 2, 4, 2, "FCC Channel Number"}, {11, 3, 5, 2, "Simplex"},
    {11, 4, 6, 2, "RX Tone Type"}, {11, 5, 7, 2, "TX Tone Type"},
    {11, 6, 8, 2, "Tone LockOut"}, {11, 7, 9, 2, "Squelch Tail Elimination"},
    {11, 8, 10, 2, "ANI Transmit Sequence"},

    {12, 1, 3, 12, "Group Tag"}, {12, 2, 4, 12, "Fleet Number"}, {12, 3, 5, 12, "Size Code"},
    {12, 4, 6, 12, "Unit Number"}, {12, 5, 7, 12, "Subfleet"}, {12, 6, 8, 12, "Failsoft"},

    {13, 1, 3, 12, "Group Tag"}, {13, 2, 4, 12, "Home Channel"}, {13, 3, 5, 12, "TX ID"},
    {13, 4, 6, 12, "RX 1 ID"}, {13, 5, 7, 12, "RX 2 ID"}, {13, 6, 8, 12, "RX 3 ID"},
    {13, 7, 9, 12, "Start Block Decode ID"}, {13, 8, 10, 12, "End Block Decode ID"},
    {13, 9, 11, 12, "Group Type"},

    {14, 1, 4, 3, "TX Time-out Timer"}, {14, 2, 5, 3, "TX Inhibit"}, {14, 3, 4, 48, "Time"},

    {15, 1, 4, 3, "Group Memory"}, {15, 2, 5, 3, "Monitor"}, {15, 3, 6, 3, "Phone Interconnect"},
    {15, 4, 7, 3, "Phone Connect"}, {15, 5, 8, 3, "Disconnect Code"},

    {16, 1, 5, 3, "System 1"}, {16, 9, 13, 3, "System 9"}, {16, 10, 14, 3, "System 10"},
    {16, 12, 6, 3, "System 2"}, {16, 20, 14, 3, "System 10"},
};

TEST_F(FieldLabelTest, EveryLabelOfEveryScreenStandsAtItsPlace) {
  // Screens 7 and 10 set out channels in columns of five rows: item 6 returns to row 4, at column
  // 21 or 20, and on screen 10 items 11 and 16 start further columns at 37 and 54. Screen 16
  // prints its list of systems a second time for higher items, so items 10 and 20 both give System
  // 10 on row 14.
  for (const LabelCase& c : kEveryLabel) {
    // Without clearing, text that an earlier item left in the same row could fail the checks for
    // blanks around the label.
    toolkit::ClearWindow();
    DrawFieldLabel(1, c.screen, c.item);
    const std::string where = "screen " + std::to_string(c.screen) + " item " + std::to_string(c.item);
    // One cell more than the text is read, so a label that is longer than expected fails as well.
    EXPECT_EQ(At(c.row, c.col, static_cast<int>(c.text.size()) + 1), c.text + " ") << where;
    EXPECT_EQ(At(c.row, c.col - 1, 1), " ") << where << ": nothing before the label";
    EXPECT_EQ(hl::Attr(c.row + 2, c.col + 1), 0x70) << where;
  }
}

TEST_F(FieldLabelTest, ItemsAScreenDoesNotHavePrintNothing) {
  // The pairs take item 0, the item just after the last one of a screen, and the screens 0 and 17
  // on either side of the known ones. Screen 11 is absent because higher item numbers there do
  // print something, as the tone test shows.
  const std::vector<std::pair<int, int>> none = {
      {1, 10}, {1, 0}, {2, 11}, {3, 15}, {4, 10}, {5, 12}, {6, 10}, {7, 0}, {7, 11},
      {8, 12}, {9, 10}, {10, 21}, {12, 7}, {13, 10}, {14, 4}, {15, 6}, {0, 1}, {17, 1}};
  // Taken once, before the first draw, and the window is not cleared in between. A stray print
  // therefore fails the pairs after it too, and the first failure is the one to look at.
  const std::string blank = Interior();
  for (auto [screen, item] : none) {
    DrawFieldLabel(2, screen, item);
    EXPECT_EQ(Interior(), blank) << "screen " << screen << " item " << item;
  }
}

TEST_F(FieldLabelTest, HighlightIsInverseAndTheWindowColoursComeBack) {
  // Drawing may hide the mouse pointer for a while. An unchanged counter shows that hiding and
  // showing were balanced; otherwise the pointer would drift out of sight with repeated calls.
  const int counter = platform::MousePointerCounter();
  DrawFieldLabel(2, EditScreen::CommonDataScreen, 3);
  EXPECT_EQ(At(4, 3, 16), "System Tag Timer");
  // The window prints 0 on 7, attribute 0x70, and the highlight swaps the two. Cells 4 and 19 are
  // the first and last of the sixteen letters, so the whole label is inverse.
  EXPECT_EQ(hl::Attr(6, 4), 0x07);
  EXPECT_EQ(hl::Attr(6, 19), 0x07);
  // The highlight works through the text colours of the window record, so they must be back after
  // the call, or later prints into the window would stay inverse. The same record is read again
  // after the unknown screen below.
  const toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
  EXPECT_EQ(w->textForeground, 0);
  EXPECT_EQ(w->textBackground, 7);
  EXPECT_EQ(platform::MousePointerCounter(), counter) << "the pointer is shown again";

  DrawFieldLabel(1, EditScreen::CommonDataScreen, 3);
  EXPECT_EQ(hl::Attr(6, 4), 0x70);

  // An unknown screen still exchanges and restores the colours.
  DrawFieldLabel(2, 99, 1);
  EXPECT_EQ(w->textForeground, 0);
  EXPECT_EQ(w->textBackground, 7);
}

TEST_F(FieldLabelTest, ChannelScreensLeaveTheTextPositionForAnItemWithoutLabel) {
  // A position inside the window but below the label rows, so a routine that moves the cursor
  // before it finds that there is no label would be noticed. Items 11 and 21 are one past the ten
  // and twenty channels of the two screens.
  toolkit::SetWindowCursor(20, 30);
  DrawFieldLabel(1, EditScreen::ControlChannelScreen, 11);
  DrawFieldLabel(1, EditScreen::RepeaterChannelScreen, 21);
  DrawFieldLabel(1, 0, 1);
  const toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
  EXPECT_EQ(w->cursorRow, 20);
  EXPECT_EQ(w->cursorColumn, 30);
}

TEST_F(FieldLabelTest, ToneLabelsOfTheConventionalGroupFollowTheWorkingTones) {
  struct Case {
    Integer rxType, txType;
    std::string rx, tx;
  };
  // Item 9 follows the receive tone and item 10 the transmit tone. Ctcss gives the Tone label; the
  // other types used here, NoTone included, give DCS Code. Both are compared over eight cells, the
  // length of the longer text.
  const Case cases[] = {
      {ToneType::Dcs, ToneType::Ctcss, "DCS Code", "TX Tone "},
      {ToneType::Ctcss, ToneType::NoTone, "RX Tone ", "DCS Code"},
      {ToneType::DcsInvert, ToneType::DcsInvert, "DCS Code", "DCS Code"},
  };
  for (const Case& c : cases) {
    toolkit::ClearWindow();
    Config().GroupWork.rxToneType() = c.rxType;
    Config().GroupWork.txToneType() = c.txType;
    DrawFieldLabel(1, EditScreen::ConventionalGroupScreen, 9);
    DrawFieldLabel(1, EditScreen::ConventionalGroupScreen, 10);
    EXPECT_EQ(At(6, 53, 8), c.rx);
    EXPECT_EQ(At(7, 53, 8), c.tx);
  }
  // Any higher item number stands where item 10 does.
  toolkit::ClearWindow();
  DrawFieldLabel(1, EditScreen::ConventionalGroupScreen, 14);
  // The transmit tone is still DcsInvert from the last case, hence this text.
  EXPECT_EQ(At(7, 53, 8), "DCS Code");
}

TEST_F(FieldLabelTest, WrappingLabelsContinueOnTheNextRowOfANarrowWindow) {
  // In a 15-column window the wrapping labels go on below, the others are cut.
  toolkit::OpenWindow(2, 5, 10, 20, 24, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  DrawFieldLabel(1, EditScreen::DtmfScreen, 11);  // "First Digit Delay" from column 3
  // Window column 3 leaves 13 of the 15 columns. The remaining four letters continue at column 1
  // of the next row, which is screen column 10.
  EXPECT_EQ(hl::Text(5 + 12, 12, 13), "First Digit D");
  EXPECT_EQ(hl::Text(5 + 13, 10, 4), "elay");
  DrawFieldLabel(1, EditScreen::CommonDataScreen, 7);  // "Phone Time-out Timer"
  EXPECT_EQ(hl::Text(5 + 7, 12, 13), "Phone Time-ou");
  // If this label wrapped as well, the rest of its text would begin in these four cells.
  EXPECT_EQ(hl::Text(5 + 8, 10, 4), "    ");
}

}  // namespace
}  // namespace model
