#pragma once
// The system screen of a Motorola trunked system and its advanced features.
// A Motorola system needs a control channel before it is stored, and every
// store from its screen marks the record as a Motorola system's.
#include <string>

namespace screens {

void EditMotorolaSystem();
// Works on SystemTable(CurrentSystem); OK writes the eight fields into it.
void EditMotorolaAdvanced();

// What the System ID field opens with: the stored ID trimmed, filled with
// leading zeros to 4 digits (a blank ID shows 0000).
std::string SystemIdFieldText(const std::string& stored);
// A System ID as typed (trimmed) that the radio takes: blank, or the first
// of its last two hex digits 0 to 3 so that they lie in 00..3F. A single
// character is itself that digit.
bool IsValidSystemId(const std::string& text);

}  // namespace screens
