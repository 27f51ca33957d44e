#pragma once
// The command line both programs send to the radio, and the command codes.
//
//   SOH | two-digit command code | data (upper-case hex, 0..36 chars) | CR
//
// No checksum, no line feed. The radio echoes every line before its answer.
#include <string>
#include <string_view>

namespace transfer {

inline constexpr char kSoh = '\x01';
inline constexpr char kAck = '\x06';
inline constexpr char kCr = '\x0D';
inline constexpr char kNak = '\x15';
inline constexpr char kCan = '\x18';  // the write handshake, sent alone

// The value of each code is its two decimal digits on the wire.
enum class RadioCommand : int {
  WriteByte = 11,
  ReadByte = 12,
  WriteBlock = 13,
  ReadBlock = 14,
  CheckConnection = 18,      // adjustment mode
  WriteNibble = 21,          // adjustment mode
  SetRegister = 31,          // adjustment mode
  ApplyTransmitter = 51,     // adjustment mode
  ReadLevel = 52,            // adjustment mode
  ApplyControlNibbles = 61,  // adjustment mode
  LoadSynthesizerWord = 63,  // adjustment mode
};

// "11", "12", ...
std::string CommandCode(RadioCommand command);

struct CommandFrame {
  RadioCommand command = RadioCommand::ReadByte;
  std::string data;

  // The bytes of the line, SOH to CR.
  std::string Bytes() const;
};

// A frame whose data starts with a 4-digit address: ReadByte 001F, WriteBlock 0040 + 32 digits.
CommandFrame AddressedFrame(RadioCommand command, int address, std::string_view data = {});

}  // namespace transfer
