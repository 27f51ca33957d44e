#include "transfer/radio_image.h"

#include <algorithm>

#include "model/item_checks.h"
#include "model/record_operations.h"
#include "platform/fixed_text.h"
#include "transfer/block_layout.h"
#include "transfer/image_encoding.h"

namespace transfer {

using model::Configuration;
using model::Integer;
using model::SystemRecord;
using model::SystemType;

namespace {

bool Set(long field) { return field > 0; }

int UsedSystems(const Configuration& config) {
  return std::clamp<int>(config.SystemCount, 0, model::kMaxSystems);
}

bool IsConventional(long type) { return type == SystemType::Conventional; }
bool IsMotorola(long type) { return type == SystemType::MotorolaTrunking; }
bool IsLtr(long type) { return !IsConventional(type) && !IsMotorola(type); }

}  // namespace

int SystemBlockCount(long systemType) {
  if (IsConventional(systemType)) return 1;
  if (IsMotorola(systemType)) return 2;
  return 4;
}

bool HasGroupRange(const Configuration& config, int s) {
  return config.GroupRange[s] > 0 && config.GroupRange[s + model::kMaxSystems] > 0;
}

UnitAllocation AllocateUnits(const Configuration& config) {
  UnitAllocation units;
  int block = kFirstUnitBlock;
  for (int s = 1; s <= UsedSystems(config); ++s) {
    const SystemRecord& system = config.SystemTable[s];
    units.firstUnit[s] = UnitByte(block);
    for (int k = 1; k <= SystemBlockCount(system.systemType); ++k)
      units.blocks.push_back({UnitBlock::System, block++, s, k});
    const model::SlotRange groups = model::GroupSlots(config, s);
    for (int g = groups.first; g <= groups.last; ++g) units.blocks.push_back({UnitBlock::Group, block++, s, g});
    units.lastUnit[s] = UnitByte(block - 1);
  }
  units.fits = block - 1 <= kLastUnitBlock;
  return units;
}

// ---- SystemDirectory ----
//
// One DirectoryEntry, 8 bytes:
//   byte 0  unit byte of the system's first block
//   byte 1  unit byte of its last block (last GroupBlock, else last SystemBlock)
//   byte 2  type: 00 conventional; Motorola 1x (x from 5-channel restriction
//           and quick access); LTR 20 / 21 by area
//   byte 3  option bits (below)
//   byte 4  conventional, Motorola: 00 phone interconnect, FF not;
//           LTR: interconnect ID, FF none
//   byte 5  floating system x 16 + floating group, FF none
//   byte 6  TX time-out time, 00 when the timer is off
//   byte 7  00
// An unused slot is FFFFFFFFFFFF0000.

namespace {

const std::string kEmptyEntry = "FFFFFFFFFFFF0000";

bool EntryIsEmpty(std::string_view entry) { return entry.substr(0, 12) == "FFFFFFFFFFFF"; }

// The type from the type byte's digits.
long TypeOfByte(std::string_view typeByte) {
  if (typeByte == "00") return SystemType::Conventional;
  if (typeByte[0] == '1') return SystemType::MotorolaTrunking;
  return SystemType::LtrTrunking;
}
long EntryType(std::string_view entry) { return TypeOfByte(entry.substr(4, 2)); }

// Option bits of byte 3; some belong to certain types only.
enum TypeMask { kConv = 1, kMoto = 2, kLtr = 4, kAll = 7 };
struct OptionBit {
  int bit;
  int types;
  Integer SystemRecord::*field;
};
// Bit 6 is monitor (the type word) for conventional and talk permit for the
// others: handled apart. Bit 3 is never set.
const OptionBit kOptionBits[] = {
    {0x01, kAll, &SystemRecord::borderOffset},
    {0x02, kAll, &SystemRecord::endOfTxTone},
    {0x04, kAll, &SystemRecord::txTimeOutEnabled},
    {0x10, kAll, &SystemRecord::txInhibit},
    {0x20, kConv | kMoto, &SystemRecord::busyLockout},
    {0x80, kConv | kLtr, &SystemRecord::talkAroundKey},
};

int TypeBit(long type) { return IsConventional(type) ? kConv : IsMotorola(type) ? kMoto : kLtr; }

// Motorola type digit: 5-channel restriction / quick access.
struct MotorolaTypeDigit {
  char digit;
  Integer fiveChannelRestriction;
  Integer quickAccess;
};
const MotorolaTypeDigit kMotorolaTypeDigits[] = {{'0', 1, 0}, {'1', 1, 1}, {'2', 0, 0}, {'3', 0, 1}};

// Byte 2: the type, with the Motorola digit and the LTR area; the reader
// takes the type from the first digit or two.
struct TypeByteCodec {
  int width = 2;
  std::string Encode(const SystemRecord& system) const {
    if (IsConventional(system.systemType)) return "00";
    if (IsMotorola(system.systemType)) {
      const Integer fcr = Set(system.fiveChannelRestriction), qa = Set(system.quickAccess);
      for (const auto& d : kMotorolaTypeDigits)
        if (d.fiveChannelRestriction == fcr && d.quickAccess == qa) return std::string("1") + d.digit;
    }
    return system.area != 0 ? "21" : "20";
  }
  void Decode(std::string_view digits, SystemRecord& system) const {
    const long type = TypeOfByte(digits);
    system.systemType = static_cast<Integer>(type);
    if (IsMotorola(type)) {
      for (const auto& d : kMotorolaTypeDigits)
        if (digits[1] == d.digit) {
          system.fiveChannelRestriction = d.fiveChannelRestriction;
          system.quickAccess = d.quickAccess;
        }
    } else if (IsLtr(type)) {
      system.area = digits[1] == '0' ? 0 : 1;
    }
  }
};

// Byte 3: the option bits of the system's type; bit 6 is monitor (the type
// word) for conventional and talk permit for the others. Read after the type.
struct OptionByteCodec {
  int width = 2;
  std::string Encode(const SystemRecord& system) const {
    const long type = system.systemType;
    int options = 0;
    for (const auto& o : kOptionBits)
      if ((o.types & TypeBit(type)) && Set(system.*o.field)) options |= o.bit;
    if (Set(IsConventional(type) ? system.monitor() : system.talkPermit)) options |= 0x40;
    return ByteHex(options);
  }
  void Decode(std::string_view digits, SystemRecord& system) const {
    const long type = system.systemType;
    const int options = ByteValue(digits);
    for (const auto& o : kOptionBits)
      system.*o.field = (o.types & TypeBit(type)) && (options & o.bit) ? 1 : 0;
    (IsConventional(type) ? system.monitor() : system.talkPermit) = options & 0x40 ? 1 : 0;
  }
};

// Byte 4: LTR the interconnect ID (FF none, and for ID 0); the others 00
// with phone interconnect, FF without.
struct InterconnectByteCodec {
  int width = 2;
  std::string Encode(const SystemRecord& system) const {
    if (!IsLtr(system.systemType)) return Set(system.phoneInterconnect) ? "00" : "FF";
    const std::string id = platform::Trim(system.interconnectId().view());
    const long value = model::TextNumber(id);
    if (id.empty() || value == 0) return "FF";
    MustFit(value >= 1 && value < 0xFF, "an Interconnect ID", value);  // FF is none
    return ByteHex(value);
  }
  void Decode(std::string_view digits, SystemRecord& system) const {
    if (IsLtr(system.systemType))
      system.interconnectId() = digits == "FF" ? std::string() : std::to_string(ByteValue(digits));
    else
      system.phoneInterconnect = digits == "FF" ? 0 : 1;
  }
};

// Byte 5: floating system x 16 + floating group; FF none, and always for a
// conventional system.
struct FloatingByteCodec {
  int width = 2;
  std::string Encode(const SystemRecord& system) const {
    if (IsConventional(system.systemType) || system.floatingSystem == 0) return "FF";
    // A nibble each, and FF is none.
    MustFit(system.floatingSystem >= 0 && system.floatingSystem <= 0x0F, "a floating system",
            system.floatingSystem);
    MustFit(system.floatingGroup >= 0 && system.floatingGroup <= 0x0F, "a floating group", system.floatingGroup);
    const long byte = system.floatingSystem * 16L + system.floatingGroup;
    MustFit(byte != 0xFF, "a floating system and group", byte);
    return ByteHex(byte);
  }
  void Decode(std::string_view digits, SystemRecord& system) const {
    const int v = digits == "FF" ? 0 : ByteValue(digits);
    system.floatingSystem = static_cast<Integer>(v >> 4);
    system.floatingGroup = static_cast<Integer>(v & 0x0F);
  }
};

// Byte 6: the time-out time, 00 while the timer is off; a timer read as off
// (byte 3) gives time 1.
struct TimeOutByteCodec {
  int width = 2;
  std::string Encode(const SystemRecord& system) const {
    return Set(system.txTimeOutEnabled) ? ByteHex(system.txTimeOutTime) : "00";
  }
  void Decode(std::string_view digits, SystemRecord& system) const {
    system.txTimeOutTime = system.txTimeOutEnabled == 0 ? 1 : static_cast<Integer>(ByteValue(digits));
  }
};

// One entry and the unit bytes it opens with: the writer gives the
// allocation's, the reader counts the system's groups from them.
template <class System>
struct EntryFields {
  System& system;
  Integer firstUnit = 0, lastUnit = 0;
};

template <class Entry, class V>
void DirectoryEntryLayout(Entry& e, V& v) {
  v.field(AtByte(0), kByte, e.firstUnit);
  v.field(AtByte(1), kByte, e.lastUnit);
  v.field(AtByte(2), TypeByteCodec{}, e.system);
  v.field(AtByte(3), OptionByteCodec{}, e.system);
  v.field(AtByte(4), InterconnectByteCodec{}, e.system);
  v.field(AtByte(5), FloatingByteCodec{}, e.system);
  v.field(AtByte(6), TimeOutByteCodec{}, e.system);
  v.constant(AtByte(7), "00");
}

std::string EncodeEntry(const SystemRecord& system, int firstUnit, int lastUnit) {
  const EntryFields<const SystemRecord> e{system, static_cast<Integer>(firstUnit), static_cast<Integer>(lastUnit)};
  return EncodeBlock(e, [](auto& entry, auto& v) { DirectoryEntryLayout(entry, v); }).substr(0, 16);
}

}  // namespace

std::string EncodeDirectoryBlock(const Configuration& config, const UnitAllocation& units, int b) {
  std::string digits;
  for (int s = 2 * b - 1; s <= 2 * b; ++s) {
    if (s <= UsedSystems(config))
      digits += EncodeEntry(config.SystemTable[s], units.firstUnit[s], units.lastUnit[s]);
    else
      digits += kEmptyEntry;
  }
  return digits;
}

namespace {


std::string_view Entry(const std::array<std::string, kDirectoryBlocks>& blocks, int s) {
  const std::string& block = blocks[(s - 1) / 2];
  const std::size_t at = (s - 1) % 2 * 16;
  return at + 16 <= block.size() ? std::string_view(block).substr(at, 16) : std::string_view();
}

}  // namespace

std::optional<DirectoryFault> CheckDirectory(const std::array<std::string, kDirectoryBlocks>& blocks) {
  for (const std::string& block : blocks)
    if (block.size() != 32) return DirectoryFault{0, "a directory block is not 32 digits"};
  int groups = 0;
  int previousLast = kFirstUnitByte - 1;
  bool emptySeen = false;
  for (int s = 1; s <= model::kMaxSystems; ++s) {
    const std::string_view entry = Entry(blocks, s);
    if (EntryIsEmpty(entry)) {
      emptySeen = true;
      continue;
    }
    if (emptySeen) return DirectoryFault{s, "a used entry follows an empty one"};
    const int first = ByteValue(entry.substr(0, 2)), last = ByteValue(entry.substr(2, 2));
    if (first != previousLast + 1)
      return DirectoryFault{s, s == 1 ? "the first system does not start at unit 10h"
                                      : "the system does not follow the previous one"};
    const int g = (last - first) - (SystemBlockCount(EntryType(entry)) - 1);
    if (g < 0) return DirectoryFault{s, "negative group count"};
    groups += g;
    if (groups > model::kMaxGroups) return DirectoryFault{s, "more than 109 groups"};
    if (last > kLastUnitByte) return DirectoryFault{s, "more than 110 units"};
    previousLast = last;
  }
  return std::nullopt;
}

void DecodeDirectory(Configuration& config, const std::array<std::string, kDirectoryBlocks>& blocks) {
  config.SystemCount = 0;
  config.GroupCount = 0;
  config.FreeUnits = model::kMemoryBudget;
  config.GroupRange.fill(0);
  for (int s = 1; s <= model::kMaxSystems; ++s) DecodeDirectoryEntry(config, s, Entry(blocks, s));
}

void DecodeDirectoryEntry(Configuration& config, int s, std::string_view entry) {
  if (!model::OneBased<SystemRecord, model::kMaxSystems>::contains(s) || entry.size() < 16) return;
  SystemRecord& system = config.SystemTable[s];
  if (EntryIsEmpty(entry)) {
    // ResetSystemRecord: the record to its reset values, its groups emptied in place.
    system = SystemRecord{};
    const model::SlotRange groups = model::GroupSlots(config, s);
    for (int g = groups.first; g <= groups.last; ++g) {
      config.GroupTable[g] = model::GroupRecord{};
      config.GroupTable[g].ownerSystem = static_cast<Integer>(s);
    }
    return;
  }
  EntryFields<SystemRecord> e{system};
  DecodeBlock(e, entry, [](auto& fields, auto& v) { DirectoryEntryLayout(fields, v); });
  const int blocks = SystemBlockCount(system.systemType);
  config.SystemCount++;
  config.FreeUnits -= blocks;

  const int g = (e.lastUnit - e.firstUnit) - (blocks - 1);
  config.GroupRange[s] = static_cast<Integer>(config.GroupCount + 1);
  config.GroupCount = static_cast<Integer>(config.GroupCount + g);
  config.GroupRange[s + model::kMaxSystems] = config.GroupCount;
  config.FreeUnits = static_cast<Integer>(config.FreeUnits - g);
}

// ---- CommonBlock ----
//
//   byte 0  PTT hold time          byte 8-10   scan timing 1-3
//   byte 1  dial speed             byte 11-13  scan parameter A 1-3
//   byte 2  first digit delay      byte 14     home system, FF none
//   byte 3  10h                    byte 15     home group, FF none
//   byte 4  system tag timer
//   byte 5  RX scan resume delay
//   byte 6  TX scan resume delay
//   byte 7  switches: 01 scan, 04 scan revert, 08 TX scan revert, 10 alert tone,
//           20 phone time-out timer, 40 auto interconnect, 80 failsoft alert

namespace {

using model::CommonDataRecord;

struct CommonBit {
  int bit;
  Integer CommonDataRecord::*field;
};
const CommonBit kCommonBits[] = {
    {0x01, &CommonDataRecord::scanEnabled},       {0x04, &CommonDataRecord::scanRevert},
    {0x08, &CommonDataRecord::txScanRevert},      {0x10, &CommonDataRecord::alertTone},
    {0x20, &CommonDataRecord::phoneTimeOutTimer}, {0x40, &CommonDataRecord::autoInterconnect},
    {0x80, &CommonDataRecord::failsoftAlert},
};
constexpr int kCommonSwitchByte = 7;
constexpr int kScanTimingByte = 8;
constexpr int kScanParamAByte = 11;

template <class Common, class V>
void CommonLayout(Common& c, V& v) {
  v.field(AtByte(0), kByte, c.pttHoldTime);
  v.field(AtByte(1), kByte, c.dialSpeed);
  v.field(AtByte(2), kByte, c.firstDigitDelay);
  v.constant(AtByte(3), "10");
  v.field(AtByte(4), kByte, c.systemTagTimer);
  v.field(AtByte(5), kByte, c.rxScanResumeDelay);
  v.field(AtByte(6), kByte, c.txScanResumeDelay);
  for (const auto& b : kCommonBits) v.flag(AtByte(kCommonSwitchByte), b.bit, c.*b.field);
  for (int i = 1; i <= 3; ++i) {
    v.field(AtByte(kScanTimingByte + i - 1), kByte, c.scanTiming[i]);
    v.field(AtByte(kScanParamAByte + i - 1), kByte, c.scanParamA[i]);
  }
  v.field(AtByte(14), kByteOrNone, c.homeSystem);
  v.field(AtByte(15), kByteOrNone, c.homeGroup);
}

// ---- AniBlock: bytes 0-7 BBBBBBBBBBBBBBBB, bytes 8-15 the ANI code packed ----
template <class Common, class V>
void AniLayout(Common& c, V& v) {
  v.constant(AtByte(0), "BBBBBBBBBBBBBBBB");
  v.field(AtByte(8), DialDigitsCodec{16}, c.aniCode);
}

// ---- DtmfBlocks: block 8 + j holds memory 2j+1 in bytes 0-7, 2j+2 in bytes 8-15 ----
template <class Common, class V>
void DtmfLayout(Common& c, int j, V& v) {
  v.field(AtByte(0), DialDigitsCodec{16}, c.dtmfMemory[2 * j + 1]);
  v.field(AtByte(8), DialDigitsCodec{16}, c.dtmfMemory[2 * j + 2]);
}

// ---- GroupMemoryBlock: byte 0 00; byte s (1..10) 00 group memory on, FF off; 11-15 00 ----
// Any byte that starts with 0 reads as on.
struct GroupMemoryCodec {
  int width = 2;
  std::string Encode(long groupMemory) const { return Set(groupMemory) ? "00" : "FF"; }
  void Decode(std::string_view digits, Integer& groupMemory) const { groupMemory = digits[0] == '0' ? 1 : 0; }
};

template <class Config, class V>
void GroupMemoryLayout(Config& config, V& v) {
  for (int s = 1; s <= model::kMaxSystems; ++s) v.field(AtByte(s), GroupMemoryCodec{}, config.SystemTable[s].groupMemory);
}

}  // namespace

std::string EncodeCommonBlock(const Configuration& config) {
  return EncodeBlock(config.CommonData, [](auto& c, auto& v) { CommonLayout(c, v); });
}

void DecodeCommonBlock(Configuration& config, std::string_view digits) {
  DecodeBlock(config.CommonData, digits, [](auto& c, auto& v) { CommonLayout(c, v); });
}

std::string EncodeAniBlock(const Configuration& config) {
  return EncodeBlock(config.CommonData, [](auto& c, auto& v) { AniLayout(c, v); });
}

void DecodeAniBlock(Configuration& config, std::string_view digits) {
  DecodeBlock(config.CommonData, digits, [](auto& c, auto& v) { AniLayout(c, v); });
}

std::string EncodeDtmfBlock(const Configuration& config, int j) {
  return EncodeBlock(config.CommonData, [j](auto& c, auto& v) { DtmfLayout(c, j, v); });
}

void DecodeDtmfBlock(Configuration& config, int j, std::string_view digits) {
  DecodeBlock(config.CommonData, digits, [j](auto& c, auto& v) { DtmfLayout(c, j, v); });
}

std::string EncodeGroupMemoryBlock(const Configuration& config) {
  return EncodeBlock(config, [](auto& c, auto& v) { GroupMemoryLayout(c, v); });
}

void DecodeGroupMemoryBlock(Configuration& config, std::string_view digits) {
  DecodeBlock(config, digits, [](auto& c, auto& v) { GroupMemoryLayout(c, v); });
}

std::string EncodeClosingBlock() { return std::string(32, '0'); }

std::string SerialNumberFromIdent(std::string_view digits) {
  return "U" + BlockDigits(digits).Bytes(1, 3);
}

}  // namespace transfer
