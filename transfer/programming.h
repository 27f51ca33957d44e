#pragma once
// Transfer > Program: the configuration written into the radio block by block.
namespace platform {
class SerialPort;
}

namespace transfer {

// The memory units the configuration needs, after its group ranges and
// counters have been rebuilt from the tables: what the counters charge, or
// the blocks the image would take should those ever be more.
int UnitsNeeded();
// Refuses, with an alert that names UnitsNeeded, a configuration that needs
// more units than budget (110, or 108 while read protection keeps the last
// two); true when refused.
bool RefuseOversizedConfiguration(int budget);

// Programs the radio over the open port: model check, read protection,
// feature check, then the whole image. Ends with "QV472R radio is programmed"
// or after the failure question; closes the port before its final alerts.
void ProgramRadio(platform::SerialPort& port);

}  // namespace transfer
