/*
 * Checks names and paths by their characters alone, without touching the disk; empty text passes
 * all three public tests, so callers that need a name must test for that themselves.
 */
#include "shell/dos_names.h"

namespace shell {

namespace {

// The characters the default-path dialog's field holds at most.
constexpr std::size_t kDataPathFieldLength = 45;

bool IsControl(char ch) {
  // Without the cast, characters from 0x80 up could be negative where char is signed, and would
  // count as control characters.
  const auto byte = static_cast<unsigned char>(ch);
  return byte < 0x20 || byte == 0x7F;
}

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// Names, and the "\" between them.
bool HoldsOnlyNames(std::string_view text) {
  constexpr std::string_view kRefused = " \"*+,/:;<=>?[]|";
  for (char ch : text)
    if (IsControl(ch) || kRefused.find(ch) != std::string_view::npos) return false;
  return true;
}

}  // namespace

bool IsDosPathText(std::string_view text) {
  // The drive is taken off first because HoldsOnlyNames refuses a colon: "C:\DATA" is checked as
  // "\DATA".
  if (text.size() >= 2 && IsLetter(text[0]) && text[1] == ':') text.remove_prefix(2);
  return HoldsOnlyNames(text);
}

bool IsDosFileName(std::string_view name) {
  return name.find('\\') == std::string_view::npos && HoldsOnlyNames(name);
}

bool IsPlausibleDataPath(std::string_view path) {
  if (path.size() > kDataPathFieldLength) return false;
  for (char ch : path)
    if (IsControl(ch)) return false;
  return true;
}

}  // namespace shell
