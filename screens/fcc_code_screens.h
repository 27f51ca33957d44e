#pragma once
// The two small screens that help with FCC channel codes: the checker that
// turns a typed frequency into its code, and the list of every code with
// its frequencies. Both hand their code back in ScratchText.

namespace screens {

// The "Checking FCC code" window, opened with F4 by the screens that take a
// channel code. On return ScratchText holds the code of the last frequency
// that passed the check, in decimal without leading zeros, or the empty
// text: when the last check failed, when nothing was checked, or when that
// frequency was a border frequency and SystemWork has no Border Offset. It
// reads SystemWork.borderOffset, so the caller's working copy must be
// current. The caller's focus variables are left as they were.
void CheckFccCode();

// The FCC code list (Data > "Display FCC code on monitor"). On return
// ScratchText holds the highlighted code in three digits ("001".."602")
// after OK, or the empty text after Escape.
void PickFccCode();

}  // namespace screens
