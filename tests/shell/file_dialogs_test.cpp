/*
 * Scripts the file dialogs for saving, loading, deleting and setting the default path, with queued
 * key presses in place of a user and a scratch directory as drive C:. The keys are queued first
 * and the command is called after, since a dialog takes its input from that queue. Where the keys
 * run out on an alert or a list, ScreenWhenWaiting hands back the screen as it stood; where they
 * suffice, the command returns and the test looks at the configuration, the files on disk and the
 * unread input. The global configuration carries the paths into a command and its answer out
 * again, so it is set before a call and checked after it. The last test takes the same load
 * through the main screen and its status line.
 */
#include "shell/file_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "shell/data_file.h"
#include "shell/data_path.h"
#include "shell/dos_names.h"
#include "tests/shell/file_test_support.h"
#include "tests/shell/main_screen_fixture.h"

namespace shell {
namespace {

using platform::headless::PushKey;
using platform::headless::PushKeys;
using platform::headless::PushText;
namespace key = platform::key;
using shell_test::Shows;

// Reads the sample data file in binary mode, so its CR LF line ends arrive unchanged. A file that
// cannot be opened gives an empty string rather than an error here, and the tests that load it
// fail later.
std::string Fixture() {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/shell/data/RADIO.DAT", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test starts with a fresh toolkit and configuration from FileTest, but the cases inside one
// test share both unless they reset them.
class FileDialogs : public shell_test::FileTest {
 protected:
  // Types a file name and presses Enter twice: the first makes "OK" the
  // default, the second runs it.
  static void NameAndOk(const std::string& name) {
    // The input is only queued here, so this goes before the call that opens the dialog. An empty
    // name queues just the two Enters and leaves the name field as the dialog shows it.
    PushText(name);
    PushKeys({key::Enter, key::Enter});
  }
};

// The order of the checks shows in the cases. "A\RADIO1234" gets the length alert although no
// directory A exists, so the length is checked before the directory is looked for, and only the
// part after the "\" is counted: 9 characters, one too many. "OLD" finds OLD.DAT, so the existing
// file is matched without regard to the case of its extension.
TEST_F(FileDialogs, SaveChecksTheNameBeforeAnythingIsWritten) {
  dir.Write("DATA/OLD.DAT", "old\r\n");
  struct Case { const char* name; const char* alert; };
  const Case cases[] = {
      {"", "Invalid file name"},
      {"\\X", "Invalid file name"},
      {"X\\", "Invalid file name"},
      {"RADIO1234", "File name cannot contain more than 8 characters"},
      {"A\\RADIO1234", "File name cannot contain more than 8 characters"},
      {"OLD", "Overwrite or Abandon ?"},
      {"old", "Overwrite or Abandon ?"},  // typed letters are capitals anyway
      {"NOPE\\RADIO", "Path is not found"},
      {"RA*DIO", "String starts from the asterisk will be ignored"},
      // Characters a DOS file name cannot hold.
      {"A B", "Invalid file name"},
      {"A|B", "Invalid file name"},
      {"A:B", "Invalid file name"},          // a drive in front of a bare name
      {"DATA\\A[B", "Invalid file name"},
      {"A+", "Invalid file name"},
  };
  for (const Case& c : cases) {
    // Set again for each case, because the configuration outlives the case before.
    model::Config().CurrentDataPath = "C:\\DATA";
    // The queued keys reach only as far as the alert. The next request for a key ends the action,
    // and the screen is taken with the alert still on it.
    const std::string screen = ScreenWhenWaiting([&] {
      NameAndOk(c.name);
      AskDataFileName(1);
    });
    EXPECT_TRUE(Shows(screen, c.alert)) << c.name << "\n" << screen;
    EXPECT_TRUE(Shows(screen, "SAVE DATA FILE")) << c.name << ": the dialog stays under it";
    EXPECT_EQ(model::Config().CurrentDataPath, "C:\\DATA") << c.name;
  }
  // The listing holds names only: it proves that no case created a file or a directory.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"DATA", "DATA/OLD.DAT"}));
}

// None of these directories exists, yet the alert is about the name and not about a missing path,
// so the text of the directory is checked before the disk is. Mode 1 is the save dialog and mode 0
// the load dialog.
TEST_F(FileDialogs, ADirectoryDosCannotNameIsRefusedInBothModes) {
  dir.Write("DATA/RADIO.DAT", Fixture());
  struct Case { int mode; const char* current; const char* name; };
  const Case cases[] = {
      {1, "C:\\MY DATA", "RADIO"},
      {1, "C:\\A|B", "RADIO"},
      {0, "C:\\A|B", ""},     // load with no name lists the directory
      {0, "C:\\A=B", "RADIO"},
      {0, "C:\\DA:TA", ""},
  };
  for (const Case& c : cases) {
    model::Config().CurrentDataPath = c.current;
    const std::string screen = ScreenWhenWaiting([&] {
      NameAndOk(c.name);
      AskDataFileName(c.mode);
    });
    EXPECT_TRUE(Shows(screen, "Invalid file name")) << c.current << "\n" << screen;
    EXPECT_EQ(model::Config().CurrentDataPath, c.current);
  }
  // A path in the name field does not use the subdirectory field.
  model::Config().CurrentDataPath = "C:\\MY DATA";
  // The current path is still one that would be refused, so the 0 below shows that a name with its
  // own directory bypasses it. The answer ends in ".dat" while the file on disk is RADIO.DAT: the
  // look-up ignores case.
  NameAndOk("DATA\\RADIO");
  EXPECT_EQ(AskDataFileName(0), 0);
  EXPECT_EQ(model::Config().DataFileName, "DATA\\RADIO.dat");
  EXPECT_EQ(Tree(), (std::vector<std::string>{"DATA", "DATA/RADIO.DAT"}));
}

TEST(DosNames, WhatAPathMayHold) {
  // The text is a std::string so that the case with an embedded NUL keeps all 3 characters; a
  // plain C string would end after the "A" and pass as valid.
  struct Case { std::string text; bool valid; };
  const Case cases[] = {
      {"", true},
      {"RADIO.dat", true},
      {"C:\\DATA\\RADIO.dat", true},
      {"c:", true},
      {"\\", true},
      {"C:DATA", true},
      {"A B", false},
      {"C:\\DA:TA", false},
      {"1:\\DATA", false},    // a drive is a letter
      {"DATA/RADIO", false},
      {"A\x1b", false},
      {"A\x7f", false},
      {std::string("A\0B", 3), false},
      {"\"", false}, {"*", false}, {"+", false}, {",", false}, {";", false}, {"<", false},
      {"=", false}, {">", false}, {"?", false}, {"[", false}, {"]", false}, {"|", false},
      {"\x80\xE9", true},        // code page characters are DOS's own
  };
  for (const Case& c : cases) EXPECT_EQ(IsDosPathText(c.text), c.valid) << c.text;
  // A name alone takes neither a drive nor a "\".
  for (const char* name : {"A:B", "C:", "DATA\\X", "\\"}) EXPECT_FALSE(IsDosFileName(name)) << name;
  for (const char* name : {"RADIO.dat", "A!#$%&'^_{}~`", "\x80"}) EXPECT_TRUE(IsDosFileName(name)) << name;
}

// Once a name is accepted, CurrentDataPath holds the directory of the full name, tidied:
// "C:\DATA\" loses its trailing "\", while "C:" and the empty path gain one and become roots. A
// directory typed with the name replaces the current one.
TEST_F(FileDialogs, SaveNamesAndTheDirectoryThatIsUsedNext) {
  dir.Write("DATA/OLD.DAT", "old\r\n");
  struct Case { const char* current; const char* name; const char* full; const char* used; };
  const Case cases[] = {
      {"C:\\DATA", "RADIO123", "C:\\DATA\\RADIO123.dat", "C:\\DATA"},  // 8 characters pass
      {"C:\\DATA\\", "RADIO", "C:\\DATA\\RADIO.dat", "C:\\DATA"},
      {"C:\\DATA", "DATA\\RADIO", "DATA\\RADIO.dat", "DATA"},          // a path in the name field
      {"", "RADIO", "\\RADIO.dat", "\\"},                               // the root of the drive
      {"C:", "RADIO", "C:\\RADIO.dat", "C:\\"},
  };
  for (const Case& c : cases) {
    model::Config().CurrentDataPath = c.current;
    NameAndOk(c.name);
    EXPECT_EQ(AskDataFileName(1), 0) << c.name;
    EXPECT_EQ(model::Config().DataFileName, c.full) << c.name;
    EXPECT_EQ(model::Config().CurrentDataPath, c.used) << c.name;
    // Unread keys would mean that the dialog closed early or that an alert never came, and they
    // would spill into the next case.
    EXPECT_EQ(platform::headless::PendingInput(), 0u) << c.name;
  }
  EXPECT_EQ(platform::headless::Beeps(), 0);
  EXPECT_EQ(toolkit::GetCurrentWindow(), 0);
}

TEST_F(FileDialogs, OverwriteOnlyWhenTheUserSaysSo) {
  dir.Write("DATA/OLD.DAT", "old\r\n");
  model::Config().CurrentDataPath = "C:\\DATA";
  // Esc in the question is "Abandon": the dialog stays; Esc there cancels.
  NameAndOk("OLD");
  // One Escape for the question and one for the dialog. The result is 1 for a cancelled dialog and
  // 0 for an accepted name.
  PushKeys({key::Escape, key::Escape});
  EXPECT_EQ(AskDataFileName(1), 1);
  // Tab to "Overwrite" and Enter.
  NameAndOk("OLD");
  PushKeys({key::Tab, key::Enter});
  EXPECT_EQ(AskDataFileName(1), 0);
  // The name is built from what was typed plus ".dat", not taken from the OLD.DAT found on disk.
  EXPECT_EQ(model::Config().DataFileName, "C:\\DATA\\OLD.dat");
  EXPECT_EQ(platform::headless::PendingInput(), 0u);
}

TEST_F(FileDialogs, SaveFilesWritesTheNamedFileOrNothing) {
  model::Config().ContextCode = SaveMode::DataFile;
  model::Config().CurrentDataPath = "C:\\";
  PushKey(key::Escape);
  SaveFiles();
  EXPECT_TRUE(Tree().empty());
  // A cancelled dialog leaves a single blank as the file name, not an empty string.
  EXPECT_EQ(model::Config().DataFileName, " ");

  NameAndOk("radio");
  SaveFiles();
  EXPECT_EQ(model::Config().ErrorClass, FileErrorClass::None);
  // The typed "radio" turns into capitals while the added extension stays in small letters, and
  // this is how the file is named on disk.
  EXPECT_EQ(Tree(), std::vector<std::string>{"RADIO.dat"});
  const std::string saved = dir.Read("RADIO.dat");
  // The first line is 9 characters and CR LF, 11 bytes in all. Counting "\n" below gives the
  // number of lines in the file saved from a fresh configuration.
  EXPECT_EQ(saved.substr(0, 11), "QV472RB20\r\n");
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3046);
}

TEST_F(FileDialogs, LoadListsTheDataFilesOfTheDirectoryInCapitals) {
  dir.Write("DATA/radio.dat", Fixture());
  dir.Write("DATA/Other.DAT", "not ours\r\n");
  dir.Write("DATA/notes.txt", "x\r\n");
  model::Config().CurrentDataPath = "C:\\DATA";
  // No name given: the directory is listed.
  const std::string screen = ScreenWhenWaiting([] {
    PushKeys({key::Enter, key::Enter});
    LoadDataFile();
  });
  EXPECT_TRUE(Shows(screen, "OTHER.DAT")) << screen;
  EXPECT_TRUE(Shows(screen, "RADIO.DAT")) << screen;
  EXPECT_FALSE(Shows(screen, "NOTES")) << screen;

  // The two Enters leave the name empty and bring up the list. It is in order of name, so
  // OTHER.DAT comes first and one Down reaches RADIO.DAT.
  PushKeys({key::Enter, key::Enter, key::Down, key::Enter});
  LoadDataFile();
  // The listed name is in capitals although the file is radio.dat on disk, and the load still has
  // to open it, as the next checks show.
  EXPECT_EQ(model::Config().DataFileName, "C:\\DATA\\RADIO.DAT");
  EXPECT_EQ(model::Config().SystemTable[1].systemTag, "FIRE");
  EXPECT_EQ(model::Config().SystemCount, 2);
  EXPECT_EQ(platform::headless::PendingInput(), 0u);
}

TEST_F(FileDialogs, LoadByNameChecksThatTheFileIsThere) {
  dir.Write("DATA/RADIO.DAT", Fixture());
  model::Config().CurrentDataPath = "C:\\DATA";
  const std::string screen = ScreenWhenWaiting([] {
    NameAndOk("MISSING");
    LoadDataFile();
  });
  EXPECT_TRUE(Shows(screen, "File is not found")) << screen;
  // The helper renews the toolkit but not the configuration, so this still sees what the failed
  // load left behind.
  EXPECT_EQ(model::Config().SystemCount, 0);

  NameAndOk("radio");
  LoadDataFile();
  EXPECT_EQ(model::Config().SystemCount, 2);
}

// A directory counts as empty when it holds no data file: notes.txt is there but does not match.
TEST_F(FileDialogs, LoadFromAnEmptyDirectorySaysSo) {
  dir.Write("DATA/notes.txt", "x\r\n");
  model::Config().CurrentDataPath = "C:\\DATA";
  const std::string screen = ScreenWhenWaiting([] {
    PushKeys({key::Enter, key::Enter});
    LoadDataFile();
  });
  EXPECT_TRUE(Shows(screen, "No data file exist")) << screen;
}

TEST_F(FileDialogs, DeleteAsksFirst) {
  dir.Write("DATA/A.DAT", "a\r\n");
  dir.Write("DATA/B.DAT", "b\r\n");
  // Deleting starts from DefaultDataPath, unlike the save and load dialogs, which start from
  // CurrentDataPath.
  model::Config().DefaultDataPath = "C:\\DATA";
  const std::string screen = ScreenWhenWaiting([] {
    // Down moves from A.DAT to B.DAT and Enter picks it. The keys end there, so the question stays
    // on the screen and nothing is deleted.
    PushKeys({key::Down, key::Enter});
    DeleteDataFile();
  });
  EXPECT_TRUE(Shows(screen, "Do you really want to delete")) << screen;
  EXPECT_TRUE(Shows(screen, "C:\\DATA\\B.DAT ?")) << screen;

  PushKeys({key::Down, key::Enter, key::Tab, key::Enter});  // Cancel
  DeleteDataFile();
  PushKeys({key::Down, key::Enter, key::Escape});
  DeleteDataFile();
  // Both refusals, Cancel and Escape, must leave the two files, or the run below would have no
  // B.DAT to pick.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"DATA", "DATA/A.DAT", "DATA/B.DAT"}));

  PushKeys({key::Down, key::Enter, key::Enter});  // OK
  DeleteDataFile();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"DATA", "DATA/A.DAT"}));
  EXPECT_EQ(platform::headless::PendingInput(), 0u);
  EXPECT_EQ(toolkit::GetCurrentWindow(), 0);
}

// C:\EMPTY is never created, so a missing directory gives the same alert as one without data
// files. No key is queued: the alert comes before any list.
TEST_F(FileDialogs, DeleteWithNothingToDelete) {
  model::Config().DefaultDataPath = "C:\\EMPTY";
  const std::string screen = ScreenWhenWaiting(DeleteDataFile);
  EXPECT_TRUE(Shows(screen, "No data file exist")) << screen;
  EXPECT_FALSE(Shows(screen, "Loading file names")) << screen;
}

// A file that cannot be deleted or a directory that cannot be listed is an
// alert, and the command returns to the menu.
TEST_F(FileDialogs, DeleteThatFailsSaysSoAndReturns) {
  dir.Write("DATA/A.DAT", "a\r\n");
  // The link points to its own name, so resolving it never ends in a directory and the system
  // reports an error.
  std::filesystem::create_directory_symlink("LOOP", dir / "LOOP");  // a loop: never listed
  struct Case { const char* path; std::vector<std::string> keys; const char* alert; };
  const Case cases[] = {
      {"C:\\DATA", {key::Enter, key::Enter}, "Disk is write-protected"},
      {"C:\\LOOP", {}, "Path is not found"},
  };
  // Taken only after A.DAT is written, since the directory refuses new entries from here on. The
  // destructor lifts the protection even if the test body ends early.
  shell_test::WriteProtection guard(dir / "DATA");
  for (const Case& c : cases) {
    // Only the case with keys needs the protected directory; the link loop fails everywhere and
    // always runs.
    if (c.keys.size() && !guard.active()) continue;  // no directory can be made read-only here
    model::Config().DefaultDataPath = c.path;
    const std::string screen = ScreenWhenWaiting([&] {
      PushKeys(c.keys);
      DeleteDataFile();
    });
    EXPECT_TRUE(Shows(screen, c.alert)) << c.path << "\n" << screen;
    // The first run stopped at the alert. This one repeats the same keys and adds the Enter that
    // answers it, to show that the command then returns with no window left open.
    PushKeys(c.keys);
    PushKey(key::Enter);  // the alert answered
    DeleteDataFile();
    EXPECT_EQ(platform::headless::PendingInput(), 0u) << c.path;
    EXPECT_EQ(toolkit::GetCurrentWindow(), 0) << c.path;
  }
  guard.Lift();
  EXPECT_EQ(dir.Read("DATA/A.DAT"), "a\r\n");
}

TEST_F(FileDialogs, TooManyFilesAreNotListed) {
  // Both ends count, so this writes 3001 files, one over the 3000 that can be listed.
  for (int n = 0; n <= 3000; ++n) dir.Write("MANY/F" + std::to_string(n) + ".DAT", "");
  model::Config().DataFileName = "C:\\MANY";
  const std::string screen = ScreenWhenWaiting(PickDataFile);
  EXPECT_TRUE(Shows(screen, "Too many files")) << screen;
  PushKey(key::Enter);
  // PickDataFile reads the directory from DataFileName and puts its answer in the same field, so
  // the directory is set anew before each call.
  model::Config().DataFileName = "C:\\MANY";
  PickDataFile();
  EXPECT_EQ(model::Config().DataFileName, "TOO MANY");
  EXPECT_EQ(platform::headless::Beeps(), 0);  // no beep with this one

  // One fewer is listed, the last of them too.
  std::filesystem::remove(dir / "MANY/F0.DAT");
  PushKeys({key::End, key::Enter});
  model::Config().DataFileName = "C:\\MANY";
  PickDataFile();
  // The list is sorted as text, not by number: F999 follows F3000 because "9" comes after "3".
  EXPECT_EQ(model::Config().DataFileName, "C:\\MANY\\F999.DAT");
}

TEST_F(FileDialogs, DefaultPathDialogStoresTheNewPath) {
  model::Config().DefaultDataPath = model::Config().CurrentDataPath = "C:\\OLD";
  const std::string screen = ScreenWhenWaiting(EditDefaultDataPath);
  EXPECT_TRUE(Shows(screen, "DEFAULT PATH")) << screen;
  EXPECT_TRUE(Shows(screen, "Default Path  :  C:\\OLD")) << screen;

  PushKey(key::Escape);
  EditDefaultDataPath();
  EXPECT_EQ(model::Config().DefaultDataPath, "C:\\OLD");

  // The typed text replaces the path shown in the field; it is not added to "C:\OLD".
  PushText("C:\\NEW\\SUB");
  PushKeys({key::Enter, key::Enter, key::Enter, key::Enter});  // OK, then two "Path is not found"
  EditDefaultDataPath();
  EXPECT_EQ(model::Config().DefaultDataPath, "C:\\NEW\\SUB");
  EXPECT_EQ(model::Config().CurrentDataPath, "C:\\NEW\\SUB");
  // Neither level existed before, so confirming the dialog created both NEW and SUB.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"NEW", "NEW/SUB"}));
  EXPECT_EQ(platform::headless::PendingInput(), 0u);

  PushText("NOWHERE");
  // Two Enters confirm the path, the third answers the alert, and Escape leaves the dialog that is
  // still open, with the stored path unchanged.
  PushKeys({key::Enter, key::Enter, key::Enter, key::Escape});  // "Invalid path" keeps it open
  EditDefaultDataPath();
  EXPECT_EQ(model::Config().DefaultDataPath, "C:\\NEW\\SUB");
  EXPECT_EQ(toolkit::GetCurrentWindow(), 0);
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

// F4 from the main screen: the status line shows what a load brought in,
// and stays as it was when the file is refused.
class LoadFromTheMainScreen : public shell_test::MainScreenTest {};

TEST_F(LoadFromTheMainScreen, StatusLineFollowsTheLoad) {
  dir_.Write("RADIO.DAT", Fixture());
  std::string lower = Fixture();
  // Only the 9 characters that head the file change, so a refusal can come from nothing else: the
  // heading is compared with regard to case.
  lower.replace(0, 9, "qv472rb20");
  dir_.Write("LOWER.DAT", lower);
  StartAndDraw();
  const std::string before = platform::headless::Row(2);
  ASSERT_NE(before.find("Free Memory: 110"), std::string::npos) << before;

  PushKey(key::F(4));
  PushText("LOWER");
  PushKeys({key::Enter, key::Enter});
  // False means that the loop was still waiting for input when the keys ran out, not that the
  // program was left.
  EXPECT_FALSE(RunLoop());
  EXPECT_TRUE(Shows(platform::headless::Dump(), "This is not a data file of QV472R V2.9"));
  PushKey(key::Enter);
  EXPECT_FALSE(RunLoop());
  // The alert is answered first, so that the row compared is that of the main screen after the
  // refused load.
  EXPECT_EQ(platform::headless::Row(2), before);

  PushKey(key::F(4));
  PushText("RADIO");
  PushKeys({key::Enter, key::Enter});
  EXPECT_FALSE(RunLoop());
  const std::string after = platform::headless::Row(2);
  EXPECT_NE(after.find("Number Of System(s): 2"), std::string::npos) << after;
  EXPECT_NE(after.find("Number Of Group(s): 3"), std::string::npos) << after;
  // The two systems and three groups of the sample take 8 of the 110 free units.
  EXPECT_NE(after.find("Free Memory: 102"), std::string::npos) << after;
}

}  // namespace
}  // namespace shell
