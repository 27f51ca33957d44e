#pragma once
// Code page 437, the PC's character set, as Unicode: how a cell's character
// byte looks on a UTF-8 terminal and in the headless text renderer.
#include <cstdint>
#include <string>

namespace platform {

// The glyph of a character byte; 0 and 255 are blanks (U+0020).
char32_t Cp437ToUnicode(uint8_t c);

// The same glyph as UTF-8.
std::string Cp437ToUtf8(uint8_t c);

// UTF-8 encoding of one code point.
std::string Utf8Encode(char32_t cp);

}  // namespace platform
