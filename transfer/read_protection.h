#pragma once
// Read protection in the radio: the password and the identification message
// in the last two memory units, set or erased while the radio is programmed.
#include "transfer/programming_link.h"

namespace transfer {

// Where the questions before the write left the radio's protection.
enum class ProtectionOutcome {
  Off,     // no protection in the radio
  On,      // the password area is in use: the image must leave it alone
  Failed,  // a write to the area failed: programming's failure question
};

// Asks about read protection for the radio whose flag ProgramRadio has just
// read into PasswordFlag, and writes or erases the area as the user chooses.
ProtectionOutcome SettleReadProtection(ProgrammingLink& link);

}  // namespace transfer
