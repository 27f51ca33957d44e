#pragma once
// The radio memory image: the memory map, the numbering of the 16-byte
// MemoryBlocks, the allocation of the 110 MemoryUnits, and the radio-wide
// blocks (directory, common data, ANI, DTMF, group memory, closing, ident).
// Encoders return the 32 digits of a block; decoders write the fields of the
// configuration they are given and nothing else.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/configuration.h"

namespace transfer {

// Single bytes and blocks outside the MemoryBlocks.
inline constexpr int kFeatureByteAddress = 0x0018;
inline constexpr int kModelByteAddress = 0x001F;
inline constexpr int kIdentBlockAddress = 0x0030;
inline constexpr int kPasswordAreaAddress = 0x07C0;  // 07C0-07DF, the last two units
inline constexpr int kPasswordFlagAddress = 0x07C8;

// MemoryBlock numbers.
inline constexpr int kFirstDirectoryBlock = 1;  // 1-5
inline constexpr int kDirectoryBlocks = 5;
inline constexpr int kCommonBlock = 6;
inline constexpr int kAniBlock = 7;
inline constexpr int kFirstDtmfBlock = 8;  // 8-12
inline constexpr int kDtmfBlocks = 5;
inline constexpr int kFirstUnitBlock = 13;  // 13-122, the MemoryUnits
inline constexpr int kLastUnitBlock = 122;
inline constexpr int kGroupMemoryBlock = 123;
inline constexpr int kClosingBlock = 124;

inline constexpr int kFirstUnitByte = 0x10;  // unit byte of block 13
inline constexpr int kLastUnitByte = 0x7D;   // unit byte of block 122

// The directory of a radio with no system; block 1 of an empty radio starts "FFFF".
inline const std::string kEmptyDirectoryBlock = "FFFFFFFFFFFF0000FFFFFFFFFFFF0000";

// MemoryBlock n starts at 0040h + (n - 1) x 16.
constexpr int BlockAddress(int n) { return 0x40 + (n - 1) * 16; }
// The unit byte of a block: its address / 16.
constexpr int UnitByte(int n) { return n + 3; }

// SystemBlocks of a system type: conventional 1, Motorola 2, LTR 4. A type
// outside 0..2 is laid out as LTR, as the reader takes any other type byte.
int SystemBlockCount(long systemType);

// One unit block of the image, in write (and read) order.
struct UnitBlock {
  enum Kind { System, Group } kind = System;
  int block = 0;      // MemoryBlock number
  int system = 0;     // system slot
  int index = 0;      // System: which of its SystemBlocks, 1-based; Group: the GroupTable slot
};

// The allocation: system by system, its SystemBlocks, then one GroupBlock per
// group of GroupRange; from block 13 on, without gaps.
struct UnitAllocation {
  std::vector<UnitBlock> blocks;
  model::OneBased<int, model::kMaxSystems> firstUnit{};  // unit bytes, 0 for unused slots
  model::OneBased<int, model::kMaxSystems> lastUnit{};
  // False when the configuration needs more than the 110 units: its last
  // blocks would land on the group memory block and past the end of memory.
  bool fits = true;
};
UnitAllocation AllocateUnits(const model::Configuration& config);
// Whether system s has a group range (both ends set); one that is set but
// empty still counts.
bool HasGroupRange(const model::Configuration& config, int s);

// ---- encoders ----
// Directory block b (1..5): the entries of system slots 2b-1 and 2b.
std::string EncodeDirectoryBlock(const model::Configuration& config, const UnitAllocation& units, int b);
std::string EncodeCommonBlock(const model::Configuration& config);
std::string EncodeAniBlock(const model::Configuration& config);
// DTMF block 8 + j (j = 0..4): memories 2j+1 and 2j+2.
std::string EncodeDtmfBlock(const model::Configuration& config, int j);
std::string EncodeGroupMemoryBlock(const model::Configuration& config);
std::string EncodeClosingBlock();

// ---- decoders (digits: the 32 data digits of a block) ----
// What a refused directory says: which entry and why.
struct DirectoryFault {
  int slot = 0;  // 1..10, 0 for the directory as a whole
  std::string reason;
};
// Checks the five directory blocks as a whole before anything is decoded:
// used entries first, the first system at unit 10h, each system right after
// the previous one's last unit, no negative group count, at most 109 groups,
// the last unit at most 7Dh. Does not look at the empty-radio mark.
std::optional<DirectoryFault> CheckDirectory(const std::array<std::string, kDirectoryBlocks>& blocks);
// Sets SystemCount and GroupCount to 0, FreeUnits to 110 and GroupRange to 0,
// then decodes the ten entries into slots 1..10. Call it only on a directory
// that CheckDirectory passed.
void DecodeDirectory(model::Configuration& config, const std::array<std::string, kDirectoryBlocks>& blocks);
// One entry (16 digits) into system slot s, counting it as the reader does.
void DecodeDirectoryEntry(model::Configuration& config, int s, std::string_view entry);

void DecodeCommonBlock(model::Configuration& config, std::string_view digits);
void DecodeAniBlock(model::Configuration& config, std::string_view digits);
void DecodeDtmfBlock(model::Configuration& config, int j, std::string_view digits);
void DecodeGroupMemoryBlock(model::Configuration& config, std::string_view digits);
// "U" followed by the six digits of ident bytes 1-3.
std::string SerialNumberFromIdent(std::string_view digits);

}  // namespace transfer
