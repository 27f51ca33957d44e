#pragma once
// Floating System and Floating Group of a trunked system's advanced
// features: which system the radio floats to and how many of its groups.
// The rules give a verdict; the screens show it and keep the focus.
#include <string>

#include "model/configuration.h"

namespace screens {

struct FloatingVerdict {
  enum Kind {
    Valid,
    SystemUnavailable,  // above the systems configured
    GroupInvalid,       // outside 1..15, or a group without a floating system
    GroupTooHigh,       // more than the floating system's groups
  };
  Kind kind = Valid;
  int limit = 0;  // the systems available (SystemUnavailable)
  bool operator==(const FloatingVerdict&) const = default;
};

// Leaving Floating System. The system must be configured; the group then
// follows it (0 with no floating system, at least 1 with one) and must fit
// the system's groups, so a change of system cannot leave a group it does
// not have. groupChanged tells the screen to show the group's field again.
FloatingVerdict LeaveFloatingSystem(model::Integer floatingSystem, model::Integer& floatingGroup,
                                    bool& groupChanged);
// Leaving Floating Group with the field's text: an empty text is group 0,
// valid whatever the system; the number typed is kept even when refused.
FloatingVerdict LeaveFloatingGroup(model::Integer floatingSystem, const std::string& text,
                                   model::Integer& floatingGroup);
// The stored pair as OK checks it: group 0, or a group the system has.
FloatingVerdict CheckFloatingGroup(model::Integer floatingSystem, model::Integer floatingGroup);

// Shows the alert of a refused verdict; true when it was valid.
bool AcceptFloating(const FloatingVerdict& verdict, model::Integer floatingSystem);

// What the Floating Group field opens with: the number, a blank for 0.
std::string FloatingGroupText(model::Integer floatingGroup);

}  // namespace screens
