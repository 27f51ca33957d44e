/*
 * Passes the link's port operations on to a platform serial port, which the object owns from
 * construction; Open must come before any traffic.
 */
#include "alignment/alignment_port.h"

#include "platform/serial.h"

namespace alignment {

SerialAlignmentPort::SerialAlignmentPort() : port_(std::make_unique<platform::SerialPort>()) {}

SerialAlignmentPort::~SerialAlignmentPort() { Close(); }

void SerialAlignmentPort::Open(const std::string& settings) { port_->Open(settings); }

void SerialAlignmentPort::Write(const std::string& bytes) { port_->Write(bytes); }

void SerialAlignmentPort::WriteAtOnce(const std::string& bytes) noexcept { port_->WriteNow(bytes); }

std::string SerialAlignmentPort::Receive(int64_t deadlineMs) { return port_->PollSegment(deadlineMs); }

void SerialAlignmentPort::Discard() { port_->Flush(); }

// May be called again after closing: CloseLink closes the port and then destroys it, which closes
// once more.
void SerialAlignmentPort::Close() {
  if (port_->IsOpen()) port_->Close();
}

}  // namespace alignment
