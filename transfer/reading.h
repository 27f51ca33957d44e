#pragma once
// Transfer > Read: the radio's image decoded back into the configuration.
namespace platform {
class SerialPort;
}

namespace transfer {

// Reads the radio over the open port. The image is decoded into a copy of the
// configuration, which replaces the configuration only when the whole read
// succeeded (or the radio is empty); a failed or abandoned read changes
// nothing. Closes the port before the alerts of its error handling.
void ReadRadio(platform::SerialPort& port);

}  // namespace transfer
