#pragma once
// The channel lists of a trunked system: the 10 control channels of a
// Motorola system and the 20 repeater channels of an LTR system with their
// interconnect and network marks. Each list edits a copy in SystemWork and
// writes it into SystemTable(CurrentSystem) on its own OK only.
#include <string>

#include "model/configuration.h"

namespace screens {

void EditControlChannels();
void EditRepeaterChannels();

// An FCC channel code a list accepts: 1..602, or one of 621, 641, 661, 681.
bool IsChannelCode(long code);
// A code as its field shows it: three digits (007), a blank for none.
std::string ChannelCodeText(model::Integer code);
// The marks beside a repeater channel: (I), (N), (IN), or nothing.
std::string ChannelMarkText(model::Integer mark);
// The channel Tab goes to from a channel of a list of n channels: across
// the rows, five channels a column; 0 for the OK button after the last.
int TabFromChannel(int channel, int n);
// Whether the system names an interconnect ID for its channels to mark:
// "", "0", "00" and "000" name none.
bool InterconnectIdPresent(const model::SystemRecord& system);
// Whether a home channel names a programmed repeater channel of the
// system; a number from a damaged file or the radio outside 1..20 names none.
bool IsProgrammedRepeater(const model::SystemRecord& system, long channel);

}  // namespace screens
