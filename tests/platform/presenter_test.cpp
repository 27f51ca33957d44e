/*
 * Checks how Presenter turns a video page into frames, and how attributes, colours and character
 * codes are translated for a terminal. The Presenter tests build a page with BlankPage and Put,
 * pass it to Update and read the returned runs and cursor. Update compares with what the same
 * presenter saw before, so call order matters: the first call sets the baseline, later ones report
 * differences. The other tests are table driven and keep no state between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/colour_map.h"
#include "platform/cp437.h"
#include "platform/presenter.h"
#include "platform/video.h"

namespace {

using platform::CellRun;
using platform::Frame;
using platform::Presenter;
using platform::VideoPage;

// Cells are byte pairs, the character at the even offset and its attribute after it, so the loop
// steps by two.
VideoPage BlankPage(uint8_t attr = 0x07) {
  VideoPage p;
  for (int i = 0; i < platform::kPageBytes; i += 2) {
    p.bytes[i] = ' ';
    p.bytes[i + 1] = attr;
  }
  return p;
}

// A row takes 160 bytes, 80 cells of two. Row 24, column 79 gives 24 * 160 + 79 * 2 = 3998, the
// last cell. Offsets are not checked, so the caller must keep the text inside the page.
void Put(VideoPage& p, int row0, int col0, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    int off = row0 * 160 + (col0 + static_cast<int>(i)) * 2;
    p.bytes[off] = static_cast<uint8_t>(text[i]);
    p.bytes[off + 1] = attr;
  }
}

size_t CellsIn(const Frame& f) {
  size_t n = 0;
  for (const auto& r : f.runs) n += r.chars.size();
  return n;
}

TEST(Presenter, FirstFrameSendsEveryCellThenOnlyChanges) {
  Presenter presenter;
  VideoPage page = BlankPage(0x1F);
  Frame first = presenter.Update(page);
  EXPECT_EQ(CellsIn(first), 80u * 25u);
  EXPECT_EQ(first.runs.size(), 25u);  // one run a row: all cells alike
  EXPECT_TRUE(first.cursorChanged);

  EXPECT_TRUE(presenter.Update(page).Empty());

  Put(page, 3, 10, "OK", 0x1F);   // one run
  Put(page, 3, 12, "!", 0x4F);    // same row, other attribute: a run of its own
  Put(page, 24, 79, "X", 0x1F);   // the last cell
  // The writes on row 3 touch, columns 10 to 11 and then 12, but a run carries one attribute, so
  // 0x1F and 0x4F cannot share one.
  Frame f = presenter.Update(page);
  ASSERT_EQ(f.runs.size(), 3u);
  EXPECT_EQ(f.runs[0].row0, 3);
  EXPECT_EQ(f.runs[0].col0, 10);
  EXPECT_EQ(f.runs[0].chars, "OK");
  EXPECT_EQ(f.runs[0].attr, 0x1F);
  EXPECT_EQ(f.runs[1].col0, 12);
  EXPECT_EQ(f.runs[1].chars, "!");
  EXPECT_EQ(f.runs[1].attr, 0x4F);
  EXPECT_EQ(f.runs[2].row0, 24);
  EXPECT_EQ(f.runs[2].col0, 79);
  EXPECT_FALSE(f.cursorChanged);

  // An attribute change alone is a change; a character written again as it was is not.
  Put(page, 3, 10, "O", 0x1E);
  // K already stands here with 0x1F, so only column 10 differs and the run ends after one cell.
  Put(page, 3, 11, "K", 0x1F);
  f = presenter.Update(page);
  ASSERT_EQ(f.runs.size(), 1u);
  EXPECT_EQ(f.runs[0].col0, 10);
  EXPECT_EQ(f.runs[0].chars, "O");

  EXPECT_TRUE(presenter.Update(page).Empty());
}

TEST(Presenter, InvalidateRepaintsEverything) {
  Presenter presenter;
  VideoPage page = BlankPage();
  presenter.Update(page);
  presenter.Invalidate();
  Frame f = presenter.Update(page);
  EXPECT_EQ(CellsIn(f), 80u * 25u);
  EXPECT_TRUE(f.cursorChanged);
}

TEST(Presenter, CursorChanges) {
  Presenter presenter;
  VideoPage page = BlankPage();
  presenter.Update(page);

  page.cursorRow0 = 5;
  page.cursorCol0 = 7;
  Frame f = presenter.Update(page);
  EXPECT_TRUE(f.runs.empty());
  ASSERT_TRUE(f.cursorChanged);
  EXPECT_EQ(f.cursor.row0, 5);
  EXPECT_EQ(f.cursor.col0, 7);
  EXPECT_TRUE(f.cursor.visible);
  EXPECT_FALSE(f.cursor.block);

  page.cursorVisible = false;
  f = presenter.Update(page);
  ASSERT_TRUE(f.cursorChanged);
  EXPECT_FALSE(f.cursor.visible);

  page.cursorRow0 = 9;  // a hidden cursor may move unseen
  EXPECT_TRUE(presenter.Update(page).Empty());

  page.cursorVisible = true;
  page.cursorStart = 0;  // the tall cursor
  f = presenter.Update(page);
  ASSERT_TRUE(f.cursorChanged);
  EXPECT_TRUE(f.cursor.visible);
  EXPECT_TRUE(f.cursor.block);
  // The move made while hidden shows up now: row 9, not the 5 last reported.
  EXPECT_EQ(f.cursor.row0, 9);

  page.cursorStart = 0x20;  // start past the end: hidden, as the display controller does
  page.cursorEnd = 0;
  EXPECT_FALSE(presenter.Update(page).cursor.visible);
}

// ANSI numbers: 1 red, 4 blue.
constexpr int kAnsiBlack = 0, kAnsiRed = 1, kAnsiGreen = 2, kAnsiYellow = 3, kAnsiBlue = 4,
              kAnsiMagenta = 5, kAnsiCyan = 6, kAnsiWhite = 7, kBright = 8;

TEST(ColourMap, DosBlueIsTerminalBlueAndRedIsRed) {
  // Indexed by DOS number. DOS keeps blue in bit 0 and red in bit 2, ANSI the reverse, so 1
  // becomes 4, 3 becomes 6, and 2 stays 2.
  const int want[16] = {kAnsiBlack, kAnsiBlue, kAnsiGreen, kAnsiCyan,
                        kAnsiRed, kAnsiMagenta, kAnsiYellow, kAnsiWhite,
                        kBright + kAnsiBlack, kBright + kAnsiBlue, kBright + kAnsiGreen,
                        kBright + kAnsiCyan, kBright + kAnsiRed, kBright + kAnsiMagenta,
                        kBright + kAnsiYellow, kBright + kAnsiWhite};
  for (int dos = 0; dos < 16; ++dos)
    EXPECT_EQ(platform::DosColourToTerminal(dos), want[dos]) << "DOS colour " << dos;
}

TEST(ColourMap, Attributes) {
  struct Case {
    uint8_t attr;
    int colours;
    int fg, bg;
    bool bold;
  };
  const Case cases[] = {
      {0x1F, 16, kBright + kAnsiWhite, kAnsiBlue, false},
      {0x4E, 16, kBright + kAnsiYellow, kAnsiRed, false},
      {0x4E, 8, kAnsiYellow, kAnsiRed, true},   // bright as bold
      {0x17, 8, kAnsiWhite, kAnsiBlue, false},
      {0x9F, 16, kBright + kAnsiWhite, kBright + kAnsiBlue, false},  // bit 7: bright background
      {0xC1, 8, kAnsiBlue, kAnsiRed, false},                         // ...or nothing, never blink
      {0x70, 256, kAnsiBlack, kAnsiWhite, false},
  };
  for (const auto& c : cases) {
    // The low four bits are the foreground, the high four the background. 0x4E is 14 on 4: bright
    // yellow on red with 16 colours, plain yellow plus bold with 8. 0xC1 with 8 colours has
    // background 12, which drops to 4, red.
    platform::TerminalColours t = platform::MapAttribute(c.attr, c.colours);
    EXPECT_EQ(t.foreground, c.fg) << std::hex << int(c.attr) << " on " << std::dec << c.colours;
    EXPECT_EQ(t.background, c.bg) << std::hex << int(c.attr) << " on " << std::dec << c.colours;
    EXPECT_EQ(t.bold, c.bold) << std::hex << int(c.attr) << " on " << std::dec << c.colours;
  }
}

TEST(Cp437, Glyphs) {
  struct Case {
    uint8_t code;
    const char* glyph;
  };
  const Case cases[] = {
      {0, " "},    {'A', "A"},  {' ', " "},  {4, "♦"},    {24, "↑"},   {25, "↓"},  {26, "→"},
      {27, "←"},   {175, "»"},  {176, "░"},  {177, "▒"},  {178, "▓"},  {179, "│"}, {180, "┤"},
      {186, "║"},  {187, "╗"},  {188, "╝"},  {191, "┐"},  {192, "└"},  {196, "─"}, {200, "╚"},
      {201, "╔"},  {205, "═"},  {217, "┘"},  {218, "┌"},  {219, "█"},  {220, "▄"}, {223, "▀"},
      {127, "⌂"},  {130, "é"},  {225, "ß"},  {254, "■"},  {255, " "},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Cp437ToUtf8(c.code), c.glyph) << int(c.code);

  // Every code has a glyph of its own apart from the blanks.
  for (int a = 1; a < 255; ++a) {
    // Starting b above a visits each pair once. Codes 0 and 255 lie outside the loops and 32 is
    // skipped, because the table above expects a blank for them.
    for (int b = a + 1; b < 255; ++b) {
      if (a == ' ' || b == ' ') continue;
      ASSERT_NE(platform::Cp437ToUnicode(a), platform::Cp437ToUnicode(b)) << a << " " << b;
    }
  }
}

}  // namespace
