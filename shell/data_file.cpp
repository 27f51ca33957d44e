#include "shell/data_file.h"

#include <charconv>

namespace shell {

using model::FixedText;
using model::Integer;

std::string NumberLine(Integer value) {
  const int v = value;
  return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

bool ReadNumberItem(std::string_view line, Integer& value) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  bool negative = false;
  if (line[i] == '-' || line[i] == '+') negative = line[i++] == '-';
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  if (i == digits) return false;
  // Each value has its own line: anything but blanks after it is damage.
  if (line.find_first_not_of(' ', i) != std::string_view::npos) return false;
  long magnitude = 0;
  auto [end, ec] = std::from_chars(line.data() + digits, line.data() + i, magnitude);
  if (ec != std::errc() || end != line.data() + i) return false;
  const long v = negative ? -magnitude : magnitude;
  if (v < -32768 || v > 32767) return false;
  value = static_cast<Integer>(v);
  return true;
}

std::string ReadTextItem(std::string_view line) {
  const std::size_t i = line.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(line.substr(i));
}

namespace {

// The layouts of the file, each written once and walked by both the writer
// and the reader, so the two cannot drift apart.

template <class Common, class V>
void CommonDataLayout(Common& c, V& v) {
  v.number(c.homeSystem);
  v.number(c.homeGroup);
  v.number(c.systemTagTimer);
  v.number(c.alertTone);
  v.number(c.reserved);
  v.number(c.failsoftAlert);
  v.number(c.autoInterconnect);
  v.number(c.phoneTimeOutTimer);
  v.number(c.scanEnabled);
  v.number(c.rxScanResumeDelay);
  v.number(c.txScanResumeDelay);
  v.number(c.txScanRevert);
  v.number(c.scanRevert);
  for (int t = 1; t <= 3; ++t) {  // each timing follows its parameter
    v.number(c.scanParamA[t]);
    v.number(c.scanTiming[t]);
  }
  for (int m = 1; m <= 10; ++m) v.text(c.dtmfMemory[m]);
  v.number(c.firstDigitDelay);
  v.number(c.pttHoldTime);
  v.number(c.dialSpeed);
  v.text(c.aniCode);
}

template <class System, class V>
void SystemLayout(System& s, V& v) {
  v.number(s.systemType);
  v.text(s.systemTag);
  v.number(s.groupMemory);
  v.number(s.borderOffset);
  v.number(s.txTimeOutEnabled);
  v.number(s.txTimeOutTime);
  v.number(s.reservedA);
  v.number(s.reservedB);
  v.number(s.txInhibit);
  v.number(s.endOfTxTone);
  v.number(s.busyLockout);
  v.number(s.busyCallBack);
  v.number(s.busyScanHold);
  v.number(s.motorolaSystemFlag);
  v.number(s.talkAroundKey);
  v.number(s.talkPermit);
  v.number(s.phoneInterconnect);
  v.number(s.connectTone);
  v.text(s.codeText);  // phone connect, System ID or interconnect ID by type
  v.text(s.disconnectCode);
  v.number(s.area);
  v.number(s.floatingSystem);
  v.number(s.floatingGroup);
  for (int j = 1; j <= 20; ++j) {  // each mark follows its channel code
    v.number(s.channelCodes[j]);
    v.number(s.channelMarks[j]);
  }
  v.number(s.autoTxOnFloating);
  v.number(s.typeWord);  // monitor or block decode time by type
  v.number(s.dataRate);
  v.number(s.fiveChannelRestriction);
  v.number(s.quickAccess);
  v.filler();
  v.filler();
}

template <class Group, class V>
void GroupLayout(Group& g, V& v) {
  v.number(g.ownerSystem);
  v.text(g.groupTag);
  for (int w = 1; w <= 14; ++w) v.number(g.typedWords[w]);
  v.text(g.fleetNumber);
  v.number(g.sizeCode);
  v.text(g.unitNumber);
  v.text(g.subfleet);
  v.text(g.failsoft);
}

// Everything after the signature.
template <class Content, class V>
void DataFileLayout(Content& c, V& v) {
  v.number(c.SystemCount);
  v.number(c.GroupCount);
  v.number(c.FreeUnits);
  for (int e = 1; e <= 20; ++e) v.number(c.GroupRange[e]);
  CommonDataLayout(c.CommonData, v);
  for (int s = 1; s <= model::MaxSystems; ++s) SystemLayout(c.SystemTable[s], v);
  for (int g = 1; g <= model::MaxGroups; ++g) GroupLayout(c.GroupTable[g], v);
}

struct LineWriter {
  TextLines& out;
  void number(Integer value) { out.push_back(NumberLine(value)); }
  template <std::size_t N>
  void text(const FixedText<N>& value) { out.push_back(value.str()); }
  void filler() { number(0); }
};

// Takes each value from the next line. A value that cannot be read keeps the
// field as it was and marks the read as failed.
struct LineReader {
  const TextLines& lines;
  std::size_t next;
  bool failed = false;

  const std::string* take() {
    if (next >= lines.size()) {
      failed = true;
      return nullptr;
    }
    return &lines[next++];
  }
  void number(Integer& value) {
    const std::string* line = take();
    if (line && !ReadNumberItem(*line, value)) failed = true;
  }
  template <std::size_t N>
  void text(FixedText<N>& value) {
    if (const std::string* line = take()) value = ReadTextItem(*line);
  }
  void filler() {
    Integer discarded = 0;
    number(discarded);
  }
};

bool InRange(long v, long low, long high) { return v >= low && v <= high; }

// Counts and slot numbers that index the tables; any other odd value loads
// as it stands.
bool FitsTheTables(const DataFileContent& c) {
  if (!InRange(c.SystemCount, 0, model::MaxSystems)) return false;
  if (!InRange(c.GroupCount, 0, model::MaxGroups)) return false;
  for (Integer slot : c.GroupRange)
    if (!InRange(slot, 0, model::MaxGroups)) return false;
  for (const model::GroupRecord& g : c.GroupTable)
    if (!InRange(g.ownerSystem, 0, model::MaxSystems)) return false;
  return true;
}

}  // namespace

TextLines EncodeCommonDataSection(const model::CommonDataRecord& common) {
  TextLines lines;
  lines.reserve(CommonDataSectionLineCount);
  LineWriter writer{lines};
  CommonDataLayout(common, writer);
  return lines;
}

bool DecodeCommonDataSection(const TextLines& lines, std::size_t first,
                             model::CommonDataRecord& common) {
  LineReader reader{lines, first};
  CommonDataLayout(common, reader);
  return !reader.failed;
}

TextLines EncodeDataFile(const model::Configuration& config) {
  TextLines lines;
  lines.reserve(DataFileLineCount);
  lines.emplace_back(DataFileSignature);
  LineWriter writer{lines};
  DataFileLayout(config, writer);
  return lines;
}

DataFileVerdict DecodeDataFile(const TextLines& lines, DataFileContent& content) {
  if (lines.empty() || ReadTextItem(lines[0]) != DataFileSignature)
    return DataFileVerdict::NotDataFile;
  LineReader reader{lines, 1};
  DataFileLayout(content, reader);
  if (reader.failed || !FitsTheTables(content)) return DataFileVerdict::Damaged;
  return DataFileVerdict::Loaded;
}

}  // namespace shell
