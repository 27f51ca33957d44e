#pragma once
// The programming application's command link to the radio: send a line or
// the write handshake, then collect the reply with one of three waits.
//
// The waits count PollCycles. A PollCycle is a deadline of
// platform::kPollCycleMs on the machine clock, not a number of polls: a poll
// blocks until a byte arrives or the running cycle's deadline passes.
#include <cstdint>
#include <optional>
#include <string>

#include "transfer/frame/command_frame.h"

namespace platform {
class SerialPort;
}

namespace transfer {

// The serial port as the link uses it; a fake stands in for it in tests.
class LinkPort {
 public:
  virtual ~LinkPort() = default;
  // One poll: waits until a byte arrives or deadlineMs passes, then takes the
  // bytes up to and including the first CR (all waiting bytes when none is a
  // CR). A deadline in the past only looks.
  virtual std::string PollSegment(int64_t deadlineMs) = 0;
  virtual void Write(const std::string& bytes) = 0;
  virtual void Flush() = 0;
};

// The platform port behind the link.
class SerialLinkPort : public LinkPort {
 public:
  explicit SerialLinkPort(platform::SerialPort& port) : port_(port) {}
  std::string PollSegment(int64_t deadlineMs) override;
  void Write(const std::string& bytes) override;
  void Flush() override;

 private:
  platform::SerialPort& port_;
};

enum class TransferStatus : int { Ok = 0, Failed = 1, Aborted = 2, ModelMismatch = 5 };

enum class AckResult { Ack, Nak, NoAnswer, Aborted };

// Cycle counts of the waits.
inline constexpr int kReplyWaitCycles = 13;  // ByteReplyWait, BlockReplyWait
inline constexpr int kAckWaitCycles = 19;

// Lengths of the radio's lines.
inline constexpr size_t kByteAnswerLength = 6;    // SOH "12" hh CR
inline constexpr size_t kBlockAnswerLength = 36;  // SOH "14" 32 digits CR

class ProgrammingLink {
 public:
  // Replies are collected into the configuration's ScratchText.
  explicit ProgrammingLink(LinkPort& port);
  // ... or into another text (tests, a second configuration).
  ProgrammingLink(LinkPort& port, std::string& scratchText) : port_(port), scratch_(scratchText) {}

  // Writes the whole line in one write. Failed when the port reports a device
  // time-out or fault; other conditions reach the caller.
  TransferStatus SendLine(const CommandFrame& frame);
  // Writes the single byte CAN.
  TransferStatus SendHandshake();

  // Collects the answer to a ReadByte into the scratch text; the caller takes
  // the byte from characters 4-5. Failed (text emptied) only on a device
  // time-out or fault.
  TransferStatus ByteReplyWait();
  // Collects a ReadBlock answer: Ok with a CR-ended line of more than 10
  // characters in the scratch text, Failed, or Aborted on Esc.
  TransferStatus BlockReplyWait();
  // Waits for ACK or NAK after the handshake or a WriteBlock.
  AckResult AckWait(bool escAllowed);

  // ReadByte at address, then ByteReplyWait.
  TransferStatus QueryByte(int address);
  // ReadBlock at address, then BlockReplyWait; Ok only with a well-formed
  // answer, whose 32 data digits go to digits.
  TransferStatus ReadBlock(int address, std::string& digits);
  // WriteBlock of 32 digits at address, then AckWait.
  AckResult WriteBlock(int address, const std::string& digits, bool escAllowed);

 private:
  // One write; Failed when the port gives the step up.
  TransferStatus Send(const std::string& bytes);

  LinkPort& port_;
  std::string& scratch_;
};

// True when the next key is Esc; any other key is taken and dropped, as the
// waits do between their cycles.
bool EscPressed();

// The first data digit of a ReadByte answer (SOH "12" and an upper-case hex
// digit), whatever follows it, or none: the model check needs no more.
std::optional<char> AnswerDigit(const std::string& text);
// The byte of a ReadByte answer (SOH "12" two upper-case hex digits CR), or none.
std::optional<int> ParseByteAnswer(const std::string& text);
// The 32 data digits of a ReadBlock answer (SOH "14" 32 upper-case hex digits
// CR and nothing else), or none.
std::optional<std::string> ParseBlockAnswer(const std::string& text);

}  // namespace transfer
