// Data files through the running program: F2 saves, F4 loads (by name or
// from the chooser), File > Delete deletes, a foreign file is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

const std::string kFixture = QV_SOURCE_DIR "/tests/shell/data/RADIO.DAT";

class DataFiles : public ProgramSession {
 protected:
  void SetUp() override {
    ProgramSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fixture_ = ReadBytes(kFixture);
    ASSERT_FALSE(fixture_.empty()) << kFixture;
  }

  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ + "/" + name); }
  // The names in the scratch directory, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string StatusLine() { return t_->CaptureScreen().at(1); }
  // A file replaced by a save is a new one.
  ino_t Inode(const std::string& name) const {
    struct stat st;
    return stat((dir_ + "/" + name).c_str(), &st) == 0 ? st.st_ino : 0;
  }
  // Polls until a file whose name starts with stem and a point is there:
  // a save is renamed into place only when it is whole. "" after timeoutMs.
  std::string WaitForSaved(const std::string& stem, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      for (const std::string& name : Entries())
        if (name.rfind(stem + ".", 0) == 0) return name;
      Pause(20);
    }
    return "";
  }

  // F2 or F4, a file name (none: the directory is listed) and OK.
  void FileDialog(const std::string& key, const std::string& title, const std::string& name) {
    t_->SendKeys({key});
    ASSERT_TRUE(t_->WaitForText(title)) << t_->CaptureText();
    if (!name.empty()) t_->SendText(name);
    t_->SendKeys({"Enter", "Enter"});
  }

  std::string fixture_;
};

TEST_F(DataFiles, F2SavesTheExactFileAndAsksBeforeOverwriting) {
  ASSERT_TRUE(Start()->Started());
  FileDialog("F2", "SAVE DATA FILE", "EMPTY");
  // The empty configuration at the root of drive C:, the start directory.
  const std::string name = WaitForSaved("EMPTY");
  ASSERT_FALSE(name.empty()) << t_->CaptureText();
  ASSERT_TRUE(WaitGone("Saving")) << t_->CaptureText();
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
  const std::string saved = ReadFile(name);
  const std::vector<std::string> lines = CrLfLines(saved);
  ASSERT_EQ(lines.size(), 3046u);
  EXPECT_EQ(lines[0], "QV472RB20");
  EXPECT_EQ(lines[1], " 0 ");
  EXPECT_EQ(lines[2], " 0 ");
  EXPECT_EQ(lines[3], " 110 ");

  // The same name again: Abandon keeps the dialog open, Overwrite saves.
  const auto inode = Inode(name);
  FileDialog("F2", "SAVE DATA FILE", "EMPTY");
  ASSERT_TRUE(t_->WaitForText("Overwrite or Abandon ?")) << t_->CaptureText();
  t_->SendKeys({"Enter"});  // Abandon
  ASSERT_TRUE(WaitGone("Overwrite or Abandon ?")) << t_->CaptureText();
  EXPECT_TRUE(Shows("SAVE DATA FILE")) << t_->CaptureText();
  // The focus is back on the subdirectory: Enter twice to OK, once more to run it.
  t_->SendKeys({"Enter", "Enter", "Enter"});
  ASSERT_TRUE(t_->WaitForText("Overwrite or Abandon ?")) << t_->CaptureText();
  t_->SendKeys({"Tab", "Enter"});
  // Keys typed while it saves are dropped: the new file is in place first.
  for (int i = 0; i < 500 && Inode(name) == inode; ++i) Pause(20);
  ASSERT_NE(Inode(name), inode) << t_->CaptureText();
  ExitWithOk();
  EXPECT_EQ(Entries(), (std::vector<std::string>{name, "display.cfg"}));
  EXPECT_EQ(ReadFile(name), saved);
}

TEST_F(DataFiles, LoadFromTheChooserSaveItBackAndDeleteTheCopy) {
  WriteFile("radio.dat", fixture_);
  WriteFile("notes.txt", "not listed\r\n");
  ASSERT_TRUE(Start()->Started());

  // No name: the data files of the directory, in capitals.
  FileDialog("F4", "LOAD DATA FILE", "");
  ASSERT_TRUE(t_->WaitForText("RADIO.DAT")) << t_->CaptureText();
  EXPECT_FALSE(Shows("NOTES")) << t_->CaptureText();
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(t_->WaitForText("Free Memory: 102")) << t_->CaptureText();
  EXPECT_NE(StatusLine().find("Number Of System(s): 2"), std::string::npos) << StatusLine();
  EXPECT_NE(StatusLine().find("Number Of Group(s): 3"), std::string::npos) << StatusLine();

  // Saved again under another name: the same bytes.
  FileDialog("F2", "SAVE DATA FILE", "COPY");
  const std::string copy = WaitForSaved("COPY");
  ASSERT_FALSE(copy.empty()) << t_->CaptureText();
  ASSERT_TRUE(WaitGone("Saving")) << t_->CaptureText();
  EXPECT_EQ(ReadFile(copy), fixture_);

  // File > Delete: Cancel keeps it, OK deletes it.
  for (const char* answer : {"Tab", "Enter"}) {
    t_->SendKeys({"M-f"});
    ASSERT_TRUE(t_->WaitForText("Exit      Ctrl-X")) << t_->CaptureText();
    t_->SendText("d");
    ASSERT_TRUE(t_->WaitForText("RADIO.DAT")) << t_->CaptureText();
    EXPECT_TRUE(Shows("COPY.DAT")) << t_->CaptureText();
    t_->SendKeys({"Enter"});  // COPY.DAT comes first
    ASSERT_TRUE(t_->WaitForText("Do you really want to delete")) << t_->CaptureText();
    EXPECT_TRUE(Shows("COPY.DAT ?")) << t_->CaptureText();
    if (std::string(answer) == "Tab") t_->SendKeys({"Tab"});
    t_->SendKeys({"Enter"});
    ASSERT_TRUE(WaitGone("Do you really want to delete")) << t_->CaptureText();
  }
  for (int i = 0; i < 100 && Exists(copy); ++i) Pause(20);
  EXPECT_FALSE(Exists(copy));
  EXPECT_EQ(ReadFile("radio.dat"), fixture_);
  ExitWithOk();
}

TEST_F(DataFiles, AFileOfAnotherKindIsRefusedAndNothingChanges) {
  WriteFile("RADIO.DAT", fixture_);
  std::string lower = fixture_;
  lower.replace(0, 9, "qv472rb20");
  WriteFile("LOWER.DAT", lower);
  ASSERT_TRUE(Start()->Started());
  FileDialog("F4", "LOAD DATA FILE", "RADIO");
  ASSERT_TRUE(t_->WaitForText("Free Memory: 102")) << t_->CaptureText();
  const std::string before = StatusLine();

  FileDialog("F4", "LOAD DATA FILE", "LOWER");
  ASSERT_TRUE(t_->WaitForText("This is not a data file of QV472R V2.9")) << t_->CaptureText();
  EXPECT_EQ(StatusLine(), before);
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("This is not a data file")) << t_->CaptureText();
  Pause(100);
  EXPECT_EQ(StatusLine(), before);
  // What was loaded before is still there: saved, it is the first file.
  FileDialog("F2", "SAVE DATA FILE", "AGAIN");
  const std::string again = WaitForSaved("AGAIN");
  ASSERT_FALSE(again.empty()) << t_->CaptureText();
  ASSERT_TRUE(WaitGone("Saving")) << t_->CaptureText();
  EXPECT_EQ(ReadFile(again), fixture_);
  ExitWithOk();
}

TEST_F(DataFiles, ANewDefaultPathIsMadeUsedForSavingAndKept) {
  ASSERT_TRUE(Start()->Started());
  t_->SendKeys({"M-s"});
  ASSERT_TRUE(t_->WaitForText("Default data path")) << t_->CaptureText();
  t_->SendText("d");
  ASSERT_TRUE(t_->WaitForText("DEFAULT PATH")) << t_->CaptureText();
  t_->SendText("C:\\NEW\\SUB");
  t_->SendKeys({"Enter", "Enter"});
  // Each level that is not there yet is announced, then made.
  for (const char* level : {"NEW", "NEW/SUB"}) {
    ASSERT_TRUE(t_->WaitForText("Path is not found")) << level << "\n" << t_->CaptureText();
    t_->SendKeys({"Enter"});
    for (int i = 0; i < 250 && !std::filesystem::is_directory(dir_ + "/" + level); ++i) Pause(20);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/" + level)) << t_->CaptureText();
  }
  ASSERT_TRUE(WaitGone("DEFAULT PATH")) << t_->CaptureText();

  // The save dialog starts in the new path.
  t_->SendKeys({"F2"});
  ASSERT_TRUE(t_->WaitForText("Subdirectory  :  C:\\NEW\\SUB")) << t_->CaptureText();
  t_->SendText("RADIO");
  t_->SendKeys({"Enter", "Enter"});
  std::string saved;
  for (int i = 0; i < 500 && saved.empty(); ++i) {
    for (const auto& e : std::filesystem::directory_iterator(dir_ + "/NEW/SUB"))
      if (e.path().filename().string().rfind("RADIO.", 0) == 0) saved = e.path();
    if (saved.empty()) Pause(20);
  }
  ASSERT_FALSE(saved.empty()) << t_->CaptureText();
  EXPECT_EQ(ReadBytes(saved).substr(0, 11), "QV472RB20\r\n");
  ExitWithOk();
  EXPECT_EQ(ReadFile("display.cfg"), " 0 \r\n 1 \r\nC:\\NEW\\SUB\r\n");

  // The next start reads it back.
  ASSERT_TRUE(Start()->Started());
  t_->SendKeys({"F4"});
  ASSERT_TRUE(t_->WaitForText("Subdirectory  :  C:\\NEW\\SUB")) << t_->CaptureText();
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("LOAD DATA FILE")) << t_->CaptureText();
  ExitWithOk();
}

}  // namespace
