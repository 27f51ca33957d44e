/*
 * Draws text at the cursor of the shared video page, in the colours kept in AlignmentState. The
 * colour setters only store a pair; it becomes an attribute byte at each print, clear or scroll,
 * so colours have to be set before the text they are for. Full-line prints and the typed-line
 * reader end through the same step, which scrolls at the bottom row.
 */
#include "alignment/text_screen.h"

#include "alignment/alignment_state.h"
#include "platform/fixed_text.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace alignment {

namespace {

// Background goes into the high four bits, foreground into the low four: 15 on 1 gives 0x1F.
uint8_t CurrentAttr() {
  const AlignmentState& s = State();
  return static_cast<uint8_t>(((s.background & 0x0F) << 4) | (s.foreground & 0x0F));
}

void EndLine() {
  platform::VideoPage& page = platform::Page();
  int row0 = page.cursorRow0;
  // A line ended on the last row moves the whole page up by one and leaves the cursor on that row.
  if (row0 >= platform::kScreenRows - 1) {
    platform::BiosScroll(0, 0, platform::kScreenRows - 1, platform::kScreenCols - 1, 1, CurrentAttr());
    row0 = platform::kScreenRows - 1;
  } else {
    ++row0;
  }
  platform::SetCursorPosition(row0, 0);
}

}  // namespace

void SetColour(int foreground, int background) {
  State().foreground = foreground;
  State().background = background;
}

void SetNormalPair() { SetColour(State().NormalColour, State().BackColour); }
void SetReversePair() { SetColour(State().BackColour, State().NormalColour); }
void SetHighlightPair() { SetColour(State().HighlightColour, State().BackColour); }

void ClearScreen() {
  platform::BiosScroll(0, 0, platform::kScreenRows - 1, platform::kScreenCols - 1, 0, CurrentAttr());
  platform::SetCursorPosition(0, 0);
}

void Locate(int row, int col) { platform::SetCursorPosition(row - 1, col - 1); }

void PrintKeepLine(const std::string& text) {
  platform::PutText(text.data(), static_cast<int>(text.size()), CurrentAttr());
}

void Print(const std::string& text) {
  PrintKeepLine(text);
  EndLine();
}

void PrintAt(int row, int col, const std::string& text) {
  Locate(row, col);
  Print(text);
}

void ShowCursorAt(int row, int col) {
  Locate(row, col);
  platform::SetCursorVisible(true);
}

void HideCursor() { platform::SetCursorVisible(false); }

std::string ReadKeyUpper() {
  // Only one-character keys are changed; longer key strings pass through as they are.
  std::string k = platform::ReadKey();
  if (k.size() == 1) k[0] = platform::Upper(k[0]);
  return k;
}

std::string ReadTypedLine() {
  platform::VideoPage& page = platform::Page();
  bool wasVisible = page.cursorVisible;
  platform::SetCursorVisible(true);
  std::string line;
  for (;;) {
    std::string k = platform::WaitKey();
    if (k == platform::key::Enter) break;
    if (k == platform::key::Backspace) {
      // With nothing typed, Backspace must not move the cursor into the prompt.
      if (line.empty()) continue;
      line.pop_back();
      platform::SetCursorPosition(page.cursorRow0, page.cursorCol0 - 1);
      // Printing the blank that erases the character moves the cursor on, so its place is saved
      // first and restored afterwards.
      int row0 = page.cursorRow0, col0 = page.cursorCol0;
      PrintKeepLine(" ");
      platform::SetCursorPosition(row0, col0);
      continue;
    }
    // The cast keeps characters from 0x80 up from comparing as negative and being dropped.
    if (k.size() != 1 || static_cast<unsigned char>(k[0]) < 0x20) continue;
    // Stop at the last column so that the line never wraps or scrolls the page.
    if (page.cursorCol0 >= platform::kScreenCols - 1) continue;
    line += k;
    PrintKeepLine(k);
  }
  EndLine();
  platform::SetCursorVisible(wasVisible);
  return line;
}

}  // namespace alignment
