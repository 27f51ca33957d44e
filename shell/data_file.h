#pragma once
// The data file (*.dat): one whole radio configuration as exactly 3046 text
// lines, one value per line, CR LF each. Its 33-line common-data section is
// also the whole of default.def, and its number and text line rules are
// those of display.cfg.
//
// The codec below is pure (lines in, lines out); the procedures at the end
// move the lines to and from the disk.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/configuration.h"
#include "model/message_catalogue.h"
#include "platform/dos_files.h"

namespace shell {

inline constexpr std::string_view kDataFileSignature = "QV472RB20";
inline constexpr int kDataFileLineCount = 3046;
inline constexpr int kCommonDataSectionLineCount = 33;
inline constexpr int kSystemRecordLineCount = 70;
inline constexpr int kGroupRecordLineCount = 21;
// First line of each part of the file (1-based line numbers).
inline constexpr int kCommonDataSectionFirstLine = 25;
inline constexpr int kSystemRecordsFirstLine = 58;
inline constexpr int kGroupRecordsFirstLine = 758;

// Lines as they stand in a file, without their CR LF.
using TextLines = std::vector<std::string>;

// A number line: the sign position (blank or "-"), the digits, one blank.
std::string NumberLine(model::Integer value);

// One value read from its own line. A number item starts at the first
// non-blank and must be the only thing on the line; nothing else reads as a
// number (false, value untouched). A text item is the line without its
// leading blanks.
bool ReadNumberItem(std::string_view line, model::Integer& value);
std::string ReadTextItem(std::string_view line);

// The part of the configuration a data file holds, read into a scratch copy
// so that only a whole, well-formed file reaches the live configuration.
struct DataFileContent {
  model::Integer SystemCount = 0;
  model::Integer GroupCount = 0;
  model::Integer FreeUnits = model::kMemoryBudget;
  model::OneBased<model::Integer, 20> GroupRange{};
  model::CommonDataRecord CommonData;
  model::OneBased<model::SystemRecord, model::kMaxSystems> SystemTable{};
  model::OneBased<model::GroupRecord, model::kMaxGroups> GroupTable{};
};

TextLines EncodeCommonDataSection(const model::CommonDataRecord& common);
// Reads the section value by value from lines[first ..]; a value whose line
// is missing or does not read keeps what `common` held. False when any did.
bool DecodeCommonDataSection(const TextLines& lines, std::size_t first,
                             model::CommonDataRecord& common);

// All 3046 lines, every system and group slot whether used or not.
TextLines EncodeDataFile(const model::Configuration& config);

enum class DataFileVerdict {
  Loaded,       // `content` holds the whole file
  NotDataFile,  // first line is not the signature (case counts)
  Damaged,      // too short, a line that does not read, a count or range
                // outside its table, or a group of a system past SystemCount
};
// Lines after the 3046th are not read.
DataFileVerdict DecodeDataFile(const TextLines& lines, DataFileContent& content);

// Puts a decoded file into the program's configuration and rebuilds the
// group ranges and counters the records imply. Nothing outside the file's
// part changes.
void ApplyDataFile(const DataFileContent& content);

// --- On the disk ---

// What the file handlers leave in ErrorClass.
struct FileErrorClass {
  enum : model::Integer { None = 0, Reported = 1, FileNotFound = 2, FileExists = 3, Other = 9 };
};

// Which file SaveFiles writes: the caller sets ContextCode to it first.
struct SaveMode {
  enum : model::Integer { DataFile = 0, DisplayConfig = 100, CommonDefaults = 200 };
};

// An alert of a file handler: a beep, the centred text and one button.
model::AlertText FileAlert(std::string text, toolkit::Frame frame, std::string button = "Cancel");
struct HandledCondition {
  model::Integer errorClass = FileErrorClass::None;
  std::optional<model::AlertText> alert;
};
// How the writer of the data and settings files, and the data-file reader,
// answer a numbered file condition.
HandledCondition SaveHandler(int condition);
HandledCondition LoadHandler(int condition);
// Leaves the class in ErrorClass and shows the alert, if any; true when an
// alert was shown.
bool HandleFileCondition(const HandledCondition& handled);

// A text file written whole or not at all: the lines go to a new temporary
// file in the target's directory, which replaces the target only on
// Commit. Until then an existing file of that name stays as it was; a
// writer destroyed uncommitted removes its temporary file.
class ReplacingTextFile {
 public:
  // Creates the temporary file; throws its condition when it cannot.
  explicit ReplacingTextFile(const std::string& dosPath);
  ~ReplacingTextFile();
  ReplacingTextFile(const ReplacingTextFile&) = delete;
  ReplacingTextFile& operator=(const ReplacingTextFile&) = delete;

  void WriteLine(const std::string& text);
  // Closes the temporary file and renames it over the target.
  void Commit();
  // The DOS path of the temporary file.
  const std::string& temporaryPath() const { return temporary_; }

 private:
  std::string target_;
  std::string temporary_;
  platform::DosFile file_;
  bool committed_ = false;
};

// Writes the configuration to DataFileName under the status window "....
// Saving....". Esc at one of its checks (after the common data, after each
// system and each group) abandons the save; any key else is dropped.
void WriteDataFile();
// Reads DataFileName into the configuration under the status window
// "....Loading....". A file that is not a data file, or not a whole and
// well-formed one, is refused with an alert and changes nothing.
void ReadDataFile();

// File > Load: asks for the file (or lists the directory) and reads it.
void LoadDataFile();
// Writes the file that ContextCode names (SaveMode): the data file, after
// its dialog, or display.cfg or default.def. ErrorClass holds the outcome.
void SaveFiles();

}  // namespace shell
