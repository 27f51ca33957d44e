#pragma once
// The checks an editing screen applies to an item when the item is left,
// written once as pure functions: the screens show the alert and keep the
// focus, and the check before programming refuses a configuration (a
// hand-edited data file, say) holding a value that no screen accepts, so
// that the radio gets only what the screens would have let through.
#include <optional>
#include <string>
#include <string_view>

#include "model/configuration.h"
#include "model/message_catalogue.h"

namespace model {

// ---- Number texts: one reading for the screens, the writer and the rest ----

// A text read as a whole number; blanks between the digits are skipped
// ("2 5" is 25). Empty gives 0; any other character gives -1; at most 32767.
long TextNumber(std::string_view text);
// What a decimal item keeps once its check accepted it: the digits of the
// value TextNumber reads ("2 5", " 25" and "025" keep "25"). A blank text
// stays empty; a text that is no number stays as it is, trimmed.
std::string DecimalItemText(std::string_view text);
// What a hex item (fleet, unit) keeps: trimmed, and a blank inside is the
// digit 0, as the size code's digits read it ("7 5" keeps "705").
std::string HexItemText(std::string_view text);

// ---- Item checks: the alert an item's screen shows, or nothing ----

// The LTR Interconnect ID as typed (trimmed): blank, or 1..250.
std::optional<AlertText> InterconnectIdRangeFault(std::string_view text);
// The Motorola System ID as typed (trimmed): blank, or the first of its
// last two digits 0..3, so that the two lie in 00..3F.
bool IsValidSystemId(std::string_view text);
std::optional<AlertText> SystemIdFault(std::string_view text);
// A floating group above the group count of its floating system.
AlertText FloatingGroupTooHighAlert(long floatingSystem);
// A fleet, unit or subfleet of the group past the limits of its size code:
// the alert it gets, or nothing (always nothing for size code 0).
std::optional<AlertText> FleetFault(const GroupRecord& group);
std::optional<AlertText> UnitFault(const GroupRecord& group);
std::optional<AlertText> SubfleetFault(const GroupRecord& group);
// The failsoft as typed (trimmed): empty is no failsoft, else 1..602.
std::optional<AlertText> FailsoftFault(std::string_view text);
// An LTR group's TX, RX or block decode ID: 0 (none) or 1..250. The screen
// shows the same alert for a typed 0.
AlertText InvalidLtrIdAlert();
std::optional<AlertText> LtrIdFault(long id);
// A control or repeater channel's FCC code.
bool IsChannelCode(long code);
// A conventional group's FCC channel.
bool IsFccChannel(long code);

// ---- The items before programming ----

// The first item of a used system or group, or of the common data, that its
// screen would refuse: the system (and for a group item its GroupTable slot;
// 0 for the common data) and the alert its screen shows: where that is a
// catalogue message, also its number (message > 0) and value.
struct ItemFault {
  int system = 0;  // 0 for an item of the common data
  int group = 0;  // 0 for an item of the system
  AlertText alert;
  int message = 0, value = 0;
};
std::optional<ItemFault> FirstRefusedItem(const Configuration& c);

}  // namespace model
