#include "transfer/radio_image.h"

#include <algorithm>

#include "transfer/image_encoding.h"

namespace transfer {

using model::Configuration;
using model::Integer;
using model::SystemRecord;
using model::SystemType;

namespace {

bool Set(long field) { return field > 0; }

int UsedSystems(const Configuration& config) {
  return std::clamp<int>(config.SystemCount, 0, model::MaxSystems);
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

UnitAllocation AllocateUnits(const Configuration& config) {
  UnitAllocation units;
  int block = kFirstUnitBlock;
  for (int s = 1; s <= UsedSystems(config); ++s) {
    const SystemRecord& system = config.SystemTable[s];
    units.firstUnit[s] = UnitByte(block);
    for (int k = 1; k <= SystemBlockCount(system.systemType); ++k)
      units.blocks.push_back({UnitBlock::System, block++, s, k});
    const int first = config.GroupRange[s], last = config.GroupRange[s + 10];
    if (first > 0 && last > 0)
      for (int g = first; g <= std::min<int>(last, model::MaxGroups); ++g)
        units.blocks.push_back({UnitBlock::Group, block++, s, g});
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

std::string TypeByte(const SystemRecord& system) {
  if (IsConventional(system.systemType)) return "00";
  if (IsMotorola(system.systemType)) {
    const Integer fcr = Set(system.fiveChannelRestriction), qa = Set(system.quickAccess);
    for (const auto& d : kMotorolaTypeDigits)
      if (d.fiveChannelRestriction == fcr && d.quickAccess == qa) return std::string("1") + d.digit;
  }
  return system.area != 0 ? "21" : "20";
}

std::string EncodeEntry(const SystemRecord& system, int firstUnit, int lastUnit) {
  const long type = system.systemType;
  BlockDigits entry;
  entry.Put(0, ByteHex(firstUnit));
  entry.Put(1, ByteHex(lastUnit));
  entry.Put(2, TypeByte(system));
  int options = 0;
  for (const auto& o : kOptionBits)
    if ((o.types & TypeBit(type)) && Set(system.*o.field)) options |= o.bit;
  if (Set(IsConventional(type) ? system.monitor() : system.talkPermit)) options |= 0x40;
  entry.Put(3, ByteHex(options));
  if (IsLtr(type)) {
    const std::string id = Trim(system.interconnectId().view());
    const long value = DecimalValue(id);
    entry.Put(4, id.empty() || value == 0 ? "FF" : ByteHex(value));
  } else {
    entry.Put(4, Set(system.phoneInterconnect) ? "00" : "FF");
  }
  entry.Put(5, IsConventional(type) || system.floatingSystem == 0
                   ? "FF"
                   : ByteHex(system.floatingSystem * 16L + system.floatingGroup));
  entry.Put(6, Set(system.txTimeOutEnabled) ? ByteHex(system.txTimeOutTime) : "00");
  entry.Put(7, "00");
  return entry.Bytes(0, 8);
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

bool EntryIsEmpty(std::string_view entry) { return entry.substr(0, 12) == "FFFFFFFFFFFF"; }

long EntryType(std::string_view entry) {
  if (entry.substr(4, 2) == "00") return SystemType::Conventional;
  if (entry[4] == '1') return SystemType::MotorolaTrunking;
  return SystemType::LtrTrunking;
}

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
  for (int s = 1; s <= model::MaxSystems; ++s) {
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
    if (groups > model::MaxGroups) return DirectoryFault{s, "more than 109 groups"};
    if (last > kLastUnitByte) return DirectoryFault{s, "more than 110 units"};
    previousLast = last;
  }
  return std::nullopt;
}

void DecodeDirectory(Configuration& config, const std::array<std::string, kDirectoryBlocks>& blocks) {
  config.SystemCount = 0;
  config.GroupCount = 0;
  config.FreeUnits = model::MemoryBudget;
  config.GroupRange.fill(0);
  for (int s = 1; s <= model::MaxSystems; ++s) DecodeDirectoryEntry(config, s, Entry(blocks, s));
}

void DecodeDirectoryEntry(Configuration& config, int s, std::string_view entry) {
  if (!model::OneBased<SystemRecord, model::MaxSystems>::contains(s) || entry.size() < 16) return;
  SystemRecord& system = config.SystemTable[s];
  if (EntryIsEmpty(entry)) {
    // ResetSystemRecord: the record to its reset values, its groups emptied in place.
    system = SystemRecord{};
    const int first = config.GroupRange[s], last = config.GroupRange[s + 10];
    if (first > 0 && last > 0)
      for (int g = first; g <= std::min<int>(last, model::MaxGroups); ++g) {
        config.GroupTable[g] = model::GroupRecord{};
        config.GroupTable[g].ownerSystem = static_cast<Integer>(s);
      }
    return;
  }
  const BlockDigits e(entry);
  const long type = EntryType(entry);
  const int blocks = SystemBlockCount(type);
  system.systemType = static_cast<Integer>(type);
  if (IsMotorola(type)) {
    for (const auto& d : kMotorolaTypeDigits)
      if (entry[5] == d.digit) {
        system.fiveChannelRestriction = d.fiveChannelRestriction;
        system.quickAccess = d.quickAccess;
      }
  } else if (IsLtr(type)) {
    system.area = entry[5] == '0' ? 0 : 1;
  }
  config.SystemCount++;
  config.FreeUnits -= blocks;

  const int g = (e.Value(1) - e.Value(0)) - (blocks - 1);
  config.GroupRange[s] = static_cast<Integer>(config.GroupCount + 1);
  config.GroupCount = static_cast<Integer>(config.GroupCount + g);
  config.GroupRange[s + 10] = config.GroupCount;
  config.FreeUnits = static_cast<Integer>(config.FreeUnits - g);

  const int options = e.Value(3);
  for (const auto& o : kOptionBits)
    system.*o.field = (o.types & TypeBit(type)) && (options & o.bit) ? 1 : 0;
  (IsConventional(type) ? system.monitor() : system.talkPermit) = options & 0x40 ? 1 : 0;

  if (IsLtr(type))
    system.interconnectId() = e.Byte(4) == "FF" ? std::string() : std::to_string(e.Value(4));
  else
    system.phoneInterconnect = e.Byte(4) == "FF" ? 0 : 1;

  if (e.Byte(5) == "FF") {
    system.floatingSystem = 0;
    system.floatingGroup = 0;
  } else {
    system.floatingSystem = static_cast<Integer>(e.Value(5) >> 4);
    system.floatingGroup = static_cast<Integer>(e.Value(5) & 0x0F);
  }
  system.txTimeOutTime = system.txTimeOutEnabled == 0 ? 1 : static_cast<Integer>(e.Value(6));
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

struct CommonByte {
  int byte;
  Integer CommonDataRecord::*field;
  bool ffIsNone;  // 0 travels as FF and FF reads back as 0
};
const CommonByte kCommonBytes[] = {
    {0, &CommonDataRecord::pttHoldTime, false},       {1, &CommonDataRecord::dialSpeed, false},
    {2, &CommonDataRecord::firstDigitDelay, false},   {4, &CommonDataRecord::systemTagTimer, false},
    {5, &CommonDataRecord::rxScanResumeDelay, false}, {6, &CommonDataRecord::txScanResumeDelay, false},
    {14, &CommonDataRecord::homeSystem, true},        {15, &CommonDataRecord::homeGroup, true},
};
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
constexpr int kCommonConstantByte = 3;
constexpr int kCommonSwitchByte = 7;
constexpr int kScanTimingByte = 8;
constexpr int kScanParamAByte = 11;

}  // namespace

std::string EncodeCommonBlock(const Configuration& config) {
  const CommonDataRecord& c = config.CommonData;
  BlockDigits block;
  for (const auto& f : kCommonBytes) {
    const long v = c.*f.field;
    block.Put(f.byte, f.ffIsNone && v == 0 ? "FF" : ByteHex(v));
  }
  block.Put(kCommonConstantByte, "10");
  int switches = 0;
  for (const auto& b : kCommonBits)
    if (Set(c.*b.field)) switches |= b.bit;
  block.Put(kCommonSwitchByte, ByteHex(switches));
  for (int i = 1; i <= 3; ++i) {
    block.Put(kScanTimingByte + i - 1, ByteHex(c.scanTiming[i]));
    block.Put(kScanParamAByte + i - 1, ByteHex(c.scanParamA[i]));
  }
  return block.str();
}

void DecodeCommonBlock(Configuration& config, std::string_view digits) {
  CommonDataRecord& c = config.CommonData;
  const BlockDigits block(digits);
  for (const auto& f : kCommonBytes)
    c.*f.field = f.ffIsNone && block.Byte(f.byte) == "FF" ? 0 : static_cast<Integer>(block.Value(f.byte));
  const int switches = block.Value(kCommonSwitchByte);
  for (const auto& b : kCommonBits) c.*b.field = switches & b.bit ? 1 : 0;
  for (int i = 1; i <= 3; ++i) {
    c.scanTiming[i] = static_cast<Integer>(block.Value(kScanTimingByte + i - 1));
    c.scanParamA[i] = static_cast<Integer>(block.Value(kScanParamAByte + i - 1));
  }
}

// ---- AniBlock: bytes 0-7 BBBBBBBBBBBBBBBB, bytes 8-15 the ANI code packed ----

std::string EncodeAniBlock(const Configuration& config) {
  return std::string(16, 'B') + DigitPack(config.CommonData.aniCode.view(), 16);
}

void DecodeAniBlock(Configuration& config, std::string_view digits) {
  config.CommonData.aniCode = DigitUnpack(BlockDigits(digits).Bytes(8, 8));
}

// ---- DtmfBlocks: block 8 + j holds memory 2j+1 in bytes 0-7, 2j+2 in bytes 8-15 ----

std::string EncodeDtmfBlock(const Configuration& config, int j) {
  const auto& memories = config.CommonData.dtmfMemory;
  return DigitPack(memories[2 * j + 1].view(), 16) + DigitPack(memories[2 * j + 2].view(), 16);
}

void DecodeDtmfBlock(Configuration& config, int j, std::string_view digits) {
  const BlockDigits block(digits);
  config.CommonData.dtmfMemory[2 * j + 1] = DigitUnpack(block.Bytes(0, 8));
  config.CommonData.dtmfMemory[2 * j + 2] = DigitUnpack(block.Bytes(8, 8));
}

// ---- GroupMemoryBlock: byte 0 00; byte s (1..10) 00 group memory on, FF off; 11-15 00 ----

std::string EncodeGroupMemoryBlock(const Configuration& config) {
  BlockDigits block;
  for (int s = 1; s <= model::MaxSystems; ++s)
    block.Put(s, Set(config.SystemTable[s].groupMemory) ? "00" : "FF");
  return block.str();
}

void DecodeGroupMemoryBlock(Configuration& config, std::string_view digits) {
  const BlockDigits block(digits);
  for (int s = 1; s <= model::MaxSystems; ++s)
    config.SystemTable[s].groupMemory = block.Byte(s)[0] == '0' ? 1 : 0;
}

std::string EncodeClosingBlock() { return std::string(32, '0'); }

std::string SerialNumberFromIdent(std::string_view digits) {
  return "U" + BlockDigits(digits).Bytes(1, 3);
}

}  // namespace transfer
