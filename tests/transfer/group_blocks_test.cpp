/*
 * Checks how a group record turns into a 16-byte block, written as 32 hex digits, and back again
 * in three layouts: conventional, Motorola and LTR. The usual path is to fill a record, encode it,
 * compare slices of the digits, then decode into a second record, often preloaded with other
 * values so that a field the decoder skips shows up. Digit offsets are twice the byte offsets, and
 * bytes 8-15 hold the tag in all three layouts. The last test reaches the layouts through a whole
 * configuration, where the owning system's type chooses between them.
 */
#include <gtest/gtest.h>

#include "config_builder.h"
#include "transfer/group_blocks.h"
#include "transfer/image_encoding.h"

namespace {

using namespace transfer;
using model::GroupRecord;
using model::SystemType;
using model::ToneType;

// The tag field is eight bytes wide, so the five characters are followed by three blanks (20).
const std::string kTagDigits = "4752502033202020";  // "GRP 3"

// Leaves the other fields at their reset values. The whole-block comparisons rely on this: with no
// tones set, both tone code bytes must come out as 00.
GroupRecord Tagged() {
  GroupRecord g;
  g.ownerSystem = 1;
  g.groupTag = "GRP 3";
  return g;
}

// ---- conventional ----

TEST(ConventionalGroupBlockTest, ChannelWordsAndSimplex) {
  struct Case {
    model::Integer channel, simplex;
    std::string words;  // bytes 0-1 and 3-4
  };
  // A word holds the channel number less one, and simplex adds 1800 to the second word. Channel
  // 602 gives 601 = 0259 in bytes 0-1; with simplex the second word is 601 + 1800 = 2401 = 0961,
  // without it 0259 again.
  const Case cases[] = {{1, 1, "00000708"}, {1, 0, "00000000"}, {602, 1, "02590961"}, {602, 0, "02590259"}};
  for (const auto& c : cases) {
    GroupRecord g = Tagged();
    g.fccChannel() = c.channel;
    g.simplex() = c.simplex;
    const std::string block = EncodeConventionalGroupBlock(g);
    EXPECT_EQ(block.substr(0, 4) + block.substr(6, 4), c.words);
    GroupRecord back;
    // Starts from the opposite setting, so the decoder has to write the flag in both directions to
    // pass.
    back.simplex() = 1 - c.simplex;
    DecodeConventionalGroupBlock(back, block);
    EXPECT_EQ(back.fccChannel(), c.channel);
    EXPECT_EQ(back.simplex(), c.simplex);
    EXPECT_EQ(back.groupTag, "GRP 3");
  }
}

TEST(ConventionalGroupBlockTest, TonePairings) {
  struct Case {
    model::Integer rxType, txType, ste;
    int pairing;
    model::Integer rxBack, txBack, steBack;
  };
  const auto No = ToneType::NoTone, C = ToneType::Ctcss, D = ToneType::Dcs, I = ToneType::DcsInvert;
  // The first four values are the input and the number expected in the block; the last three are
  // what decoding gives back. The two differ where a combination has no number of its own and
  // falls to 0, or where the tail elimination flag is dropped.
  const Case cases[] = {
      {No, No, 0, 0, No, No, 0}, {D, D, 0, 1, D, D, 0}, {I, I, 0, 2, I, I, 0}, {I, D, 0, 3, I, D, 0},
      {D, I, 0, 4, D, I, 0},     {C, C, 0, 5, C, C, 0}, {C, C, 1, 6, C, C, 1},
      // One side only, or CTCSS with DCS: no tones on either side afterwards.
      {C, No, 0, 0, No, No, 0},  {No, D, 0, 0, No, No, 0}, {C, D, 0, 0, No, No, 0},
      {D, D, 1, 1, D, D, 0},  // tail elimination belongs to CTCSS only
  };
  for (const auto& c : cases) {
    GroupRecord g = Tagged();
    g.fccChannel() = 5;
    g.rxToneType() = c.rxType;
    g.txToneType() = c.txType;
    g.rxToneCode() = 12;
    g.txToneCode() = 34;
    g.squelchTailElim() = c.ste;
    const std::string block = EncodeConventionalGroupBlock(g);
    // The pairing number is the high digit of byte 6; the low digit holds the ANI and lockout
    // options, so it is shifted out here.
    EXPECT_EQ(ByteValue(block.substr(12, 2)) >> 4, c.pairing) << c.rxType << "/" << c.txType;
    // A side without a tone writes 00 even though its code is set. Otherwise the code goes out in
    // plain hex: 12 is 0C here and 34 is 22 in byte 5.
    EXPECT_EQ(block.substr(4, 2), c.rxType == No ? "00" : "0C");
    EXPECT_EQ(block.substr(10, 2), c.txType == No ? "00" : "22");
    GroupRecord back;
    // Set beforehand so that the rows expecting 0 prove the decoder clears the flag.
    back.squelchTailElim() = 1;
    DecodeConventionalGroupBlock(back, block);
    EXPECT_EQ(back.rxToneType(), c.rxBack) << c.pairing;
    EXPECT_EQ(back.txToneType(), c.txBack) << c.pairing;
    EXPECT_EQ(back.squelchTailElim(), c.steBack) << c.pairing;
    // The code of a side with a tone comes back even when its type does not.
    EXPECT_EQ(back.rxToneCode(), c.rxType == No ? 1 : 12);
    // A side whose code byte was 00 ends up with code 1, not 0.
    EXPECT_EQ(back.txToneCode(), c.txType == No ? 1 : 34);
  }
  GroupRecord back;
  back.rxToneType() = ToneType::Dcs;
  back.txToneType() = ToneType::Ctcss;
  // Byte 6 is F8, so the pairing digit is 15, beyond the 0-6 that the encoder gives above. DCS
  // with CTCSS is a mix no pairing produces, so finding it afterwards shows that neither type was
  // written.
  DecodeConventionalGroupBlock(back, "000000000000F8FF" + kTagDigits);
  EXPECT_EQ(back.rxToneType(), ToneType::Dcs);  // pairing 15 leaves both types
  EXPECT_EQ(back.txToneType(), ToneType::Ctcss);
}

TEST(ConventionalGroupBlockTest, OptionsAniAndTag) {
  struct Case {
    model::Integer ani, lockout;
    std::string option;
  };
  // The low digit of byte 6 is 8 plus twice the ANI value plus the lockout flag: ANI 2 with
  // lockout gives 8 + 4 + 1 = 0D, and ANI 3 with lockout gives 8 + 6 + 1 = 0F.
  const Case cases[] = {{0, 0, "08"}, {1, 0, "0A"}, {2, 1, "0D"}, {3, 1, "0F"}};
  for (const auto& c : cases) {
    GroupRecord g = Tagged();
    g.fccChannel() = 1;
    g.aniSequence() = c.ani;
    g.toneLockout() = c.lockout;
    const std::string block = EncodeConventionalGroupBlock(g);
    EXPECT_EQ(block, "000000000000" + c.option + "FF" + kTagDigits) << c.ani;
    GroupRecord back;
    DecodeConventionalGroupBlock(back, block);
    EXPECT_EQ(back.aniSequence(), c.ani);
    EXPECT_EQ(back.toneLockout(), c.lockout);
  }
}

// ---- Motorola ----

TEST(SizeCodeTest, EveryCodePacksItsDigits) {
  // The digits share 16 bits, split differently by size code. Code 14 is the plainest: subfleet D
  // takes four bits and unit C01 twelve, giving DC01. Code 12 gives two bits to the fleet, so 400
  // is stored as 2, followed by subfleet 9 and unit 234: binary 10 1001 1000110100, or A634. The
  // two Back texts differ from the input where the reader fills up to three digits, as with unit 9
  // read as 009.
  struct Case {
    int code;
    const char *fleet, *subfleet, *unit;
    std::string bytes;
    const char *fleetBack, *unitBack;
  };
  const Case cases[] = {
      {1, "735", "2", "9", "ED69", "735", "009"},  {2, "509", "6", "03C", "B3BC", "509", "03C"},
      {3, "306", "5", "071", "7AF1", "306", "071"}, {4, "200", "B", "1A5", "57A5", "200", "1A5"},
      {5, "62D", "3", "017", "D6F7", "62D", "017"}, {6, "41E", "5", "012", "9EB2", "41E", "012"},
      {7, "71F", "3", "023", "FFE3", "71F", "023"}, {8, "10A", "3", "055", "35D5", "10A", "055"},
      {9, "207", "3", "0F0", "5FF0", "207", "0F0"}, {10, "302", "7", "99", "7799", "302", "099"},
      {11, "501", "C", "AB", "BCAB", "501", "0AB"}, {12, "400", "9", "234", "A634", "400", "234"},
      {13, "400", "E", "512", "F512", "400", "512"}, {14, "", "D", "C01", "DC01", "000", "C01"},
      // Size code M keeps only the first fleet digit, halved: 6xx comes back as 600.
      {12, "6A5", "0", "0", "C000", "600", "000"},
  };
  for (const auto& c : cases) {
    GroupRecord g = Tagged();
    g.sizeCode = static_cast<model::Integer>(c.code);
    g.fleetNumber = c.fleet;
    g.subfleet = c.subfleet;
    g.unitNumber = c.unit;
    model::CommonDataRecord common;
    const std::string block = EncodeMotorolaGroupBlock(g, common);
    EXPECT_EQ(block.substr(0, 4), c.bytes) << "size code " << c.code;
    // The size code travels in byte 2, because the reader cannot split the first two bytes without
    // it.
    EXPECT_EQ(block.substr(4, 2), ByteHex(c.code));
    GroupRecord back;
    DecodeMotorolaGroupBlock(back, block);
    EXPECT_EQ(back.sizeCode, c.code);
    EXPECT_EQ(back.fleetNumber, c.fleetBack) << "size code " << c.code;
    EXPECT_EQ(back.subfleet, c.subfleet) << "size code " << c.code;
    EXPECT_EQ(back.unitNumber, c.unitBack) << "size code " << c.code;
  }
}

TEST(SizeCodeTest, ReaderAndWriterAgreeOnEveryBytePair) {
  // Every bit of both bytes belongs to one digit, for every size code: what
  // the reader takes out, the writer puts back.
  for (int code = 1; code <= 14; ++code)
    for (int b0 = 0; b0 < 256; ++b0)
      for (int b1 = 0; b1 < 256; ++b1) {
        const SizeCodeDigits d = UnpackSizeCode(code, b0, b1);
        // Goes from bytes to digits to bytes, the reverse of the test above, so a bit lost or used
        // twice shows even where no table row covers it.
        const auto bytes = PackSizeCode(code, d);
        if (bytes[0] != b0 || bytes[1] != b1) {
          ADD_FAILURE() << "size code " << code << " bytes " << b0 << "," << b1;
          // Stops at the first mismatch; a wrong split would otherwise report up to 65536 failures
          // for one size code.
          return;
        }
        // A digit has to fit one hex character when it becomes text, hence the limit of 15.
        if (b1 == 0 && (d.f2 > 15 || d.s > 15 || d.u2 > 15)) ADD_FAILURE() << "digit out of range";
      }
}

TEST(SizeCodeTest, DigitsComeFromTheTrimmedTexts) {
  struct Case {
    const char *fleet, *unit;
    SizeCodeDigits want;
  };
  // The seven numbers are three fleet digits, the subfleet and three unit digits. Texts count from
  // the right after trimming, so fleet 5 gives 0, 0, 5. A blank inside or a character that is no
  // hex digit counts as 0 but keeps its place: 1 3 gives 1, 0, 3.
  const Case cases[] = {
      {"735", "9", {7, 3, 5, 0, 0, 0, 9}}, {" 35", " 9 ", {0, 3, 5, 0, 0, 0, 9}}, {"5", "", {0, 0, 5, 0, 0, 0, 0}},
      {"1 3", "x9", {1, 0, 3, 0, 0, 0, 9}}, {"ABC", "FFF", {10, 11, 12, 0, 15, 15, 15}},
  };
  for (const auto& c : cases) {
    GroupRecord g;
    g.fleetNumber = c.fleet;
    g.unitNumber = c.unit;
    EXPECT_EQ(SizeCodeDigitsOf(g), c.want) << c.fleet << "/" << c.unit;
  }
}

TEST(MotorolaGroupBlockTest, FailsoftAndNoSizeCode) {
  struct Case {
    const char* failsoft;
    model::Integer alert;
    std::string word;
    const char* back;
  };
  // The word is the channel less one, with the top bit set when the common data asks for the
  // alert: 602 gives 0259, or 8259 with the alert. A blank or zero channel gives FFFF, and reading
  // masks the alert bit away, so 8259 is still 602.
  const Case cases[] = {
      {"602", 1, "8259", "602"}, {"602", 0, "0259", "602"}, {"1", 1, "8000", "1"},
      {"", 1, "FFFF", ""},       {"0", 1, "FFFF", ""},      {" 17", 0, "0010", "17"},
  };
  for (const auto& c : cases) {
    GroupRecord g = Tagged();
    g.sizeCode = 1;
    g.failsoft = c.failsoft;
    model::CommonDataRecord common;
    common.failsoftAlert = c.alert;
    const std::string block = EncodeMotorolaGroupBlock(g, common);
    EXPECT_EQ(block.substr(6, 4), c.word) << c.failsoft;
    EXPECT_EQ(block.substr(10, 6), "FFFFFF");
    EXPECT_EQ(block.substr(16), kTagDigits);
    GroupRecord back;
    DecodeMotorolaGroupBlock(back, block);
    EXPECT_EQ(back.failsoft, c.back) << c.failsoft;
  }
  // These size codes lie outside 1-14, so the digit bytes have no meaning. The old fleet, subfleet
  // and unit must be blanked rather than kept, while the failsoft channel and the tag are still
  // read.
  for (const char* code : {"00", "0F", "FF"}) {
    GroupRecord back;
    back.fleetNumber = "123";
    back.subfleet = "1";
    back.unitNumber = "456";
    DecodeMotorolaGroupBlock(back, std::string("EDE9") + code + "8259FFFFFF" + kTagDigits);
    EXPECT_TRUE(back.fleetNumber.isBlank()) << code;
    EXPECT_TRUE(back.subfleet.isBlank()) << code;
    EXPECT_TRUE(back.unitNumber.isBlank()) << code;
    EXPECT_EQ(back.failsoft, "602");
    EXPECT_EQ(back.groupTag, "GRP 3");
  }
}

// A failsoft word from the radio whose channel the 3-character field cannot
// hold reads as no failsoft channel: cut to fit, 0FA0 (channel 4001) would
// become channel 400, which the next Program would write back.
TEST(MotorolaGroupBlockTest, AFailsoftChannelTooLongForItsFieldReadsAsBlank) {
  struct Case {
    const char* word;
    const char* back;
  };
  // The limit is on the channel, one more than the word: 03E6 is 998 and reads as 999, while 03E7
  // would be 1000 and no longer fits. The alert bit does not change this, as 8FA0 shows.
  const Case cases[] = {
      {"0FA0", ""}, {"8FA0", ""}, {"03E7", ""}, {"0FFE", ""},
      {"03E6", "999"}, {"8259", "602"}, {"0000", "1"}, {"FFFF", ""}, {"7FFF", ""},
  };
  for (const auto& c : cases) {
    GroupRecord back;
    // An old channel is in place, so a blank result means it was cleared and not just left alone.
    back.failsoft = "12";
    DecodeMotorolaGroupBlock(back, std::string("000001") + c.word + "FFFFFF" + kTagDigits);
    EXPECT_EQ(back.failsoft, c.back) << c.word;
  }
}

// ---- LTR ----

TEST(LtrGroupBlockTest, LayoutAndRoundTrip) {
  GroupRecord g = Tagged();
  g.txId() = 0;
  g.rx1Id() = 250;
  g.rx2Id() = 1;
  g.rx3Id() = 0;
  g.blockDecodeStart() = 16;
  g.blockDecodeEnd() = 0;
  g.homeChannel() = 0;
  g.ltrGroupType() = model::LtrGroupType::Network;
  const std::string block = EncodeLtrGroupBlock(g);
  // An ID or block decode limit of 0 is written as FF, but home channel 0 stays 00. The values
  // therefore run FF, FA (250), 01, FF, 10 (16), FF, 00, and 01 for the Network type.
  EXPECT_EQ(block, "FFFA01FF10FF0001" + kTagDigits);
  GroupRecord back;
  // Fills the words with a value the block does not contain, so that words 7-12 can be seen to
  // survive the decoding.
  for (int w = 1; w <= 14; ++w) back.typedWords[w] = 99;
  DecodeLtrGroupBlock(back, block);
  for (int w : {1, 2, 3, 4, 5, 6, 13, 14}) EXPECT_EQ(back.typedWords[w], g.typedWords[w]) << "w" << w;
  for (int w : {7, 8, 9, 10, 11, 12}) EXPECT_EQ(back.typedWords[w], 99) << "w" << w << " is not carried";
  g.homeChannel() = 20;
  EXPECT_EQ(EncodeLtrGroupBlock(g).substr(12, 2), "14");
}

TEST(GroupBlockTest, LayoutFollowsTheOwnerAndTheReaderSetsTheOwner) {
  transfer_test::ConfigBuilder b;
  b.AddSystem(SystemType::Conventional, 1);
  b.AddSystem(SystemType::MotorolaTrunking, 1);
  b.AddSystem(SystemType::LtrTrunking, 1);
  b.c.GroupTable[1].fccChannel() = 1;
  b.c.GroupTable[2].sizeCode = 1;
  b.c.GroupTable[2].failsoft = "602";
  b.c.CommonData.failsoftAlert = 1;
  b.c.GroupTable[3].rx1Id() = 250;
  EXPECT_EQ(EncodeGroupBlock(b.c, 1, 1), EncodeConventionalGroupBlock(b.c.GroupTable[1]));
  // The top bit of 8259 comes from the configuration's common data, so this also shows that the
  // alert setting is passed on to the Motorola layout.
  EXPECT_EQ(EncodeGroupBlock(b.c, 2, 2).substr(6, 4), "8259");
  EXPECT_EQ(EncodeGroupBlock(b.c, 3, 3).substr(0, 4), "FFFA");
  transfer_test::ConfigBuilder r;
  // The system type must be in place before a group is decoded, since it selects the layout. Group
  // 7 has no owner yet; the decoder takes the system number from its argument and stores it.
  r.c.SystemTable[2].systemType = SystemType::LtrTrunking;
  DecodeGroupBlock(r.c, 2, 7, EncodeGroupBlock(b.c, 3, 3));
  EXPECT_EQ(r.c.GroupTable[7].ownerSystem, 2);
  EXPECT_EQ(r.c.GroupTable[7].rx1Id(), 250);
}

}  // namespace
