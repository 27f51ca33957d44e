#pragma once
// The headless backend for tests: the same page, scripted input, a fake clock.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform::headless {

// Thrown by an input poll once the script is used up and the program has gone
// on polling for a long (fake) while: a test never hangs on a missing key.
struct ScriptEnded {};

// Installs a fresh headless machine (mouse driver present unless told).
void Install(bool withMouse = true);

void PushKey(const std::string& dosKey);
void PushKeys(const std::vector<std::string>& dosKeys);
// Scripted input keeps its order, and a key after a mouse report comes a poll
// after the program has seen the report, as a hand would type it. This one
// instead comes in the same instant as the report before it.
void PushKeyTogether(const std::string& dosKey);
void PushText(const std::string& text);   // printable characters, one key each
void PushAlt(char c);                     // ESC + c from a terminal
void PushRaw(const std::string& bytes);   // terminal bytes through the decoder
// Mouse: pointer to the 1-based cell, with the button state after the event.
void PushMouse(int row, int col, bool left, bool right = false);
void PushClick(int row, int col);         // press and release
size_t PendingInput();

// The page as a user sees it: 25 lines of UTF-8.
std::vector<std::string> Screen();
std::string Row(int row);                 // 1-based
std::string Text(int row, int col, int length);
uint8_t Attr(int row, int col);
uint8_t Char(int row, int col);
std::string Dump();                        // all 25 rows, one per line

// The longest wait the last input poll allowed; negative: until input came.
int LastPollWaitMs();
// Frames presented that changed a cell or the cursor, as the terminal would
// send them (a page not written since the last frame is not looked at).
int FramesShown();

int Beeps();
std::vector<std::pair<int, int>> Tones();  // (hz, ticks)
void AdvanceClock(int64_t ms);
int64_t ClockMs();

}  // namespace platform::headless
