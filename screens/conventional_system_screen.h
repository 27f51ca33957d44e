#pragma once
// The system screen of a conventional system and its advanced features
// (group memory, monitor, phone interconnect, phone connect and disconnect
// codes).

namespace screens {

void EditConventionalSystem();
// Works on SystemTable(CurrentSystem); OK writes its five fields into it.
void EditConventionalAdvanced();

}  // namespace screens
