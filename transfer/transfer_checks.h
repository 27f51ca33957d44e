#pragma once
// The checks and the prompt the dispatcher runs before a transfer.
namespace transfer {

// 0 when the configuration can be programmed; 1 after one alert about the
// first system or group that cannot, with CurrentSystem (and for a group
// CurrentGroup) set to it; 2 after one alert about an item of the common data.
int CheckDataBeforeProgramming();

// How to put the radio into programming mode; the button chosen, 1 = go on.
int AskMonitorButtonStart();

}  // namespace transfer
