#pragma once
// RunMenuBar, the interactive part of the menu bar, is declared in menu_bar.h.
// Key names of its key reader, for the tests of the translation.
#include <string>

namespace toolkit {

// The name the menu's key reader gives a key read while Alt is not held:
// "enter", "up", "down", "left", "right", "escape", "F1".."F10", "Ctrl-X",
// a single capital, "" for Space and no key, other extended keys as read.
std::string MenuKeyName(const std::string& key);

// Whether an item text ends with the name of a function key ("F1".."F10", "Ctrl-X").
bool ItemTextEndsWithKey(const std::string& text, const std::string& name);

}  // namespace toolkit
