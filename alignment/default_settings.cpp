/*
 * Reads the radio's stored band values into the shared table, and restores its default settings
 * from a file. ReadAdjustmentData must succeed before the adjusting items use the table. For a
 * restore, ConfirmRestoreDefaults asks the user, ReadIniFile loads the items into IniLines,
 * IniValuesAreWellFormed checks them, and only then are the writes built from kDefaultWrites sent
 * one by one.
 */
#include "alignment/default_settings.h"

#include <cstdint>

#include "alignment/alignment_link.h"
#include "alignment/text_screen.h"
#include "platform/condition.h"
#include "platform/dos_files.h"

namespace alignment {

namespace {

// Lower case does not count as hex here, in line with ParseHexDigit, which would read it as 0.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// True for an empty text, so callers check the length as well.
bool AllHex(const std::string& text) {
  for (char c : text)
    if (!IsHexDigit(c)) return false;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One write of the defaults: item characters first..first+length-1 (from 1),
// the last `length` characters when first is -1, the whole item when 0.
struct DefaultWrite {
  // The byte address in the radio's memory, as four hex digits.
  const char* address;
  // The index into IniLines, counted from 1.
  int item;
  int first;
  int length;
};

constexpr int kLast = -1;

// A long item is spread over several bytes: item 1 puts characters 1-2 at 0000, 3-4 at 0001 and
// 5-6 at 0002, and its first four again at 000B and 000C. A change here must agree with the widths
// in ItemWidth.
const DefaultWrite kDefaultWrites[] = {
    {"0000", 1, 1, 2},  {"0001", 1, 3, 2},  {"0002", 1, 5, 2},  {"0003", 5, 0, 0},
    {"0004", 28, 0, 0}, {"0005", 22, 0, 0}, {"0006", 25, 0, 0}, {"0007", 35, 0, 0},
    {"0008", 38, 0, 0}, {"0009", 31, 0, 0}, {"000A", 19, 0, 0}, {"000B", 1, 1, 2},
    {"000C", 1, 3, 2},  {"000D", 4, 5, 2},  {"000E", 16, 0, 0}, {"000F", 34, 0, 0},
    {"0010", 2, 1, 2},  {"0011", 2, 3, 2},  {"0012", 2, 5, 2},  {"0018", 39, 0, 0},
    {"0013", 6, 0, 0},  {"001A", 20, 0, 0}, {"0015", 23, 0, 0}, {"0016", 26, 0, 0},
    {"0014", 29, 0, 0}, {"0019", 32, 0, 0}, {"0017", 36, 0, 0}, {"001B", 8, 1, 2},
    {"001C", 8, 3, 2},  {"001D", 10, 0, 0}, {"001F", 12, 0, 0}, {"0020", 3, 1, 2},
    {"0021", 3, 3, 2},  {"0022", 3, 5, 2},  {"0023", 7, 0, 0},  {"002A", 21, 0, 0},
    {"0025", 24, 0, 0}, {"0026", 27, 0, 0}, {"0024", 30, 0, 0}, {"0029", 33, 0, 0},
    {"0027", 37, 0, 0}, {"002B", 9, 1, 2},  {"002C", 9, kLast, 2}, {"002D", 13, 0, 0},
    {"002E", 14, 0, 0}, {"002F", 15, 0, 0},
};

// Hex digits each value item must hold: 0 = not used, unchecked; -6 = at
// least 6 characters, of which only characters 5-6 reach the radio.
int ItemWidth(int item) {
  // Widths follow from the write table: three bytes need 6 digits, two bytes 4, and a whole-item
  // write 2.
  switch (item) {
    case 1: case 2: case 3: return 6;
    case 4: return -6;
    case 8: case 9: return 4;
    case 11: case 17: case 18: return 0;
    default: return 2;
  }
}

// With "A1B2C3", first 3 and length 2 give "B2", while kLast and 2 give "C3". A start beyond the
// end gives "" instead of letting substr throw.
std::string Characters(const std::string& text, int first, int length) {
  if (first == 0) return text;
  if (first == kLast) return text.size() <= static_cast<size_t>(length) ? text : text.substr(text.size() - length);
  if (static_cast<size_t>(first) > text.size()) return "";
  return text.substr(first - 1, length);
}

}  // namespace

// Anything that is not an upper-case hex digit counts as 0, so callers that must tell bad text
// from zero check it first.
int ParseHexDigit(const std::string& character) {
  if (character.empty()) return 0;
  char c = character[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Adds up from the last digit: "1F" is 15 + 1 * 16 = 31. The arithmetic is 16 bits wide, so place
// becomes 0 after four digits and further ones to the left add nothing.
int ParseHexNumber(const std::string& text) {
  uint16_t value = 0, place = 1;
  for (size_t i = text.size(); i-- > 0;) {
    value = static_cast<uint16_t>(value + place * ParseHexDigit(text.substr(i, 1)));
    place = static_cast<uint16_t>(place * 16);
  }
  return value;
}

// SOH, "14", 32 digits for 16 bytes and CR make the 36 characters. values is written only after
// each check has passed.
bool ParseBlockReply(const std::string& reply, BandValues& values) {
  if (reply.size() != 36 || reply[0] != transfer::kSoh || reply.compare(1, 2, "14") != 0 ||
      reply.back() != transfer::kCr)
    return false;
  const std::string data = reply.substr(3, 32);
  if (!AllHex(data)) return false;
  // Byte k sits at characters 2k and 2k + 1, so byte 10, the power, is at 20 and 21.
  auto byte = [&](int k) { return ParseHexNumber(data.substr(2 * k, 2)); };
  values.mic = byte(3);
  values.byte4 = byte(4);
  values.level = byte(5);
  values.balance = byte(6);
  values.toneDeviation = byte(9);
  values.txPower = byte(10);
  return true;
}

// Stops at the first bad reply. Bands read before it are already in the table, so on false the
// table may mix new and old entries and should not be used.
bool ReadAdjustmentData() {
  static const char* const kBlocks[] = {"0000", "0010", "0020"};
  for (int band = 1; band <= 3; ++band) {
    std::string reply = SendCommand(RadioCommand::ReadBlock, kBlocks[band - 1]);
    BandValues values;
    if (!ParseBlockReply(reply, values)) return false;
    State().AdjustmentTable[band] = values;
  }
  return true;
}

// Hands out comma-separated items across line ends, trimmed of blanks on both sides. Two commas in
// a row give an empty item, but a comma at the end of a line does not.
std::string IniItemReader::Next() {
  for (;;) {
    if (!haveLine_) {
      line_ = next_();
      pos_ = 0;
      haveLine_ = true;
    }
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) {  // a line that ends before an item holds none
      haveLine_ = false;
      continue;
    }
    size_t comma = line_.find(',', pos_);
    std::string item = line_.substr(pos_, comma == std::string::npos ? std::string::npos : comma - pos_);
    // The last item of a line makes the next call fetch a new line; otherwise reading goes on just
    // after the comma.
    if (comma == std::string::npos)
      haveLine_ = false;
    else
      pos_ = comma + 1;
    while (!item.empty() && IsBlank(item.back())) item.pop_back();
    return item;
  }
}

// Loads the items up to and including "*". count ends one above the number of items, so a file
// with exactly kIniEntries items gives kIniEntries + 1.
void ReadIniFile(int& count) {
  AlignmentState& s = State();
  count = 1;
  platform::DosFile file = RepeatOnDeviceIoError([] { return platform::DosFile(kIniFileName, platform::FileMode::Input); });
  IniItemReader reader([&file] { return RepeatOnDeviceIoError([&file] { return file.ReadLine(); }); });
  std::string item;
  try {
    while (item != "*") {
      item = reader.Next();
      // Skipped without being counted, so remarks do not shift the numbers of the items after
      // them.
      if (!item.empty() && item[0] == '\'') continue;
      // Surplus items are counted but not stored: the array is not overrun, and the caller still
      // sees that there were too many.
      if (count <= kIniEntries) s.IniLines[count] = item;
      ++count;
    }
  } catch (const platform::Condition& c) {
    // A line longer than any of the file's own is a file of the wrong shape.
    if (c.number() != platform::kLineBufferOverflow) throw;
    // Zero can never match the count the caller expects, so the file is turned down like one with
    // missing items.
    count = 0;
  }
  file.Close();
}

bool IniValuesAreWellFormed() {
  const AlignmentState& s = State();
  for (int item = 1; item <= kIniValueItems; ++item) {
    const std::string& v = s.IniLines[item];
    int width = ItemWidth(item);
    if (width == 0) continue;
    // The length is tested first, so substr(4, 2) cannot start beyond the end of a short item 4.
    if (width > 0 ? v.size() != static_cast<size_t>(width) || !AllHex(v)
                  : v.size() < static_cast<size_t>(-width) || !AllHex(v.substr(4, 2)))
      return false;
  }
  return true;
}

// Builds the address and value pairs in table order without sending anything. The items must have
// been loaded and checked before.
std::vector<std::pair<std::string, std::string>> DefaultSettingWrites() {
  const AlignmentState& s = State();
  std::vector<std::pair<std::string, std::string>> out;
  for (const DefaultWrite& w : kDefaultWrites)
    out.emplace_back(w.address, Characters(s.IniLines[w.item], w.first, w.length));
  return out;
}

// result is 1 when the file is unusable and 0 when the writes went out; it speaks for the file,
// not for the radio's replies.
void WriteDefaultSettings(int& result) {
  int count = 0;
  ReadIniFile(count);
  // A value of the wrong width would put its digits into the wrong bytes.
  if (count != kIniEntries + 1 || !IniValuesAreWellFormed()) {
    result = 1;
    return;
  }
  result = 0;
  // Comes after the whole file has been checked, so a bad item late in the file cannot leave the
  // memory half rewritten.
  for (const auto& [address, value] : DefaultSettingWrites()) SendCommand(RadioCommand::WriteByte, address + value);
}

void ConfirmRestoreDefaults() {
  const AlignmentState& s = State();
  PrintAt(10, 22, "Are you sure ? ( : Yes    : No) :   ");
  SetColour(15, s.BackColour);
  // Y and N go into the gaps left in the prompt, at columns 38 and 47, so that they stand out in
  // the highlight colour.
  PrintAt(10, 38, "Y");
  PrintAt(10, 47, "N");
  SetNormalPair();
  ShowCursorAt(10, 56);
  // Starts as neither answer, so the loop reads at least one key and ignores those other than Y
  // and N.
  std::string answer = " ";
  while (answer != "Y" && answer != "N") answer = ReadKeyUpper();
  HideCursor();
  if (answer == "N") return;
  PrintAt(18, 34, "PLEASE WAIT");
  int result = 0;
  WriteDefaultSettings(result);
  if (result == 1) {
    PrintKeepLine("ERROR!   FILE --INI472R.DAT--   (RETURN)");
    ReadTypedLine();
  }
}

}  // namespace alignment
