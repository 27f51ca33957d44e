/*
 * Speaks the line protocol with the radio: it sends command frames and waits in poll cycles for an
 * answer or an acknowledgement, collecting the text in scratch_, which by default is a string of
 * the shared configuration. The byte wait leaves its text there for the caller to judge with
 * AnswerDigit or ParseByteAnswer, while ReadBlock parses its answer itself. Echoes of a command
 * are told from answers by their length. Device time-outs and faults become a failed step; other
 * conditions pass on to the caller.
 */
#include "transfer/programming_link.h"

#include "model/configuration.h"
#include "platform/clock.h"
#include "platform/condition.h"
#include "platform/keyboard.h"
#include "platform/serial.h"

namespace transfer {

namespace {

// A deadline in the past: the poll only takes what is already waiting.
constexpr int64_t kNoWait = 0;

// A radio that keeps sending lines the wait drops would hold it forever (the
// cycle count starts again after every dropped line); this bounds a wait to
// twice its full length.
constexpr int kGiveUpFactor = 2;

bool HasCr(const std::string& text) { return text.find(kCr) != std::string::npos; }

// Device time-out and device fault give up the step in progress; the step
// then counts as failed.
bool GivesUpStep(const platform::Condition& c) {
  return c.number() == platform::kDeviceTimeout || c.number() == platform::kDeviceFault;
}

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

int64_t CycleEnd() { return platform::NowMs() + platform::kPollCycleMs; }

// Looked at only when a line is dropped, since silence is already ended by the cycle count.
int64_t ReplyWaitGiveUp() {
  return platform::NowMs() + int64_t{kGiveUpFactor} * kReplyWaitCycles * platform::kPollCycleMs;
}

}  // namespace

ProgrammingLink::ProgrammingLink(LinkPort& port) : ProgrammingLink(port, model::Config().ScratchText) {}

TransferStatus ProgrammingLink::SendLine(const CommandFrame& frame) { return Send(frame.Bytes()); }

TransferStatus ProgrammingLink::SendHandshake() { return Send(std::string(1, kCan)); }

TransferStatus ProgrammingLink::Send(const std::string& bytes) {
  try {
    port_.Write(bytes);
  } catch (const platform::Condition& c) {
    if (!GivesUpStep(c)) throw;
    return TransferStatus::Failed;
  }
  return TransferStatus::Ok;
}

// Ok does not mean that an answer came: after silence or a partial line it is returned too, and
// the caller must examine scratch_.
TransferStatus ProgrammingLink::ByteReplyWait() {
  scratch_.clear();
  try {
    const int64_t giveUp = ReplyWaitGiveUp();
    int cycle = 0;
    int64_t deadline = CycleEnd();
    for (;;) {
      if (scratch_.size() > 36) scratch_.clear();
      // Once a line is complete, the rest of the wait only looks.
      scratch_ += port_.PollSegment(HasCr(scratch_) ? kNoWait : deadline);
      const bool complete = HasCr(scratch_);
      if (!complete && platform::NowMs() < deadline) continue;
      if (complete && scratch_.size() > kByteAnswerLength) {
        // The echo (or anything longer than an answer): drop it and count the
        // cycles again; the running cycle keeps its deadline.
        scratch_.clear();
        cycle = 0;
        // scratch_ has just been emptied, so the caller finds no answer despite the Ok.
        if (platform::NowMs() >= giveUp) return TransferStatus::Ok;
        continue;
      }
      // cycle counts from 0, so the wait ends after kReplyWaitCycles cycles have run.
      if (cycle >= kReplyWaitCycles - 1) return TransferStatus::Ok;
      ++cycle;
      deadline = CycleEnd();
    }
  } catch (const platform::Condition& c) {
    if (!GivesUpStep(c)) throw;
    scratch_.clear();
    return TransferStatus::Failed;
  }
}

TransferStatus ProgrammingLink::BlockReplyWait() {
  scratch_.clear();
  try {
    const int64_t giveUp = ReplyWaitGiveUp();
    int cycle = 0;
    int64_t deadline = CycleEnd();
    for (;;) {
      if (scratch_.size() > 37) scratch_.clear();
      scratch_ += port_.PollSegment(deadline);
      const bool complete = HasCr(scratch_);
      if (!complete && platform::NowMs() < deadline) continue;
      if (complete) {
        // SOH, "14", 32 digits and CR make 36 characters against 8 for the echo, so a limit of 10
        // separates them. Whether the line is well formed is left to ParseBlockAnswer.
        if (scratch_.size() > 10) return TransferStatus::Ok;
        // The 8-character echo: drop it, count the cycles again.
        scratch_.clear();
        cycle = 0;
        if (platform::NowMs() >= giveUp) return TransferStatus::Failed;
        continue;
      }
      // Esc is looked for only when a cycle has ended without a complete line.
      if (EscPressed()) return TransferStatus::Aborted;
      if (cycle >= kReplyWaitCycles - 1) return TransferStatus::Failed;
      ++cycle;
      deadline = CycleEnd();
    }
  } catch (const platform::Condition& c) {
    if (!GivesUpStep(c)) throw;
    scratch_.clear();
    return TransferStatus::Failed;
  }
}

AckResult ProgrammingLink::AckWait(bool escAllowed) {
  try {
    int cycle = 0;
    int64_t deadline = CycleEnd();
    for (;;) {
      // Each segment replaces the one before it: an acknowledgement is a single character and
      // cannot be split between two polls.
      scratch_ = port_.PollSegment(deadline);
      // Tested before the acknowledgement, so a segment holding both counts as refused.
      if (scratch_.find(kNak) != std::string::npos) return AckResult::Nak;
      if (scratch_.find(kAck) != std::string::npos) return AckResult::Ack;
      if (platform::NowMs() < deadline) continue;
      if (escAllowed && EscPressed()) return AckResult::Aborted;
      if (cycle >= kAckWaitCycles - 1) return AckResult::NoAnswer;
      ++cycle;
      deadline = CycleEnd();
    }
  } catch (const platform::Condition& c) {
    if (!GivesUpStep(c)) throw;
    scratch_.clear();
    return AckResult::NoAnswer;
  }
}

TransferStatus ProgrammingLink::QueryByte(int address) {
  if (SendLine(AddressedFrame(RadioCommand::ReadByte, address)) != TransferStatus::Ok) {
    // Otherwise the caller could take the answer to an earlier query for the answer to this one.
    scratch_.clear();
    return TransferStatus::Failed;
  }
  return ByteReplyWait();
}

TransferStatus ProgrammingLink::ReadBlock(int address, std::string& digits) {
  // Emptied first, so digits holds data only when Ok is returned.
  digits.clear();
  if (SendLine(AddressedFrame(RadioCommand::ReadBlock, address)) != TransferStatus::Ok)
    return TransferStatus::Failed;
  const TransferStatus status = BlockReplyWait();
  if (status != TransferStatus::Ok) return status;
  std::optional<std::string> data = ParseBlockAnswer(scratch_);
  if (!data) return TransferStatus::Failed;
  digits = *data;
  return TransferStatus::Ok;
}

AckResult ProgrammingLink::WriteBlock(int address, const std::string& digits, bool escAllowed) {
  // A line that could not be sent is reported like a missing acknowledgement, without waiting for
  // one.
  if (SendLine(AddressedFrame(RadioCommand::WriteBlock, address, digits)) != TransferStatus::Ok)
    return AckResult::NoAnswer;
  return AckWait(escAllowed);
}

bool EscPressed() { return platform::ReadKey() == platform::key::Escape; }

// Asks only for the first digit and accepts a line whose end is still missing; ParseByteAnswer
// insists on the full length and the closing CR.
std::optional<char> AnswerDigit(const std::string& text) {
  if (text.size() < 4 || text[0] != kSoh || text[1] != '1' || text[2] != '2' || !IsUpperHex(text[3]))
    return std::nullopt;
  return text[3];
}

std::optional<int> ParseByteAnswer(const std::string& text) {
  if (text.size() != kByteAnswerLength || text[0] != kSoh || text.compare(1, 2, "12") != 0 ||
      !IsUpperHex(text[3]) || !IsUpperHex(text[4]) || text[5] != kCr)
    return std::nullopt;
  // The characters have passed IsUpperHex, and digits sort below letters, so one comparison is
  // enough. "3F" gives 3 * 16 + 15 = 63.
  auto value = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  return value(text[3]) * 16 + value(text[4]);
}

std::optional<std::string> ParseBlockAnswer(const std::string& text) {
  if (text.size() != kBlockAnswerLength || text[0] != kSoh || text.compare(1, 2, "14") != 0 ||
      text.back() != kCr)
    return std::nullopt;
  std::string digits = text.substr(3, 32);
  // One character outside 0-9 and A-F rejects the whole block, so a caller never gets part of one.
  for (char c : digits)
    if (!IsUpperHex(c)) return std::nullopt;
  return digits;
}

}  // namespace transfer
