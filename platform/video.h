#pragma once
// The PC text page: 80 x 25 cells of character and attribute bytes.
#include <array>
#include <cstdint>

namespace platform {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kPageBytes = kScreenRows * kScreenCols * 2;

struct VideoPage {
  std::array<uint8_t, kPageBytes> bytes{};  // offset row0 * 160 + col0 * 2: char, attr
  int mode = 3;                             // 3 colour text, 7 monochrome text
  int cursorRow0 = 0, cursorCol0 = 0;
  bool cursorVisible = true;
  int cursorStart = 6, cursorEnd = 7;  // scan lines of the cursor shape
  // Counts writes to the page: a frame whose count the terminal has shown
  // has nothing new. The functions below count theirs; whoever writes bytes
  // or the cursor fields directly counts too.
  uint64_t writes = 0;
};

VideoPage& Page();

int VideoMode();
void SetVideoMode(int mode);  // keeps the page contents

// The BIOS rectangle scroll (0-based, inclusive corners). lines > 0 scrolls up,
// lines < 0 down, 0 blanks the whole rectangle; vacated cells get blank + fillAttr.
void BiosScroll(int row0a, int col0a, int row0b, int col0b, int lines, uint8_t fillAttr);

void SetCursorPosition(int row0, int col0);
void SetCursorVisible(bool visible);
void SetCursorShape(int startLine, int endLine);

// Plain character output at the cursor in one attribute (what PRINT did):
// advances the cursor, wraps at column 80; only text going on past the last
// cell of the page scrolls it.
void PutText(const char* text, int length, uint8_t attr);

}  // namespace platform
