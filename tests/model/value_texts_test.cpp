/*
 * Checks how a stored value becomes display text, first as the string ValueText returns and then
 * as cells on the headless screen after DrawFieldValue. The base fixture resets the program before
 * a test and the shared configuration after it. The derived one also opens a window; its tests lay
 * down marker characters, draw over them and read the row back, which shows where the drawing
 * stopped.
 */
#include "model/value_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/reset_tables.h"
#include "platform/headless.h"
#include "platform/mouse.h"
#include "tests/support/fresh_program.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

namespace hl = platform::headless;

class ValueTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
  }
  // The configuration outlives a test, so a ScratchText left by one could otherwise be seen by a
  // later one in the same process.
  void TearDown() override { Config() = Configuration{}; }
};

// kind is a plain int so that bare numbers such as 2 and 17, which give no text, can stand beside
// the named kinds.
struct TextCase {
  int kind;
  long value;
  std::string text;
};

// Every kind at its edges; the empty text is "nothing shown".
const std::vector<TextCase> kTexts = {
    {ValueKind::Number, 12, " 12 "}, {ValueKind::Number, 0, " 0 "},
    {ValueKind::Number, -3, "-3 "}, {ValueKind::Number, 109, " 109 "},
    {ValueKind::ConnectToneText, 0, " 76.6   "}, {ValueKind::ConnectToneText, 7, " 138.46 "},
    {ValueKind::ConnectToneText, 8, ""}, {ValueKind::ConnectToneText, -1, ""},
    {ValueKind::SizeCodeText, 0, "   "}, {ValueKind::SizeCodeText, 1, " A "},
    {ValueKind::SizeCodeText, 14, " Q "}, {ValueKind::SizeCodeText, 15, ""},
    {ValueKind::SizeCodeText, -1, ""},
    {ValueKind::EnableDisable, 0, " DISABLE "}, {ValueKind::EnableDisable, 1, " ENABLE "},
    {ValueKind::EnableDisable, 5, " ENABLE "},
    {ValueKind::HomeBusy, 0, " BUSY "}, {ValueKind::HomeBusy, 1, " HOME "},
    {ValueKind::ToneTypeText, 0, " NO TONE "}, {ValueKind::ToneTypeText, 1, " CTCSS "},
    {ValueKind::ToneTypeText, 2, " DCS "}, {ValueKind::ToneTypeText, 3, " DCS INVERT "},
    {ValueKind::ToneTypeText, 4, ""},
    {ValueKind::SystemTypeText, 0, " CONVENTIONAL   "},
    {ValueKind::SystemTypeText, 1, " MOTOROLA TRUNK."},
    {ValueKind::SystemTypeText, 2, " LTR TRUNK.     "}, {ValueKind::SystemTypeText, 3, ""},
    {ValueKind::CtcssToneText, 1, " 67.0   "}, {ValueKind::CtcssToneText, 58, " 254.1  "},
    {ValueKind::CtcssToneText, 0, ""}, {ValueKind::CtcssToneText, 59, ""},
    {ValueKind::DcsCodeText, 1, " 23     "}, {ValueKind::DcsCodeText, 104, " 754    "},
    {ValueKind::DcsCodeText, 0, ""}, {ValueKind::DcsCodeText, 105, ""},
    {ValueKind::NoneText, 7, " NONE "},
    {ValueKind::HalfSeconds, 0, " 0.0 "}, {ValueKind::HalfSeconds, 1, " 0.5 "},
    {ValueKind::HalfSeconds, 20, " 10.0 "}, {ValueKind::HalfSeconds, 21, " 10.5 "},
    {ValueKind::HalfSeconds, 255, " 127.5 "}, {ValueKind::HalfSeconds, -1, ""},
    {ValueKind::AniSequenceText, 0, " ANI OFF    "}, {ValueKind::AniSequenceText, 3, " PTT ON/OFF "},
    {ValueKind::AniSequenceText, 4, ""},
    {ValueKind::DialSpeedText, 0, " 50/50   "}, {ValueKind::DialSpeedText, 8, " 600/600 "},
    {ValueKind::DialSpeedText, 9, ""}, {ValueKind::DialSpeedText, -1, ""},
    {ValueKind::OffsetText, 1, " -20 "}, {ValueKind::OffsetText, 12, " -9 "},
    {ValueKind::OffsetText, 20, " -1 "}, {ValueKind::OffsetText, 21, " 0 "},
    {ValueKind::OffsetText, 22, " +1 "}, {ValueKind::OffsetText, 41, " +20 "},
    {ValueKind::OffsetText, 0, ""}, {ValueKind::OffsetText, 42, ""},
    {ValueKind::NetworkDispatch, 0, " DISPATCH "}, {ValueKind::NetworkDispatch, 1, " NETWORK "},
    {ValueKind::ContinuousText, 3, " CONTINUOUS "},
    {2, 1, ""}, {17, 1, ""}, {0, 1, ""}, {19, 1, ""},
};

TEST_F(ValueTextTest, EveryKindAtItsEdges) {
  for (const TextCase& c : kTexts)
    EXPECT_EQ(ValueText(c.kind, c.value), c.text) << "kind " << c.kind << " value " << c.value;
}

TEST_F(ValueTextTest, HalfSecondsReadsEveryStoredTimeAsHalfUnits) {
  for (int v = 0; v <= 255; ++v) {
    // The division gives the whole seconds and the remainder the half: 255 gives 127 and 1, so "
    // 127.5 ".
    const std::string want =
        " " + std::to_string(v / 2) + "." + (v % 2 ? "5" : "0") + " ";
    ASSERT_EQ(ValueText(ValueKind::HalfSeconds, v), want) << v;
  }
}

// Window interior from screen row 3, column 2: (r, c) is cell (r + 2, c + 1).
class DrawFieldValueTest : public ValueTextTest {
 protected:
  void SetUp() override {
    ValueTextTest::SetUp();
    toolkit::OpenWindow(1, 3, 2, 20, 70, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  }
  // Takes window coordinates, while hl::Text and hl::Attr take screen cells: window (5, 46) is
  // cell (7, 47).
  static std::string At(int row, int col, int length) { return hl::Text(row + 2, col + 1, length); }
};

TEST_F(DrawFieldValueTest, BlanksWidthPlusTwoThenPrintsTheText) {
  // Fourteen X's fill columns 46 to 59. A width of 7 blanks nine of them, so two X's stay on the
  // left and three on the right.
  toolkit::SetWindowCursor(5, 46);
  toolkit::PrintInWindow(toolkit::PrintMode::Truncate, "XXXXXXXXXXXXXX");
  DrawFieldValue(1, ValueKind::EnableDisable, 5, 48, 7, 1);
  EXPECT_EQ(At(5, 46, 14), "XX ENABLE  XXX") << "columns 48 to 56 blanked, the text from 48";

  DrawFieldValue(2, ValueKind::EnableDisable, 5, 48, 7, 1);
  // These are screen columns: 49 is window column 48, the first cell of the text, and 56 is its
  // last.
  EXPECT_EQ(hl::Attr(7, 49), 0x07) << "the text in inverse colours";
  EXPECT_EQ(hl::Attr(7, 56), 0x07);
  EXPECT_EQ(hl::Attr(7, 57), 0x70) << "the blanks past the text in normal colours";
  const toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
  // The window's own colours must be back after an inverse draw, or the next print would come out
  // inverse.
  EXPECT_EQ(w->textForeground, 0);
  EXPECT_EQ(w->textBackground, 7);
}

TEST_F(DrawFieldValueTest, AValueWithoutTextOnlyBlanksThePlace) {
  const std::vector<std::pair<int, int>> cases = {
      {ValueKind::ToneTypeText, 4}, {2, 1}, {17, 1}, {ValueKind::CtcssToneText, 300},
      {ValueKind::DialSpeedText, 12}, {ValueKind::SystemTypeText, -1}};
  // The path without text must leave the pointer counter balanced too: a hide without its show
  // would keep the pointer off the screen.
  const int counter = platform::MousePointerCounter();
  for (auto [kind, value] : cases) {
    toolkit::SetWindowCursor(4, 10);
    // Twelve marks from column 10; a width of 8 blanks ten, so two are left.
    toolkit::PrintInWindow(toolkit::PrintMode::Truncate, "############");
    DrawFieldValue(2, kind, 4, 10, 8, value);
    EXPECT_EQ(At(4, 10, 12), "          ##") << "kind " << kind << " value " << value;
  }
  EXPECT_EQ(platform::MousePointerCounter(), counter);
}

TEST_F(DrawFieldValueTest, NumbersAndHalfSecondsAreLeftInScratchText) {
  // HalfSeconds and Number overwrite the shared ScratchText with the text they draw, so a caller
  // can't keep anything there across such a draw. NoneText, a fixed text, leaves it alone.
  Config().ScratchText = "kept?";
  DrawFieldValue(1, ValueKind::HalfSeconds, 3, 37, 7, 255);
  EXPECT_EQ(Config().ScratchText, " 127.5 ");
  EXPECT_EQ(At(3, 37, 7), " 127.5 ");
  DrawFieldValue(1, ValueKind::Number, 3, 37, 7, 109);
  EXPECT_EQ(Config().ScratchText, " 109 ");
  Config().ScratchText = "kept";
  DrawFieldValue(1, ValueKind::NoneText, 3, 37, 7, 0);
  EXPECT_EQ(Config().ScratchText, "kept");
}

}  // namespace
}  // namespace model
