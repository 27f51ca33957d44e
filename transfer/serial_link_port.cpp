// Kept apart from the link so that code using a fake port needs no serial port.
#include "platform/serial.h"
#include "transfer/programming_link.h"

namespace transfer {

std::string SerialLinkPort::PollSegment(int64_t deadlineMs) { return port_.PollSegment(deadlineMs); }

void SerialLinkPort::Write(const std::string& bytes) { port_.Write(bytes); }

void SerialLinkPort::Flush() { port_.Flush(); }

}  // namespace transfer
