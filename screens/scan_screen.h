#pragma once
// The SCAN ENABLE screen: scan revert choices, resume delays and the scan
// timing of each system type.

namespace screens {

// Opened from COMMON DATA while Scan is on; writes into CommonData on its own OK.
void EditScan();

}  // namespace screens
