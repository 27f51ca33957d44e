/*
 * Turns received bytes into timed replies and keeps the memory that the commands read and change.
 * Receive gathers a line from SOH to CR, Frame finds the handler by the two characters after SOH,
 * and Deliver cuts the echo and the handler's answer into pieces with delays. A CAN outside a line
 * skips Frame and is answered directly. The unfinished line, the counters and the hang-up flag
 * live in the object, so a command may arrive split over several calls.
 */
#include "tools/radio_sim.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace tools {

namespace {

// A line longer than any command is noise; the radio stops collecting it.
constexpr size_t kLongestLine = 80;

// A fresh radio: the adjustment bytes of a QV472R with all three system types,
// an identification block whose bytes 1-3 give the serial number U123456, and
// an erased configuration (block 1 at 0040 starts FFFF).
std::array<uint8_t, kMemorySize> FreshMemory() {
  std::array<uint8_t, kMemorySize> m;
  m.fill(0xFF);
  for (int a = 0; a < 0x30; ++a) m[a] = 0x80;
  // This byte and the model byte lie below 0x30, so they must be set after the loop above or it
  // would overwrite them.
  m[kFeatureByteAddress] = 0x07;
  m[kModelByteAddress] = 0x72;
  const uint8_t ident[16] = {0x00, 0x12, 0x34, 0x56, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  std::copy(std::begin(ident), std::end(ident), m.begin() + kIdentAddress);
  return m;
}

}  // namespace

RadioSim::RadioSim(RadioSimOptions options) : options_(options), memory_(FreshMemory()) {
  InstallProgrammingMode();
}

int RadioSim::Byte(int address) const {
  return address >= 0 && address < kMemorySize ? memory_[address] : 0xFF;
}

void RadioSim::SetByte(int address, int value) {
  if (address >= 0 && address < kMemorySize) memory_[address] = static_cast<uint8_t>(value);
}

bool RadioSim::LoadMemory(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Bytes past the memory's end are ignored; after a short file the remaining addresses keep what
  // they held.
  for (size_t i = 0; i < bytes.size() && i < memory_.size(); ++i) memory_[i] = static_cast<uint8_t>(bytes[i]);
  return true;
}

bool RadioSim::SaveMemory(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(memory_.data()), memory_.size());
  return static_cast<bool>(out);
}

// Does nothing without a memory file. A failed save is not reported, and the command is answered
// as usual.
void RadioSim::Stored() {
  if (!memoryFile_.empty()) SaveMemory(memoryFile_);
}

std::string RadioSim::Hex2(int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

std::optional<int> RadioSim::ParseHex(std::string_view digits) {
  // Seven digits are the most an int always holds.
  if (digits.empty() || digits.size() > 7) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    // "1F" gives 1, then 1 * 16 + 15 = 31.
    value = value * 16 + d;
  }
  return value;
}

void RadioSim::InstallProgrammingMode() {
  // Clearing first drops handlers that another mode added; without a handshake handler, Receive
  // answers CAN with ACK.
  handlers_.clear();
  handshake_ = nullptr;
  // 11: WriteByte, address + 2 digits; no answer.
  SetHandler("11", [](RadioSim& r, std::string_view data) {
    auto address = ParseHex(data.substr(0, 4));
    // The length is checked before substr(4), which throws when the data has fewer than four
    // characters.
    auto value = data.size() == 6 ? ParseHex(data.substr(4)) : std::nullopt;
    if (address && value && data.size() == 6) {
      r.SetByte(*address, *value);
      r.Stored();
    }
    return Reply{};
  });
  // 12: ReadByte, address; SOH "12" hh CR.
  SetHandler("12", [](RadioSim& r, std::string_view data) {
    auto address = data.size() == 4 ? ParseHex(data) : std::nullopt;
    if (!address) return Reply{};
    return Reply{std::string(1, kSoh) + "12" + Hex2(r.Byte(*address)) + kCr};
  });
  // 13: WriteBlock, address + 32 digits; ACK, or NAK for a bad line.
  SetHandler("13", [](RadioSim& r, std::string_view data) {
    // Counted before the line is checked, so a malformed line also uses up a number towards
    // nakOnBlock.
    ++r.writeBlocks;
    auto address = data.size() == 36 ? ParseHex(data.substr(0, 4)) : std::nullopt;
    std::array<int, 16> bytes{};
    bool good = address.has_value();
    // All 16 bytes are parsed before the first is stored, so a bad digit leaves the memory
    // untouched. Byte k has its digits at 4 + 2k: byte 15 takes 34 and 35, the last of the 36.
    for (int k = 0; good && k < 16; ++k) {
      auto b = ParseHex(data.substr(4 + 2 * k, 2));
      if (b) bytes[k] = *b;
      good = b.has_value();
    }
    if (!good || r.writeBlocks == r.options_.nakOnBlock) return Reply{std::string(1, kNak)};
    // SetByte drops what falls past the end: a block at 07F8 stores its first 8 bytes and is still
    // ACKed.
    for (int k = 0; k < 16; ++k) r.SetByte(*address + k, bytes[k]);
    r.Stored();
    return Reply{std::string(1, kAck)};
  });
  // 14: ReadBlock, address; SOH "14" 32 digits CR.
  SetHandler("14", [](RadioSim& r, std::string_view data) {
    auto address = data.size() == 4 ? ParseHex(data) : std::nullopt;
    if (!address) return Reply{};
    std::string answer(1, kSoh);
    answer += "14";
    // Past the end Byte gives FF, so a read at 07F8 answers 8 stored bytes and then eight FF; the
    // answer keeps its full length.
    for (int k = 0; k < 16; ++k) answer += Hex2(r.Byte(*address + k));
    answer += kCr;
    return Reply{answer};
  });
}

std::vector<Emission> RadioSim::Receive(std::string_view bytes) {
  std::vector<Emission> out;
  auto add = [&out](std::vector<Emission> more) { out.insert(out.end(), more.begin(), more.end()); };
  for (char c : bytes) {
    if (hungUp_) break;
    // Inside a line SOH and CAN are plain characters; they neither restart the line nor count as a
    // handshake.
    if (inLine_) {
      line_ += c;
      if (c == kCr) {
        inLine_ = false;
        add(Frame(line_));
      } else if (line_.size() > kLongestLine) {
        // The rest of the long line is then skipped as stray bytes until the next SOH or CAN, and
        // the line never reaches frames.
        inLine_ = false;
      }
    } else if (c == kSoh) {
      inLine_ = true;
      line_.assign(1, c);
    } else if (c == kCan) {
      frames.emplace_back(1, kCan);
      ++handshakes;
      if (options_.silent) continue;
      std::string answer = handshake_ ? handshake_(*this) : std::string(1, kAck);
      // The handshake handler has already run here; only its answer is replaced, so its side
      // effects stay.
      if (handshakes == options_.nakOnHandshake) answer.assign(1, kNak);
      add(Deliver("", answer));
      // Handshakes and command lines share frameCount_. Once the limit is reached, the remaining
      // bytes of this and later calls are ignored.
      if (options_.hangUpAfterFrames > 0 && ++frameCount_ >= options_.hangUpAfterFrames) hungUp_ = true;
    }
  }
  return out;
}

std::vector<Emission> RadioSim::Frame(const std::string& line) {
  // Recorded before the silent check, so frames shows what arrived even when the radio does not
  // respond.
  frames.push_back(line);
  if (options_.silent) return {};
  // SOH, the code, the data, CR; a line too short for a code is only echoed.
  const std::string code = line.size() >= 4 ? line.substr(1, 2) : std::string();
  // For SOH "120018" CR the size is 8: the code is "12" and the data the 4 characters from index
  // 3, "0018".
  const std::string_view data =
      line.size() >= 4 ? std::string_view(line).substr(3, line.size() - 4) : std::string_view();
  Reply reply;
  auto it = handlers_.find(code);
  // An unknown code keeps the default reply: an echo and no answer.
  if (it != handlers_.end()) reply = it->second(*this, data);
  std::vector<Emission> out = Deliver(reply.echo && options_.echo ? line : "", reply.answer);
  if (options_.hangUpAfterFrames > 0 && ++frameCount_ >= options_.hangUpAfterFrames) hungUp_ = true;
  return out;
}

std::string RadioSim::Spoil(std::string answer) const {
  if (options_.garbage)
    for (size_t i = 0; i < answer.size(); ++i)
      if (!(answer[i] == kCr && i + 1 == answer.size())) answer[i] = '?';
  if (options_.truncateBy > 0)
    answer.resize(answer.size() > static_cast<size_t>(options_.truncateBy) ? answer.size() - options_.truncateBy : 0);
  return answer;
}

std::vector<Emission> RadioSim::Deliver(const std::string& echo, std::string answer) {
  std::vector<Emission> out;
  if (options_.silent) return out;
  answer = Spoil(std::move(answer));
  const int64_t replyDelayUs = int64_t{options_.replyDelayMs} * 1000;
  switch (options_.delivery) {
    case RadioSimOptions::Delivery::Separate:
      if (!echo.empty()) out.push_back({0, echo});
      if (!answer.empty()) out.push_back({replyDelayUs, answer});
      break;
    case RadioSimOptions::Delivery::Together:
      // One piece has one delay, so the echo waits along with the answer; an echo alone leaves at
      // once.
      if (!echo.empty() || !answer.empty()) out.push_back({answer.empty() ? 0 : replyDelayUs, echo + answer});
      break;
    case RadioSimOptions::Delivery::ByteByByte:
      for (char c : echo) out.push_back({0, std::string(1, c)});
      // Only the first byte carries the reply delay, as each delay counts from the piece before.
      for (size_t i = 0; i < answer.size(); ++i) out.push_back({i == 0 ? replyDelayUs : 0, std::string(1, answer[i])});
      break;
  }
  if (!options_.pace) return out;
  // On the wire every byte takes its time.
  std::vector<Emission> paced;
  // Pacing splits into single bytes whatever the delivery. With a 5 ms reply delay the first
  // answer byte waits 5000 + 1041 us and the following ones 1041 us.
  for (const Emission& e : out)
    for (size_t i = 0; i < e.bytes.size(); ++i)
      paced.push_back({(i == 0 ? e.delayUs : 0) + kMicrosPerByte, std::string(1, e.bytes[i])});
  return paced;
}

}  // namespace tools
