/*
 * Exercises the DOS file layer against a real temporary directory that plays drive C:. Apart from
 * the errno test, each test first makes a ScratchDir, which has to stay alive while platform calls
 * run because it sets the start directory they resolve names against. The calls under test take
 * DOS names; the ScratchDir helpers look at the host files directly, so the two views can be
 * compared. ConditionOf turns a thrown Condition into its number, with 0 for a call that succeeds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/condition.h"
#include "platform/dos_files.h"
#include "scratch_dir.h"

namespace {

using platform::Condition;
using platform::DosFile;
using platform::FileMode;

using testdir::ConditionOf;

// Names are resolved level by level: a level that exists takes the host's spelling, a new one
// keeps the spelling given. Surplus ".." levels are dropped at the root, so
// DATA\..\..\..\etc\passwd goes down one level, back up one, ignores two and ends as etc/passwd
// below the start directory.
TEST(DosFiles, PathsMapIntoTheStartDirectoryCaseInsensitively) {
  testdir::ScratchDir c;
  c.Write("Data/Radio.dat", "x");
  const struct {
    const char* dos;
    const char* host;  // relative to the start directory
  } cases[] = {
      {"C:\\DATA\\RADIO.DAT", "Data/Radio.dat"},
      {"c:/data/radio.dat", "Data/Radio.dat"},
      {"C:DATA\\RADIO.DAT", "Data/Radio.dat"},  // drive-relative: C:'s current directory
      {"\\DATA\\NEW.dat", "Data/NEW.dat"},        // a new file keeps its spelling
      {".\\Data\\.\\radio.DAT", "Data/Radio.dat"},
      {"DATA\\..\\X.DAT", "X.DAT"},
      {"C:\\..\\..\\DATA\\RADIO.DAT", "Data/Radio.dat"},  // ".." stops at the root
      {"DATA\\..\\..\\..\\etc\\passwd", "etc/passwd"},
      {"/etc/passwd", "etc/passwd"},
      {"NEWDIR\\FILE.TXT", "NEWDIR/FILE.TXT"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(platform::HostPath(k.dos), c / k.host) << k.dos;
  // A bare drive gives the start directory itself, with no slash at the end.
  EXPECT_EQ(platform::HostPath("C:"), c.path());
  EXPECT_EQ(platform::HostPath("C:\\"), c.path());
}

TEST(DosFiles, OtherDrivesDoNotExist) {
  testdir::ScratchDir c;
  for (const char* p : {"A:\\X.DAT", "d:X.DAT", "B:"}) {
    EXPECT_EQ(ConditionOf([&] { platform::HostPath(p); }), platform::kDeviceUnavailable) << p;
    EXPECT_EQ(ConditionOf([&] { DosFile f(p, FileMode::Output); }), platform::kDeviceUnavailable) << p;
  }
  // Searches and existence checks do not throw for a missing drive. They answer as if nothing were
  // found.
  EXPECT_TRUE(platform::FindFiles("A:\\*.dat").empty());
  EXPECT_FALSE(platform::FileExists("A:\\X.DAT"));
}

// ENOENT alone cannot tell a missing file from a missing directory, so the caller passes whether
// the directory exists: 53 if it does, 76 if not. The mapping touches no files, hence no
// ScratchDir.
TEST(DosFiles, ErrnoMapsToConditions) {
  const struct {
    int err;
    bool dirExists;
    int want;
  } cases[] = {
      {ENOENT, true, 53},   {ENOENT, false, 76}, {ENOTDIR, true, 76}, {EEXIST, true, 58},
      {ENOSPC, true, 61},   {EDQUOT, true, 61},  {EACCES, true, 70},  {EPERM, true, 70},
      {EROFS, true, 70},    {ENOMEDIUM, true, 71}, {EISDIR, true, 75}, {EIO, true, 57},
  };
  for (const auto& k : cases)
    EXPECT_EQ(platform::FileConditionForErrno(k.err, k.dirExists), k.want)
        << "errno " << k.err << (k.dirExists ? " (directory exists)" : "");
}

TEST(DosFiles, FailingOperationsGiveTheirConditions) {
  testdir::ScratchDir c;
  c.Write("Data/Radio.dat", "x");
  std::filesystem::create_directory(c / "Sub.dat");
  // On Linux each write to /dev/full fails with ENOSPC, which stands in for a full disk. The
  // failure must be thrown by the time WriteLine returns, not held back in a buffer until the file
  // is closed.
  std::filesystem::create_symlink("/dev/full", c / "FULL.DAT");
  // Opening a FIFO normally blocks until the other end is opened, so an open that waits would hang
  // this test. Without the FIFO its two cases mean nothing, hence ASSERT.
  ASSERT_EQ(mkfifo((c / "PIPE.DAT").c_str(), 0600), 0);
  using platform::KillFile;
  using platform::MakeDirectory;
  // The calls are stored and run only inside ConditionOf. As each one fails, none changes the
  // directory for the cases after it.
  const struct {
    const char* what;
    std::function<void()> call;
    int want;
  } cases[] = {
      {"read a missing file", [] { DosFile f("C:\\DATA\\NONE.DAT", FileMode::Input); }, 53},
      {"read in a missing directory", [] { DosFile f("C:\\NODIR\\TEST.DAT", FileMode::Input); }, 76},
      {"read below a file", [] { DosFile f("DATA\\RADIO.DAT\\X", FileMode::Input); }, 76},
      {"read a directory", [] { DosFile f("SUB.DAT", FileMode::Input); }, 75},
      {"create in a missing directory", [] { DosFile f("C:\\NEW\\TH1.TST", FileMode::Output); }, 76},
      {"create over a directory", [] { DosFile f("SUB.DAT", FileMode::Output); }, 75},
      {"write to a full disk", [] { DosFile("FULL.DAT", FileMode::Output).WriteLine("x"); }, 61},
      {"read a device", [] { DosFile f("FULL.DAT", FileMode::Input); }, 75},
      {"read a FIFO, which would wait for a writer", [] { DosFile f("PIPE.DAT", FileMode::Input); }, 75},
      {"write to a FIFO", [] { DosFile f("PIPE.DAT", FileMode::Output); }, 71},
      {"kill a missing file", [] { KillFile("C:\\DATA\\NONE.DAT"); }, 53},
      {"kill in a missing directory", [] { KillFile("C:\\NEW\\TH1.TST"); }, 76},
      {"kill a directory", [] { KillFile("SUB.DAT"); }, 53},
      {"make an existing directory", [] { MakeDirectory("C:\\data"); }, 58},
      {"make below a missing level", [] { MakeDirectory("C:\\NEW\\SUB"); }, 76},
  };
  for (const auto& k : cases) EXPECT_EQ(ConditionOf(k.call), k.want) << k.what;
}

TEST(DosFiles, LinesAreWrittenWithCrLfAndExistingNamesKeepTheirSpelling) {
  testdir::ScratchDir c;
  // At 28 bytes this is longer than the 18 bytes written below, so a file that is not truncated on
  // opening would show its old tail.
  c.Write("Radio.Dat", "old contents that are longer");
  {
    DosFile f("C:\\RADIO.DAT", FileMode::Output);
    f.WriteLine("QV472RB20");
    f.WriteLine("");
    f.WriteLine(" 5 ");
    f.Close();
    f.Close();  // a second close does nothing
  }
  EXPECT_EQ(c.Read("Radio.Dat"), "QV472RB20\r\n\r\n 5 \r\n");
  // On a case-sensitive host a second file could appear beside Radio.Dat; the existing one must be
  // reused.
  EXPECT_FALSE(c.Exists("RADIO.DAT"));

  DosFile g("new.Dat", FileMode::Output);
  g.WriteLine("x");
  EXPECT_TRUE(c.Exists("new.Dat"));
  // A refused Open leaves the first file open, so the read after it fails for the file's mode and
  // not for being closed.
  EXPECT_EQ(ConditionOf([&] { g.Open("other.dat", FileMode::Output); }), platform::kFileAlreadyOpen);
  EXPECT_EQ(ConditionOf([&] { g.ReadLine(); }), platform::kBadFileNumber);
  g.Close();
  EXPECT_EQ(ConditionOf([&] { g.WriteLine("after close"); }), platform::kBadFileNumber);
}

TEST(DosFiles, LinesAreReadUpToCrLfOrLf) {
  testdir::ScratchDir c;
  // With chunks of 4096 bytes, the CR is the last byte of the first chunk and the LF the first
  // byte of the second.
  std::string longLine(4095, 'a');  // its CR and LF fall on both sides of a read chunk
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF and LF", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
      {"last line without line end", "one\r\n two ", {"one", " two "}},
      {"empty lines", "\r\n\n\r\n", {"", "", ""}},
      {"CR LF across a chunk", longLine + "\r\nz\r\n", {longLine, "z"}},
      {"Ctrl-Z ends the text", "one\r\n\x1a" "garbage\r\n", {"one"}},
      {"a lone CR stays", "a\rb\r\n", {"a\rb"}},
      {"empty file", "", {}},
  };
  for (const auto& k : cases) {
    c.Write("IN.TXT", k.bytes);
    DosFile f("in.txt", FileMode::Input);
    std::vector<std::string> got;
    while (!f.AtEnd()) got.push_back(f.ReadLine());
    EXPECT_EQ(got, k.lines) << k.what;
    // AtEnd has to be asked before each read, because reading past the last line throws. This also
    // holds for the empty file, which gives no lines at all.
    EXPECT_EQ(ConditionOf([&] { f.ReadLine(); }), platform::kInputPastEnd) << k.what;
    EXPECT_EQ(ConditionOf([&] { f.WriteLine("x"); }), platform::kBadFileNumber) << k.what;
  }
}

// A file without line ends (a zero-filled or preallocated one) is refused
// once a line passes the bound, never read whole into memory.
TEST(DosFiles, ALineLongerThanTheBoundIsRefusedWithoutReadingOn) {
  testdir::ScratchDir c;
  // The bound counts the text without its line end: exactly this many characters followed by CR LF
  // are accepted, one more is refused.
  const std::size_t most = platform::kMaxLineLength;
  const struct {
    const char* what;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"longest line with CR LF", std::string(most, 'a') + "\r\nnext\r\n", false},
      {"longest last line without line end", std::string(most, 'a'), false},
      {"one more with CR LF", std::string(most + 1, 'a') + "\r\nnext\r\n", true},
      {"one more as the last line", std::string(most + 1, 'a'), true},
      {"10 MB of 'A'", std::string(10 << 20, 'A'), true},
      {"NUL bytes after a good line", "QV472RB20\r\n" + std::string(1 << 20, '\0'), true},
  };
  for (const auto& k : cases) {
    c.Write("IN.TXT", k.bytes);
    DosFile f("in.txt", FileMode::Input);
    // The first refusal ends the loop. In the NUL case the good line is read first and the second
    // line gives the condition.
    int condition = 0;
    std::vector<std::string> got;
    while (condition == 0 && !f.AtEnd()) condition = ConditionOf([&] { got.push_back(f.ReadLine()); });
    EXPECT_EQ(condition, k.refused ? platform::kLineBufferOverflow : 0) << k.what;
    for (const std::string& line : got) EXPECT_LE(line.size(), most) << k.what;
    // What was read for the line: the bound, its CR and one chunk of the file.
    EXPECT_LE(f.MostBuffered(), most + 1 + 4096) << k.what;
  }
}

TEST(DosFiles, DirectorySearchGivesSortedCapitalNames) {
  testdir::ScratchDir c;
  // Three of these names must never match *.dat here: x.data has a longer extension, .hidden.dat
  // is a dot file, and Sub/c.dat lies a level down.
  for (const char* f : {"b.dat", "Radio.Dat", "A.DAT", "notes.txt", "x.data", ".hidden.dat",
                        "Sub/c.dat", "Display.Cfg"})
    c.Write(f, "x");
  // Fits the pattern by name, but directories are neither listed by FindFiles nor reported by
  // FileExists.
  std::filesystem::create_directory(c / "dir.dat");
  using V = std::vector<std::string>;
  const struct {
    const char* pattern;
    V want;
  } cases[] = {
      {"*.dat", {"A.DAT", "B.DAT", "RADIO.DAT"}},
      {"C:\\*.DAT", {"A.DAT", "B.DAT", "RADIO.DAT"}},
      {"C:*.dat", {"A.DAT", "B.DAT", "RADIO.DAT"}},
      {"?.dat", {"A.DAT", "B.DAT"}},
      {"c:\\SUB\\*.dat", {"C.DAT"}},
      {"display.cfg", {"DISPLAY.CFG"}},
      {"default.def", {}},
      {"NODIR\\*.dat", {}},
      {"C:\\SUB\\", {}},
  };
  // Results are bare names even when the pattern has a path: c:\SUB\*.dat gives C.DAT. A missing
  // directory or a path without a pattern gives an empty list.
  for (const auto& k : cases) EXPECT_EQ(platform::FindFiles(k.pattern), k.want) << k.pattern;
  EXPECT_TRUE(platform::FileExists("C:\\RADIO.DAT"));
  EXPECT_FALSE(platform::FileExists("C:\\DIR.DAT"));
}

TEST(DosFiles, KillAndMakeDirectory) {
  testdir::ScratchDir c;
  c.Write("Data/Radio.dat", "x");
  platform::KillFile("c:\\data\\RADIO.DAT");
  EXPECT_FALSE(c.Exists("Data/Radio.dat"));
  // DATA resolves to the existing Data, while the new level keeps its spelling, giving Data/New.
  platform::MakeDirectory("C:\\DATA\\New");
  EXPECT_TRUE(std::filesystem::is_directory(c / "Data/New"));
}

}  // namespace
