#pragma once
// The parallel printer LPT1.
//
// LPT1 is the file "LPT1" in the start directory when it exists: a regular
// file is appended to; a symlink may lead to a printer device
// (/dev/usb/lp0) or a FIFO. Without it each report goes to the print
// spooler when `lp` is on the PATH, else the printer answers with a
// time-out. The printer moves bytes: the caller composes its CR LF line
// ends and form feeds.
#include <string>

namespace platform {

// Bits of the BIOS printer status byte; only these three are modelled and a
// ready printer reads 0.
constexpr int kLptOutOfPaper = 0x20;
constexpr int kLptIoError = 0x08;
constexpr int kLptTimeOut = 0x01;

// Sends bytes to LPT1. Throws Condition 24 (time-out: no printer, or it takes
// nothing for too long), 27 (out of paper: the device reports it with ENOSPC)
// or 25 (device fault: any other failure). Each failure sets its status bit;
// a write that succeeds clears them.
void LptWrite(const std::string& bytes);

// The status byte of the last failure since the last success or reset.
int LptStatus();

// A report ends: a device file is closed; for the spooler what was
// collected becomes one print job. Never throws: a failure sets a status
// bit, so read LptStatus() after it.
void LptEndReport();

// Printer initialise: drops a report in progress and clears the status.
void LptReset();

// How long a write or open waits for a printer that takes nothing
// (default 10 s); tests shorten it.
void SetLptWaitMs(int ms);

}  // namespace platform
