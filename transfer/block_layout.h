#pragma once
// The two walkers of a block layout. Each block is written once, as a
// function template over its record and a walker:
//
//   template <class Record, class V> void SomeBlockLayout(Record& r, V& v) {
//     v.field(AtByte(0), kByte, r.count);  // where, the field's codec, the field
//     v.constant(AtByte(1), "10");         // written, not read
//     v.flag(AtByte(2), 0x01, r.option);   // one bit of byte 2
//   }
//
// BlockWriter walks it over a const record and puts each field's digits;
// BlockReader walks it over the record to fill and takes them back. A codec
// says how one field travels: Encode(value) gives its digits, Decode(digits,
// value) sets the field from them (and may keep it, where the radio's digits
// say nothing).
#include <string>
#include <string_view>

#include "model/configuration.h"
#include "transfer/image_encoding.h"

namespace transfer {

// Where a field starts: at byte k (0-15), or at nibble n (0-31) for the
// digits that start inside a byte.
struct At {
  int nibble;
};
constexpr At AtByte(int k) { return {2 * k}; }
constexpr At AtNibble(int n) { return {n}; }

class BlockWriter {
 public:
  void constant(At at, std::string_view digits) { block_.PutNibbles(at.nibble, digits); }
  template <class Codec, class Value>
  void field(At at, const Codec& codec, const Value& value) {
    block_.PutNibbles(at.nibble, codec.Encode(value));
  }
  // Flags start on a byte.
  void flag(At at, int bit, long value) {
    if (value > 0) block_.Put(at.nibble / 2, ByteHex(block_.Value(at.nibble / 2) | bit));
  }
  const std::string& str() const { return block_.str(); }

 private:
  BlockDigits block_;
};

class BlockReader {
 public:
  explicit BlockReader(std::string_view digits) : block_(digits) {}
  void constant(At, std::string_view) {}
  template <class Codec, class Value>
  void field(At at, const Codec& codec, Value& value) {
    codec.Decode(block_.Nibbles(at.nibble, codec.width), value);
  }
  void flag(At at, int bit, model::Integer& value) { value = block_.Value(at.nibble / 2) & bit ? 1 : 0; }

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

// Each codec says how many digits its field takes (width).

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
  std::string Encode(long value) const {
    MustFit(value != 0xFF, "a byte whose FF is none", value);
    return value == 0 ? "FF" : ByteHex(value);
  }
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
inline constexpr At kTagPosition = AtByte(8);  // bytes 8-15 of the blocks that carry a tag

// The decimal text of a number read from the radio: a number that does not
// fit the field reads as blank, never cut into another number.
template <std::size_t N>
std::string FittingDecimal(long value) {
  std::string text = std::to_string(value);
  return text.size() <= N ? text : std::string();
}

}  // namespace transfer
