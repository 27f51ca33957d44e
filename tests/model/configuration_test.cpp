/*
 * Pins down how the configuration records store their values: fixed texts are padded or cut to
 * width, tables are indexed from 1, and several field names read and write the same storage. The
 * records are built locally, so the tests do not touch the global configuration and can run in any
 * order.
 */
#include "model/configuration.h"

#include <gtest/gtest.h>

namespace model {
namespace {

TEST(FixedText, PadsShortTextsAndCutsLongOnes) {
  FixedText<8> tag = "SYS 2";
  EXPECT_EQ(tag.view(), "SYS 2   ");
  EXPECT_EQ(tag.trimmed(), "SYS 2");
  EXPECT_TRUE(tag == "SYS 2");
  EXPECT_TRUE(tag == "SYS 2   ");
  tag = "ABCDEFGHIJ";
  EXPECT_EQ(tag.view(), "ABCDEFGH");
  EXPECT_FALSE(tag == "ABCDEFGHIJ");  // a cut text is not the longer one
  tag = "";
  EXPECT_EQ(tag.view(), "        ");
  EXPECT_TRUE(tag.isBlank());
}

TEST(OneBased, RefusesIndexesOutsideTheTable) {
  OneBased<Integer, 20> range{};
  range[1] = 3;
  range[20] = 4;
  // Index 1 is the first stored item and index 20 the last, so both neighbours, 0 and 21, must
  // throw.
  EXPECT_EQ(range.items.front(), 3);
  EXPECT_EQ(range.items.back(), 4);
  EXPECT_THROW(range[0], std::out_of_range);
  EXPECT_THROW(range[21], std::out_of_range);
  EXPECT_THROW(range[-1], std::out_of_range);
}

TEST(GroupRecord, ConventionalAndLtrNamesShareTheTypedWords) {
  GroupRecord g;
  g.rx1Id() = 250;
  EXPECT_EQ(g.fccChannel(), 250);
  g.simplex() = 1;
  EXPECT_EQ(g.homeChannel(), 1);
  g.ltrGroupType() = LtrGroupType::Network;
  EXPECT_EQ(g.rxToneType(), 1);
  // The Motorola set has storage of its own: it leaves the words alone.
  GroupRecord expected;
  // Taken before the Motorola fields are set, so any overlap with the words would show in the
  // comparison.
  expected.typedWords = g.typedWords;
  g.fleetNumber = "735";
  g.sizeCode = 1;
  EXPECT_EQ(g.typedWords, expected.typedWords);
  EXPECT_EQ(g.rx2Id(), 0);
  EXPECT_EQ(g.rxToneCode(), 1);
}

TEST(SystemRecord, TypeNamesShareOneStorage) {
  SystemRecord s;
  s.systemId() = "1A2B";
  EXPECT_EQ(s.phoneConnect(), "1A2B");
  // Four characters and ten blanks: the text is 14 wide under this name.
  EXPECT_EQ(s.interconnectId().view(), "1A2B          ");
  s.blockDecodeTime() = 60;
  EXPECT_EQ(s.monitor(), 60);
}

TEST(Records, DefaultsAreTheResetValues) {
  const SystemRecord s;
  EXPECT_EQ(s.systemType, SystemType::MotorolaTrunking);
  EXPECT_EQ(s.groupMemory, 1);
  EXPECT_EQ(s.txTimeOutTime, 2);
  EXPECT_EQ(s.reservedB, 1);
  EXPECT_EQ(s.connectTone, 4);
  EXPECT_EQ(s.monitor(), 5);
  EXPECT_EQ(s.dataRate, 21);
  EXPECT_TRUE(s.systemTag.isBlank());
  EXPECT_TRUE(s.codeText.isBlank());
  const GroupRecord g;
  EXPECT_EQ(g.ownerSystem, 0);
  EXPECT_EQ(g.rxToneCode(), 1);
  EXPECT_EQ(g.txToneCode(), 1);
  EXPECT_EQ(g.aniSequence(), 0);
  EXPECT_EQ(g.failsoft.view(), "   ");
}

}  // namespace
}  // namespace model
