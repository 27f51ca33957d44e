#pragma once
// The GroupBlock of every group in the radio image, one layout per type of
// the owning system. Readers set the slot's owner and write only the fields
// their block carries.
#include <array>
#include <string>
#include <string_view>

#include "model/configuration.h"

namespace transfer {

std::string EncodeConventionalGroupBlock(const model::GroupRecord& group);
// The failsoft flag digit comes from the common data's failsoft alert.
std::string EncodeMotorolaGroupBlock(const model::GroupRecord& group, const model::CommonDataRecord& common);
std::string EncodeLtrGroupBlock(const model::GroupRecord& group);

void DecodeConventionalGroupBlock(model::GroupRecord& group, std::string_view digits);
void DecodeMotorolaGroupBlock(model::GroupRecord& group, std::string_view digits);
void DecodeLtrGroupBlock(model::GroupRecord& group, std::string_view digits);

// The group block of GroupTable slot `slot`, laid out for the type of system s.
std::string EncodeGroupBlock(const model::Configuration& config, int s, int slot);
// Decodes into GroupTable slot `slot` for system s and sets its owner to s.
void DecodeGroupBlock(model::Configuration& config, int s, int slot, std::string_view digits);

// The fleet, subfleet and unit digits behind a Motorola group's first two bytes.
struct SizeCodeDigits {
  int f2 = 0, f1 = 0, f0 = 0;  // fleet number, left to right
  int s = 0;                   // subfleet
  int u2 = 0, u1 = 0, u0 = 0;  // unit number
  bool operator==(const SizeCodeDigits&) const = default;
};
// Digits -> bytes 0 and 1 for size codes 1..14 (0, 0 for any other code).
// The bytes are not cut to 8 bits: digits past their size code's limits give
// a byte above FFh, which ByteHex refuses.
std::array<int, 2> PackSizeCode(int sizeCode, const SizeCodeDigits& digits);
// Bytes 0 and 1 -> digits; every digit the size code does not carry is 0.
SizeCodeDigits UnpackSizeCode(int sizeCode, int b0, int b1);
// The digits of a group's fleet, subfleet and unit texts.
SizeCodeDigits SizeCodeDigitsOf(const model::GroupRecord& group);

}  // namespace transfer
