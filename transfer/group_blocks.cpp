#include "transfer/group_blocks.h"

#include <algorithm>

#include "model/item_checks.h"
#include "model/size_codes.h"
#include "platform/fixed_text.h"
#include "transfer/block_layout.h"
#include "transfer/image_encoding.h"
#include "transfer/radio_image.h"

namespace transfer {

using model::GroupRecord;
using model::Integer;
using model::ToneType;

namespace {

bool Set(long field) { return field > 0; }

template <class Record, class V>
void TagLayout(Record& r, V& v) {
  v.field(kTagPosition, kTag, r.groupTag);
}

}  // namespace

// ---- ConventionalGroupBlock ----
//   bytes 0-1  FCC channel word            byte 6     options (below)
//   byte 2     RX tone code, 00 no tone    byte 7     FF
//   bytes 3-4  second channel word: the    bytes 8-15 group tag
//              simplex word when simplex
//   byte 5     TX tone code, 00 no tone
// Options: bits 0-1 ANI sequence (1 and 2 swapped), 04 tone lockout,
// 08 always, bits 4-7 tone pairing.

namespace {

constexpr int kDuplexOffset = 1800;
constexpr int kAniSwap[4] = {0, 2, 1, 3};  // its own inverse
constexpr int kToneLockoutBit = 0x04;
constexpr int kAlwaysBit = 0x08;

struct TonePairing {
  int pairing;
  Integer rxToneType, txToneType;
  Integer squelchTailElim;  // -1: not part of the pairing
};
const TonePairing kTonePairings[] = {
    {1, ToneType::Dcs, ToneType::Dcs, -1},
    {2, ToneType::DcsInvert, ToneType::DcsInvert, -1},
    {3, ToneType::DcsInvert, ToneType::Dcs, -1},
    {4, ToneType::Dcs, ToneType::DcsInvert, -1},
    {5, ToneType::Ctcss, ToneType::Ctcss, 0},
    {6, ToneType::Ctcss, ToneType::Ctcss, 1},
};

int PairingOf(const GroupRecord& group) {
  for (const auto& p : kTonePairings)
    if (p.rxToneType == group.rxToneType() && p.txToneType == group.txToneType() &&
        (p.squelchTailElim < 0 || p.squelchTailElim == (Set(group.squelchTailElim()) ? 1 : 0)))
      return p.pairing;
  return 0;
}

// A tone code travels only with its tone type; 00 (no tone) reads back as code 1.
struct ToneCodeCodec {
  int typeWord, codeWord;  // typed words: rx 6 and 8, tx 7 and 9
  int width = 2;
  std::string Encode(const GroupRecord& group) const {
    return group.typedWords[typeWord] == ToneType::NoTone ? "00" : ByteHex(group.typedWords[codeWord]);
  }
  void Decode(std::string_view digits, GroupRecord& group) const {
    const int code = ByteValue(digits);
    group.typedWords[codeWord] = static_cast<Integer>(code == 0 ? 1 : code);
  }
};
const ToneCodeCodec kRxToneCode{6, 8}, kTxToneCode{7, 9};

// The second channel word: the simplex word when simplex, else the FCC
// channel word again. It reads back as simplex when it is not the channel
// word; the FCC channel is read first.
struct SecondChannelWordCodec {
  int width = 4;
  std::string Encode(const GroupRecord& group) const {
    return Set(group.simplex()) ? WordHex(group.fccChannel() - 1L + kDuplexOffset) : ChannelWord(group.fccChannel());
  }
  void Decode(std::string_view digits, GroupRecord& group) const {
    group.simplex() = ChannelWordValue(digits) == group.fccChannel() ? 0 : 1;
  }
};

// ANI sequence, tone lockout and the tone pairing in one byte.
struct ConventionalOptionsCodec {
  int width = 2;
  std::string Encode(const GroupRecord& group) const {
    const long ani = group.aniSequence();
    int options = (ani >= 0 && ani <= 3 ? kAniSwap[ani] : 0) | kAlwaysBit | (PairingOf(group) << 4);
    if (Set(group.toneLockout())) options |= kToneLockoutBit;
    return ByteHex(options);
  }
  void Decode(std::string_view digits, GroupRecord& group) const {
    const int options = ByteValue(digits);
    group.aniSequence() = static_cast<Integer>(kAniSwap[options & 0x03]);
    group.toneLockout() = options & kToneLockoutBit ? 1 : 0;
    group.squelchTailElim() = 0;
    const int pairing = options >> 4;
    if (pairing == 0) {
      group.rxToneType() = ToneType::NoTone;
      group.txToneType() = ToneType::NoTone;
    }
    for (const auto& p : kTonePairings)
      if (p.pairing == pairing) {
        group.rxToneType() = p.rxToneType;
        group.txToneType() = p.txToneType;
        if (p.squelchTailElim > 0) group.squelchTailElim() = 1;
      }
  }
};

template <class Group, class V>
void ConventionalGroupLayout(Group& g, V& v) {
  v.field(AtByte(0), kChannelWord, g.fccChannel());
  v.field(AtByte(2), kRxToneCode, g);
  v.field(AtByte(3), SecondChannelWordCodec{}, g);
  v.field(AtByte(5), kTxToneCode, g);
  v.field(AtByte(6), ConventionalOptionsCodec{}, g);
  v.constant(AtByte(7), "FF");
  TagLayout(g, v);
}

}  // namespace

std::string EncodeConventionalGroupBlock(const GroupRecord& group) {
  return EncodeBlock(group, [](auto& g, auto& v) { ConventionalGroupLayout(g, v); });
}

void DecodeConventionalGroupBlock(GroupRecord& group, std::string_view digits) {
  DecodeBlock(group, digits, [](auto& g, auto& v) { ConventionalGroupLayout(g, v); });
}

// ---- MotorolaGroupBlock ----
//   bytes 0-1  fleet, subfleet and unit digits packed by the size code
//   byte 2     size code                     bytes 5-7  FFFFFF
//   bytes 3-4  failsoft word                 bytes 8-15 group tag
// Failsoft word: 8 (failsoft alert on) or 0, then the last three digits of
// the channel word; FFFF for none.

namespace {

enum Digit { F2, F1, F0, S, U2, U1, U0 };

template <typename Digits>
auto& DigitRef(Digits& d, Digit which) {
  switch (which) {
    case F2: return d.f2;
    case F1: return d.f1;
    case F0: return d.f0;
    case S: return d.s;
    case U2: return d.u2;
    case U1: return d.u1;
    default: return d.u0;
  }
}

// One piece of a packed byte: bits lo.. of a digit (width of them, 0 = the
// whole rest of the digit, unmasked) placed at bit `to` of the byte.
struct Piece {
  Digit digit;
  int lo;
  int width;
  int to;
};
struct Packing {
  Piece byte0[3];
  Piece byte1[4];
  int pieces0, pieces1;
};

// Writer, by size code 1..14 (A B C D E F G H I J K M O Q).
const Packing kPackings[14] = {
    /* A */ {{{F2, 0, 0, 5}, {F1, 0, 0, 2}, {F0, 2, 2, 0}}, {{F0, 0, 2, 6}, {S, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 3},
    /* B */ {{{F2, 0, 0, 5}, {F0, 0, 0, 1}, {S, 2, 1, 0}}, {{S, 0, 2, 6}, {U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 3},
    /* C */ {{{F2, 0, 0, 5}, {F0, 0, 0, 2}, {S, 1, 2, 0}}, {{S, 0, 1, 7}, {U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 3},
    /* D */ {{{F2, 0, 0, 5}, {S, 0, 0, 1}, {U2, 0, 0, 0}}, {{U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 2},
    /* E */ {{{F2, 0, 0, 5}, {F1, 0, 0, 3}, {F0, 1, 3, 0}},
             {{F0, 0, 1, 7}, {S, 0, 0, 5}, {U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 4},
    /* F */ {{{F2, 0, 0, 5}, {F1, 0, 0, 4}, {F0, 0, 0, 0}}, {{S, 0, 0, 5}, {U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 3},
    /* G */ {{{F2, 0, 0, 5}, {F1, 0, 0, 4}, {F0, 0, 0, 0}}, {{S, 0, 0, 6}, {U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 3},
    /* H */ {{{F2, 0, 0, 5}, {F0, 0, 0, 1}, {S, 1, 1, 0}}, {{S, 0, 1, 7}, {U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 3},
    /* I */ {{{F2, 0, 0, 5}, {F0, 0, 0, 2}, {S, 0, 0, 0}}, {{U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 2},
    /* J */ {{{F2, 0, 0, 5}, {F0, 0, 0, 3}, {S, 0, 0, 0}}, {{U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 2},
    /* K */ {{{F2, 0, 0, 5}, {F0, 0, 0, 4}, {S, 0, 0, 0}}, {{U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 2},
    /* M */ {{{F2, 1, 0, 6}, {S, 0, 0, 2}, {U2, 0, 0, 0}}, {{U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 2},
    /* O */ {{{F2, 2, 0, 7}, {S, 0, 0, 3}, {U2, 0, 0, 0}}, {{U1, 0, 0, 4}, {U0, 0, 0, 0}}, 3, 2},
    /* Q */ {{{S, 0, 0, 4}, {U2, 0, 0, 0}}, {{U1, 0, 0, 4}, {U0, 0, 0, 0}}, 2, 2},
};

// Reader: one field of a byte (bits hi..lo) added into a digit at bit `to`.
struct Field {
  Digit digit;
  int byte;  // 0 or 1
  int hi, lo;
  int to;
};
struct Unpacking {
  Field fields[7];
  int count;
};
const Unpacking kUnpackings[14] = {
    /* A */ {{{F2, 0, 7, 5, 0}, {F1, 0, 4, 2, 0}, {F0, 0, 1, 0, 2}, {F0, 1, 7, 6, 0}, {S, 1, 5, 4, 0}, {U0, 1, 3, 0, 0}}, 6},
    /* B */ {{{F2, 0, 7, 5, 0}, {F0, 0, 4, 1, 0}, {S, 0, 0, 0, 2}, {S, 1, 7, 6, 0}, {U1, 1, 5, 4, 0}, {U0, 1, 3, 0, 0}}, 6},
    /* C */ {{{F2, 0, 7, 5, 0}, {F0, 0, 4, 2, 0}, {S, 0, 1, 0, 1}, {S, 1, 7, 7, 0}, {U1, 1, 6, 4, 0}, {U0, 1, 3, 0, 0}}, 6},
    /* D */ {{{F2, 0, 7, 5, 0}, {S, 0, 4, 1, 0}, {U2, 0, 0, 0, 0}, {U1, 1, 7, 4, 0}, {U0, 1, 3, 0, 0}}, 5},
    /* E */ {{{F2, 0, 7, 5, 0}, {F1, 0, 4, 3, 0}, {F0, 0, 2, 0, 1}, {F0, 1, 7, 7, 0}, {S, 1, 6, 5, 0}, {U1, 1, 4, 4, 0},
             {U0, 1, 3, 0, 0}}, 7},
    /* F */ {{{F2, 0, 7, 5, 0}, {F1, 0, 4, 4, 0}, {F0, 0, 3, 0, 0}, {S, 1, 7, 5, 0}, {U1, 1, 4, 4, 0}, {U0, 1, 3, 0, 0}}, 6},
    /* G */ {{{F2, 0, 7, 5, 0}, {F1, 0, 4, 4, 0}, {F0, 0, 3, 0, 0}, {S, 1, 7, 6, 0}, {U1, 1, 5, 4, 0}, {U0, 1, 3, 0, 0}}, 6},
    /* H */ {{{F2, 0, 7, 5, 0}, {F0, 0, 4, 1, 0}, {S, 0, 0, 0, 1}, {S, 1, 7, 7, 0}, {U1, 1, 6, 4, 0}, {U0, 1, 3, 0, 0}}, 6},
    /* I */ {{{F2, 0, 7, 5, 0}, {F0, 0, 4, 2, 0}, {S, 0, 1, 0, 0}, {U1, 1, 7, 4, 0}, {U0, 1, 3, 0, 0}}, 5},
    /* J */ {{{F2, 0, 7, 5, 0}, {F0, 0, 4, 3, 0}, {S, 0, 2, 0, 0}, {U1, 1, 7, 4, 0}, {U0, 1, 3, 0, 0}}, 5},
    /* K */ {{{F2, 0, 7, 5, 0}, {F0, 0, 4, 4, 0}, {S, 0, 3, 0, 0}, {U1, 1, 7, 4, 0}, {U0, 1, 3, 0, 0}}, 5},
    /* M */ {{{F2, 0, 7, 6, 1}, {S, 0, 5, 2, 0}, {U2, 0, 1, 0, 0}, {U1, 1, 7, 4, 0}, {U0, 1, 3, 0, 0}}, 5},
    /* O */ {{{F2, 0, 7, 7, 2}, {S, 0, 6, 3, 0}, {U2, 0, 2, 0, 0}, {U1, 1, 7, 4, 0}, {U0, 1, 3, 0, 0}}, 5},
    /* Q */ {{{S, 0, 7, 4, 0}, {U2, 0, 3, 0, 0}, {U1, 1, 7, 4, 0}, {U0, 1, 3, 0, 0}}, 4},
};

int PieceValue(const SizeCodeDigits& digits, const Piece& p) {
  int v = DigitRef(digits, p.digit) >> p.lo;
  if (p.width > 0) v &= (1 << p.width) - 1;
  return v << p.to;
}

char HexChar(int v) { return "0123456789ABCDEF"[v & 0x0F]; }

}  // namespace

std::array<int, 2> PackSizeCode(int sizeCode, const SizeCodeDigits& digits) {
  if (sizeCode < 1 || sizeCode > 14) return {0, 0};
  const Packing& p = kPackings[sizeCode - 1];
  std::array<int, 2> bytes{0, 0};
  for (int i = 0; i < p.pieces0; ++i) bytes[0] |= PieceValue(digits, p.byte0[i]);
  for (int i = 0; i < p.pieces1; ++i) bytes[1] |= PieceValue(digits, p.byte1[i]);
  return bytes;
}

SizeCodeDigits UnpackSizeCode(int sizeCode, int b0, int b1) {
  SizeCodeDigits d;
  if (sizeCode < 1 || sizeCode > 14) return d;
  const Unpacking& u = kUnpackings[sizeCode - 1];
  for (int i = 0; i < u.count; ++i) {
    const Field& f = u.fields[i];
    const int b = f.byte == 0 ? b0 : b1;
    DigitRef(d, f.digit) |= ((b >> f.lo) & ((1 << (f.hi - f.lo + 1)) - 1)) << f.to;
  }
  return d;
}

SizeCodeDigits SizeCodeDigitsOf(const GroupRecord& group) {
  const auto fleet = model::RightAlignedHexDigits(group.fleetNumber.view());
  const auto sub = model::RightAlignedHexDigits(group.subfleet.view());
  const auto unit = model::RightAlignedHexDigits(group.unitNumber.view());
  return {fleet[0], fleet[1], fleet[2], sub[2], unit[0], unit[1], unit[2]};
}

namespace {

// Bytes 0-2: the digits packed by the size code, then the code. A code
// outside 1..14 packs nothing and reads back without digits.
struct SizeCodeBytesCodec {
  int width = 6;
  std::string Encode(const GroupRecord& group) const {
    const auto bytes = PackSizeCode(group.sizeCode, SizeCodeDigitsOf(group));
    return ByteHex(bytes[0]) + ByteHex(bytes[1]) + ByteHex(group.sizeCode);
  }
  void Decode(std::string_view digits, GroupRecord& group) const {
    group.sizeCode = static_cast<Integer>(ByteValue(digits.substr(4, 2)));
    if (group.sizeCode >= 1 && group.sizeCode <= 14) {
      const SizeCodeDigits d =
          UnpackSizeCode(group.sizeCode, ByteValue(digits.substr(0, 2)), ByteValue(digits.substr(2, 2)));
      group.fleetNumber = std::string{HexChar(d.f2), HexChar(d.f1), HexChar(d.f0)};
      group.subfleet = std::string(1, HexChar(d.s));
      group.unitNumber = std::string{HexChar(d.u2), HexChar(d.u1), HexChar(d.u0)};
    } else {
      // Size code 0, and the codes above 14 this program never writes: no digits.
      group.fleetNumber = "";
      group.subfleet = "";
      group.unitNumber = "";
    }
  }
};

// The failsoft channel text; the flag digit is the common failsoft alert,
// which the reader does not take from here. A channel the text cannot hold
// reads as no failsoft channel.
struct FailsoftWordCodec {
  bool alert;
  int width = 4;
  std::string Encode(const model::FixedText<3>& failsoft) const {
    const long channel = model::TextNumber(failsoft.view());
    return channel > 0 ? (alert ? "8" : "0") + ChannelWord(channel).substr(1) : "FFFF";
  }
  void Decode(std::string_view digits, model::FixedText<3>& failsoft) const {
    const int channel = ChannelWordValue(digits);
    failsoft = channel == 0 ? std::string() : FittingDecimal<3>(channel);
  }
};

template <class Group, class V>
void MotorolaGroupLayout(Group& g, bool failsoftAlert, V& v) {
  v.field(AtByte(0), SizeCodeBytesCodec{}, g);
  v.field(AtByte(3), FailsoftWordCodec{failsoftAlert}, g.failsoft);
  v.constant(AtByte(5), "FFFFFF");
  TagLayout(g, v);
}

}  // namespace

std::string EncodeMotorolaGroupBlock(const GroupRecord& group, const model::CommonDataRecord& common) {
  const bool alert = Set(common.failsoftAlert);
  return EncodeBlock(group, [alert](auto& g, auto& v) { MotorolaGroupLayout(g, alert, v); });
}

void DecodeMotorolaGroupBlock(GroupRecord& group, std::string_view digits) {
  DecodeBlock(group, digits, [](auto& g, auto& v) { MotorolaGroupLayout(g, false, v); });
}

// ---- LtrGroupBlock ----
//   byte 0 TX ID   byte 1 RX 1 ID   byte 2 RX 2 ID   byte 3 RX 3 ID    (FF none)
//   byte 4 start block decode ID    byte 5 end block decode ID         (FF none)
//   byte 6 home channel (00 NONE)   byte 7 LTR group type   bytes 8-15 group tag

namespace {

// Byte -> typed word: txId w5, rx1Id w1, rx2Id w2, rx3Id w3, blockDecodeStart w13, blockDecodeEnd w14.
struct IdByte {
  int byte;
  int word;
};
const IdByte kLtrIds[] = {{0, 5}, {1, 1}, {2, 2}, {3, 3}, {4, 13}, {5, 14}};

template <class Group, class V>
void LtrGroupLayout(Group& g, V& v) {
  for (const auto& id : kLtrIds) v.field(AtByte(id.byte), kByteOrNone, g.typedWords[id.word]);
  v.field(AtByte(6), kByte, g.homeChannel());
  v.field(AtByte(7), kByte, g.ltrGroupType());
  TagLayout(g, v);
}

}  // namespace

std::string EncodeLtrGroupBlock(const GroupRecord& group) {
  return EncodeBlock(group, [](auto& g, auto& v) { LtrGroupLayout(g, v); });
}

void DecodeLtrGroupBlock(GroupRecord& group, std::string_view digits) {
  DecodeBlock(group, digits, [](auto& g, auto& v) { LtrGroupLayout(g, v); });
}

// ---- by the owning system's type ----

std::string EncodeGroupBlock(const model::Configuration& config, int s, int slot) {
  const GroupRecord& group = config.GroupTable[slot];
  switch (SystemBlockCount(config.SystemTable[s].systemType)) {
    case 1: return EncodeConventionalGroupBlock(group);
    case 2: return EncodeMotorolaGroupBlock(group, config.CommonData);
    default: return EncodeLtrGroupBlock(group);
  }
}

void DecodeGroupBlock(model::Configuration& config, int s, int slot, std::string_view digits) {
  GroupRecord& group = config.GroupTable[slot];
  group.ownerSystem = static_cast<Integer>(s);
  switch (SystemBlockCount(config.SystemTable[s].systemType)) {
    case 1: DecodeConventionalGroupBlock(group, digits); break;
    case 2: DecodeMotorolaGroupBlock(group, digits); break;
    default: DecodeLtrGroupBlock(group, digits); break;
  }
}

}  // namespace transfer
