#pragma once
// Data > Clear (F3): after a confirmation the configuration in memory is
// emptied and the radio's serial number, message and password are forgotten.
// Nothing on disk or in the radio changes.

namespace shell {

void ClearAllData();

// The configuration part of ClearAllData, without the question and the screen.
void ClearConfiguration();

}  // namespace shell
