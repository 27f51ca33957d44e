#include "transfer/system_blocks.h"

#include "transfer/block_layout.h"
#include "transfer/image_encoding.h"
#include "transfer/radio_image.h"

namespace transfer {

using model::ChannelMark;
using model::Integer;
using model::SystemRecord;

namespace {

bool Set(long field) { return field > 0; }

template <class Record, class V>
void TagLayout(Record& r, V& v) {
  v.field(kTagPosition, kTag, r.systemTag);
}

}  // namespace

// ---- ConventionalSystemBlock ----
//   nibbles 0-13  phone connect code, packed     nibble 14  B
//   nibble 15     disconnect code, packed        bytes 8-15 system tag

namespace {

template <class System, class V>
void ConventionalSystemLayout(System& s, V& v) {
  v.field(AtNibble(0), DialDigitsCodec{14}, s.phoneConnect());
  v.constant(AtNibble(14), "B");
  v.field(AtNibble(15), DialDigitsCodec{1}, s.disconnectCode);
  TagLayout(s, v);
}

}  // namespace

std::string EncodeConventionalSystemBlock(const SystemRecord& system) {
  return EncodeBlock(system, [](auto& s, auto& v) { ConventionalSystemLayout(s, v); });
}

void DecodeConventionalSystemBlock(SystemRecord& system, std::string_view digits) {
  DecodeBlock(system, digits, [](auto& s, auto& v) { ConventionalSystemLayout(s, v); });
}

// ---- MotorolaChannelBlock: bytes 2k-2, 2k-1 the channel word of control channel k (1..8) ----

namespace {

template <class System, class V>
void MotorolaChannelLayout(System& s, V& v) {
  for (int k = 1; k <= 8; ++k) v.field(AtByte(2 * k - 2), kChannelWord, s.channelCodes[k]);
}

}  // namespace

std::string EncodeMotorolaChannelBlock(const SystemRecord& system) {
  return EncodeBlock(system, [](auto& s, auto& v) { MotorolaChannelLayout(s, v); });
}

void DecodeMotorolaChannelBlock(SystemRecord& system, std::string_view digits) {
  DecodeBlock(system, digits, [](auto& s, auto& v) { MotorolaChannelLayout(s, v); });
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

// The last two hex digits of the System ID text with the two flag bits; the
// ID reads back as 4 digits of its low 6 bits, and the radio's system is
// always a Motorola system.
struct SystemIdByteCodec {
  int width = 2;
  std::string Encode(const SystemRecord& system) const {
    std::string id = system.systemId().trimmed();
    if (id.size() > 2) id = id.substr(id.size() - 2);
    int idByte = 0;
    for (char c : id) idByte = idByte * 16 + HexDigitValue(c);
    // Above 3Fh the ID would set the flag bits.
    MustFit(idByte <= 0x3F, "a System ID", idByte);
    if (Set(system.busyScanHold)) idByte |= kBusyScanHoldBit;
    if (Set(system.motorolaSystemFlag)) idByte |= kMotorolaFlagBit;
    return ByteHex(idByte);
  }
  void Decode(std::string_view digits, SystemRecord& system) const {
    const int idByte = ByteValue(digits);
    system.systemId() = WordHex(idByte & 0x3F);
    system.busyScanHold = idByte & kBusyScanHoldBit ? 1 : 0;
    system.motorolaSystemFlag = 1;
  }
};

// A code the table does not hold leaves the connect tone as it was.
struct ConnectToneCodec {
  int width = 2;
  std::string Encode(long connectTone) const { return ByteHex(ConnectToneCode(connectTone)); }
  void Decode(std::string_view digits, Integer& connectTone) const {
    const int code = ByteValue(digits);
    for (int i = 0; i < 8; ++i)
      if (kConnectToneCodes[i] == code) connectTone = static_cast<Integer>(i);
  }
};

template <class System, class V>
void MotorolaSystemLayout(System& s, V& v) {
  v.field(AtByte(0), kChannelWord, s.channelCodes[9]);
  v.field(AtByte(2), kChannelWord, s.channelCodes[10]);
  v.constant(AtByte(4), "0001");
  v.field(AtByte(6), SystemIdByteCodec{}, s);
  v.field(AtByte(7), ConnectToneCodec{}, s.connectTone);
  TagLayout(s, v);
}

}  // namespace

int ConnectToneCode(long connectTone) {
  return connectTone >= 1 && connectTone <= 7 ? kConnectToneCodes[connectTone] : kConnectToneCodes[0];
}

std::string EncodeMotorolaSystemBlock(const SystemRecord& system) {
  return EncodeBlock(system, [](auto& s, auto& v) { MotorolaSystemLayout(s, v); });
}

void DecodeMotorolaSystemBlock(SystemRecord& system, std::string_view digits) {
  DecodeBlock(system, digits, [](auto& s, auto& v) { MotorolaSystemLayout(s, v); });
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

// Repeater channel k: its code and marks in one word; a channel without a
// code reads back without marks.
struct RepeaterWordCodec {
  int k;
  int width = 4;
  std::string Encode(const SystemRecord& system) const { return RepeaterWord(system, k); }
  void Decode(std::string_view word, SystemRecord& system) const {
    const int flag = HexDigitValue(word[0]);
    Integer marks = 0;
    for (const auto& f : kFlagMarks)
      if (flag & f.flagBit) marks |= f.mark;
    system.channelMarks[k] = marks;
    system.channelCodes[k] = static_cast<Integer>(ChannelWordValue(word));
    if (system.channelCodes[k] == 0) system.channelMarks[k] = 0;
  }
};

template <class System, class V>
void LtrChannelLayout(System& s, int part, V& v) {
  const int first = (part - 1) * kChannelsPerBlock + 1;
  for (int i = 0; i < kChannelsPerBlock; ++i) {
    const int k = first + i;
    if (k <= kRepeaterChannels)
      v.field(AtByte(2 * i), RepeaterWordCodec{k}, s);
    else
      v.constant(AtByte(2 * i), "FFFF");
  }
}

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
  return EncodeBlock(system, [part](auto& s, auto& v) { LtrChannelLayout(s, part, v); });
}

void DecodeLtrChannelBlock(SystemRecord& system, int part, std::string_view digits) {
  DecodeBlock(system, digits, [part](auto& s, auto& v) { LtrChannelLayout(s, part, v); });
}

// ---- LtrSystemBlock ----
//   byte 0     FC + 01 busy call back + 02 auto TX on floating system
//   byte 1     B, then the disconnect code packed
//   byte 2     block decode time       bytes 4-7   FFFFFFFF
//   byte 3     188 - data rate         bytes 8-15  system tag

namespace {

constexpr int kDataRateBase = 188;
constexpr int kNeutralDataRate = 21;

bool DataRateInRange(long rate) { return rate >= 1 && rate <= 41; }

// 188 - data rate; a byte that gives a rate outside 1..41 reads as the
// neutral rate.
struct DataRateCodec {
  int width = 2;
  std::string Encode(long rate) const { return ByteHex(kDataRateBase - rate); }
  void Decode(std::string_view digits, Integer& rate) const {
    rate = static_cast<Integer>(kDataRateBase - ByteValue(digits));
    if (!DataRateInRange(rate)) rate = kNeutralDataRate;
  }
};

template <class System, class V>
void LtrSystemLayout(System& s, V& v) {
  v.constant(AtByte(0), "FC");
  v.flag(AtByte(0), 0x01, s.busyCallBack);
  v.flag(AtByte(0), 0x02, s.autoTxOnFloating);
  v.constant(AtNibble(2), "B");
  v.field(AtNibble(3), DialDigitsCodec{1}, s.disconnectCode);
  v.field(AtByte(2), kByte, s.blockDecodeTime());
  v.field(AtByte(3), DataRateCodec{}, s.dataRate);
  v.constant(AtByte(4), "FFFFFFFF");
  TagLayout(s, v);
}

}  // namespace

void RepairDataRate(SystemRecord& system) {
  if (!DataRateInRange(system.dataRate)) system.dataRate = kNeutralDataRate;
}

std::string EncodeLtrSystemBlock(const SystemRecord& system) {
  return EncodeBlock(system, [](auto& s, auto& v) { LtrSystemLayout(s, v); });
}

void DecodeLtrSystemBlock(SystemRecord& system, std::string_view digits) {
  DecodeBlock(system, digits, [](auto& s, auto& v) { LtrSystemLayout(s, v); });
}

// ---- by type ----

void PrepareSystemBlock(SystemRecord& system, int k) {
  if (SystemBlockCount(system.systemType) == 4 && k == 4) RepairDataRate(system);
}

std::string EncodeSystemBlock(const SystemRecord& system, int k) {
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
