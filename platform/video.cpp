/*
 * Changes the machine's single text page: its mode, cells and cursor. The mode and cursor setters
 * raise the page's write count only on a real change, so repeating a setting costs no new frame,
 * while each cell access through Cell raises it. PutText writes at the stored cursor and calls
 * BiosScroll once text runs past the last cell.
 */
#include "platform/video.h"

#include <algorithm>

#include "platform/machine.h"

namespace platform {

VideoPage& Page() { return TheMachine().page; }

int VideoMode() { return Page().mode; }

void SetVideoMode(int mode) {
  if (Page().mode != mode) ++Page().writes;
  Page().mode = mode;
}

namespace {
// Does no range check: callers pass a clamped position. A row is 160 bytes, so row 2, column 5 is
// offset 330.
uint8_t* Cell(int row0, int col0) {
  ++Page().writes;
  return &Page().bytes[row0 * 160 + col0 * 2];
}
}  // namespace

void BiosScroll(int row0a, int col0a, int row0b, int col0b, int lines, uint8_t fillAttr) {
  int top = std::clamp(std::min(row0a, row0b), 0, kScreenRows - 1);
  int bottom = std::clamp(std::max(row0a, row0b), 0, kScreenRows - 1);
  int left = std::clamp(std::min(col0a, col0b), 0, kScreenCols - 1);
  int right = std::clamp(std::max(col0a, col0b), 0, kScreenCols - 1);
  int height = bottom - top + 1;
  int width = right - left + 1;
  int n = lines < 0 ? -lines : lines;
  if (n == 0 || n >= height) n = height;  // the BIOS blanks the whole window
  auto blank = [&](int row0) {
    for (int c = 0; c < width; ++c) {
      Cell(row0, left + c)[0] = ' ';
      Cell(row0, left + c)[1] = fillAttr;
    }
  };
  auto copyRow = [&](int from, int to) { std::copy_n(Cell(from, left), width * 2, Cell(to, left)); };
  // Rows are copied starting from the edge they move towards, so that each source row is read
  // before it is overwritten. When n equals the height nothing is copied and the whole window is
  // blanked.
  if (lines >= 0) {
    for (int r = top; r + n <= bottom; ++r) copyRow(r + n, r);
    for (int r = bottom - n + 1; r <= bottom; ++r) blank(r);
  } else {
    for (int r = bottom; r - n >= top; --r) copyRow(r - n, r);
    for (int r = top; r < top + n; ++r) blank(r);
  }
}

// The cursor is set on every pass of the input loops: only a change counts.
void SetCursorPosition(int row0, int col0) {
  VideoPage& p = Page();
  row0 = std::clamp(row0, 0, kScreenRows - 1);
  col0 = std::clamp(col0, 0, kScreenCols - 1);
  if (p.cursorRow0 == row0 && p.cursorCol0 == col0) return;
  p.cursorRow0 = row0;
  p.cursorCol0 = col0;
  ++p.writes;
}

void SetCursorVisible(bool visible) {
  if (Page().cursorVisible == visible) return;
  Page().cursorVisible = visible;
  ++Page().writes;
}

void SetCursorShape(int startLine, int endLine) {
  VideoPage& p = Page();
  if (p.cursorStart == startLine && p.cursorEnd == endLine) return;
  p.cursorStart = startLine;
  p.cursorEnd = endLine;
  ++p.writes;
}

void PutText(const char* text, int length, uint8_t attr) {
  VideoPage& p = Page();
  for (int i = 0; i < length; ++i) {
    uint8_t* cell = Cell(p.cursorRow0, p.cursorCol0);
    cell[0] = static_cast<uint8_t>(text[i]);
    cell[1] = attr;
    // A text that ends exactly in the last cell leaves the cursor on that cell.
    if (p.cursorCol0 + 1 < kScreenCols) {
      ++p.cursorCol0;
    } else if (p.cursorRow0 + 1 < kScreenRows) {
      p.cursorCol0 = 0;
      ++p.cursorRow0;
    } else if (i + 1 < length) {
      // Only text that goes on past the last cell scrolls the page.
      BiosScroll(0, 0, kScreenRows - 1, kScreenCols - 1, 1, attr);
      p.cursorCol0 = 0;
    }
  }
}

}  // namespace platform
