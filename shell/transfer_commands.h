#pragma once
// The frame of the two radio transfers, Transfer > Program (F6) and
// Transfer > Read (F7): the checks before, the prompt, and the serial port
// open only for the transfer itself.
namespace shell {

// Menu 3, item 1.
void RunProgramCommand();
// Menu 3, item 2.
void RunReadCommand();

// The settings text of the chosen port: COM1 for ComPort 1, COM2 for any other.
const char* TransferPortSettings(int comPort);

}  // namespace shell
