#include "shell/settings_files.h"

namespace shell {

namespace {
constexpr model::Integer DefaultMonitorIsColour = 0;  // monochrome
constexpr model::Integer DefaultComPort = 1;
}  // namespace

TextLines EncodeDisplayConfig(const model::Configuration& config) {
  return {NumberLine(config.MonitorIsColour), NumberLine(config.ComPort), config.DefaultDataPath};
}

void DecodeDisplayConfig(const TextLines& lines, model::Configuration& config) {
  config.MonitorIsColour = DefaultMonitorIsColour;
  config.ComPort = DefaultComPort;
  config.DefaultDataPath.clear();
  if (lines.size() > 0) ReadNumberItem(lines[0], config.MonitorIsColour);
  if (lines.size() > 1) ReadNumberItem(lines[1], config.ComPort);
  if (lines.size() > 2) config.DefaultDataPath = ReadTextItem(lines[2]);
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

}  // namespace shell
