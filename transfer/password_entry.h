#pragma once
// The dialogs in which the read-protection password and the identification
// message are typed (PASSWORD OPTION with its VERIFY PASSWORD stage, MESSAGE
// OPTION), and PASSWORD CLEARANCE, the password check before a radio is read.
// They type into an entry box of their own on screen row 8 from column 28;
// a password is echoed as "*" and never shown, kept in a file or logged.
#include "transfer/programming_link.h"

namespace transfer {

struct PasswordDialog {
  enum : int { Password = 0, Message = 1 };
};

// kind Password: a new password, typed twice; on 0 RadioPassword holds it.
// kind Message: the identification message; on 0 IdMessage holds it
// (possibly empty), on 1 it is a single blank. 0 accepted, 1 cancelled.
int EditPasswordOrMessage(int kind);

// Reads the radio's protection flag and, for a protected radio, its password
// and message, then asks for the password; three wrong ones set ReadLockout.
// 0 when reading may go on, 1 when it must not.
int CheckRadioPassword(ProgrammingLink& link, int helpFlag);

}  // namespace transfer
