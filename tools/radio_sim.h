#pragma once
// A QV472R in programming mode, as the programs see it from the far end of
// the serial line: it echoes every command line as received, answers
// ReadByte and ReadBlock, ACKs or NAKs the write handshake and each
// WriteBlock, and keeps what is written in its 2048-byte memory.
//
// It is a pure state machine over bytes: Receive() takes what the line
// delivered and returns what the radio sends back, each piece with the
// delay before it. PtyLine (pty_line.h) plays it on a pseudo-terminal.
//
// Command handlers are looked up by their two-digit code, so another mode
// (the adjustment mode) can replace or add handlers.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

inline constexpr char kSoh = '\x01';
inline constexpr char kAck = '\x06';
inline constexpr char kCr = '\x0D';
inline constexpr char kNak = '\x15';
inline constexpr char kCan = '\x18';

inline constexpr int kMemorySize = 2048;
inline constexpr int kFeatureByteAddress = 0x0018;
inline constexpr int kModelByteAddress = 0x001F;
inline constexpr int kIdentAddress = 0x0030;

// 9600 baud, 10 bits a byte.
inline constexpr int kMicrosPerByte = 1000000 / 960;

struct RadioSimOptions {
  // How the echo and the answer leave the radio.
  enum class Delivery {
    Separate,    // the echo in one write, the answer in another
    Together,    // echo and answer in one write
    ByteByByte,  // one byte per write
  };
  Delivery delivery = Delivery::Separate;
  bool silent = false;        // no echo, no answer: a radio that is off
  bool echo = true;           // false: answers without echoing the line
  int replyDelayMs = 0;       // before each answer (the echo goes at once)
  bool pace = false;          // bytes leave at the real 9600-baud rate
  int nakOnBlock = 0;         // NAK the n-th WriteBlock (from 1) and do not store it
  int nakOnHandshake = 0;     // NAK the n-th write handshake
  bool garbage = false;       // answers are junk of the same length
  int truncateBy = 0;         // answers lose their last n bytes (the CR first)
  int hangUpAfterFrames = 0;  // the line is closed after the n-th frame's answer
};

// Bytes the radio sends, after waiting delayUs from the previous piece.
struct Emission {
  int64_t delayUs = 0;
  std::string bytes;
};

class RadioSim {
 public:
  // What a command handler gives back: the answer that follows the echo
  // (empty for none), and whether the line is echoed.
  struct Reply {
    std::string answer;
    bool echo = true;
  };
  // data: the characters between the code and the CR.
  using Handler = std::function<Reply(RadioSim&, std::string_view data)>;

  explicit RadioSim(RadioSimOptions options = {});

  RadioSimOptions& options() { return options_; }

  // ---- memory ----
  std::array<uint8_t, kMemorySize>& memory() { return memory_; }
  int Byte(int address) const;             // FFh outside the memory
  void SetByte(int address, int value);    // ignored outside the memory
  void SetModelByte(int value) { SetByte(kModelByteAddress, value); }
  void SetFeatureByte(int value) { SetByte(kFeatureByteAddress, value); }
  // The memory is saved to this file after every write that stores something.
  void SetMemoryFile(std::string path) { memoryFile_ = std::move(path); }
  // Loads a 2048-byte image (a shorter file fills the start). False when unreadable.
  bool LoadMemory(const std::string& path);
  bool SaveMemory(const std::string& path) const;

  // ---- the line ----
  std::vector<Emission> Receive(std::string_view bytes);
  // The radio has closed the line (hangUpAfterFrames).
  bool HungUp() const { return hungUp_; }

  // ---- modes ----
  void SetHandler(const std::string& code, Handler handler) { handlers_[code] = std::move(handler); }
  void RemoveHandler(const std::string& code) { handlers_.erase(code); }
  // The answer to the write handshake (CAN), normally ACK.
  void SetHandshakeHandler(std::function<std::string(RadioSim&)> handler) { handshake_ = std::move(handler); }
  // The handlers of the programming mode (installed by the constructor).
  void InstallProgrammingMode();

  // ---- what happened, for the tests ----
  std::vector<std::string> frames;  // every command line (SOH..CR) and handshake (CAN) received
  int writeBlocks = 0;              // WriteBlock lines received
  int handshakes = 0;

  // Hex helpers shared by the handlers.
  static std::string Hex2(int value);
  // Upper-case hex digits, at most 7; none for anything else.
  static std::optional<int> ParseHex(std::string_view digits);

 private:
  std::vector<Emission> Frame(const std::string& line);
  std::vector<Emission> Deliver(const std::string& echo, std::string answer);
  std::string Spoil(std::string answer) const;
  void Stored();

  RadioSimOptions options_;
  std::array<uint8_t, kMemorySize> memory_{};
  std::string memoryFile_;
  std::map<std::string, Handler> handlers_;
  std::function<std::string(RadioSim&)> handshake_;
  std::string line_;  // a command line being received
  bool inLine_ = false;
  int frameCount_ = 0;
  bool hungUp_ = false;
};

}  // namespace tools
