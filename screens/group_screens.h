#pragma once
// The group screens of a system, one per system type, run from the system
// screen's Group Information on CurrentGroup.

namespace screens {

// The conventional group screen: one radio channel per group, with its FCC
// channel number, simplex, receive and transmit tone squelch kept of one
// kind on both sides, tone lockout, squelch tail elimination and ANI.
void EditConventionalGroup();
void EditMotorolaGroup();
void EditLtrGroup();

}  // namespace screens
