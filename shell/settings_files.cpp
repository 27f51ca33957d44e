#include "shell/settings_files.h"

#include <algorithm>

#include "platform/condition.h"
#include "platform/dos_files.h"
#include "platform/fixed_text.h"
#include "shell/dos_names.h"

namespace shell {

namespace {
constexpr model::Integer kDefaultMonitorIsColour = 0;  // monochrome
constexpr model::Integer kDefaultComPort = 1;
}  // namespace

TextLines EncodeDisplayConfig(const model::Configuration& config) {
  return {NumberLine(config.MonitorIsColour), NumberLine(config.ComPort), config.DefaultDataPath};
}

void DecodeDisplayConfig(const TextLines& lines, model::Configuration& config) {
  config.MonitorIsColour = kDefaultMonitorIsColour;
  config.ComPort = kDefaultComPort;
  config.DefaultDataPath.clear();
  if (lines.size() > 0) ReadNumberItem(lines[0], config.MonitorIsColour);
  if (lines.size() > 1) ReadNumberItem(lines[1], config.ComPort);
  // A damaged line gives no path at all rather than a strange one.
  if (lines.size() > 2) config.DefaultDataPath = ReadTextItem(lines[2]);
  if (!IsPlausibleDataPath(config.DefaultDataPath)) config.DefaultDataPath.clear();
  config.CurrentDataPath = config.DefaultDataPath;
}

TextLines EncodeCommonDefaults(const model::CommonDataRecord& common) {
  return EncodeCommonDataSection(common);
}

model::CommonDataRecord DecodeCommonDefaults(const TextLines& lines) {
  model::CommonDataRecord common;  // the start-up defaults
  DecodeCommonDataSection(lines, 0, common);
  return common;
}

namespace {

// The lines of a settings file in the current directory, as many as it
// gives up to `most`; false when the directory search does not find it.
bool ReadSettingsFile(std::string_view name, std::size_t most, TextLines& lines) {
  lines.clear();
  try {
    const std::vector<std::string> found = platform::FindFiles(std::string(name));
    if (std::find(found.begin(), found.end(), platform::Upper(name)) == found.end()) return false;
    platform::DosFile in(std::string(name), platform::FileMode::Input);
    while (lines.size() < most && !in.AtEnd()) lines.push_back(in.ReadLine());
  } catch (const platform::Condition&) {
    // What was read stands; the rest takes its defaults.
  }
  return true;
}

void WriteSettingsFile(std::string_view name, const TextLines& lines) {
  model::Configuration& c = model::Config();
  c.ErrorClass = FileErrorClass::None;
  try {
    ReplacingTextFile out{std::string(name)};
    for (const std::string& line : lines) out.WriteLine(line);
    out.Commit();
  } catch (const platform::Condition& e) {
    HandleFileCondition(SaveHandler(e.number()));
  }
}

}  // namespace

void LoadStartupFiles() {
  model::Configuration& c = model::Config();
  TextLines lines;
  ReadSettingsFile(kDisplayConfigFile, 3, lines);
  DecodeDisplayConfig(lines, c);
  ReadSettingsFile(kCommonDefaultsFile, kCommonDataSectionLineCount, lines);
  c.CommonData = DecodeCommonDefaults(lines);
}

void WriteDisplayConfig() { WriteSettingsFile(kDisplayConfigFile, EncodeDisplayConfig(model::Config())); }

void WriteCommonDefaults() {
  WriteSettingsFile(kCommonDefaultsFile, EncodeCommonDefaults(model::Config().CommonData));
}

}  // namespace shell
