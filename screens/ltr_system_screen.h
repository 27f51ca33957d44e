#pragma once
// The system screen of an LTR trunked system (also shown for a system whose
// type is none of the three), its advanced features and the checks an LTR
// system must pass before it is stored.
#include <optional>
#include <string>

#include "model/message_catalogue.h"

namespace screens {

void EditLtrSystem();
void EditLtrAdvanced();

// Leaving the Interconnect ID with the field's trimmed text: the alert it
// fails with, or nothing. A blank text passes.
std::optional<model::AlertText> InterconnectIdFault(const std::string& text);
// The first whole-system check the LTR system on screen fails (the stored
// channels and groups of CurrentSystem with the Interconnect ID of
// SystemWork), or nothing.
std::optional<model::AlertText> LtrSystemFault();

}  // namespace screens
