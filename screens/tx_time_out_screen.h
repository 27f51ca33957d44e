#pragma once
// TX TIME-OUT TIMER, a sub-screen of every system screen: the transmit
// time-out timer on or off, its time in half minutes (shown only while the
// timer is on) and TX Inhibit.

namespace screens {

// Works on SystemTable(CurrentSystem); OK writes the three fields into it.
void EditTxTimeOut();

}  // namespace screens
