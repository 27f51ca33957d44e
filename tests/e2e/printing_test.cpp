#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

// The printer LPT1 is the file of that name in the directory the program
// starts in.
class Printing : public ProgramSession {
 protected:
  // Data > "Print FCC code on printer" by the menu's access letters.
  static void PrintFccCodes(Tmux& t) {
    t.SendKeys({"M-d"});
    ASSERT_TRUE(t.WaitForText("Print FCC code on printer", 5000)) << t.CaptureText();
    t.SendKeys({"p"});
  }
};

TEST_F(Printing, FccCodeTableFromTheDataMenu) {
  const std::string expected = ReadBytes(QV_SOURCE_DIR "/tests/shell/fixtures/fcc_code_table.txt");
  ASSERT_FALSE(expected.empty());
  std::ofstream(dir_ + "/LPT1", std::ios::binary).flush();
  auto t = Start();
  const std::string mainScreen = t->CaptureText();
  PrintFccCodes(*t);

  const std::string lpt1 = dir_ + "/LPT1";
  for (int i = 0; i < 500 && std::filesystem::file_size(lpt1) < expected.size(); ++i) Pause(20);
  // The menu closes and the main screen comes back as it was.
  for (int i = 0; i < 250 && t->CaptureText() != mainScreen; ++i) Pause(20);
  EXPECT_EQ(t->CaptureText(), mainScreen);
  const std::string printed = ReadBytes(lpt1);
  EXPECT_EQ(printed.size(), expected.size());
  EXPECT_TRUE(printed == expected) << "LPT1 differs from the FCC code table at byte "
                                   << std::mismatch(printed.begin(), printed.end(), expected.begin(),
                                                    expected.end())
                                            .first -
                                        printed.begin();
  ExitWithOk();
}

// File > Print by F5: the title typed into its dialog heads the report.
TEST_F(Printing, ConfigurationReportWithATitle) {
  std::string expected = ReadBytes(QV_SOURCE_DIR "/tests/shell/fixtures/report_no_system.txt");
  const size_t afterHeader = expected.find("\r\n\r\n\r\n\r\n") + 8;  // the test line, then the page header
  ASSERT_GT(afterHeader, 8u);
  expected.insert(afterHeader, std::string(18, ' ') + "NORTH 2\r\n\r\n");
  std::ofstream(dir_ + "/LPT1", std::ios::binary).flush();
  auto t = Start();
  t->SendKeys({"F5"});
  ASSERT_TRUE(t->WaitForText("PRINTOUT TITLE", 5000)) << t->CaptureText();
  t->SendText("north 2");
  t->SendKeys({"Enter"});
  const std::string lpt1 = dir_ + "/LPT1";
  for (int i = 0; i < 250 && std::filesystem::file_size(lpt1) < expected.size(); ++i) Pause(20);
  for (int i = 0; i < 100 && t->CaptureText().find("PRINTOUT TITLE") != std::string::npos; ++i) Pause(20);
  EXPECT_EQ(t->CaptureText().find("PRINTOUT TITLE"), std::string::npos) << t->CaptureText();
  EXPECT_EQ(ReadBytes(lpt1), expected);
  ExitWithOk();
}

// A printer that is there but takes nothing: the check of the printer shows
// its status window while it waits, then the fault; nothing is printed.
TEST_F(Printing, PrinterThatIsNotReadyShowsTheCheckThenTheFault) {
  ASSERT_EQ(mkfifo((dir_ + "/LPT1").c_str(), 0600), 0);  // no one reads it
  auto t = Start();
  PrintFccCodes(*t);
  ASSERT_TRUE(t->WaitForText("....Checking....", 5000)) << t->CaptureText();
  EXPECT_NE(t->CaptureText().find("<ESC : Abort>"), std::string::npos) << t->CaptureText();
  ASSERT_TRUE(t->WaitForText("Printer fault", 20000)) << t->CaptureText();
  EXPECT_EQ(t->CaptureText().find("Checking"), std::string::npos) << t->CaptureText();
  t->SendKeys({"Enter"});  // Cancel
  for (int i = 0; i < 100 && t->CaptureText().find("Printer fault") != std::string::npos; ++i) Pause(20);
  EXPECT_EQ(t->CaptureText().find("Printer fault"), std::string::npos) << t->CaptureText();
  EXPECT_EQ(t->CaptureText().find("Printing"), std::string::npos) << t->CaptureText();
  ExitWithOk();
}

}  // namespace
