#pragma once
// The reset of the configuration and the lookup tables that turn stored
// indexes into the texts the screens and the report show.
#include <string>

#include "model/configuration.h"

namespace model {

// Start-up reset of all radio data (not CommonData) and fill of the lookup tables.
void InitRadioData();
// Resets SystemTable(s) and empties the groups of system s in place: they
// keep their slots and their owner. A slot outside 1..10 is ignored.
void ResetSystemRecord(int s);
// Makes GroupTable(slot) a free, empty slot. A slot outside 1..109 is ignored.
void ClearGroupRecord(int slot);

// Lookups by a stored value. A value outside its table gives the empty text,
// never a neighbouring entry: the files and the radio can bring any number.
template <std::size_t W, std::size_t N>
std::string LookupText(const OneBased<FixedText<W>, N>& table, long index) {
  return table.contains(index) ? table[index].str() : std::string();
}
std::string SystemTypeEntry(long systemType);    // SystemTypeTable(systemType + 1)
std::string AniSequenceEntry(long aniSequence);  // AniSequenceTable(aniSequence + 1)
std::string ConnectToneEntry(long connectTone);  // ConnectToneTable(connectTone + 1)
std::string DialSpeedEntry(long dialSpeed);      // DialSpeedTable(dialSpeed + 1)
std::string SizeCodeEntry(long sizeCode);        // SizeCodeTable(sizeCode), 0 = none
std::string ChannelLabelText(long channel);     // ChannelLabelTable(channel)
// The CTCSS tone or DCS code of a tone code by its tone type; empty for
// NoTone and for any other type.
std::string ToneCodeText(long toneType, long toneCode);

}  // namespace model
