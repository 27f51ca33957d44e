#pragma once
// The group screen of a conventional system: one radio channel per group,
// with its FCC channel number, simplex, the receive and transmit tone
// squelch (kept of one kind on both sides), tone lockout, squelch tail
// elimination and ANI transmit sequence.

namespace screens {

// Runs on CurrentGroup of CurrentSystem until OK, Cancel or Escape.
void EditConventionalGroup();

}  // namespace screens
