#pragma once
// The DTMF screen: the ten DTMF memories, first digit delay, PTT hold time,
// dial speed and the ANI code.

namespace screens {

// Opened from COMMON DATA; writes into CommonData on its own OK.
void EditDtmf();

}  // namespace screens
