#pragma once
// The serial port as the alignment link uses it; tests put a fake radio behind it.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class SerialPort;
}

namespace alignment {

class AlignmentPort {
 public:
  virtual ~AlignmentPort() = default;
  virtual void Write(const std::string& bytes) = 0;
  // Writes without waiting or throwing: the way out of a signal handler.
  virtual void WriteAtOnce(const std::string& bytes) noexcept = 0;
  // Waits until a byte is waiting or deadlineMs (machine clock) passes and
  // takes what is waiting; "" when nothing came.
  virtual std::string Receive(int64_t deadlineMs) = 0;
  // Drops everything received so far.
  virtual void Discard() = 0;
  virtual void Close() = 0;
};

// COM1 or COM2 of the platform, opened with a settings text.
class SerialAlignmentPort : public AlignmentPort {
 public:
  SerialAlignmentPort();
  ~SerialAlignmentPort() override;
  void Open(const std::string& settings);
  void Write(const std::string& bytes) override;
  void WriteAtOnce(const std::string& bytes) noexcept override;
  std::string Receive(int64_t deadlineMs) override;
  void Discard() override;
  void Close() override;

 private:
  std::unique_ptr<platform::SerialPort> port_;
};

}  // namespace alignment
