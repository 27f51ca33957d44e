/*
 * Checks the text forms of two settings files, the three-line display set-up and the common
 * defaults. Tables of lines and expected values run through the encoder, the decoder or both, and
 * the result is compared field by field. Display targets hold other values before decoding, so a
 * field left alone shows up as a failure. The common defaults are also compared with the stretch
 * of a data file that holds the same record.
 */
#include "shell/settings_files.h"

#include <gtest/gtest.h>

#include <memory>

namespace shell {
namespace {

using model::Configuration;

TEST(DisplayConfigCodec, WritesThreeLinesAndReadsThemBack) {
  // Numbers carry a sign place in front and a blank behind, so -1 becomes "-1 " and 2 becomes " 2
  // ", while the path is written as it stands.
  struct Case { model::Integer colour, port; std::string path; TextLines lines; };
  const Case cases[] = {
      {-1, 2, "C:\\DATA", {"-1 ", " 2 ", "C:\\DATA"}},
      {0, 1, "", {" 0 ", " 1 ", ""}},
      {0, 1, "C:\\A,B", {" 0 ", " 1 ", "C:\\A,B"}},  // a comma is part of the path
  };
  for (const Case& c : cases) {
    auto config = std::make_unique<Configuration>();
    config->MonitorIsColour = c.colour;
    config->ComPort = c.port;
    config->DefaultDataPath = c.path;
    EXPECT_EQ(EncodeDisplayConfig(*config), c.lines);

    auto back = std::make_unique<Configuration>();
    // Neither 5 nor X: occurs in a case, so a field the decoder skips fails below. The current
    // path has to follow the default one.
    back->MonitorIsColour = 5;
    back->CurrentDataPath = "X:";
    DecodeDisplayConfig(c.lines, *back);
    EXPECT_EQ(back->MonitorIsColour, c.colour);
    EXPECT_EQ(back->ComPort, c.port);
    EXPECT_EQ(back->DefaultDataPath, c.path);
    EXPECT_EQ(back->CurrentDataPath, c.path);
  }
}

TEST(DisplayConfigCodec, MissingOrDamagedValuesTakeTheDefaults) {
  struct Case { const char* what; TextLines lines; model::Integer colour, port; std::string path; };
  const Case cases[] = {
      {"empty file", {}, 0, 1, ""},
      {"only the monitor", {"-1 "}, -1, 1, ""},
      {"damaged port", {"-1 ", "COM2", "C:\\Q"}, -1, 1, "C:\\Q"},
      {"damaged monitor", {"colour", " 2 "}, 0, 2, ""},
      {"path with leading blanks", {" 0 ", " 1 ", "   C:\\Q"}, 0, 1, "C:\\Q"},
  };
  for (const Case& c : cases) {
    auto config = std::make_unique<Configuration>();
    // A missing line must overwrite too: with no lines at all, 7, 0 and "old" turn into 0, 1 and
    // an empty path.
    config->MonitorIsColour = 7;
    config->ComPort = 0;
    config->DefaultDataPath = "old";
    DecodeDisplayConfig(c.lines, *config);
    EXPECT_EQ(config->MonitorIsColour, c.colour) << c.what;
    EXPECT_EQ(config->ComPort, c.port) << c.what;
    EXPECT_EQ(config->DefaultDataPath, c.path) << c.what;
    EXPECT_EQ(config->CurrentDataPath, c.path) << c.what;
  }
}

TEST(CommonDefaultsCodec, MissingFileGivesTheStartUpDefaults) {
  const model::CommonDataRecord d = DecodeCommonDefaults({});
  EXPECT_EQ(d.homeSystem, 0);
  EXPECT_EQ(d.homeGroup, 0);
  EXPECT_EQ(d.systemTagTimer, 1);
  EXPECT_EQ(d.alertTone, 1);
  EXPECT_EQ(d.rxScanResumeDelay, 20);
  EXPECT_EQ(d.txScanResumeDelay, 20);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(d.scanParamA[t], 5);
    EXPECT_EQ(d.scanTiming[t], 5);
  }
  for (int m = 1; m <= 10; ++m) EXPECT_TRUE(d.dtmfMemory[m].isBlank());
  EXPECT_EQ(d.firstDigitDelay, 1);
  EXPECT_EQ(d.pttHoldTime, 0);
  EXPECT_EQ(d.dialSpeed, 2);
  EXPECT_TRUE(d.aniCode.isBlank());
}

TEST(CommonDefaultsCodec, IsTheCommonDataSectionOfADataFile) {
  auto config = std::make_unique<Configuration>();
  config->CommonData.homeSystem = 3;
  config->CommonData.dtmfMemory[4] = "5551212";
  config->CommonData.aniCode = "1234";
  // 0 differs from the default of 2, so the cut file below can tell a stored speed from a
  // defaulted one.
  config->CommonData.dialSpeed = 0;
  const TextLines lines = EncodeCommonDefaults(config->CommonData);
  ASSERT_EQ(lines.size(), 33u);
  const TextLines data = EncodeDataFile(*config);
  // The end is exclusive: 57 - 24 gives the 33 lines asserted above.
  EXPECT_EQ(lines, TextLines(data.begin() + 24, data.begin() + 57));
  EXPECT_EQ(DecodeCommonDefaults(lines), config->CommonData);

  // A file cut after the DTMF memories keeps them and defaults the rest.
  const model::CommonDataRecord cut = DecodeCommonDefaults(TextLines(lines.begin(), lines.begin() + 29));
  EXPECT_EQ(cut.homeSystem, 3);
  EXPECT_EQ(cut.dtmfMemory[4], "5551212");
  EXPECT_EQ(cut.dialSpeed, 2);
  EXPECT_TRUE(cut.aniCode.isBlank());
}

}  // namespace
}  // namespace shell
