/*
 * Switches a simulated radio to its adjustment command set by installing handlers on it, keyed by
 * two-digit command code. Nibble writes are only stored at first; the apply commands later combine
 * them into a transmitter state or a synthesizer word, so the nibbles must arrive before the
 * apply. Path selection is the exception and acts at once. Keying and path changes go through
 * Changed, and the control commands end in Control, which picks the answer.
 */
#include "tools/adjustment_mode.h"

#include <fstream>

namespace tools {

namespace {

constexpr int kAdjustmentBytes = 0x30;

// Sets no length limit and accepts empty text, unlike ParseHex, which stops at 7 digits.
bool IsHex(std::string_view digits) {
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

// The handlers capture this object's address, so it must stay alive and unmoved while the radio
// can still call them.
AdjustmentMode::AdjustmentMode(RadioSim& radio, AdjustmentModeOptions options)
    : radio_(radio), options_(options) {
  // The block reads "14" stay those of the programming mode.
  radio_.SetHandler("18", [](RadioSim&, std::string_view) { return RadioSim::Reply{std::string(1, kAck)}; });

  // 11: address + 2 digits into the adjustment bytes.
  radio_.SetHandler("11", [this](RadioSim& r, std::string_view data) {
    // The length test comes first because substr throws when its start lies past the end of the
    // data.
    auto address = data.size() == 6 ? RadioSim::ParseHex(data.substr(0, 4)) : std::nullopt;
    auto value = data.size() == 6 ? RadioSim::ParseHex(data.substr(4)) : std::nullopt;
    // 002F is the last address accepted; 0030 gets a NAK and stores nothing.
    bool good = address && value && *address < kAdjustmentBytes;
    if (good) {
      r.SetByte(*address, *value);
      if (!memoryFile_.empty()) r.SaveMemory(memoryFile_);
    }
    return Control(good);
  });

  // 21: a nibble, address + 1 digit.
  radio_.SetHandler("21", [this](RadioSim&, std::string_view data) {
    auto address = data.size() == 5 ? RadioSim::ParseHex(data.substr(0, 4)) : std::nullopt;
    auto value = data.size() == 5 ? RadioSim::ParseHex(data.substr(4)) : std::nullopt;
    bool good = address && value;
    if (good) {
      nibbles_[*address] = *value;
      if (*address == 0x0FFE)
        Changed(keyed_, *value == 0xE ? Path::Receive : *value == 0xD ? Path::Transmit : Path::Other);
    }
    return Control(good);
  });

  // 31: register number (2 digits) + parameters.
  radio_.SetHandler("31", [this](RadioSim&, std::string_view data) {
    bool good = data.size() >= 2 && IsHex(data);
    if (good) registers_[std::string(data.substr(0, 2))] = std::string(data.substr(2));
    return Control(good);
  });

  // 51: the transmitter byte from 006F (high) and 006E (low); bit 0 set is off.
  radio_.SetHandler("51", [this](RadioSim&, std::string_view data) {
    // Both nibbles must have been sent before, since an unset one reads as -1.
    bool good = data.empty() && Nibble(0x6E) >= 0 && Nibble(0x6F) >= 0;
    if (good) {
      // With 8 in 006F and 0 in 006E the byte is 80h: bit 0 is clear, so the radio is keyed with
      // power 64. 81h unkeys it and leaves power_ at the last keying.
      int byte = Nibble(0x6F) * 16 + Nibble(0x6E);
      const bool keyed = (byte & 1) == 0;
      if (keyed) {
        power_ = byte / 2;
        keyings.push_back(power_);
      }
      Changed(keyed, path_);
    }
    return Control(good);
  });

  // 61: the start of an item (and of the exit): the last one must have left
  // the radio unkeyed on its receive path.
  radio_.SetHandler("61", [this](RadioSim&, std::string_view data) {
    ++itemStarts;
    if (keyed_ || path_ != Path::Receive) ++unsafeItemEnds;
    return Control(data.empty());
  });

  // 63: the synthesizer word from 006B to 006F.
  radio_.SetHandler("63", [this](RadioSim&, std::string_view data) {
    bool good = data.empty();
    word_.clear();
    // Digits are joined from the lowest address up; the first unset nibble ends the loop and
    // refuses the command.
    for (int a = 0x6B; good && a <= 0x6F; ++a) {
      good = Nibble(a) >= 0;
      if (good) word_ += "0123456789ABCDEF"[Nibble(a)];
    }
    return Control(good);
  });

  // 52 "3": the level measured on the receive path.
  radio_.SetHandler("52", [this](RadioSim&, std::string_view data) {
    if (data != "3") return Control(false);
    Saved();
    // An empty answer leaves the reading unanswered.
    if (!options_.level) return RadioSim::Reply{};
    return RadioSim::Reply{std::string(1, kSoh) + "52" + RadioSim::Hex2(*options_.level) + kCr};
  });
}

// The state is saved before the answer is returned, so handlers update their fields before calling
// this. A refusal sends NAK even with echoOnly.
RadioSim::Reply AdjustmentMode::Control(bool good) {
  Saved();
  if (!good) {
    ++refused;
    return RadioSim::Reply{std::string(1, kNak)};
  }
  if (options_.echoOnly) return RadioSim::Reply{};
  return RadioSim::Reply{std::string(1, kAck)};
}

int AdjustmentMode::Nibble(int address) const {
  auto it = nibbles_.find(address);
  return it == nibbles_.end() ? -1 : it->second;
}

std::string AdjustmentMode::Register(const std::string& number) const {
  auto it = registers_.find(number);
  // A register never sent and one sent without parameters both give empty text.
  return it == registers_.end() ? "" : it->second;
}

std::string AdjustmentMode::StateText() const {
  const char* path = path_ == Path::Receive ? "receive" : path_ == Path::Transmit ? "transmit" : "other";
  return "keyed=" + std::to_string(keyed_ ? 1 : 0) + " power=" + std::to_string(power_) + " path=" + path +
         " items=" + std::to_string(itemStarts) + " unsafe=" + std::to_string(unsafeItemEnds);
}

void AdjustmentMode::Changed(bool keyed, Path path) {
  keyed_ = keyed;
  path_ = path;
  if (keyed_ && path_ == Path::Receive) ++keyedOnReceive;
  if (!logFile_.empty()) std::ofstream(logFile_, std::ios::app) << StateText() << "\n";
}

void AdjustmentMode::Saved() {
  if (stateFile_.empty()) return;
  // Truncating keeps just the newest state in the file, while the log in Changed grows.
  std::ofstream(stateFile_, std::ios::trunc) << StateText() << "\n";
}

}  // namespace tools
