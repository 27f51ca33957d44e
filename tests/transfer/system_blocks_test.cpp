/*
 * Pins the hexadecimal digits of a system record's radio blocks and checks that decoding gives the
 * record back. A typical case fills a SystemRecord, encodes one block of 32 digits (16 bytes),
 * compares it or a part of it with literal digits, and decodes it into a second record. Fields of
 * that second record may be preset, to show that the decoder overwrites them or leaves them alone.
 * A conventional system is tested as one block, a Motorola system as two and an LTR system as
 * four: three of channels, then one of the system's own fields.
 */
#include <gtest/gtest.h>

#include "transfer/image_encoding.h"
#include "transfer/system_blocks.h"

namespace {

using namespace transfer;
using model::ChannelMark;
using model::SystemRecord;
using model::SystemType;

// The tag as eight ASCII bytes, two hex digits each and filled up with blanks: S is 53, Y is 59,
// the blank 20, the digit 2 is 32.
const std::string kTagDigits = "5359532032202020";  // "SYS 2"

// A record with just its type and tag set. The tag has to match kTagDigits, because expected
// blocks are built by appending those digits.
SystemRecord Tagged(model::Integer type) {
  SystemRecord s;
  s.systemType = type;
  s.systemTag = "SYS 2";
  return s;
}

TEST(ConventionalSystemBlockTest, LayoutAndRoundTrip) {
  struct Case {
    const char* phone;
    const char* disconnect;
    std::string digits;
    const char* phoneBack;
  };
  // Fifteen digits of phone number, then one for the disconnect code. P is written as A, * as E, #
  // as F, and B fills unused places. A blank inside the number also becomes B, and decoding stops
  // at the first B, so "12 34" comes back as "12".
  const Case cases[] = {
      {"9P1", "#", "9A1BBBBBBBBBBBBF" + kTagDigits, "9P1"},
      {"01234567890123", "*", "0123456789012" "3BE" + kTagDigits, "01234567890123"},
      {"", "", "BBBBBBBBBBBBBBBB" + kTagDigits, ""},
      {"12 34", "5", "12B34BBBBBBBBBB5" + kTagDigits, "12"},
  };
  for (const auto& c : cases) {
    SystemRecord s = Tagged(SystemType::Conventional);
    s.phoneConnect() = c.phone;
    s.disconnectCode = c.disconnect;
    EXPECT_EQ(EncodeConventionalSystemBlock(s), c.digits) << c.phone;
    SystemRecord back;
    back.borderOffset = 1;  // not carried: kept
    DecodeConventionalSystemBlock(back, c.digits);
    EXPECT_EQ(back.phoneConnect(), c.phoneBack) << c.phone;
    EXPECT_EQ(back.disconnectCode, c.disconnect) << c.phone;
    EXPECT_EQ(back.systemTag, "SYS 2");
    EXPECT_EQ(back.borderOffset, 1);
  }
}

TEST(MotorolaSystemBlocksTest, ControlChannels) {
  SystemRecord s = Tagged(SystemType::MotorolaTrunking);
  // Codes are written one less than the record holds them, as four hex digits: 602 gives 601,
  // which is 0259, and 300 gives 012B. Code 0 means no channel and is written as FFFF, so that it
  // stays apart from code 1, which is 0000.
  const int codes[10] = {1, 602, 0, 17, 300, 0, 0, 2, 599, 250};
  for (int k = 1; k <= 10; ++k) s.channelCodes[k] = static_cast<model::Integer>(codes[k - 1]);
  EXPECT_EQ(EncodeSystemBlock(s, 1), "00000259FFFF0010012BFFFFFFFF0001");
  // Channels 1 to 8 fill the first block, so this one opens with channels 9 and 10: 599 gives 0256
  // and 250 gives 00F9.
  EXPECT_EQ(EncodeSystemBlock(s, 2).substr(0, 12), "025600F90001");
  SystemRecord back;
  // The type is set before decoding because DecodeSystemBlock is given no other hint of which
  // layout the digits follow.
  back.systemType = SystemType::MotorolaTrunking;
  DecodeSystemBlock(back, 1, EncodeSystemBlock(s, 1));
  DecodeSystemBlock(back, 2, EncodeSystemBlock(s, 2));
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(back.channelCodes[k], codes[k - 1]) << k;
  EXPECT_EQ(back.systemTag, "SYS 2");
}

TEST(MotorolaSystemBlocksTest, SystemIdByte) {
  struct Case {
    const char* systemId;
    model::Integer busyScanHold, flag;
    std::string byte6;
    const char* idBack;
    model::Integer busyBack;
  };
  // The byte at digits 12 and 13 packs three fields: the last two hex digits of the ID in bits 0
  // to 5, busyScanHold in bit 6 and the flag in bit 7. With ID 1A2B, 2B plus 40h gives 6B and 2B
  // plus 80h gives AB. The leading 1A is not carried, hence 002B on the way back.
  const Case cases[] = {
      {"1A2B", 0, 0, "2B", "002B", 0}, {"1A2B", 1, 0, "6B", "002B", 1}, {"1A2B", 0, 1, "AB", "002B", 0},
      {"3F", 1, 1, "FF", "003F", 1},   {"7", 0, 0, "07", "0007", 0},    {"", 0, 1, "80", "0000", 0},
  };
  for (const auto& c : cases) {
    SystemRecord s = Tagged(SystemType::MotorolaTrunking);
    s.systemId() = c.systemId;
    s.busyScanHold = c.busyScanHold;
    s.motorolaSystemFlag = c.flag;
    const std::string block = EncodeMotorolaSystemBlock(s);
    EXPECT_EQ(block.substr(12, 2), c.byte6) << c.systemId;
    SystemRecord back;
    // Preset to 0 so that the 1 expected below can come from the decoder alone.
    back.motorolaSystemFlag = 0;
    DecodeMotorolaSystemBlock(back, block);
    EXPECT_EQ(back.systemId(), c.idBack) << c.systemId;
    EXPECT_EQ(back.busyScanHold, c.busyBack) << c.systemId;
    EXPECT_EQ(back.motorolaSystemFlag, 1) << c.systemId;  // whatever bit 7 holds
  }
  // An ID above 3F would come back with its high bits as the flags: refused.
  for (const char* id : {"40", "7F", "FF"}) {
    SystemRecord s = Tagged(SystemType::MotorolaTrunking);
    s.systemId() = id;
    EXPECT_THROW(EncodeMotorolaSystemBlock(s), FieldOverflow) << id;
  }
}

TEST(MotorolaSystemBlocksTest, ConnectTone) {
  // Tones 0 to 7 have one byte each; a tone outside that range, here 9 and -1, is written as tone
  // 0, byte 06, and so reads back as 0.
  const std::pair<int, const char*> writes[] = {{0, "06"}, {1, "09"}, {2, "0C"}, {3, "0F"}, {4, "13"},
                                                {5, "17"}, {6, "1B"}, {7, "1E"}, {9, "06"}, {-1, "06"}};
  for (auto [tone, byte] : writes) {
    SystemRecord s = Tagged(SystemType::MotorolaTrunking);
    s.connectTone = static_cast<model::Integer>(tone);
    const std::string block = EncodeMotorolaSystemBlock(s);
    EXPECT_EQ(block.substr(14, 2), byte) << tone;
    SystemRecord back;
    // A starting value other than the 0 that most records would hold, so tone 0 read back proves
    // that the decoder wrote it.
    back.connectTone = 5;
    DecodeMotorolaSystemBlock(back, block);
    EXPECT_EQ(back.connectTone, tone >= 0 && tone <= 7 ? tone : 0) << tone;
  }
  // The opposite rule from writing: an unknown byte does not fall back to tone 0 but leaves the
  // field as it was.
  SystemRecord back;
  back.connectTone = 5;
  DecodeMotorolaSystemBlock(back, "FFFFFFFF00010010" + kTagDigits);  // no tone has code 10h
  EXPECT_EQ(back.connectTone, 5);
}

TEST(LtrSystemBlocksTest, RepeaterWords) {
  struct Case {
    int code, marks;
    std::string word;
    int codeBack, marksBack;
  };
  const int P = ChannelMark::Programmed, I = ChannelMark::Interconnect, N = ChannelMark::Network;
  // A repeater word is 8000h for programmed, 4000h for interconnect and 2000h for network, plus
  // the code less one. Code 17 with the last two marks gives E000h + 10h = E010. A code above 0 is
  // written as programmed even if its mark is missing; code 0 gives 1FFF whatever its marks.
  const Case cases[] = {
      {17, I | N, "E010", 17, P | I | N}, {17, 0, "8010", 17, P},   {602, I, "C259", 602, P | I},
      {1, N, "A000", 1, P | N},           {5, P, "8004", 5, P},    {0, 0, "1FFF", 0, 0},
      {0, P | I, "1FFF", 0, 0},
  };
  for (const auto& c : cases) {
    SystemRecord s = Tagged(SystemType::LtrTrunking);
    s.channelCodes[5] = static_cast<model::Integer>(c.code);
    s.channelMarks[5] = static_cast<model::Integer>(c.marks);
    EXPECT_EQ(RepeaterWord(s, 5), c.word) << c.code;
    const std::string block = EncodeLtrChannelBlock(s, 1);
    // Channel 5 is the fifth four-digit word, so it starts at digit 4 * 4 = 16.
    EXPECT_EQ(block.substr(16, 4), c.word);
    SystemRecord back;
    // All three marks set beforehand, so the code 0 cases show that decoding 1FFF clears them.
    back.channelMarks[5] = 7;
    DecodeLtrChannelBlock(back, 1, block);
    EXPECT_EQ(back.channelCodes[5], c.codeBack) << c.word;
    EXPECT_EQ(back.channelMarks[5], c.marksBack) << c.word;
  }
}

TEST(LtrSystemBlocksTest, TwentyChannelsInThreeBlocks) {
  SystemRecord s = Tagged(SystemType::LtrTrunking);
  for (int k = 1; k <= 20; ++k) {
    s.channelCodes[k] = static_cast<model::Integer>(k * 30);
    s.channelMarks[k] = static_cast<model::Integer>(ChannelMark::Programmed | (k % 2 ? ChannelMark::Network : 0));
  }
  const std::string third = EncodeSystemBlock(s, 3);
  // The third block holds channels 17 to 20 in its first 16 digits; the four words left over are
  // filled with F.
  EXPECT_EQ(third.substr(16), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(third.substr(0, 4), "A1FD");  // channel 17: 510 -> 1FD, network
  SystemRecord back;
  back.systemType = SystemType::LtrTrunking;
  for (int k = 1; k <= 3; ++k) DecodeSystemBlock(back, k, EncodeSystemBlock(s, k));
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(back.channelCodes[k], s.channelCodes[k]) << k;
    EXPECT_EQ(back.channelMarks[k], s.channelMarks[k]) << k;
  }
}

TEST(LtrSystemBlocksTest, SystemBlock) {
  struct Case {
    model::Integer busyCallBack, autoTx;
    const char* disconnect;
    model::Integer decodeTime, dataRate;
    std::string bytes0to7;
    model::Integer rateAfter;
  };
  // Byte 0 is FC plus 1 for busyCallBack and 2 for autoTxOnFloating. Byte 1 is B followed by the
  // disconnect digit, byte 2 the decode time (60 is 3C), and byte 3 is 188 less the data rate: 1
  // gives BB, 21 gives A7, 41 gives 93. Rates 0 and 42 lie outside 1 to 41 and become 21.
  const Case cases[] = {
      {0, 0, "", 5, 21, "FCBB05A7FFFFFFFF", 21}, {1, 1, "#", 60, 1, "FFBF3CBBFFFFFFFF", 1},
      {1, 0, "P", 0, 41, "FDBA0093FFFFFFFF", 41}, {0, 1, "9", 1, 0, "FEB901A7FFFFFFFF", 21},
      {0, 0, "*", 2, 42, "FCBE02A7FFFFFFFF", 21},
  };
  for (const auto& c : cases) {
    SystemRecord s = Tagged(SystemType::LtrTrunking);
    s.busyCallBack = c.busyCallBack;
    s.autoTxOnFloating = c.autoTx;
    s.disconnectCode = c.disconnect;
    s.blockDecodeTime() = c.decodeTime;
    s.dataRate = c.dataRate;
    // Has to come before the encoding: it changes the record itself, and the digits expected below
    // are those of the mended rate.
    PrepareSystemBlock(s, 4);
    EXPECT_EQ(s.dataRate, c.rateAfter) << "the record is put in range before writing";
    const std::string block = EncodeSystemBlock(s, 4);
    EXPECT_EQ(block, c.bytes0to7 + kTagDigits) << c.dataRate;
    SystemRecord back;
    back.systemType = SystemType::LtrTrunking;
    DecodeSystemBlock(back, 4, block);
    EXPECT_EQ(back.busyCallBack, c.busyCallBack);
    EXPECT_EQ(back.autoTxOnFloating, c.autoTx);
    EXPECT_EQ(back.disconnectCode, c.disconnect);
    EXPECT_EQ(back.blockDecodeTime(), c.decodeTime);
    EXPECT_EQ(back.dataRate, c.rateAfter);
    EXPECT_EQ(back.systemTag, "SYS 2");
  }
  // A data rate byte outside 93h..BBh reads back as the neutral rate.
  SystemRecord back;
  DecodeLtrSystemBlock(back, "FCBB0500FFFFFFFF" + kTagDigits);
  EXPECT_EQ(back.dataRate, 21);
}

}  // namespace

// Only the LTR system block needs the rate in range: the record is mended
// before that block and no other.
TEST(LtrSystemBlocksTest, OnlyTheLtrSystemBlockMendsTheDataRate) {
  struct Case {
    model::Integer type;
    int k;
    model::Integer rateAfter;
  };
  // Rate 0 is out of range for all four cases, so a rate still 0 afterwards shows that the block
  // was passed over. The two LTR rows differ just in the block number.
  const Case cases[] = {{SystemType::Conventional, 1, 0}, {SystemType::MotorolaTrunking, 2, 0},
                        {SystemType::LtrTrunking, 3, 0},  {SystemType::LtrTrunking, 4, 21}};
  for (const auto& c : cases) {
    SystemRecord s = Tagged(c.type);
    s.dataRate = 0;
    PrepareSystemBlock(s, c.k);
    EXPECT_EQ(s.dataRate, c.rateAfter) << "type " << c.type << " block " << c.k;
  }
}
