#pragma once
// The group screen of a Motorola trunked system: a talk group addressed by
// fleet, size code, unit and subfleet, with an optional failsoft channel.
// The size code decides how far each hex digit of fleet, unit and subfleet
// may go; the checks below say which alert a value gets.
#include <optional>
#include <string>

#include "model/configuration.h"
#include "model/item_checks.h"
#include "model/message_catalogue.h"

namespace screens {

// The checks of fleet, unit, subfleet and failsoft, shared with the check
// before programming.
using model::FailsoftFault;
using model::FleetFault;
using model::SubfleetFault;
using model::UnitFault;

// What a group still lacks before it can be stored: a size code, a fleet, a
// unit, a subfleet, in that order.
std::optional<model::AlertText> MissingFieldFault(const model::GroupRecord& group);

// The size code a fleet chooses for a group that has none, by its first
// digit: 0-1 A, 2-3 B, 4-5 C, 6 and above D.
model::Integer SizeCodeForFleet(const std::string& fleet);

}  // namespace screens
