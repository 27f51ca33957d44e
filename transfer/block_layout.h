#pragma once
// The two walkers of a block layout. Each block is written once, as a
// function template over its record and a walker:
//
//   template <class Record, class V> void SomeBlockLayout(Record& r, V& v) {
//     v.field(0, kByte, r.count);     // nibble 0, the field's codec, the field
//     v.constant(2, "10");            // written, not read
//     v.flag(3, 0x01, r.option);      // one bit of byte 3
//   }
//
// BlockWriter walks it over a const record and puts each field's digits;
// BlockReader walks it over the record to fill and takes them back. A codec
// says how one field travels: Encode(value) gives its digits, Decode(digits,
// value) sets the field from them (and may keep it, where the radio's digits
// say nothing). Positions are nibbles, 2 to a byte.
#include <string>
#include <string_view>

#include "model/configuration.h"
#include "transfer/image_encoding.h"

namespace transfer {

class BlockWriter {
 public:
  void constant(int nibble, std::string_view digits) { block_.PutNibbles(nibble, digits); }
  template <class Codec, class Value>
  void field(int nibble, const Codec& codec, const Value& value) {
    block_.PutNibbles(nibble, codec.Encode(value));
  }
  void flag(int byte, int bit, long value) {
    if (value > 0) block_.Put(byte, ByteHex(block_.Value(byte) | bit));
  }
  const std::string& str() const { return block_.str(); }

 private:
  BlockDigits block_;
};

class BlockReader {
 public:
  explicit BlockReader(std::string_view digits) : block_(digits) {}
  void constant(int, std::string_view) {}
  template <class Codec, class Value>
  void field(int nibble, const Codec& codec, Value& value) {
    codec.Decode(block_.Nibbles(nibble, codec.width), value);
  }
  void flag(int byte, int bit, model::Integer& value) { value = block_.Value(byte) & bit ? 1 : 0; }

 private:
  BlockDigits block_;
};

// The digits of a record's block: layout(record, walker) for either walker.
template <class Record, class Layout>
std::string EncodeBlock(const Record& record, Layout layout) {
  BlockWriter writer;
  layout(record, writer);
  return writer.str();
}
template <class Record, class Layout>
void DecodeBlock(Record& record, std::string_view digits, Layout layout) {
  BlockReader reader(digits);
  layout(record, reader);
}

// ---- codecs shared by several blocks ----

// A byte as it stands.
struct ByteCodec {
  int width = 2;
  std::string Encode(long value) const { return ByteHex(value); }
  void Decode(std::string_view digits, model::Integer& value) const {
    value = static_cast<model::Integer>(ByteValue(digits));
  }
};
inline constexpr ByteCodec kByte;

// A byte where 0 (none) travels as FF, and FF reads back as 0.
struct ByteOrNoneCodec {
  int width = 2;
  std::string Encode(long value) const { return value == 0 ? "FF" : ByteHex(value); }
  void Decode(std::string_view digits, model::Integer& value) const {
    value = digits == "FF" ? 0 : static_cast<model::Integer>(ByteValue(digits));
  }
};
inline constexpr ByteOrNoneCodec kByteOrNone;

// A channel or FCC code as its channel word: code - 1, FFFF for none; only
// the last three digits are read.
struct ChannelWordCodec {
  int width = 4;
  std::string Encode(long code) const { return ChannelWord(code); }
  void Decode(std::string_view digits, model::Integer& code) const {
    code = static_cast<model::Integer>(ChannelWordValue(digits));
  }
};
inline constexpr ChannelWordCodec kChannelWord;

// A dial text packed into `width` nibbles.
struct DialDigitsCodec {
  int width;
  template <std::size_t N>
  std::string Encode(const model::FixedText<N>& text) const {
    return DigitPack(text.view(), static_cast<std::size_t>(width));
  }
  template <std::size_t N>
  void Decode(std::string_view digits, model::FixedText<N>& text) const {
    text = DigitUnpack(digits);
  }
};

// An 8-character tag, 2 digits a character.
struct TagCodec {
  int width = 16;
  std::string Encode(const model::FixedText<8>& tag) const { return TextHex(tag.view()); }
  void Decode(std::string_view digits, model::FixedText<8>& tag) const { tag = TextHexValue(digits); }
};
inline constexpr TagCodec kTag;
inline constexpr int kTagNibble = 16;  // bytes 8-15 of the blocks that carry a tag

// The decimal text of a number read from the radio: a number that does not
// fit the field reads as blank, never cut into another number.
template <std::size_t N>
std::string FittingDecimal(long value) {
  std::string text = std::to_string(value);
  return text.size() <= N ? text : std::string();
}

}  // namespace transfer
