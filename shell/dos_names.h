#pragma once
// What DOS lets a file name or a path hold. Outside input (a typed name, a
// line of display.cfg) is checked here before it is used as a path.
#include <cstddef>
#include <string_view>

namespace shell {

// True when text could name a DOS file or directory: an optional drive
// ("C:") at its start, names separated by "\", and in the names no blank,
// none of " * + , / : ; < = > ? [ ] | and no control character.
bool IsDosPathText(std::string_view text);

// The same for one name alone: no drive and no "\".
bool IsDosFileName(std::string_view name);

// The default data path of display.cfg: one the default-path dialog could
// have stored (no control character, no longer than its field).
bool IsPlausibleDataPath(std::string_view path);

}  // namespace shell
