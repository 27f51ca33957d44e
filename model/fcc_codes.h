#pragma once
// FCC channel codes and their frequencies: code c receives on
// 851.0125 MHz + (c - 1) x 25 kHz and transmits 45 MHz lower. The texts are
// the ones the FCC code list and the printed FCC code table share; the
// reverse arithmetic is the one the FCC code checker applies to a typed
// frequency.
#include <string>
#include <string_view>

namespace model {

constexpr int kMaxFccCode = 682;  // the highest code on the raster (868.0375 MHz)

// "   851.0125   806.0125": two blanks, the receive frequency, two blanks,
// the transmit frequency, each with the blank the number-to-text conversion
// puts before the whole megahertz.
std::string FccFrequencies(long code);
// "001   851.0125   806.0125": the code in three digits and its frequencies.
std::string FccCodeEntry(long code);

struct FccBand {
  enum : int { None = 0, Receive = 1, Transmit = 2 };
};

// What the checker makes of a typed frequency "MMM.FFFF" (blanks around it
// already taken off).
struct FccFrequencyCheck {
  bool valid = false;
  int band = FccBand::None;  // known once the megahertz fit a band, even when the check fails later
  int code = 0;              // valid only
  bool border = false;       // 12.5 kHz below the channel: usable only with Border Offset
};
FccFrequencyCheck CheckFccFrequency(std::string_view typed);

}  // namespace model
