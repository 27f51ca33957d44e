#pragma once
// The radio's adjustment memory as the utility sees it: reading the three
// band blocks, and writing the default values of INI472R.DAT.
//
// AdjustmentMemory: 0000-002F, one 16-byte block per band (0000, 0010, 0020).
//   byte 3 MIC (register 10)   4 register 11      5 modulation level  6 balance
//   byte 9 tone deviation      10 TX power        0018 FeatureByte    001F ModelByte
//   001E and 0028 are never written.
#include <functional>
#include <string>
#include <vector>

#include "alignment/alignment_state.h"

namespace alignment {

inline const char* const kIniFileName = "INI472R.DAT";
inline constexpr int kIniValueItems = 39;
inline constexpr int kIniEntries = 40;  // the values and the closing "*"

int ParseHexDigit(const std::string& character);
int ParseHexNumber(const std::string& text);

// One band's block reply: SOH "14", 32 upper-case hex digits, CR. False when
// the reply is anything else ("TIME OUT" included).
bool ParseBlockReply(const std::string& reply, BandValues& values);

// Fills AdjustmentTable from the radio. False, with the table of the bands
// read so far, when a block reply was not a valid block.
bool ReadAdjustmentData();

// Splits INI472R.DAT text into items: commas and line ends separate, blanks
// and stray CRs around an item are dropped, an empty line gives no item.
class IniItemReader {
 public:
  // nextLine gives the next line and throws Condition 62 when there is none.
  explicit IniItemReader(std::function<std::string()> nextLine) : next_(std::move(nextLine)) {}
  std::string Next();

 private:
  std::function<std::string()> next_;
  std::string line_;
  size_t pos_ = 0;
  bool haveLine_ = false;
};

// Fills IniLines from INI472R.DAT; count is 1 + the entries read. Entries
// past the 40th are counted, not stored. The file's absence is Condition 53,
// a file without "*" Condition 62; a line too long to read gives count 0.
void ReadIniFile(int& count);

// Whether IniLines holds 39 values of the widths their addresses need.
bool IniValuesAreWellFormed();

// The 46 writes of the defaults, in the order the radio takes them: address
// and value text.
std::vector<std::pair<std::string, std::string>> DefaultSettingWrites();

// result 0: the 46 bytes were sent; 1: the file was refused, nothing sent.
void WriteDefaultSettings(int& result);

// The menu item "RESTORE DEFAULT SETTING".
void ConfirmRestoreDefaults();

}  // namespace alignment
