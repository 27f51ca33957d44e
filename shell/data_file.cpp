/*
 * Turns the configuration into text lines and back, and moves those lines to and from the disk.
 * One set of layout templates fixes the order of the values: given a LineWriter it encodes, given
 * a LineReader it decodes. A save encodes everything first, writes to a ReplacingTextFile and
 * commits after the last line. A load checks the signature, reads the remaining lines, decodes
 * them into a scratch DataFileContent and calls ApplyDataFile only on the verdict Loaded. File
 * conditions go through SaveHandler or LoadHandler, which choose an ErrorClass and, for some, an
 * alert.
 */
#include "shell/data_file.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <memory>
#include <new>

#include "model/dialog_routines.h"
#include "model/record_operations.h"
#include "platform/condition.h"
#include "platform/keyboard.h"
#include "shell/file_dialogs.h"
#include "shell/settings_files.h"
#include "toolkit/window_manager.h"

namespace shell {

using model::FixedText;
using model::Integer;

// Working in int lets -32768 be negated without overflow. 5 gives " 5 " and -12 gives "-12 ".
std::string NumberLine(Integer value) {
  const int v = value;
  return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

bool ReadNumberItem(std::string_view line, Integer& value) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  bool negative = false;
  // Either sign is stepped over, but only "-" sets the flag, so "+7" reads as 7.
  if (line[i] == '-' || line[i] == '+') negative = line[i++] == '-';
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  // Refuses a line with no digit where one must stand, such as "-" alone or "AB".
  if (i == digits) return false;
  // Each value has its own line: anything but blanks after it is damage.
  if (line.find_first_not_of(' ', i) != std::string_view::npos) return false;
  long magnitude = 0;
  auto [end, ec] = std::from_chars(line.data() + digits, line.data() + i, magnitude);
  // A digit string too long for a long is reported here as an error instead of wrapping round.
  if (ec != std::errc() || end != line.data() + i) return false;
  const long v = negative ? -magnitude : magnitude;
  // The range is tested after the sign is applied, because it is not symmetric: "-32768" passes
  // and "32768" fails. Only then is the caller's value written.
  if (v < -32768 || v > 32767) return false;
  value = static_cast<Integer>(v);
  return true;
}

// Blanks at the end stay part of the text: "  AB " gives "AB ". A line that is empty or all blanks
// gives an empty text.
std::string ReadTextItem(std::string_view line) {
  const std::size_t i = line.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(line.substr(i));
}

namespace {

// The layouts of the file, each written once and walked by both the writer
// and the reader, so the two cannot drift apart.

template <class Common, class V>
void CommonDataLayout(Common& c, V& v) {
  // The order of these calls is the file format: moving, adding or dropping one shifts every later
  // line. The section comes to 13 numbers, 6 scan values, 10 memories and 4 closing values, the 33
  // of kCommonDataSectionLineCount.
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
  // One record takes 23 lines up to floatingGroup, 40 for the channel pairs, 5 more values and 2
  // fillers. That makes the 70 of kSystemRecordLineCount, by which WriteDataFile cuts the file
  // into parts.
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
  // Each filler keeps a line in the record with no field behind it. It is written as 0; on
  // reading, its value is dropped, but the line must still hold a number.
  v.filler();
  v.filler();
}

template <class Group, class V>
void GroupLayout(Group& g, V& v) {
  // The owner and tag, 14 words and 5 closing values make the 21 lines of kGroupRecordLineCount.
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
  for (int s = 1; s <= model::kMaxSystems; ++s) SystemLayout(c.SystemTable[s], v);
  for (int g = 1; g <= model::kMaxGroups; ++g) GroupLayout(c.GroupTable[g], v);
}

// Offers the same number, text and filler calls as LineReader, which is what lets one layout
// template serve both directions.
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
  // Index of the next unread line, counted from 0.
  std::size_t next;
  bool failed = false;

  // The pointer refers into `lines`, so nothing is copied. Past the end it returns null and marks
  // the failure, and the layout walks on harmlessly with every remaining field unchanged.
  const std::string* take() {
    if (next >= lines.size()) {
      failed = true;
      return nullptr;
    }
    return &lines[next++];
  }
  void number(Integer& value) {
    const std::string* line = take();
    // A line that does not read has still been used up, so the fields after it stay matched to
    // their own lines.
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

// Counts and slot numbers that index the tables, and groups only of counted
// systems (the writer never leaves a group to a system past SystemCount);
// any other odd value loads as it stands.
bool FitsTheTables(const DataFileContent& c) {
  // Must come before the group loop, which uses SystemCount as its upper limit.
  if (!InRange(c.SystemCount, 0, model::kMaxSystems)) return false;
  if (!InRange(c.GroupCount, 0, model::kMaxGroups)) return false;
  for (Integer slot : c.GroupRange)
    if (!InRange(slot, 0, model::kMaxGroups)) return false;
  // The whole table is checked, not just the counted groups. With SystemCount 3, owners 0 to 3
  // pass and a 4 in any slot refuses the file.
  for (const model::GroupRecord& g : c.GroupTable)
    if (!InRange(g.ownerSystem, 0, c.SystemCount)) return false;
  return true;
}

}  // namespace

TextLines EncodeCommonDataSection(const model::CommonDataRecord& common) {
  TextLines lines;
  lines.reserve(kCommonDataSectionLineCount);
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
  lines.reserve(kDataFileLineCount);
  lines.emplace_back(kDataFileSignature);
  LineWriter writer{lines};
  DataFileLayout(config, writer);
  return lines;
}

DataFileVerdict DecodeDataFile(const TextLines& lines, DataFileContent& content) {
  // Leading blanks before the signature are tolerated because ReadTextItem drops them; trailing
  // ones make the comparison fail.
  if (lines.empty() || ReadTextItem(lines[0]) != kDataFileSignature)
    return DataFileVerdict::NotDataFile;
  LineReader reader{lines, 1};
  DataFileLayout(content, reader);
  // On Damaged, `content` may already hold part of the file, so the caller must discard it.
  if (reader.failed || !FitsTheTables(content)) return DataFileVerdict::Damaged;
  return DataFileVerdict::Loaded;
}

void ApplyDataFile(const DataFileContent& content) {
  model::Configuration& c = model::Config();
  c.SystemCount = content.SystemCount;
  c.GroupCount = content.GroupCount;
  c.FreeUnits = content.FreeUnits;
  c.GroupRange = content.GroupRange;
  c.CommonData = content.CommonData;
  c.SystemTable = content.SystemTable;
  c.GroupTable = content.GroupTable;
  // Has to come after the copies, since it works from the records now in the configuration.
  model::RebuildGroupRanges();
}

namespace {

const model::AlertText kDiskFull =
    FileAlert("Disk is full", {.top = 6, .left = 35, .bottom = 9, .right = 59});
const model::AlertText kNoDrive =
    FileAlert("Drive does not exist", {.top = 6, .left = 35, .bottom = 9, .right = 62});
const model::AlertText kWriteProtected =
    FileAlert("Disk is write-protected", {.top = 6, .left = 35, .bottom = 9, .right = 62});
const model::AlertText kNotReady =
    FileAlert("Disk is not ready", {.top = 6, .left = 35, .bottom = 9, .right = 55});
const model::AlertText kPathNotFound =
    FileAlert("Path is not found", {.top = 6, .left = 35, .bottom = 9, .right = 55});
const model::AlertText kNotADataFile =
    FileAlert("This is not a data file of QV472R V2.9", {.top = 6, .left = 25, .bottom = 9, .right = 72});
const model::AlertText kDamaged =
    FileAlert("The data file is incomplete or damaged", {.top = 6, .left = 25, .bottom = 9, .right = 72});
const model::AlertText kFileNotFound =
    FileAlert("File is not found", {.top = 6, .left = 35, .bottom = 9, .right = 55});
const model::AlertText kCannotRead =
    FileAlert("The data file cannot be read", {.top = 6, .left = 25, .bottom = 9, .right = 56});

// Sets a class but no alert, which makes HandleFileCondition return false and leaves it to the
// caller to tell the user.
HandledCondition Quiet(model::Integer errorClass) { return {errorClass, std::nullopt}; }
HandledCondition Shown(const model::AlertText& alert) { return {FileErrorClass::Reported, alert}; }

}  // namespace

HandledCondition SaveHandler(int condition) {
  switch (condition) {
    case platform::kDiskFull: return Shown(kDiskFull);
    case platform::kDeviceUnavailable: return Shown(kNoDrive);
    case platform::kPermissionDenied: return Shown(kWriteProtected);
    case platform::kDiskNotReady: return Shown(kNotReady);
    case platform::kPathFileAccessError:
    case platform::kPathNotFound: return Shown(kPathNotFound);
    case platform::kFileNotFound: return Quiet(FileErrorClass::FileNotFound);
    case platform::kFileAlreadyExists: return Quiet(FileErrorClass::FileExists);
    default: return Quiet(FileErrorClass::Other);
  }
}

// Has no case for a refused permission or a full disk: both end in the quiet default, and
// ReportLoadCondition then shows the alert its caller supplied.
HandledCondition LoadHandler(int condition) {
  switch (condition) {
    case platform::kDeviceUnavailable: return Shown(kNoDrive);
    case platform::kDiskNotReady: return Shown(kNotReady);
    case platform::kPathFileAccessError:
    case platform::kPathNotFound: return Shown(kPathNotFound);
    case platform::kFileNotFound: return Quiet(FileErrorClass::FileNotFound);
    case platform::kFileAlreadyExists: return Quiet(FileErrorClass::FileExists);
    default: return Quiet(FileErrorClass::Other);
  }
}

model::AlertText FileAlert(std::string text, toolkit::Frame frame, std::string button) {
  return {.text = std::move(text), .frame = frame, .buttons = {std::move(button)}};
}

bool HandleFileCondition(const HandledCondition& handled) {
  model::Config().ErrorClass = handled.errorClass;
  if (handled.alert) model::ShowAlert(*handled.alert);
  return handled.alert.has_value();
}

namespace {

// The directory part of a DOS path, with its final separator or drive colon.
std::string DirectoryOf(const std::string& dosPath) {
  // "C:\DATA\A.DAT" gives "C:\DATA\", "C:A.DAT" gives "C:" and "A.DAT" gives an empty text.
  // Keeping the separator or colon means a file name can simply be appended.
  const std::size_t cut = dosPath.find_last_of("\\/");
  if (cut != std::string::npos) return dosPath.substr(0, cut + 1);
  if (dosPath.size() >= 2 && dosPath[1] == ':') return dosPath.substr(0, 2);
  return "";
}

// The status window of a save or a load, open for the life of the scope.
// An exception that nothing here handles leaves the screen as it stands.
class StatusWindowScope {
 public:
  StatusWindowScope(const char* line1, const char* line2, const char* line3, int width) {
    model::Configuration& c = model::Config();
    c.StatusText1 = line1;
    c.StatusText2 = line2;
    c.StatusText3 = line3;
    model::OpenStatusWindow(width);
    open_ = true;
    // The number of exceptions in flight is remembered so that the destructor can tell a normal
    // exit, where it is unchanged, from unwinding, where it is higher.
    exceptions_ = std::uncaught_exceptions();
  }
  ~StatusWindowScope() {
    if (std::uncaught_exceptions() == exceptions_) Close();
  }
  StatusWindowScope(const StatusWindowScope&) = delete;
  StatusWindowScope& operator=(const StatusWindowScope&) = delete;
  // May be called early, to take the window away before an alert is shown; open_ keeps the
  // destructor from closing it a second time.
  void Close() {
    if (open_) toolkit::CloseWindow(model::Config().StatusWindow);
    open_ = false;
  }

 private:
  bool open_ = false;
  int exceptions_ = 0;
};

bool EscapePressed() { return platform::ReadKey() == platform::key::Escape; }

// A load that failed is never passed over in silence.
void ShowLoadFailure(const model::AlertText& alert) {
  model::Config().ErrorClass = FileErrorClass::Reported;
  model::ShowAlert(alert);
}
// The handler's alert for the condition, or the given one where it has none.
void ReportLoadCondition(int condition, const model::AlertText& otherwise) {
  // Where the handler stayed quiet, ShowLoadFailure also replaces its class: a missing file first
  // sets FileNotFound, then ends as Reported.
  if (!HandleFileCondition(LoadHandler(condition))) ShowLoadFailure(otherwise);
}

}  // namespace

ReplacingTextFile::ReplacingTextFile(const std::string& dosPath) : target_(dosPath) {
  // 8.3 names any copy of the program can hold; a name already taken is
  // skipped, never opened.
  const std::string directory = DirectoryOf(dosPath);
  unsigned seed = static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
  for (int attempt = 0;; ++attempt) {
    // The modulo keeps the number within six digits as attempts count up: seed 999999 is followed
    // by 0.
    const unsigned n = (seed + static_cast<unsigned>(attempt)) % 1000000;
    std::string number = std::to_string(n);
    // Padding gives a base name of eight characters: 42 becomes QV000042.TMP.
    temporary_ = directory + "QV" + std::string(6 - number.size(), '0') + number + ".TMP";
    try {
      file_.OpenNew(temporary_);
      return;
    } catch (const platform::Condition& c) {
      // Only a name already taken is worth another try; any other condition goes to the caller at
      // once, and so does the 101st collision. No destructor runs for a constructor that throws,
      // so a file belonging to someone else is not deleted.
      if (c.number() != platform::kFileAlreadyExists || attempt >= 100) throw;
    }
  }
}

ReplacingTextFile::~ReplacingTextFile() {
  if (committed_) return;
  // Closing and deleting have separate try blocks, so a failed close does not skip the deletion.
  // Conditions are swallowed because an exception leaving a destructor would end the program.
  try {
    file_.Close();
  } catch (const platform::Condition&) {
  }
  try {
    platform::KillFile(temporary_);
  } catch (const platform::Condition&) {
  }
}

void ReplacingTextFile::WriteLine(const std::string& text) { file_.WriteLine(text); }

void ReplacingTextFile::Commit() {
  // The file is closed before it is renamed, so that all its lines are written out by then.
  // committed_ is set last: if either step throws, the destructor still removes the temporary
  // file.
  file_.Close();
  platform::ReplaceFile(temporary_, target_);
  committed_ = true;
}

void WriteDataFile() {
  model::Configuration& c = model::Config();
  c.ErrorClass = FileErrorClass::None;
  StatusWindowScope status("....Saving....", "Please Wait", "<ESC : Abort>", 14);
  // Encoded before the file is created, so what is written is one snapshot.
  const TextLines lines = EncodeDataFile(c);
  try {
    ReplacingTextFile out(c.DataFileName);
    std::size_t next = 0;
    // Writes the next part, then offers the user the chance to stop.
    auto part = [&](int count) {
      // `next` runs on across the parts, so their sizes must add up to the number of lines: 57 +
      // 10 * 70 + 109 * 21 = 3046.
      for (int i = 0; i < count; ++i) out.WriteLine(lines[next++]);
      return !EscapePressed();
    };
    if (!part(kCommonDataSectionFirstLine + kCommonDataSectionLineCount - 1)) return;
    for (int s = 1; s <= model::kMaxSystems; ++s)
      if (!part(kSystemRecordLineCount)) return;
    for (int g = 1; g <= model::kMaxGroups; ++g)
      if (!part(kGroupRecordLineCount)) return;
    out.Commit();
  } catch (const platform::Condition& e) {
    // `out` is already destroyed when this runs, so its temporary file has been dealt with before
    // the alert appears; the status window is still open.
    HandleFileCondition(SaveHandler(e.number()));
  }
}

void ReadDataFile() {
  model::Configuration& c = model::Config();
  c.ErrorClass = FileErrorClass::None;
  TextLines lines;
  {
    StatusWindowScope status("....Loading....", "", "Please Wait", 15);
    platform::DosFile in;
    try {
      in.Open(c.DataFileName, platform::FileMode::Input);
    } catch (const platform::Condition& e) {
      // A file picked from the list may be gone or barred by now: the user
      // is told rather than left to think it was loaded.
      ReportLoadCondition(e.number(), e.number() == platform::kFileNotFound ? kFileNotFound : kCannotRead);
      return;
    }
    try {
      // The first line decides before anything more is read; one longer
      // than any line of a data file is no signature.
      try {
        // An empty file yields no line and is therefore refused below as not a data file.
        if (!in.AtEnd()) lines.push_back(in.ReadLine());
      } catch (const platform::Condition& e) {
        // An overlong first line leaves `lines` empty, which leads to the same refusal; other
        // conditions go on to the outer handler.
        if (e.number() != platform::kLineBufferOverflow) throw;
      }
      if (lines.empty() || ReadTextItem(lines[0]) != kDataFileSignature) {
        in.Close();
        status.Close();
        model::ShowAlert(kNotADataFile);
        return;
      }
      // Stops at 3046 lines, so a longer file is not read to its end. A shorter one passes this
      // loop and is found Damaged by the decoder.
      while (lines.size() < static_cast<std::size_t>(kDataFileLineCount) && !in.AtEnd())
        lines.push_back(in.ReadLine());
    } catch (const platform::Condition& e) {
      // Nothing of a file that cannot be read whole is taken.
      status.Close();
      // kDamaged is shown only for conditions to which LoadHandler gives no alert of its own.
      ReportLoadCondition(e.number(), kDamaged);
      return;
    } catch (const std::bad_alloc&) {
      status.Close();
      ShowLoadFailure(kCannotRead);
      return;
    }
  }
  auto content = std::make_unique<DataFileContent>();
  // The signature was checked above, so any verdict other than Loaded means damage here. The live
  // configuration has not been touched yet.
  if (DecodeDataFile(lines, *content) != DataFileVerdict::Loaded) {
    ShowLoadFailure(kDamaged);
    return;
  }
  ApplyDataFile(*content);
}

namespace {
const model::AlertText kNoDataFile =
    FileAlert("No data file exist", {.top = 6, .left = 18, .bottom = 9, .right = 62});
}  // namespace

void LoadDataFile() {
  model::Configuration& c = model::Config();
  c.ErrorClass = FileErrorClass::None;
  if (AskDataFileName(0) > 0) return;
  if (c.DataFileName.empty()) {
    // The picker starts from the data path and answers through the same field: a file name, an
    // empty text, or one of the two marker words tested below.
    c.DataFileName = c.CurrentDataPath;
    PickDataFile();
  }
  if (c.DataFileName == "NO FILE") {
    model::ShowAlert(kNoDataFile);
    return;
  }
  // Nothing was chosen, so the load ends without an alert of its own.
  if (c.DataFileName.empty() || c.DataFileName == "TOO MANY") return;
  try {
    ReadDataFile();
  } catch (const std::bad_alloc&) {
    // Out of memory is a load that failed, with the configuration kept.
    ShowLoadFailure(kCannotRead);
  }
}

void SaveFiles() {
  model::Configuration& c = model::Config();
  c.ErrorClass = FileErrorClass::None;
  switch (c.ContextCode) {
    case SaveMode::DataFile:
      if (AskDataFileName(1) > 0) return;
      WriteDataFile();
      return;
    case SaveMode::DisplayConfig:
      WriteDisplayConfig();
      return;
    case SaveMode::CommonDefaults:
      WriteCommonDefaults();
      return;
    // An unknown ContextCode writes nothing and leaves ErrorClass at None.
    default:
      return;
  }
}

}  // namespace shell
