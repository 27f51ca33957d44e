#pragma once
// The SystemBlocks that open every system in the radio image: one for a
// conventional system, two for Motorola, four for LTR. Readers write only
// the fields their block carries.
#include <string>
#include <string_view>

#include "model/configuration.h"

namespace transfer {

std::string EncodeConventionalSystemBlock(const model::SystemRecord& system);
std::string EncodeMotorolaChannelBlock(const model::SystemRecord& system);
std::string EncodeMotorolaSystemBlock(const model::SystemRecord& system);
// part 1..3: repeater channels 1-8, 9-16, 17-20.
std::string EncodeLtrChannelBlock(const model::SystemRecord& system, int part);
std::string EncodeLtrSystemBlock(const model::SystemRecord& system);

void DecodeConventionalSystemBlock(model::SystemRecord& system, std::string_view digits);
void DecodeMotorolaChannelBlock(model::SystemRecord& system, std::string_view digits);
void DecodeMotorolaSystemBlock(model::SystemRecord& system, std::string_view digits);
void DecodeLtrChannelBlock(model::SystemRecord& system, int part, std::string_view digits);
void DecodeLtrSystemBlock(model::SystemRecord& system, std::string_view digits);

// The k-th SystemBlock (1-based) of a system, by its type.
std::string EncodeSystemBlock(const model::SystemRecord& system, int k);
// What programming mends in the record before its k-th SystemBlock is
// written: the LTR system block puts a data rate outside 1..41 to 21, and the
// configuration keeps the rate the radio was given.
void PrepareSystemBlock(model::SystemRecord& system, int k);
void RepairDataRate(model::SystemRecord& system);
void DecodeSystemBlock(model::SystemRecord& system, int k, std::string_view digits);

// The 4 digits of LTR repeater channel k.
std::string RepeaterWord(const model::SystemRecord& system, int k);
// Connect tone index -> its byte; 06h for anything outside 1..7.
int ConnectToneCode(long connectTone);

}  // namespace transfer
