#pragma once
// Read protection in the radio: the password (07C0-07C7), the protection flag
// (07C8, AAh on, FFh off) and the identification message (07C9-07DF) in the
// last two memory units, set or erased while the radio is programmed.
#include "transfer/programming_link.h"

namespace transfer {

// Where the questions before the write left the radio's protection.
enum class ProtectionOutcome {
  Off,     // no protection in the radio
  On,      // the password area is in use: the image must leave it alone
  Failed,  // a write to the area failed: programming's failure question
};

// Asks about read protection for the radio whose flag ProgramRadio has just
// read into PasswordFlag (the update question when it is "AA", else the
// inquiry), and writes or erases the area as the user chooses. Escape at a
// question writes nothing.
ProtectionOutcome SettleReadProtection(ProgrammingLink& link);

// The two questions and the two writes, for the tests and for
// SettleReadProtection. The writes report whether every byte went through.
ProtectionOutcome AskUpdatePassword(ProgrammingLink& link);
ProtectionOutcome AskPasswordProtection(ProgrammingLink& link);
// Password and message from their dialogs, written with the flag AAh last.
// Unchanged (Off or On as the flag was) when refused or cancelled.
ProtectionOutcome SetRadioPassword(ProgrammingLink& link);
// FFh into all 32 bytes, the flag first; the program's copies of the
// password and the message are emptied.
ProtectionOutcome EraseRadioPassword(ProgrammingLink& link);

}  // namespace transfer
