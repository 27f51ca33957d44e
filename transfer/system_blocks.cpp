#include "transfer/system_blocks.h"

#include "transfer/image_encoding.h"
#include "transfer/radio_image.h"

namespace transfer {

using model::ChannelMark;
using model::Integer;
using model::SystemRecord;

namespace {

bool Set(long field) { return field > 0; }
constexpr int kTagByte = 8;  // bytes 8-15 of every system block but the channel blocks

void PutTag(BlockDigits& block, const SystemRecord& system) { block.Put(kTagByte, TextHex(system.systemTag.view())); }
void TakeTag(const BlockDigits& block, SystemRecord& system) { system.systemTag = TextHexValue(block.Bytes(kTagByte, 8)); }

}  // namespace

// ---- ConventionalSystemBlock ----
//   nibbles 1-14  phone connect code, packed     nibble 15  B
//   nibble 16     disconnect code, packed        bytes 8-15 system tag

std::string EncodeConventionalSystemBlock(const SystemRecord& system) {
  BlockDigits block;
  block.PutNibbles(0, DigitPack(system.phoneConnect().view(), 14));
  block.PutNibbles(14, "B");
  block.PutNibbles(15, DigitPack(system.disconnectCode.view(), 1));
  PutTag(block, system);
  return block.str();
}

void DecodeConventionalSystemBlock(SystemRecord& system, std::string_view digits) {
  const BlockDigits block(digits);
  system.phoneConnect() = DigitUnpack(block.Nibbles(0, 14));
  system.disconnectCode = DigitUnpack(block.Nibbles(15, 1));
  TakeTag(block, system);
}

// ---- MotorolaChannelBlock: bytes 2k-2, 2k-1 the channel word of control channel k (1..8) ----

std::string EncodeMotorolaChannelBlock(const SystemRecord& system) {
  BlockDigits block;
  for (int k = 1; k <= 8; ++k) block.Put(2 * k - 2, ChannelWord(system.channelCodes[k]));
  return block.str();
}

void DecodeMotorolaChannelBlock(SystemRecord& system, std::string_view digits) {
  const BlockDigits block(digits);
  for (int k = 1; k <= 8; ++k)
    system.channelCodes[k] = static_cast<Integer>(ChannelWordValue(block.Bytes(2 * k - 2, 2)));
}

// ---- MotorolaSystemBlock ----
//   bytes 0-1  control channel 9     byte 6     system ID (low 6 bits), 40 busy scan hold,
//   bytes 2-3  control channel 10               80 Motorola system flag
//   bytes 4-5  0001                  byte 7     connect tone code
//                                    bytes 8-15 system tag

namespace {

constexpr int kConnectToneCodes[8] = {0x06, 0x09, 0x0C, 0x0F, 0x13, 0x17, 0x1B, 0x1E};
constexpr int kBusyScanHoldBit = 0x40;
constexpr int kMotorolaFlagBit = 0x80;

}  // namespace

int ConnectToneCode(long connectTone) {
  return connectTone >= 1 && connectTone <= 7 ? kConnectToneCodes[connectTone] : kConnectToneCodes[0];
}

std::string EncodeMotorolaSystemBlock(const SystemRecord& system) {
  BlockDigits block;
  block.Put(0, ChannelWord(system.channelCodes[9]));
  block.Put(2, ChannelWord(system.channelCodes[10]));
  block.Put(4, "0001");
  std::string id = system.systemId().trimmed();
  if (id.size() > 2) id = id.substr(id.size() - 2);
  int idByte = 0;
  for (char c : id) idByte = idByte * 16 + HexDigitValue(c);
  if (Set(system.busyScanHold)) idByte |= kBusyScanHoldBit;
  if (Set(system.motorolaSystemFlag)) idByte |= kMotorolaFlagBit;
  block.Put(6, ByteHex(idByte));
  block.Put(7, ByteHex(ConnectToneCode(system.connectTone)));
  PutTag(block, system);
  return block.str();
}

void DecodeMotorolaSystemBlock(SystemRecord& system, std::string_view digits) {
  const BlockDigits block(digits);
  system.channelCodes[9] = static_cast<Integer>(ChannelWordValue(block.Bytes(0, 2)));
  system.channelCodes[10] = static_cast<Integer>(ChannelWordValue(block.Bytes(2, 2)));
  const int idByte = block.Value(6);
  system.systemId() = WordHex(idByte & 0x3F);
  system.busyScanHold = idByte & kBusyScanHoldBit ? 1 : 0;
  system.motorolaSystemFlag = 1;
  const int tone = block.Value(7);
  for (int i = 0; i < 8; ++i)
    if (kConnectToneCodes[i] == tone) system.connectTone = static_cast<Integer>(i);
  TakeTag(block, system);
}

// ---- LtrChannelBlock ----
// Four digits per repeater channel: a flag digit 8 + 4 interconnect + 2 network
// (1 for an empty channel), then the last three digits of its channel word.
// Part 1: channels 1-8; part 2: 9-16; part 3: 17-20 and FFFFFFFFFFFFFFFF.

namespace {

constexpr int kChannelsPerBlock = 8;
constexpr int kRepeaterChannels = 20;

// Flag digit bit -> channel mark.
struct FlagMark {
  int flagBit;
  Integer mark;
};
const FlagMark kFlagMarks[] = {
    {8, ChannelMark::Programmed}, {4, ChannelMark::Interconnect}, {2, ChannelMark::Network}};

}  // namespace

std::string RepeaterWord(const SystemRecord& system, int k) {
  const long code = system.channelCodes[k];
  if (code == 0) return "1FFF";
  int flag = 8;
  for (const auto& f : kFlagMarks)
    if (f.mark != ChannelMark::Programmed && (system.channelMarks[k] & f.mark)) flag |= f.flagBit;
  return std::string(1, "0123456789ABCDEF"[flag]) + ChannelWord(code).substr(1);
}

std::string EncodeLtrChannelBlock(const SystemRecord& system, int part) {
  BlockDigits block;
  block.Put(8, "FFFFFFFFFFFFFFFF");
  const int first = (part - 1) * kChannelsPerBlock + 1;
  for (int k = first; k < first + kChannelsPerBlock && k <= kRepeaterChannels; ++k)
    block.Put(2 * (k - first), RepeaterWord(system, k));
  return block.str();
}

void DecodeLtrChannelBlock(SystemRecord& system, int part, std::string_view digits) {
  const BlockDigits block(digits);
  const int first = (part - 1) * kChannelsPerBlock + 1;
  for (int k = first; k < first + kChannelsPerBlock && k <= kRepeaterChannels; ++k) {
    const std::string word = block.Bytes(2 * (k - first), 2);
    const int flag = HexDigitValue(word[0]);
    Integer marks = 0;
    for (const auto& f : kFlagMarks)
      if (flag & f.flagBit) marks |= f.mark;
    system.channelMarks[k] = marks;
    system.channelCodes[k] = static_cast<Integer>(ChannelWordValue(word));
    if (system.channelCodes[k] == 0) system.channelMarks[k] = 0;
  }
}

// ---- LtrSystemBlock ----
//   byte 0     FC + 01 busy call back + 02 auto TX on floating system
//   byte 1     B, then the disconnect code packed
//   byte 2     block decode time       bytes 4-7   FFFFFFFF
//   byte 3     188 - data rate         bytes 8-15  system tag

namespace {

constexpr int kDataRateBase = 188;
constexpr int kNeutralDataRate = 21;

void CheckDataRate(SystemRecord& system) {
  if (system.dataRate < 1 || system.dataRate > 41) system.dataRate = kNeutralDataRate;
}

}  // namespace

std::string EncodeLtrSystemBlock(SystemRecord& system) {
  CheckDataRate(system);
  BlockDigits block;
  block.Put(0, ByteHex(0xFC | (Set(system.busyCallBack) ? 0x01 : 0) | (Set(system.autoTxOnFloating) ? 0x02 : 0)));
  block.PutNibbles(2, "B");
  block.PutNibbles(3, DigitPack(system.disconnectCode.view(), 1));
  block.Put(2, ByteHex(system.blockDecodeTime()));
  block.Put(3, ByteHex(kDataRateBase - system.dataRate));
  block.Put(4, "FFFFFFFF");
  PutTag(block, system);
  return block.str();
}

void DecodeLtrSystemBlock(SystemRecord& system, std::string_view digits) {
  const BlockDigits block(digits);
  const int flags = block.Value(0);
  system.busyCallBack = flags & 0x01 ? 1 : 0;
  system.autoTxOnFloating = flags & 0x02 ? 1 : 0;
  system.disconnectCode = DigitUnpack(block.Nibbles(3, 1));
  system.blockDecodeTime() = static_cast<Integer>(block.Value(2));
  system.dataRate = static_cast<Integer>(kDataRateBase - block.Value(3));
  CheckDataRate(system);
  TakeTag(block, system);
}

// ---- by type ----

std::string EncodeSystemBlock(SystemRecord& system, int k) {
  switch (SystemBlockCount(system.systemType)) {
    case 1: return EncodeConventionalSystemBlock(system);
    case 2: return k == 1 ? EncodeMotorolaChannelBlock(system) : EncodeMotorolaSystemBlock(system);
    default: return k <= 3 ? EncodeLtrChannelBlock(system, k) : EncodeLtrSystemBlock(system);
  }
}

void DecodeSystemBlock(SystemRecord& system, int k, std::string_view digits) {
  switch (SystemBlockCount(system.systemType)) {
    case 1: DecodeConventionalSystemBlock(system, digits); break;
    case 2:
      if (k == 1)
        DecodeMotorolaChannelBlock(system, digits);
      else
        DecodeMotorolaSystemBlock(system, digits);
      break;
    default:
      if (k <= 3)
        DecodeLtrChannelBlock(system, k, digits);
      else
        DecodeLtrSystemBlock(system, digits);
      break;
  }
}

}  // namespace transfer
