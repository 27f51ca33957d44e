/*
 * Feeds arbitrary bytes to the readers of data files, settings files, alignment replies, link
 * answers, radio images and terminal input, and tests properties that must hold whatever the bytes
 * are. A check returns an empty string when the reader refuses the input or the properties hold,
 * and otherwise a text that says what broke. Checks that use files or the global configuration
 * first build a Scene, which empties the scratch drive and later restores the configuration. The
 * round-trip checks write back what was accepted, reset, read again and compare. The data file
 * check goes on to program an in-memory radio through the same ProgramImage that the radio image
 * check uses.
 */
#include "tests/fuzz/targets/fuzz_checks.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "alignment/adjustment_items.h"
#include "alignment/alignment_state.h"
#include "alignment/default_settings.h"
#include "model/configuration.h"
#include "model/record_operations.h"
#include "model/reset_tables.h"
#include "platform/condition.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/input_decoder.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "shell/data_file.h"
#include "shell/dos_names.h"
#include "shell/settings_files.h"
#include "tests/support/fresh_program.h"
#include "transfer/image_reading.h"
#include "transfer/image_writing.h"
#include "transfer/programming_link.h"
#include "transfer/image_encoding.h"
#include "transfer/radio_image.h"
#include "transfer/transfer_checks.h"

namespace fuzz {

namespace {

using model::Configuration;

// Drive C: of the checks: a scratch directory of the process, made at the
// first check and removed when the process ends.
const std::string& ScratchDir() {
  struct Directory {
    std::string path;
    Directory() : path((std::filesystem::temp_directory_path() / "qv-fuzz-XXXXXX").string()) {
      // mkdtemp overwrites the six X's in place, so it is given the member's own buffer and path
      // holds the real name afterwards.
      if (!mkdtemp(path.data())) std::abort();
    }
    ~Directory() {
      // The error_code overload reports failure without throwing, which matters in a destructor
      // that runs at process exit.
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Directory dir;
  return dir.path;
}

// The machine with drive C: in the scratch directory, and a fresh
// configuration; both are put back as they were when the check ends.
class Scene {
 public:
  // The copy is taken in the initializer list, before the body resets the configuration; any later
  // and it would save the fresh one.
  Scene() : saved_(std::make_unique<Configuration>(model::Config())) {
    platform::Machine& m = platform::TheMachine();
    // Runs only while the machine has no console, and the destructor does not undo it.
    if (!m.console) platform::headless::Install();
    savedStartDir_ = m.startDir;
    m.startDir = ScratchDir();
    // The directory is shared by all scenes of the process. A default.def left by one check would
    // otherwise be loaded by LoadStartupFiles in the next.
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir()))
      std::filesystem::remove_all(entry.path());
    FreshConfiguration();
  }
  ~Scene() {
    platform::TheMachine().startDir = savedStartDir_;
    model::Config() = *saved_;
  }
  // A copy would restore the same saved state a second time, perhaps after a newer scene had
  // begun.
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Static, so that helpers holding no Scene can reset the configuration again halfway through a
  // check.
  static void FreshConfiguration() { test_support::FreshConfiguration(); }
  // Needs a living Scene, whose constructor empties the directory. Binary mode keeps NULs and lone
  // CRs as given, and the temporary stream closes at the end of the statement, so a reader that
  // opens the file next sees all of it.
  static void Write(const std::string& name, std::string_view bytes) {
    std::ofstream(ScratchDir() + "/" + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::unique_ptr<Configuration> saved_;
  std::string savedStartDir_;
};

// What a data file, the radio and a settings file carry.
struct Carried {
  model::Integer SystemCount, GroupCount, FreeUnits;
  model::OneBased<model::Integer, 20> GroupRange;
  model::CommonDataRecord CommonData;
  model::OneBased<model::SystemRecord, model::kMaxSystems> SystemTable;
  model::OneBased<model::GroupRecord, model::kMaxGroups> GroupTable;
  bool operator==(const Carried&) const = default;
};
// A snapshot by value: it stays as it was when the global configuration is reset or loaded again.
std::unique_ptr<Carried> CarriedBy(const Configuration& c) {
  return std::make_unique<Carried>(Carried{c.SystemCount, c.GroupCount, c.FreeUnits, c.GroupRange, c.CommonData,
                                           c.SystemTable, c.GroupTable});
}
// Names the first part that differs.
std::string Difference(const Carried& a, const Carried& b) {
  if (a.SystemCount != b.SystemCount) return "SystemCount";
  if (a.GroupCount != b.GroupCount) return "GroupCount";
  if (a.FreeUnits != b.FreeUnits) return "FreeUnits";
  if (a.GroupRange != b.GroupRange) return "GroupRange";
  if (a.CommonData != b.CommonData) return "CommonData";
  for (int s = 1; s <= model::kMaxSystems; ++s)
    if (a.SystemTable[s] != b.SystemTable[s]) return "SystemTable(" + std::to_string(s) + ")";
  for (int g = 1; g <= model::kMaxGroups; ++g) {
    const model::GroupRecord &x = a.GroupTable[g], &y = b.GroupTable[g];
    // Skipping equal groups here is what makes the last return of the loop body true: it is
    // reached only when the words, owner and size code agree and yet the records differ.
    if (x == y) continue;
    std::string where = "GroupTable(" + std::to_string(g) + ")";
    // Gives both values, as in "GroupTable(3) word 5 (12 then 0)", the first from a and the second
    // from b.
    for (int w = 1; w <= 14; ++w)
      if (x.typedWords[w] != y.typedWords[w])
        return where + " word " + std::to_string(w) + " (" + std::to_string(x.typedWords[w]) + " then " +
               std::to_string(y.typedWords[w]) + ")";
    if (x.ownerSystem != y.ownerSystem) return where + " ownerSystem";
    if (x.sizeCode != y.sizeCode) return where + " sizeCode";
    return where + " a text (tag, fleet, unit, subfleet or failsoft)";
  }
  // Empty means equal, which CheckRadioImage uses as its test.
  return "";
}

// Lower case is refused on purpose of the format checks below: a digit pair such as "7g" or "ff"
// does not pass.
bool IsUpperHex(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); }
// An empty text passes, so callers test the length as well.
bool AllUpperHex(std::string_view text) {
  for (char ch : text)
    if (!IsUpperHex(ch)) return false;
  return true;
}
// Valid only for characters that pass IsUpperHex: '7' gives 7 and 'F' gives 15. Callers check the
// digits first.
int HexValue(char ch) { return ch <= '9' ? ch - '0' : ch - 'A' + 10; }

// Two digits for each byte, high half first: 0x3A gives '3' from the shift and 'A' from the mask.
// Sixteen bytes thus make the 32 digits of a block.
std::string Hex(const unsigned char* bytes, std::size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// The lines of a data file as File > Load reads them: the first decides,
// then up to 3046 in all. nullopt when the file cannot be read whole.
std::optional<shell::TextLines> ReadDataFileLines(const std::string& name) {
  shell::TextLines lines;
  try {
    platform::DosFile in(name, platform::FileMode::Input);
    // An empty file leaves the list empty, which the next test must catch before it looks at
    // lines[0].
    if (!in.AtEnd()) lines.push_back(in.ReadLine());
    // Without the signature only the first line is handed on, and DecodeDataFile gives the verdict
    // on it.
    if (lines.empty() || shell::ReadTextItem(lines[0]) != shell::kDataFileSignature) return lines;
    while (lines.size() < static_cast<std::size_t>(shell::kDataFileLineCount) && !in.AtEnd())
      lines.push_back(in.ReadLine());
  } catch (const platform::Condition&) {
    // Covers a failure to open as well as one in the middle of reading; the lines read so far are
    // dropped.
    return std::nullopt;
  }
  return lines;
}

// A data file's content put into a fresh configuration.
std::unique_ptr<Carried> Applied(const shell::DataFileContent& content) {
  // Without this reset, values of an earlier load could hide a field that the content fails to
  // set.
  Scene::FreshConfiguration();
  shell::ApplyDataFile(content);
  // Only the snapshot is returned, but the global configuration keeps the loaded content, and
  // callers go on to encode or program it.
  return CarriedBy(model::Config());
}

}  // namespace

namespace {
// Declared early because CheckDataFile calls it, while its body needs the memory helpers defined
// further down.
std::string ProgramsWhatTheCheckPasses();
}  // namespace

// Proves that an accepted file survives load, save, load and save: both loads must give equal
// records and both saves equal lines.
std::string CheckDataFile(std::string_view bytes) {
  Scene scene;
  Scene::Write("FUZZ.DAT", bytes);
  const std::optional<shell::TextLines> lines = ReadDataFileLines("FUZZ.DAT");
  // A file that cannot be read, or that the decoder refuses below, is a pass; the properties
  // concern accepted files only.
  if (!lines) return "";
  auto content = std::make_unique<shell::DataFileContent>();
  if (shell::DecodeDataFile(*lines, *content) != shell::DataFileVerdict::Loaded) return "";
  const auto loaded = Applied(*content);

  // Saved as File > Save writes it, and loaded again.
  const shell::TextLines saved = shell::EncodeDataFile(model::Config());
  if (saved.size() != static_cast<std::size_t>(shell::kDataFileLineCount)) return "a saved file of another length";
  {
    // The stream lives in its own block so that it is closed before AGAIN.DAT is opened for
    // reading.
    platform::DosFile out("AGAIN.DAT", platform::FileMode::Output);
    for (const std::string& line : saved) out.WriteLine(line);
  }
  const std::optional<shell::TextLines> again = ReadDataFileLines("AGAIN.DAT");
  // Here an unreadable file is a failure, unlike the fuzzed input above, because the program wrote
  // it itself.
  if (!again || *again != saved) return "the saved lines do not read back as written";
  auto reread = std::make_unique<shell::DataFileContent>();
  if (shell::DecodeDataFile(*again, *reread) != shell::DataFileVerdict::Loaded) return "its own saved file is refused";
  const auto second = Applied(*reread);
  if (*loaded != *second) return "saved and loaded again, " + Difference(*loaded, *second) + " differs";
  // Encodes the configuration as the second load left it, so this compares the second save with
  // the first.
  if (shell::EncodeDataFile(model::Config()) != saved) return "a second save writes other lines";
  // Comes last because it works directly on the global configuration, which the comparisons above
  // still needed as loaded.
  return ProgramsWhatTheCheckPasses();
}

std::string CheckDisplayConfig(std::string_view bytes) {
  Scene scene;
  Scene::Write("display.cfg", bytes);
  shell::LoadStartupFiles();
  // A reference to the global configuration, so it shows the new values after each later load or
  // reset. The values to compare are therefore copied out below.
  const Configuration& c = model::Config();
  // Must hold for any input, garbage included, since the loader gives no verdict that could excuse
  // it.
  if (!shell::IsPlausibleDataPath(c.DefaultDataPath)) return "a data path the SetUp dialog could not hold";
  if (c.CurrentDataPath != c.DefaultDataPath) return "CurrentDataPath is not the default";
  const auto colour = c.MonitorIsColour;
  const auto port = c.ComPort;
  const std::string path = c.DefaultDataPath;
  shell::WriteDisplayConfig();
  if (c.ErrorClass != shell::FileErrorClass::None) return "display.cfg could not be written";
  // Resets before the second load, so that a value the written file fails to carry shows up as a
  // difference instead of surviving in memory.
  Scene::FreshConfiguration();
  shell::LoadStartupFiles();
  if (c.MonitorIsColour != colour || c.ComPort != port || c.DefaultDataPath != path)
    return "written and read again, display.cfg gives other values";
  return "";
}

std::string CheckCommonDefaults(std::string_view bytes) {
  Scene scene;
  Scene::Write("default.def", bytes);
  shell::LoadStartupFiles();
  // A copy, not a reference: the reset and second load below overwrite the original.
  const model::CommonDataRecord loaded = model::Config().CommonData;
  shell::WriteCommonDefaults();
  if (model::Config().ErrorClass != shell::FileErrorClass::None) return "default.def could not be written";
  Scene::FreshConfiguration();
  shell::LoadStartupFiles();
  if (model::Config().CommonData != loaded) return "written and read again, default.def gives other common data";
  return "";
}

std::string CheckIniFile(std::string_view bytes) {
  Scene scene;
  // Scene's destructor restores only the start directory and the configuration, so the alignment
  // state is reset here separately.
  alignment::ResetState();
  Scene::Write(alignment::kIniFileName, bytes);
  int count = 0;
  try {
    alignment::ReadIniFile(count);
  } catch (const platform::Condition& c) {
    // A file without its closing "*" ends early; nothing else may stop the read.
    if (c.number() != platform::kInputPastEnd) return "INI472R.DAT read ended with condition " + std::to_string(c.number());
    return "";
  }
  std::string broken;
  // The writes are examined only after a read with the full count and well-formed values. Any
  // other file that reads to its end passes as it is.
  if (count == alignment::kIniEntries + 1 && alignment::IniValuesAreWellFormed()) {
    const auto writes = alignment::DefaultSettingWrites();
    if (writes.size() != 46) broken = "not 46 writes";
    // The loop does not stop at a bad write, so the text returned names the last one found. A good
    // pair has four digits and two, such as "01A0" and "3F".
    for (const auto& [address, value] : writes)
      if (address.size() != 4 || !AllUpperHex(address) || value.size() != 2 || !AllUpperHex(value))
        broken = "a write of " + address + " " + value + " is no address and byte";
  }
  alignment::ResetState();
  return broken;
}

std::string CheckAlignmentReplies(std::string_view bytes) {
  const std::string reply(bytes);
  alignment::BandValues values;
  // Refusing a reply is always allowed; what is tested is that an accepted one has exactly the
  // right form.
  if (alignment::ParseBlockReply(reply, values)) {
    // The length is 3 + 32 + 1: SOH with "14", the digits, and CR. The literal is split after \x01
    // because a hex escape would otherwise take the following digits into itself.
    if (reply.size() != 36 || reply.compare(0, 3, "\x01" "14") != 0 || reply.back() != '\r' ||
        !AllUpperHex(std::string_view(reply).substr(3, 32)))
      return "a block reply taken that is not SOH 14, 32 digits, CR";
    for (int v : {values.mic, values.byte4, values.level, values.balance, values.toneDeviation, values.txPower})
      if (v < 0 || v > 255) return "a band value outside a byte";
  }
  std::string level;
  if (alignment::ParseLevelReply(reply, level)) {
    // Same framing with two digits: 3 + 2 + 1 makes 6.
    if (reply.size() != 6 || reply.compare(0, 3, "\x01" "52") != 0 || reply.back() != '\r')
      return "a level reply taken that is not SOH 52, 2 digits, CR";
    if (level.size() != 2 || !AllUpperHex(level)) return "a level that is not 2 digits";
  }
  return "";
}

std::string CheckLinkAnswers(std::string_view bytes) {
  const std::string text(bytes);
  // Asks for four characters, not three, so that text[3] exists wherever byteFrame is true.
  const bool byteFrame = text.size() >= 4 && text.compare(0, 3, "\x01" "12") == 0;
  if (const auto digit = transfer::AnswerDigit(text)) {
    // The order matters: byteFrame is tested before text[3] is read.
    if (!byteFrame || !IsUpperHex(*digit) || text[3] != *digit) return "an answer digit from no byte answer";
  }
  if (const auto value = transfer::ParseByteAnswer(text)) {
    // Length and digits are tested before HexValue is used. For the digits "3A" the value must be
    // 3 * 16 + 10 = 58.
    if (text.size() != 6 || !byteFrame || text[5] != '\r' || !AllUpperHex(text.substr(3, 2)) ||
        *value != HexValue(text[3]) * 16 + HexValue(text[4]))
      return "a byte taken from no byte answer";
  }
  if (const auto digits = transfer::ParseBlockAnswer(text)) {
    if (text.size() != 36 || text.compare(0, 3, "\x01" "14") != 0 || text[35] != '\r' || *digits != text.substr(3, 32) ||
        !AllUpperHex(*digits))
      return "block digits taken from no block answer";
  }

  // The five directory blocks as the reader gets them: 32 digits each.
  std::array<unsigned char, 80> memory;
  // Input shorter than the 80 bytes leaves the rest at 0xFF; longer input is cut.
  memory.fill(0xFF);
  for (std::size_t i = 0; i < bytes.size() && i < memory.size(); ++i) memory[i] = static_cast<unsigned char>(bytes[i]);
  std::array<std::string, transfer::kDirectoryBlocks> blocks;
  // Block b takes bytes b * 16 to b * 16 + 15, so block 4 ends at byte 79, the last of the array.
  for (int b = 0; b < transfer::kDirectoryBlocks; ++b) blocks[static_cast<std::size_t>(b)] = Hex(&memory[b * 16], 16);
  // A result that tests true ends the check as passed; DecodeDirectory is run only on directories
  // that got through.
  if (transfer::CheckDirectory(blocks)) return "";
  auto config = std::make_unique<Configuration>();
  transfer::DecodeDirectory(*config, blocks);
  if (config->SystemCount < 0 || config->SystemCount > model::kMaxSystems) return "a system count past the table";
  if (config->GroupCount < 0 || config->GroupCount > model::kMaxGroups) return "a group count past the table";
  // Zero is allowed as a slot, though the group table itself starts at 1.
  for (model::Integer slot : config->GroupRange)
    if (slot < 0 || slot > model::kMaxGroups) return "a group range past the table";
  return "";
}

namespace {

constexpr std::size_t kMemoryBytes = 2048;

// The radio memory as the reader's source of blocks.
class MemorySource : public transfer::ImageSource {
 public:
  // Keeps a reference, so the memory must outlive the source; ReadImage uses it only within one
  // call.
  explicit MemorySource(const std::array<unsigned char, kMemoryBytes>& memory) : memory_(memory) {}
  std::optional<std::string> Block(int n) override {
    const int address = transfer::BlockAddress(n);
    // A block not wholly inside the memory reads as all F, the digits of the 0xFF fill used
    // elsewhere. The last address that fits is 2032, as 2032 + 16 = 2048.
    if (address < 0 || address + 16 > static_cast<int>(kMemoryBytes)) return std::string(32, 'F');
    return Hex(&memory_[static_cast<std::size_t>(address)], 16);
  }

 private:
  const std::array<unsigned char, kMemoryBytes>& memory_;
};

// The configuration read from a radio memory, as Transfer > Read takes it
// into a fresh configuration; false when the read refuses the directory.
bool ReadImage(const std::array<unsigned char, kMemoryBytes>& memory, Configuration& r) {
  MemorySource source(memory);
  return transfer::ReadRadioImage(r, source).outcome != transfer::ImageReading::Outcome::Refused;
}

// Expects digits that passed AllUpperHex, as MemorySink makes sure. Byte i comes from digits 2i
// and 2i + 1: in "0A3F" byte 1 is 3 * 16 + 15 = 63.
void PutBlock(std::array<unsigned char, kMemoryBytes>& memory, int n, const std::string& digits) {
  const int address = transfer::BlockAddress(n);
  for (int i = 0; i < 16 && 2 * i + 1 < static_cast<int>(digits.size()); ++i)
    memory[static_cast<std::size_t>(address + i)] =
        static_cast<unsigned char>(HexValue(digits[static_cast<std::size_t>(2 * i)]) * 16 +
                                   HexValue(digits[static_cast<std::size_t>(2 * i + 1)]));
}

// The blocks as Transfer > Program writes them, put into the memory; the
// first that is not 32 digits ends the write.
class MemorySink : public transfer::ImageSink {
 public:
  explicit MemorySink(std::array<unsigned char, kMemoryBytes>& memory) : memory_(memory) {}
  void Block(int n, const std::string& digits) override {
    // Once a block was bad, later ones are ignored, so the message keeps naming the first and the
    // memory is left as it was then.
    if (!broken.empty()) return;
    if (digits.size() != 32 || !AllUpperHex(digits))
      broken = "block " + std::to_string(n) + " is no block";
    else
      PutBlock(memory_, n, digits);
  }
  // Tells the writer that it may stop after the first bad block.
  bool Abandon() override { return !broken.empty(); }
  std::string broken;

 private:
  std::array<unsigned char, kMemoryBytes>& memory_;
};

// What Transfer > Program writes of a configuration into the memory.
std::string ProgramImage(Configuration c, std::array<unsigned char, kMemoryBytes>& memory) {
  // The configuration was passed by value, so whatever the allocation changes stays in this copy
  // and the caller can still compare its own.
  if (!transfer::AllocateUnits(c).fits) return "a configuration read from a radio does not fit one";
  MemorySink sink(memory);
  transfer::WriteRadioImage(c, sink);
  return sink.broken;
}

// Whether the check before programming passes the configuration, as
// Transfer > Program runs it; an alert it shows means refused.
bool PassesTheCheckBeforeProgramming() {
  model::RebuildGroupRanges();
  // Runs the allocation on the global configuration itself, after the group ranges are rebuilt and
  // before the check looks at the data.
  if (model::Config().SystemCount <= 0 || !transfer::AllocateUnits(model::Config()).fits) return false;
  try {
    return transfer::CheckDataBeforeProgramming() == 0;
  } catch (const platform::headless::ScriptEnded&) {
    // The exception leaves the alert halfway, so the toolkit is set up anew before anything else
    // uses it. The machine is kept because the caller's Scene has set its start directory.
    test_support::FreshToolkit({.keepMachine = true});
    return false;
  }
}

// A loaded configuration taken on to Transfer > Program: refused by the
// check, or written with every field fitting its digits.
std::string ProgramsWhatTheCheckPasses() {
  // A refusal is a pass: the promise tested is only that data the check accepts can be written.
  if (!PassesTheCheckBeforeProgramming()) return "";
  std::array<unsigned char, kMemoryBytes> memory;
  memory.fill(0xFF);
  try {
    return ProgramImage(model::Config(), memory);
  } catch (const transfer::FieldOverflow& e) {
    // An overflow at this point means the check accepted a value too large for its field, so it is
    // reported as a failure.
    return std::string("the check before programming passed ") + e.what();
  }
}

}  // namespace

// The first read may drop what the memory holds but the configuration cannot
// show (a tone code under "no tone" reads as the reset code once written
// back), so stability is asked from the first programming on: programmed
// again, the radio gets the same bytes, and reads as the same configuration.
std::string CheckRadioImage(std::string_view bytes) {
  std::array<unsigned char, kMemoryBytes> memory;
  memory.fill(0xFF);
  // Short input is followed by 0xFF up to 2048 bytes, and anything beyond that is ignored.
  for (std::size_t i = 0; i < bytes.size() && i < kMemoryBytes; ++i) memory[i] = static_cast<unsigned char>(bytes[i]);
  auto read = std::make_unique<Configuration>();
  if (!ReadImage(memory, *read)) return "";
  // Writes over the same memory that was read, so bytes in no written block keep their input
  // values and take part in the comparison below.
  std::string broken = ProgramImage(*read, memory);
  if (!broken.empty()) return broken;
  const auto programmed = memory;
  auto second = std::make_unique<Configuration>();
  if (!ReadImage(memory, *second)) return "the directory it wrote is refused";
  broken = ProgramImage(*second, memory);
  if (!broken.empty()) return broken;
  // Both images were made by ProgramImage. The fuzzed input is not compared, since the first read
  // may rightly lose some of it.
  if (memory != programmed) {
    // The search below needs no bound, because the arrays are known to differ somewhere.
    std::size_t at = 0;
    while (memory[at] == programmed[at]) ++at;
    return "programmed again, the radio gets other bytes from " + std::to_string(at);
  }
  auto third = std::make_unique<Configuration>();
  if (!ReadImage(memory, *third)) return "the directory it wrote is refused";
  // Compares the second and third reads, both taken from programmed memory; the first read is left
  // out for the reason given above.
  const std::string differs = Difference(*CarriedBy(*second), *CarriedBy(*third));
  if (!differs.empty()) return "read, programmed and read again, " + differs + " differs";
  return "";
}

// The input is cut into pieces: a byte of milliseconds to wait, a byte whose
// low four bits give the piece's length less one, then the piece.
std::string CheckTerminalInput(std::string_view bytes) {
  platform::InputDecoder decoder;
  decoder.AddSequence("\x1b[11~", "\0;");  // as terminfo adds F1 on some terminals
  std::deque<platform::InputEvent> out;
  // Any start will do; the clock only moves forward from here, by the waits in the input and then
  // by the closing ticks.
  int64_t now = 1000;
  std::size_t i = 0;
  // Needs both header bytes, so a single byte left at the end is ignored.
  while (i + 1 < bytes.size()) {
    now += static_cast<unsigned char>(bytes[i]);
    // Gives 1 to 16: 0x00 means one byte and 0x0f sixteen. The high four bits have no effect.
    const std::size_t length = (static_cast<unsigned char>(bytes[i + 1]) & 15) + 1;
    i += 2;
    // Cut at the end of the input, and empty when the header was the last thing in it.
    const std::string_view piece = bytes.substr(i, std::min(length, bytes.size() - i));
    i += piece.size();
    // Time passes before the new bytes arrive, so a sequence whose wait has run out is settled
    // before the piece could be joined to it.
    decoder.Tick(now, out);
    decoder.Feed(piece, now, out);
  }
  // Time alone completes the rest: a lone ESC, and clicks held one after the
  // other (each a tick later).
  for (int tick = 0; tick < 1000 && decoder.HasPartial(); ++tick) decoder.Tick(now += 100, out);
  // By now up to 1000 ticks of 100 ms have passed, 100 seconds on the decoder's clock.
  if (decoder.HasPartial()) return "bytes held back for good";
  for (const platform::InputEvent& e : out) {
    if (e.kind == platform::InputEvent::Key && e.key.empty()) return "an empty key";
    if (e.kind == platform::InputEvent::AltKey && (e.scan <= 0 || e.scan > 255)) return "an Alt key without a scan code";
    // Rows and columns count from 0, so the limits themselves are already off the page. A report
    // such as 300;300 may be dropped or moved inside, but not passed on as it is.
    if (e.kind == platform::InputEvent::Mouse &&
        (e.row0 < 0 || e.row0 >= platform::kScreenRows || e.col0 < 0 || e.col0 >= platform::kScreenCols))
      return "a mouse event off the page";
  }
  return "";
}

// Gives the 2048 bytes a programmed radio would hold, or an empty string when loading, the check
// or the writing refuses the file.
std::string RadioMemoryOfDataFile(std::string_view bytes) {
  Scene scene;
  Scene::Write("FUZZ.DAT", bytes);
  const std::optional<shell::TextLines> lines = ReadDataFileLines("FUZZ.DAT");
  auto content = std::make_unique<shell::DataFileContent>();
  if (!lines || shell::DecodeDataFile(*lines, *content) != shell::DataFileVerdict::Loaded) return "";
  // The returned snapshot is not needed; the call is made for its effect on the global
  // configuration.
  Applied(*content);
  if (!PassesTheCheckBeforeProgramming()) return "";
  std::array<unsigned char, kMemoryBytes> memory;
  memory.fill(0xFF);
  if (!ProgramImage(model::Config(), memory).empty()) return "";
  return std::string(memory.begin(), memory.end());
}

// The corpus test looks for a seed folder under each name, so a new entry needs a folder with at
// least one passing seed. The list is static, so references to its entries stay valid.
const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"data_file", CheckDataFile},
      {"display_cfg", CheckDisplayConfig},
      {"default_def", CheckCommonDefaults},
      {"ini_file", CheckIniFile},
      {"alignment_replies", CheckAlignmentReplies},
      {"link_answers", CheckLinkAnswers},
      {"radio_image", CheckRadioImage},
      {"terminal_input", CheckTerminalInput},
  };
  return targets;
}

}  // namespace fuzz
