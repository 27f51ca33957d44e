// The writer never cuts a value into another: every field takes the highest
// value its digits carry back, and one more is a FieldOverflow. And the
// number texts are read as the screens read them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "config_builder.h"
#include "model/configuration.h"
#include "transfer/image_encoding.h"
#include "transfer/image_writing.h"

namespace {

using model::Configuration;
using model::Integer;
using model::SystemType;
using transfer_test::ConfigBuilder;

// Collects the blocks by number, each as its string of hex digits; a block sent twice would keep
// the later digits.
struct Blocks : transfer::ImageSink {
  void Block(int n, const std::string& digits) override { blocks[n] = digits; }
  std::map<int, std::string> blocks;
};

// System 1 conventional, 2 Motorola, 3 LTR, one group each (slots 1, 2, 3).
struct Image {
  ConfigBuilder b;
  Image() {
    b.AddSystem(SystemType::Conventional, 1);
    b.AddSystem(SystemType::MotorolaTrunking, 1);
    b.AddSystem(SystemType::LtrTrunking, 1);
    b.c.GroupTable[1].fccChannel() = 1;
    b.c.GroupTable[2].sizeCode = 1;
    b.c.GroupTable[3].rx1Id() = 1;
  }
  // A FieldOverflow thrown while writing passes through to the caller, which the range test relies
  // on.
  std::map<int, std::string> Write() {
    Blocks sink;
    transfer::WriteRadioImage(b.c, sink);
    return sink.blocks;
  }
};

// Each field is written twice, once at its highest value and once just above it. The limits belong
// to the encoded field, not to what a screen would accept.
TEST(FieldRanges, EveryFieldTakesItsHighestValueAndRefusesOneMore) {
  struct Field {
    const char* name;
    std::function<void(Configuration&, long)> set;
    long highest;
  };
  // Turns an accessor into a setter. The accessors return references, spelled out in their return
  // types, because a returned copy would take the value and leave the configuration as it was.
  const auto word = [](auto member) {
    return [member](Configuration& c, long v) { member(c) = static_cast<Integer>(v); };
  };
  // The same for fields kept as text: the number is stored as decimal digits, 255 as "255".
  const auto text = [](auto member) {
    return [member](Configuration& c, long v) { member(c) = std::to_string(v); };
  };
  const Field fields[] = {
      {"TX time-out time", [](Configuration& c, long v) {
         c.SystemTable[1].txTimeOutEnabled = 1;
         c.SystemTable[1].txTimeOutTime = static_cast<Integer>(v);
       }, 255},
      {"floating system", word([](Configuration& c) -> Integer& { return c.SystemTable[2].floatingSystem; }), 15},
      {"floating group", [](Configuration& c, long v) {
         // System and group share one byte, a digit each. System 1 with group 15 is still a value
         // of its own, but system 15 with group 15 would make FF, which is read as none, so the
         // next case stops at 14.
         c.SystemTable[3].floatingSystem = 1;
         c.SystemTable[3].floatingGroup = static_cast<Integer>(v);
       }, 15},
      {"floating group of system 15, whose FF is none", [](Configuration& c, long v) {
         c.SystemTable[3].floatingSystem = 15;
         c.SystemTable[3].floatingGroup = static_cast<Integer>(v);
       }, 14},
      {"interconnect ID", text([](Configuration& c) -> auto& { return c.SystemTable[3].interconnectId(); }), 254},
      {"System ID", [](Configuration& c, long v) {
         // Builds the two hex digits of the ID as text: 3Fh becomes "3F" and is accepted, 40h
         // becomes "40" and is refused.
         const char* digits = "0123456789ABCDEF";
         c.SystemTable[2].systemId() = std::string{digits[(v >> 4) & 15], digits[v & 15]};
       }, 0x3F},
      {"control channel", word([](Configuration& c) -> Integer& { return c.SystemTable[2].channelCodes[10]; }), 4095},
      {"repeater channel", word([](Configuration& c) -> Integer& { return c.SystemTable[3].channelCodes[20]; }),
       4095},
      {"block decode time", word([](Configuration& c) -> Integer& { return c.SystemTable[3].typeWord; }), 255},
      {"FCC channel", word([](Configuration& c) -> Integer& { return c.GroupTable[1].typedWords[1]; }), 4095},
      {"RX tone code", [](Configuration& c, long v) {
         c.GroupTable[1].rxToneType() = model::ToneType::Ctcss;
         c.GroupTable[1].rxToneCode() = static_cast<Integer>(v);
       }, 255},
      {"size code", word([](Configuration& c) -> Integer& { return c.GroupTable[2].sizeCode; }), 255},
      {"fleet under size code A", [](Configuration& c, long v) {
         // 7 is the highest first digit whose bits byte 0 holds.
         c.GroupTable[2].fleetNumber = std::to_string(v / 100) + "00";
       }, 700},
      {"TX ID", word([](Configuration& c) -> Integer& { return c.GroupTable[3].typedWords[5]; }), 254},
      {"home channel", word([](Configuration& c) -> Integer& { return c.GroupTable[3].typedWords[4]; }), 255},
      {"LTR group type", word([](Configuration& c) -> Integer& { return c.GroupTable[3].typedWords[6]; }), 255},
      {"dial speed", word([](Configuration& c) -> Integer& { return c.CommonData.dialSpeed; }), 255},
      {"home group", word([](Configuration& c) -> Integer& { return c.CommonData.homeGroup; }), 254},
      {"scan timing", word([](Configuration& c) -> Integer& { return c.CommonData.scanTiming[2]; }), 255},
  };
  for (const Field& f : fields) {
    // Two separate images are used, so the refused value is set on a fresh configuration and not
    // on top of the accepted one.
    Image fits;
    f.set(fits.b.c, f.highest);
    EXPECT_NO_THROW(fits.Write()) << f.name;
    Image over;
    // The fleet setter uses just the hundreds, so 701 would store "700" again; the next value that
    // differs is 800. The name is compared as a std::string because == on two char pointers
    // compares addresses.
    f.set(over.b.c, f.name == std::string("fleet under size code A") ? f.highest + 100 : f.highest + 1);
    EXPECT_THROW(over.Write(), transfer::FieldOverflow) << f.name;
  }
}

// "2 5" from a file, or "25" as the screen keeps it: the radio gets 25.
TEST(FieldRanges, NumberTextsAreReadAsTheScreensReadThem) {
  // Blanks are dropped wherever they stand and a leading zero does not count, so all four texts
  // mean 25.
  for (const char* typed : {"25", "2 5", " 25", "025"}) {
    Image i;
    i.b.c.SystemTable[3].interconnectId() = typed;
    i.b.c.GroupTable[2].failsoft = typed;
    // Two hex digits make a byte, so byte 4 starts at digit 8 and byte 3 at digit 6. The ID 25 is
    // written as 19h, while the failsoft word is stored less one, as 18h.
    const auto blocks = i.Write();
    // System 3's entry is the first of directory block 2; byte 4 is its ID.
    EXPECT_EQ(blocks.at(2).substr(8, 2), "19") << '"' << typed << '"';
    // Motorola group: bytes 3-4 are the failsoft word, 25 - 1 = 18h.
    EXPECT_EQ(blocks.at(17).substr(6, 4), "0018") << '"' << typed << '"';
  }
}

}  // namespace
