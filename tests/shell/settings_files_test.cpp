/*
 * Checks how the display settings and the common defaults are kept in display.cfg and default.def.
 * The codec tests hand lines of text straight to the encoders and decoders, with no disk involved.
 * The tests on disk go through the global configuration instead: they set its fields, write or
 * plant files in a directory of their own, load them and look at the fields again. A value that is
 * missing or damaged is expected to fall back to its default without spoiling the good ones before
 * it.
 */
#include "shell/settings_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/headless.h"
#include "tests/shell/file_test_support.h"

namespace shell {
namespace {

using model::Configuration;

TEST(DisplayConfigCodec, WritesThreeLinesAndReadsThemBack) {
  struct Case { model::Integer colour, port; std::string path; TextLines lines; };
  // A number is written with a place for its sign and a blank after it, so 2 becomes " 2 " and -1
  // becomes "-1 ".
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
    // Values that no case expects, so a field the decoder left alone would show.
    back->MonitorIsColour = 5;
    back->CurrentDataPath = "X:";
    DecodeDisplayConfig(c.lines, *back);
    EXPECT_EQ(back->MonitorIsColour, c.colour);
    EXPECT_EQ(back->ComPort, c.port);
    EXPECT_EQ(back->DefaultDataPath, c.path);
    // The one path in the file sets both the default and the current path.
    EXPECT_EQ(back->CurrentDataPath, c.path);
  }
}

TEST(DisplayConfigCodec, MissingOrDamagedValuesTakeTheDefaults) {
  struct Case { const char* what; TextLines lines; model::Integer colour, port; std::string path; };
  // A damaged line costs just its own value: with "COM2" as the port, the path on the next line is
  // still taken. A path is dropped whole rather than cut, so 3 + 42 = 45 characters are kept and
  // 46 give an empty path. Leading blanks are removed, but a control character rejects the path,
  // even in front. The NUL case passes its length of 6, since the string would otherwise end at
  // the NUL.
  const Case cases[] = {
      {"empty file", {}, 0, 1, ""},
      {"only the monitor", {"-1 "}, -1, 1, ""},
      {"damaged port", {"-1 ", "COM2", "C:\\Q"}, -1, 1, "C:\\Q"},
      {"damaged monitor", {"colour", " 2 "}, 0, 2, ""},
      {"path with leading blanks", {" 0 ", " 1 ", "   C:\\Q"}, 0, 1, "C:\\Q"},
      {"path with an escape", {"-1 ", " 2 ", "C:\\\x1b[2J"}, -1, 2, ""},
      {"path with a form feed", {"-1 ", " 2 ", "\fC:\\Q"}, -1, 2, ""},
      {"path with a NUL", {"-1 ", " 2 ", std::string("C:\\Q\0X", 6)}, -1, 2, ""},
      {"path longer than the dialog's field", {" 0 ", " 1 ", "C:\\" + std::string(43, 'A')}, 0, 1, ""},
      {"path as long as the dialog's field", {" 0 ", " 1 ", "C:\\" + std::string(42, 'A')}, 0, 1,
       "C:\\" + std::string(42, 'A')},
  };
  for (const Case& c : cases) {
    auto config = std::make_unique<Configuration>();
    // None of these starting values is an expected result, so each field has to be assigned even
    // when its line is missing.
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
  // These arrays are used from index 1, as are the DTMF memories below.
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
  // Zero differs from the default of 2, which lets the cut file below show that the default was
  // put in.
  config->CommonData.dialSpeed = 0;
  const TextLines lines = EncodeCommonDefaults(config->CommonData);
  ASSERT_EQ(lines.size(), 33u);
  const TextLines data = EncodeDataFile(*config);
  EXPECT_EQ(lines, TextLines(data.begin() + 24, data.begin() + 57));
  EXPECT_EQ(DecodeCommonDefaults(lines), config->CommonData);

  // A file cut after the DTMF memories keeps them and defaults the rest.
  const model::CommonDataRecord cut = DecodeCommonDefaults(TextLines(lines.begin(), lines.begin() + 29));
  // The first 29 of the 33 lines are kept, so what is lost is the last four.
  EXPECT_EQ(cut.homeSystem, 3);
  EXPECT_EQ(cut.dtmfMemory[4], "5551212");
  EXPECT_EQ(cut.dialSpeed, 2);
  EXPECT_TRUE(cut.aniCode.isBlank());
}

// --- In the current directory ---

class SettingsFilesOnDisk : public shell_test::FileTest {
 protected:
  std::vector<std::string> Entries() const { return Tree(); }
};

TEST_F(SettingsFilesOnDisk, NoFilesGiveTheBuiltInDefaults) {
  // This refers to the global configuration itself. It is filled with old values first, since
  // loading without files must reset them and not merely leave them.
  Configuration& c = model::Config();
  c.MonitorIsColour = -1;
  c.ComPort = 2;
  c.DefaultDataPath = c.CurrentDataPath = "C:\\OLD";
  c.CommonData.dialSpeed = 0;
  LoadStartupFiles();
  EXPECT_EQ(c.MonitorIsColour, 0);
  EXPECT_EQ(c.ComPort, 1);
  EXPECT_EQ(c.DefaultDataPath, "");
  EXPECT_EQ(c.CurrentDataPath, "");
  EXPECT_EQ(c.CommonData, model::CommonDataRecord{});
  // Missing files are a normal start, not an error, so there is no beep.
  EXPECT_EQ(platform::headless::Beeps(), 0);
}

TEST_F(SettingsFilesOnDisk, WrittenFilesReadBackAtTheNextStart) {
  Configuration& c = model::Config();
  c.MonitorIsColour = -1;
  c.ComPort = 2;
  c.DefaultDataPath = "C:\\QV\\DATA";
  c.CommonData.homeSystem = 4;
  c.CommonData.dtmfMemory[10] = "0P*#";
  c.CommonData.aniCode = "12345678";
  c.CommonData.pttHoldTime = 255;
  WriteDisplayConfig();
  EXPECT_EQ(c.ErrorClass, 0);
  WriteCommonDefaults();
  EXPECT_EQ(c.ErrorClass, 0);
  // Lines end in CR LF, the last one included.
  EXPECT_EQ(dir.Read("display.cfg"), "-1 \r\n 2 \r\nC:\\QV\\DATA\r\n");
  const std::string defaults = dir.Read("default.def");
  EXPECT_EQ(std::count(defaults.begin(), defaults.end(), '\n'), 33);
  // Three lines of five characters each: the home system 4 set above, then the defaults 0 and 1.
  EXPECT_EQ(defaults.substr(0, 15), " 4 \r\n 0 \r\n 1 \r\n");
  // The full list of entries also shows that writing leaves no temporary or backup file behind.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"default.def", "display.cfg"}));

  // A copy is needed because the next line clears the global configuration that c refers to, as a
  // new start of the program would.
  const model::CommonDataRecord saved = c.CommonData;
  c = Configuration{};
  LoadStartupFiles();
  EXPECT_EQ(c.MonitorIsColour, -1);
  EXPECT_EQ(c.ComPort, 2);
  EXPECT_EQ(c.DefaultDataPath, "C:\\QV\\DATA");
  // The current path was not set before writing; it comes from the stored default path.
  EXPECT_EQ(c.CurrentDataPath, "C:\\QV\\DATA");
  EXPECT_EQ(c.CommonData, saved);

  // Written again over the old ones, in one step each.
  c.ComPort = 1;
  WriteDisplayConfig();
  EXPECT_EQ(dir.Read("display.cfg"), "-1 \r\n 1 \r\nC:\\QV\\DATA\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"default.def", "display.cfg"}));
}

TEST_F(SettingsFilesOnDisk, FilesOfAnyCaseAndDamagedFilesAreRead) {
  // A copy from a DOS disk has its names in capitals and may end early.
  dir.Write("DISPLAY.CFG", "-1 \r\nCOM2\r\n");
  dir.Write("DEFAULT.DEF", " 3 \r\n 2 \r\n");
  Configuration& c = model::Config();
  c.ComPort = 0;
  c.DefaultDataPath = "stale";
  LoadStartupFiles();
  EXPECT_EQ(c.MonitorIsColour, -1);
  // "COM2" is not a number, so the port becomes 1 and not 2.
  EXPECT_EQ(c.ComPort, 1);
  EXPECT_EQ(c.DefaultDataPath, "");
  EXPECT_EQ(c.CommonData.homeSystem, 3);
  EXPECT_EQ(c.CommonData.homeGroup, 2);
  EXPECT_EQ(c.CommonData.systemTagTimer, 1);
  EXPECT_EQ(c.CommonData.dialSpeed, 2);
  EXPECT_EQ(platform::headless::Beeps(), 0);

  // A line too long to read ends the reading there: the rest take their defaults.
  dir.Write("DISPLAY.CFG", "-1 \r\n 2 \r\n" + std::string(10 << 20, 'A'));
  // The long part is 10 << 20 bytes, or 10 MiB, without a line end. The good lines in front of it
  // must still count.
  dir.Write("DEFAULT.DEF", " 3 \r\n" + std::string(10 << 20, '\0'));
  LoadStartupFiles();
  EXPECT_EQ(c.MonitorIsColour, -1);
  EXPECT_EQ(c.ComPort, 2);
  EXPECT_EQ(c.DefaultDataPath, "");
  EXPECT_EQ(c.CommonData.homeSystem, 3);
  // The load before this one left 2 here, so 0 shows that the default was assigned again.
  EXPECT_EQ(c.CommonData.homeGroup, 0);
  EXPECT_EQ(c.CommonData.dialSpeed, 2);

  // A directory of that name is not a settings file.
  std::filesystem::remove(dir / "DISPLAY.CFG");
  std::filesystem::create_directory(dir / "display.cfg");
  LoadStartupFiles();
  // It was -1 until now, so 0 means that the directory was treated like a missing file.
  EXPECT_EQ(c.MonitorIsColour, 0);
}

TEST_F(SettingsFilesOnDisk, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  dir.Write("display.cfg", " 0 \r\n 2 \r\nC:\\KEEP\r\n");
  // The directory is gone from under the program: nowhere to write.
  const std::string start = dir.path();
  platform::TheMachine().startDir = start + "/gone";
  // Differs from the 0 in the stored file, so a write that went through after all would be seen in
  // the comparison below.
  model::Config().MonitorIsColour = -1;
  // The error stays on the screen until it is answered, so the screen is taken while the write is
  // waiting.
  const std::string screen = ScreenWhenWaiting(WriteDisplayConfig);
  EXPECT_TRUE(shell_test::Shows(screen, "Path is not found")) << screen;
  // A failed write is reported to the caller through this field, which is 0 after a good one.
  EXPECT_EQ(model::Config().ErrorClass, 1);
  EXPECT_EQ(platform::headless::Beeps(), 1);
  platform::TheMachine().startDir = start;
  EXPECT_EQ(dir.Read("display.cfg"), " 0 \r\n 2 \r\nC:\\KEEP\r\n");
  // Nothing half-written is left beside the old file.
  EXPECT_EQ(Entries(), std::vector<std::string>{"display.cfg"});
}

}  // namespace
}  // namespace shell
