#pragma once
// The two settings files of the current directory: display.cfg (monitor
// type, COM port, default data path), written at every exit, and
// default.def (the default common data), written on request. Both are read
// at start-up; a missing or damaged file gives the built-in defaults for
// whatever it cannot give.
#include <string_view>

#include "model/configuration.h"
#include "shell/data_file.h"

namespace shell {

inline constexpr std::string_view kDisplayConfigFile = "display.cfg";
inline constexpr std::string_view kCommonDefaultsFile = "default.def";

// display.cfg: MonitorIsColour and ComPort as number lines, then
// DefaultDataPath as it stands (an empty path gives an empty line).
TextLines EncodeDisplayConfig(const model::Configuration& config);
// Sets MonitorIsColour, ComPort, DefaultDataPath and CurrentDataPath; a
// value whose line is missing or does not read takes its built-in default.
void DecodeDisplayConfig(const TextLines& lines, model::Configuration& config);

// default.def: the 33 lines of the data file's common-data section.
TextLines EncodeCommonDefaults(const model::CommonDataRecord& common);
// The start-up defaults, overlaid by every value the lines give.
model::CommonDataRecord DecodeCommonDefaults(const TextLines& lines);

// Start-up: display.cfg, then default.def, from the current directory. A
// file that is missing or cannot be read whole gives the built-in defaults
// for whatever it does not give; nothing is shown.
void LoadStartupFiles();
// Write display.cfg / default.def to the current directory, whole or not at
// all, with the alerts of the data-file writer. ErrorClass holds the outcome.
void WriteDisplayConfig();
void WriteCommonDefaults();

}  // namespace shell
