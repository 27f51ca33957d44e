#pragma once
// The group screens of a system, one per system type, run from the system
// screen's Group Information on CurrentGroup.

namespace screens {

// The conventional group screen: one radio channel per group, with its FCC
// channel number, simplex, receive and transmit tone squelch kept of one
// kind on both sides, tone lockout, squelch tail elimination and ANI.
void EditConventionalGroup();
void EditMotorolaGroup();
// The LTR group screen: a talk group with its home repeater channel, its
// transmit and receive IDs, a block-decode range and its group type.
void EditLtrGroup();

}  // namespace screens
