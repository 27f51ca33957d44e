#pragma once
// The group screen of a Motorola trunked system: a talk group addressed by
// fleet, size code, unit and subfleet, with an optional failsoft channel.
// The size code decides how far each hex digit of fleet, unit and subfleet
// may go; the checks below say which alert a value gets.
#include <optional>
#include <string>

#include "model/configuration.h"
#include "model/message_catalogue.h"

namespace screens {

// A fleet, unit or subfleet of the group past the limits of its size code:
// the alert it gets, or nothing (always nothing for size code 0).
std::optional<model::AlertText> FleetFault(const model::GroupRecord& group);
std::optional<model::AlertText> UnitFault(const model::GroupRecord& group);
std::optional<model::AlertText> SubfleetFault(const model::GroupRecord& group);
// The failsoft as typed (trimmed): empty is no failsoft, else 1..602.
std::optional<model::AlertText> FailsoftFault(const std::string& text);
// What a group still lacks before it can be stored: a size code, a fleet, a
// unit, a subfleet, in that order.
std::optional<model::AlertText> MissingFieldFault(const model::GroupRecord& group);

// The size code a fleet chooses for a group that has none, by its first
// digit: 0-1 A, 2-3 B, 4-5 C, 6 and above D.
model::Integer SizeCodeForFleet(const std::string& fleet);

}  // namespace screens
