/*
 * Tests clearing the loaded radio data, both the bare operation and the question that guards it.
 * StartWithData starts the main screen, reads a data file and puts recognisable values in the
 * fields that clearing may touch or must leave alone. ClearConfiguration is then called directly,
 * ClearAllData with no answer or a refusal, and the F3 key through the main loop with OK. Besides
 * the configuration, the tests compare the screen, since a refusal must restore it and OK must
 * redraw the status line and title.
 */
#include "shell/clear_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "model/configuration.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "shell/data_file.h"
#include "tests/shell/main_screen_fixture.h"

namespace shell_test {
namespace {

using model::Configuration;
using platform::headless::Row;
using platform::headless::Text;

class ClearDataTest : public MainScreenTest {
 protected:
  // The main screen over a loaded configuration with a radio read into it.
  void StartWithData(const char* monitor) {
    // Written before the start, which takes the monitor setting, the port 2 and the data path from
    // these three lines.
    dir_.Write("display.cfg", std::string(monitor) + "\r\n 2 \r\nC:\\KEEP\r\n");
    StartAndDraw();
    // Binary on the way in, so that no line-end translation alters the record bytes.
    std::ifstream in(QV_SOURCE_DIR "/tests/shell/data/RADIO.DAT", std::ios::binary);
    dir_.Write("RADIO.DAT", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    Configuration& c = model::Config();
    c.DataFileName = "RADIO.DAT";
    shell::ReadDataFile();
    // The tests rely on two systems being loaded. ASSERT_EQ returns from the function it stands
    // in, which therefore has to return void.
    ASSERT_EQ(c.SystemCount, 2);
    // Values that differ from the cleared ones, so a field that clearing skipped would show up in
    // the comparison.
    c.CommonData.homeSystem = 2;
    c.CommonData.homeGroup = 1;
    c.CommonData.dtmfMemory[3] = "1234";
    c.CommonData.aniCode = "555";
    c.CommonData.firstDigitDelay = 3;
    c.CommonData.dialSpeed = 4;
    c.CommonData.scanTiming[2] = 9;
    c.CurrentSystem = 2;
    c.CurrentGroup = 3;
    c.SerialNumber = "U1234AB";
    c.IdMessage = "SHOP 12";
    c.RadioPassword = "SECRET";
    c.TypedPassword = "TYPED";
    c.PasswordFlag = "AA";
    c.ReadLockout = 1;
    // Drawn again after the changes, so the screen shows the new serial number and message before
    // a test acts on it.
    shell::DrawStatusLine();
    shell::DrawTitleBlock();
  }

  // Makes a full copy that the caller owns, untouched by what happens to the global configuration
  // later.
  static std::unique_ptr<Configuration> Snapshot() { return std::make_unique<Configuration>(model::Config()); }
};

TEST_F(ClearDataTest, ClearValuesAndWhatStays) {
  StartWithData("-1 ");
  shell::ClearConfiguration();
  const Configuration& c = model::Config();
  EXPECT_EQ(c.CurrentSystem, 1);
  EXPECT_EQ(c.CurrentGroup, 1);
  EXPECT_EQ(c.FreeUnits, 110);
  EXPECT_EQ(c.SystemCount, 0);
  EXPECT_EQ(c.GroupCount, 0);
  // Covers both halves of the range table, the first and the last group of each system.
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(c.GroupRange[k], 0) << k;
  for (int s = 1; s <= model::kMaxSystems; ++s) EXPECT_EQ(c.SystemTable[s], model::SystemRecord{}) << s;
  for (int g = 1; g <= model::kMaxGroups; ++g) EXPECT_EQ(c.GroupTable[g], model::GroupRecord{}) << g;

  // The clear values are the start-up defaults but for first digit delay
  // and dial speed.
  model::CommonDataRecord expected;
  expected.firstDigitDelay = 0;
  expected.dialSpeed = 0;
  EXPECT_EQ(c.CommonData, expected);

  // What describes the installation or the protection stays: password flag, read lockout, monitor,
  // port, data path and file name.
  EXPECT_EQ(c.PasswordFlag, "AA");
  EXPECT_EQ(c.ReadLockout, 1);
  EXPECT_EQ(c.MonitorIsColour, -1);
  EXPECT_EQ(c.ComPort, 2);
  EXPECT_EQ(c.DefaultDataPath, "C:\\KEEP");
  EXPECT_EQ(c.DataFileName, "RADIO.DAT");
}

TEST_F(ClearDataTest, TheQuestionComesWithoutABeepInItsBox) {
  StartWithData(" 0 ");
  // Counted beforehand, so that beeps from starting up do not matter.
  const int beeps = platform::headless::Beeps();
  // No key is waiting, so the script ends inside the question, with the box still on the screen.
  EXPECT_THROW(shell::ClearAllData(), platform::headless::ScriptEnded);
  EXPECT_EQ(platform::headless::Beeps(), beeps);
  // The box's interior is rows 11 to 14, columns 25 to 55.
  bool found = false;
  for (int row = 11; row <= 14; ++row) found = found || Text(row, 25, 31).find("Delete all systems ?") != std::string::npos;
  EXPECT_TRUE(found) << platform::headless::Dump();
  // The frame's corner is one row above and one column left of the interior at 11, 25.
  EXPECT_EQ(Text(10, 24, 1), "\u250c") << platform::headless::Dump();
  EXPECT_EQ(model::Config().SystemCount, 2);
}

TEST_F(ClearDataTest, CancelOrEscapeChangesNothing) {
  // Escape refuses at once. Tab moves from OK to Cancel, and Enter presses it.
  for (const std::string& answer : {platform::key::Escape, platform::key::Tab + platform::key::Enter}) {
    StartWithData("-1 ");
    const auto before = Snapshot();
    // Taken with the main screen complete and before the question appears; the comparison at the
    // end proves that the box put back what it covered.
    const std::string page = PageBytes();
    // The answer is pushed one character at a time, which works because each of these keys is a
    // single character.
    for (char ch : answer) platform::headless::PushKey(std::string(1, ch));
    shell::ClearAllData();
    const Configuration& c = model::Config();
    EXPECT_EQ(c.SystemCount, before->SystemCount);
    EXPECT_EQ(c.GroupCount, before->GroupCount);
    EXPECT_EQ(c.FreeUnits, before->FreeUnits);
    EXPECT_EQ(c.CommonData, before->CommonData);
    EXPECT_TRUE(c.SystemTable[1] == before->SystemTable[1]);
    EXPECT_TRUE(c.GroupTable[1] == before->GroupTable[1]);
    EXPECT_EQ(c.SerialNumber, "U1234AB");
    EXPECT_EQ(c.IdMessage, "SHOP 12");
    EXPECT_EQ(c.RadioPassword, "SECRET");
    EXPECT_EQ(PageBytes(), page);
  }
}

TEST_F(ClearDataTest, OkEmptiesTheConfigurationAndRedrawsStatusAndTitle) {
  struct Case {
    const char* monitor;
    int titleFore, titleBack;
  };
  for (const Case& k : {Case{"-1 ", 15, 4}, Case{" 0 ", 0, 7}}) {
    SCOPED_TRACE(k.monitor);
    StartWithData(k.monitor);
    // Makes sure the serial number was visible, so that the blank row 22 further down proves a
    // redraw.
    ASSERT_EQ(Text(22, 42, 7), "U1234AB");
    // F3 goes through the main loop, so the key's binding is tested as well; Enter accepts OK, the
    // default button.
    platform::headless::PushKey(platform::key::F(3));
    platform::headless::PushKey(platform::key::Enter);
    EXPECT_FALSE(RunLoop());

    const Configuration& c = model::Config();
    EXPECT_EQ(c.SystemCount, 0);
    EXPECT_EQ(c.SerialNumber, "");
    EXPECT_EQ(c.IdMessage, "");
    EXPECT_EQ(c.RadioPassword, "");
    EXPECT_EQ(c.TypedPassword, "");
    // Read protection still holds its two units.
    EXPECT_EQ(Row(2), " Number Of System(s): 0        Number Of Group(s): 0          Free Memory: 108  ");
    EXPECT_EQ(Text(19, 23, 33), std::string(33, ' '));
    EXPECT_EQ(Text(20, 23, 33), "             KELDARA             ");
    EXPECT_EQ(Text(21, 23, 33), "       QV472R Version 2.9        ");
    EXPECT_EQ(Text(22, 23, 33), std::string(33, ' '));
    EXPECT_EQ(Text(23, 23, 33), std::string(33, ' '));
    for (int row = 19; row <= 23; ++row) {
      // The title block is 33 cells wide, so columns 23 and 55 are its first and last: the
      // foreground is sampled at one edge, the background at the other. The colours expected
      // depend on the monitor setting, 15 on 4 for "-1" and 0 on 7 for "0".
      EXPECT_EQ(Fore(row, 23), k.titleFore) << row;
      EXPECT_EQ(Back(row, 55), k.titleBack) << row;
    }
    EXPECT_EQ(platform::headless::Dump().find("Delete all systems ?"), std::string::npos);
  }
}

}  // namespace
}  // namespace shell_test
