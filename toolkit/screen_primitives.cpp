/*
 * Reads and writes character and attribute pairs in the text page, and adds a few keyboard
 * helpers. Callers give 1-based rows and columns; the lowest level works 0-based and drops cells
 * off the page. Saved rectangles are byte strings with a two-byte size header, written by
 * ReadScreenRect and read by WriteScreenRect. Most drawing here does not hide the mouse pointer,
 * so callers do that around it.
 */
#include "toolkit/screen_primitives.h"

#include <utility>

#include "platform/keyboard.h"
#include "platform/video.h"
#include "toolkit/mouse.h"

namespace toolkit {

namespace {

bool OnPage(int row0, int col0) {
  return row0 >= 0 && row0 < platform::kScreenRows && col0 >= 0 && col0 < platform::kScreenCols;
}

uint8_t* CellAt(int row0, int col0) {
  GetVideoSegment();  // the segment follows the mode at every operation
  ++platform::Page().writes;  // a read counts too: it is one pointer for both
  return &platform::Page().bytes[ComputeCellOffset(row0, col0)];
}

}  // namespace

const std::string kDefaultBorder = "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9";

// Mode 7 is the monochrome text mode, whose memory lies at B000; colour text modes use B800.
int GetVideoSegment() { return platform::VideoMode() == 7 ? 0xB000 : 0xB800; }

// A row is 80 cells of two bytes, 160 in all: row 1, column 2, both 0-based, is at 164.
int ComputeCellOffset(int row0, int col0) { return row0 * 160 + col0 * 2; }

uint8_t MakeAttribute(int fore, int back) {
  // Background in the high four bits, foreground in the low: 7 on 1 gives 0x17. Higher bits of
  // either colour are cut off.
  return static_cast<uint8_t>(((back & 0x0F) << 4) | (fore & 0x0F));
}

void ReadScreenRect(int row1, int col1, int row2, int col2, ScreenRectImage& image) {
  int width = col2 - col1 + 1;
  int height = row2 - row1 + 1;
  // Width and height are stored less one, so a full 80 by 25 screen is held as 79 and 24.
  if (image.size() >= 1) image[0] = static_cast<char>(width - 1);
  if (image.size() >= 2) image[1] = static_cast<char>(height - 1);
  size_t at = 2;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c, at += 2) {
      // The caller sizes the image; cells that no longer fit are left out.
      if (at + 1 >= image.size()) return;
      int row0 = row1 - 1 + r, col0 = col1 - 1 + c;
      // A cell off the page is skipped, but at still moves on, so the cells after it keep their
      // places in the image.
      if (!OnPage(row0, col0)) continue;
      const uint8_t* cell = CellAt(row0, col0);
      image[at] = static_cast<char>(cell[0]);
      image[at + 1] = static_cast<char>(cell[1]);
    }
  }
}

void WriteScreenRect(int row, int col, const ScreenRectImage& image) {
  if (image.size() < 2) return;
  // Read as unsigned, because a plain char could turn a large size negative.
  int width = static_cast<uint8_t>(image[0]) + 1;
  int height = static_cast<uint8_t>(image[1]) + 1;
  size_t at = 2;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c, at += 2) {
      if (at + 1 >= image.size()) return;
      int row0 = row - 1 + r, col0 = col - 1 + c;
      if (!OnPage(row0, col0)) continue;
      uint8_t* cell = CellAt(row0, col0);
      cell[0] = static_cast<uint8_t>(image[at]);
      cell[1] = static_cast<uint8_t>(image[at + 1]);
    }
  }
}

void SetRectAttribute(int row1, int col1, int row2, int col2, int attribute) {
  for (int r = row1; r <= row2; ++r)
    for (int c = col1; c <= col2; ++c)
      if (OnPage(r - 1, c - 1)) CellAt(r - 1, c - 1)[1] = static_cast<uint8_t>(attribute);
}

void SaveScreenRect(int row1, int col1, int row2, int col2, ScreenRectImage& image) {
  // A refused rectangle leaves the image as it was. An empty one then restores nothing, since
  // WriteScreenRect ignores images shorter than the header.
  if (row1 < 1 || row2 > 25 || col1 < 1 || col2 > 80) return;
  if (row1 > row2 || col1 > col2) return;
  int w = col2 - col1 + 1, h = row2 - row1 + 1;
  // Two bytes per cell and four more, of which the header uses two: 10 by 3 cells take 64 bytes.
  ScreenRectImage fresh(static_cast<size_t>(2 * w * h + 4), '\0');
  ReadScreenRect(row1, col1, row2, col2, fresh);
  image = std::move(fresh);
}

void RestoreScreenRect(int row, int col, const ScreenRectImage& image) {
  if (row < 1 || row > 25 || col < 1 || col > 80) return;
  WriteScreenRect(row, col, image);
}

void PutCell(int row, int col, uint8_t ch, int fore, int back) {
  if (!OnPage(row - 1, col - 1)) return;
  uint8_t* cell = CellAt(row - 1, col - 1);
  cell[0] = ch;
  cell[1] = MakeAttribute(fore, back);
}

// Text does not wrap; characters past the right edge are dropped by PutCell.
void PrintAt(int row, int col, const std::string& text, int fore, int back) {
  for (size_t i = 0; i < text.size(); ++i)
    PutCell(row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), fore, back);
}

void DrawBox(int row1, int col1, int row2, int col2, int fore, int back, const std::string& border,
             int fill) {
  // The box needs at least one interior cell each way, and row 1 is refused, which keeps the menu
  // bar row free.
  if (row2 - row1 < 2 || col2 - col1 < 2 || col1 < 1 || row1 < 2 || col2 > 80 || row2 > 25) return;
  // The nine border characters run row by row: three for the top, then left side, fill and right
  // side, then three for the bottom. A shorter string falls back to the default.
  const std::string& b = border.size() < 9 ? kDefaultBorder : border;
  int inner = col2 - col1 - 1;
  HideMousePointer();
  PrintAt(row1, col1, b[0] + std::string(inner, b[1]) + b[2], fore, back);
  PrintAt(row2, col1, b[6] + std::string(inner, b[7]) + b[8], fore, back);
  for (int r = row1 + 1; r < row2; ++r) {
    PutCell(r, col1, static_cast<uint8_t>(b[3]), fore, back);
    // With fill 0 the interior keeps what was on the screen.
    if (fill != 0) PrintAt(r, col1 + 1, std::string(inner, b[4]), fore, back);
    PutCell(r, col2, static_cast<uint8_t>(b[5]), fore, back);
  }
  platform::SetCursorPosition(row1, col1);  // 0-based: the first interior cell
  ShowMousePointer();
}

void ScrollScreenRect(int row1, int col1, int row2, int col2, int lines, int attribute) {
  // Corners may come in either order; they are sorted before the limits are tested.
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  if (row1 < 2 || row2 > 25 || col1 < 1 || col2 > 80) return;
  // Gives 0 to 7 for negative attributes too: -1 becomes 7. Times 16 it lands in the background
  // bits, so the lines cleared by the scroll get that background.
  int background = ((attribute % 8) + 8) % 8;
  platform::BiosScroll(row1 - 1, col1 - 1, row2 - 1, col2 - 1, lines,
                       static_cast<uint8_t>(background * 16));
}

int IsShiftFlagSet(int bit) {
  if (bit < 0 || bit > 7) return 0;
  return (platform::ShiftFlags() & (1 << bit)) ? -1 : 0;
}

// Looks up the last byte of the key, the scan code of an extended key. The two tables run in
// parallel, so a new scan code needs its character at the same position in kChars. An unknown code
// gives an empty string, which ReadKeyName takes as no key.
std::string AltKeyToChar(const std::string& key) {
  static const uint8_t kScans[] = {0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81,
                                   0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
                                   0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26,
                                   0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x82, 0x83};
  static const char kChars[] = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM-=";
  if (key.empty()) return "";
  uint8_t code = static_cast<uint8_t>(key.back());
  for (size_t i = 0; i < sizeof kScans; ++i)
    if (kScans[i] == code) return std::string(1, kChars[i]);
  return "";
}

}  // namespace toolkit
