#pragma once
// The system screen of an LTR trunked system (also shown for a system whose
// type is none of the three), its advanced features and the checks an LTR
// system must pass before it is stored.
#include <string>

namespace screens {

void EditLtrSystem();
void EditLtrAdvanced();

// An alert of the LTR checks and its window on the screen.
struct LtrAlert {
  const char* text;
  int top, left, bottom, right;
};

// Leaving the Interconnect ID with the field's trimmed text: the alert it
// fails with, or nullptr. A blank text passes.
const LtrAlert* InterconnectIdFault(const std::string& text);
// The first whole-system check the LTR system on screen fails (the stored
// channels and groups of CurrentSystem with the Interconnect ID of
// SystemWork), or nullptr.
const LtrAlert* LtrSystemFault();

}  // namespace screens
