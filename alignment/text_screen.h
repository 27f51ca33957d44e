#pragma once
// The utility's plain text screen: prints by absolute row and column (from 1)
// in the current colour pair, each print ending its line, and the typed-line
// input of its start-up and error prompts.
#include <string>

namespace alignment {

void SetColour(int foreground, int background);
// (NormalColour, BackColour), its reverse, and (HighlightColour, BackColour).
void SetNormalPair();
void SetReversePair();
void SetHighlightPair();

// Clears the page in the current colours and homes the cursor.
void ClearScreen();

void Locate(int row, int col);
// Prints at the cursor and moves to column 1 of the next row.
void Print(const std::string& text);
// Prints at the cursor and leaves the cursor behind the text.
void PrintKeepLine(const std::string& text);
void PrintAt(int row, int col, const std::string& text);

void ShowCursorAt(int row, int col);
void HideCursor();

// One key, upper-cased when it is a letter; "" when none is waiting.
std::string ReadKeyUpper();

// Reads a line typed at the cursor up to Enter: echoed in the current colours,
// Backspace takes back the last character; the line ends with the cursor on
// the next row. The line holds at most what fits up to the last column.
std::string ReadTypedLine();

}  // namespace alignment
