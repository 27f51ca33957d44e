#pragma once
// The dialogs in which the read-protection password and the identification
// message are typed, and the password check before a radio is read.
#include "transfer/programming_link.h"

namespace transfer {

// PASSWORD CLEARANCE: reads the radio's protection and, for a protected
// radio, asks for its password. 0 when reading may go on, 1 when it must not.
int CheckRadioPassword(ProgrammingLink& link, int helpFlag);

}  // namespace transfer
