#pragma once
// The BIOS keyboard: key strings as DOS returned them, and the shift flags.
//
// A key read returns "" (none waiting), one character, or NUL followed by the
// scan code. A terminal cannot report Alt by itself, so an Alt combination and
// F10 (which stands for a lone Alt press) are played to the menu bar's pollers
// as a sequence of shift-flag states; see keyboard.cpp.
#include <string>

namespace platform {

namespace key {
inline const std::string Enter = "\r";
inline const std::string Backspace = "\b";
inline const std::string Tab = "\t";
inline const std::string Escape = "\x1b";
inline const std::string CtrlS = "\x13";
inline const std::string CtrlX = "\x18";
inline std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
inline const std::string ShiftTab = Extended(15);
inline const std::string Home = Extended(71);
inline const std::string Up = Extended(72);
inline const std::string PageUp = Extended(73);
inline const std::string Left = Extended(75);
inline const std::string Right = Extended(77);
inline const std::string End = Extended(79);
inline const std::string Down = Extended(80);
inline const std::string PageDown = Extended(81);
inline const std::string Insert = Extended(82);
inline const std::string Delete = Extended(83);
inline std::string F(int n) { return Extended(58 + n); }  // F1..F10: 59..68
inline const std::string CtrlF10 = Extended(103);
// NUL + the Alt scan code of a letter, digit, "-" or "="; "" for others.
std::string Alt(char c);
}  // namespace key

constexpr int kShiftAlt = 0x08;

// One non-waiting read of the keyboard buffer (INT 16h, 01h/00h).
std::string ReadKey();
// Waits for a key (INT 16h, 00h).
std::string WaitKey();
// The shift-flag byte (INT 16h, 02h).
int ShiftFlags();
// Drops every key waiting.
void FlushKeys();

}  // namespace platform
