/*
 * Builds command lines as text: AddressedFrame puts the address ahead of the data, and Bytes sets
 * code and data between SOH and CR.
 */
#include "transfer/frame/command_frame.h"

#include <cstdio>

namespace transfer {

std::string CommandCode(RadioCommand command) {
  char code[8];
  std::snprintf(code, sizeof code, "%02d", static_cast<int>(command) % 100);
  return code;
}

std::string CommandFrame::Bytes() const {
  std::string line(1, kSoh);
  line += CommandCode(command);
  line += data;
  line += kCr;
  return line;
}

CommandFrame AddressedFrame(RadioCommand command, int address, std::string_view data) {
  char word[8];
  // The mask keeps the address to four digits: 0x12345 goes out as 2345.
  std::snprintf(word, sizeof word, "%04X", static_cast<unsigned>(address) & 0xFFFFu);
  CommandFrame frame;
  frame.command = command;
  frame.data = word;
  frame.data += data;
  return frame;
}

}  // namespace transfer
