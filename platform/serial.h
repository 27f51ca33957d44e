#pragma once
// The serial ports COM1 and COM2.
//
// COMn is the file "COMn" in the start directory when it exists (normally a
// symlink to a USB adapter; how the tests attach a simulator's pty), else
// /dev/ttyS(n-1). A background reader fills a 512-byte receive ring.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// What a settings text asks for; an omitted field keeps the DOS default
// (300, E, 7, 1). Flow-control options (CS, DS, CD, OP) are
// accepted and not modelled: the port never waits on a modem line.
struct SerialSettings {
  int port = 1;          // COMn
  int baud = 300;
  char parity = 'E';     // N, E, O, S (space), M (mark)
  int dataBits = 7;      // 5..8
  int stopBits = 1;      // 1 or 2
  bool suppressRts = false;  // RS: RTS not raised
};

// Throws Condition 68 for a text that names no port or a setting the port
// cannot take.
SerialSettings ParseSerialSettings(const std::string& settings);

// The host device of COMn: the file "COMn" in the start directory when it
// exists, else /dev/ttyS(n-1).
std::string SerialDevicePath(int port);

class SerialPort {
 public:
  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // settings: "COM1:9600,N,8,1,RS,CS,DS" or "COM2:9600,N,8,2,BIN,CS0,DS0,RS".
  // Throws Condition 68 (no such device), 70 (permission), 55 (already open), 57.
  void Open(const std::string& settings);
  bool IsOpen() const;
  // Waits (bounded) for the transmit side to drain, then closes. Never throws.
  void Close();

  // Bytes in the receive ring. Throws 68 when the device went away, 69 after an overflow.
  int BytesWaiting();
  // Takes up to n bytes from the receive ring.
  std::string Take(int n);
  // Drops everything received so far.
  void Flush();
  // One poll of a reply wait: blocks until a byte is waiting or deadlineMs
  // (on the machine's clock) passes, then takes the bytes up to and including
  // the first CR waiting, or all of them when none is a CR. A deadline in the
  // past makes it a plain non-waiting poll.
  std::string PollSegment(int64_t deadlineMs);
  // Writes all bytes. Throws 68 when the device went away, 57 on other errors.
  void Write(const std::string& bytes);
  // For a signal handler on the way out: writes what the device takes at
  // once, with no lock and no waiting; does nothing when the port is closed.
  void WriteNow(const std::string& bytes) noexcept;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

constexpr int kReceiveRing = 512;
// One PollCycle of the programming link, in milliseconds.
constexpr int kPollCycleMs = 150;

}  // namespace platform
