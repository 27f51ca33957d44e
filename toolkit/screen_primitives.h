#pragma once
// Rectangles of the 80 x 25 text page to and from byte images, attribute
// fills, boxes, BIOS scrolling, the shift flags and the Alt-key letters.
// Rows 1..25 and columns 1..80; an attribute is background * 16 + foreground.
#include <cstdint>
#include <string>

#include "toolkit/toolkit_state.h"

namespace toolkit {

// B000h in video mode 7 (monochrome), B800h in every other mode.
int GetVideoSegment();
// Byte offset of a 0-based cell in the page.
int ComputeCellOffset(int row0, int col0);

// Copies the rectangle into the first 2 + 2wh bytes of image, which the caller
// has sized; cells that do not fit in the image or lie off the page are skipped.
void ReadScreenRect(int row1, int col1, int row2, int col2, ScreenRectImage& image);
// Copies an image back with its top-left cell at (row, col); never reads past
// the image's end, never writes off the page.
void WriteScreenRect(int row, int col, const ScreenRectImage& image);
void SetRectAttribute(int row1, int col1, int row2, int col2, int attribute);

// A new image of the rectangle (2wh + 4 bytes); refused outside the page or
// with reversed corners, leaving image as it was.
void SaveScreenRect(int row1, int col1, int row2, int col2, ScreenRectImage& image);
// Refused when (row, col) lies off the page.
void RestoreScreenRect(int row, int col, const ScreenRectImage& image);

// The single-line box: the border used when a shorter description is given.
extern const std::string kDefaultBorder;
// border by position: corner, top line, corner, left side, fill, right side,
// corner, bottom line, corner. fill != 0 fills the interior.
void DrawBox(int row1, int col1, int row2, int col2, int fore, int back, const std::string& border,
             int fill);

// lines > 0 up, < 0 down, 0 clears; the vacated cells get (attribute mod 8) * 16.
void ScrollScreenRect(int row1, int col1, int row2, int col2, int lines, int attribute);

// -1 when the BIOS shift-flag bit is set, 0 when clear or bit is not 0..7.
int IsShiftFlagSet(int bit);

// The letter or digit of an Alt combination (NUL + scan code), "" for others.
std::string AltKeyToChar(const std::string& key);

// Helpers for the other toolkit units.
uint8_t MakeAttribute(int fore, int back);
// Writes text at (row, col) in one attribute, clipped to the page; the
// hardware cursor does not move.
void PrintAt(int row, int col, const std::string& text, int fore, int back);
void PutCell(int row, int col, uint8_t ch, int fore, int back);

}  // namespace toolkit
