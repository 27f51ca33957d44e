// The group editor in the running program: a conventional system's channels
// made from the system screen, saved and loaded back; Copy, Go to and
// Delete on the group screen, and Cancel of the system screen undoing them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_session.h"

namespace {

using namespace testsupport;

// Every test here begins with the program started and its main screen up. The helpers walk two
// stacked screens, the group screen over the system screen, and each one expects to be called from
// the screen just below the one it opens.
class GroupEditor : public ProgramSession {
 protected:
  void SetUp() override {
    ProgramSession::SetUp();
    // A skip or a failed assertion in the base SetUp returns only from that function, so it has to
    // be looked for here before the program is started.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Start()->Started());
  }

  // F8 on system 1; "-" makes a fresh (Motorola) system conventional.
  void OpenSystem(bool makeConventional) {
    t_->SendKeys({"F8"});
    ASSERT_TRUE(t_->WaitForText(" System 1 : ", 5000)) << t_->CaptureText();
    // The key goes out only after a title of either type is up. A stored or loaded system is
    // already conventional, so then the wait below just confirms it.
    if (makeConventional) t_->SendKeys({"-"});
    ASSERT_TRUE(t_->WaitForText(" System 1 : CONVENTIONAL ", 5000)) << t_->CaptureText();
  }
  void OpenGroups() {
    // Home opens the groups only from the system screen; on a group screen the same key asks for a
    // group to go to.
    t_->SendKeys({"Home"});
    ASSERT_TRUE(t_->WaitForText(" Group 1 Of System 1 ", 5000)) << t_->CaptureText();
  }
  // OK by Tab and Enter, on a group screen or a system screen.
  void Ok(const std::string& gone) {
    // The text in gone must belong to the closing screen alone: " Of System 1 " is in the group
    // title, while " System 1 : " stays visible on the system screen beneath it.
    t_->SendKeys({"Tab", "Enter"});
    ASSERT_TRUE(WaitGone(gone)) << t_->CaptureText();
  }
  void WaitTitle(int group) {
    // The closing words fix the number's end, so waiting for group 1 cannot be met by group 10.
    const std::string title = " Group " + std::to_string(group) + " Of System 1 ";
    ASSERT_TRUE(t_->WaitForText(title, 5000)) << t_->CaptureText();
  }
  // The group window's interior starts at screen row 9, column 2: the tag's
  // field at (11, 40), the FCC channel's at (12, 40).
  std::string Tag() { return At(11, 40, 8); }
  std::string Fcc() { return At(12, 40, 3); }
  bool Status(int systems, int groups, int free) {
    const std::string want = "Number Of System(s): " + std::to_string(systems);
    // Looks up to 250 times, 20 ms apart, and wants all three numbers in one capture of screen row
    // 2, so a half-updated line does not count. Numbers match by their first digits: 10 would be
    // found in 105, so free is given in full.
    for (int i = 0; i < 250; ++i) {
      const std::string line = t_->CaptureScreen().at(1);
      if (line.find(want) != std::string::npos &&
          line.find("Number Of Group(s): " + std::to_string(groups)) != std::string::npos &&
          line.find("Free Memory: " + std::to_string(free)) != std::string::npos)
        return true;
      Pause(20);
    }
    return false;
  }
  void FileDialog(const std::string& key, const std::string& title, const std::string& name) {
    t_->SendKeys({key});
    ASSERT_TRUE(t_->WaitForText(title)) << t_->CaptureText();
    t_->SendText(name);
    // The first Enter goes from the name to OK, the second presses it.
    t_->SendKeys({"Enter", "Enter"});
  }
  // The copy dialog: from, Enter, to, Enter to OK, Enter.
  void Copy(const std::string& from, const std::string& to) {
    // The outcome is left to the caller, who waits either for a refusal or for the dialog to go.
    t_->SendKeys({"End"});
    ASSERT_TRUE(t_->WaitForText("Copy from GROUP", 5000)) << t_->CaptureText();
    t_->SendText(from);
    t_->SendKeys({"Enter"});
    t_->SendText(to);
    t_->SendKeys({"Enter", "Enter"});
  }
  // A conventional system of `groups` channels on FCC 125, stored.
  void MakeChannels(int groups) {
    OpenSystem(true);
    OpenGroups();
    t_->SendKeys({"Down"});
    t_->SendText("125");
    // Insert copies the channel before it, so 125 is typed once. For four groups this runs for 2,
    // 3 and 4, waiting for each title before the next key.
    for (int g = 2; g <= groups; ++g) {
      t_->SendKeys({"IC"});
      WaitTitle(g);
    }
    Ok(" Of System 1 ");
    // Only this second OK counts the system; the first one returns from the groups.
    Ok(" System 1 : CONVENTIONAL ");
  }
};

TEST_F(GroupEditor, TwoChannelsMadeSavedAndLoadedBack) {
  OpenSystem(true);
  OpenGroups();
  EXPECT_EQ(Tag(), "GRP 1   ");
  t_->SendKeys({"Down"});
  t_->SendText("125");
  t_->SendKeys({"IC"});
  WaitTitle(2);
  EXPECT_EQ(Tag(), "GRP 2   ");
  EXPECT_EQ(Fcc(), "125") << "the new channel starts as the one before it";
  Ok(" Of System 1 ");
  // Groups are counted as soon as their screen is accepted, the system only with its own OK. Free
  // memory starts at 110: two channels leave 108, and the system's own unit leaves 107.
  EXPECT_TRUE(Status(0, 2, 108)) << t_->CaptureText();
  Ok(" System 1 : CONVENTIONAL ");
  EXPECT_TRUE(Status(1, 2, 107)) << t_->CaptureText();

  FileDialog("F2", "SAVE DATA FILE", "CONV");
  std::string saved;
  for (int i = 0; i < 500 && saved.empty(); ++i) {
    // Matched by the stem and the point, whatever extension the program gives the file.
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().rfind("CONV.", 0) == 0) saved = e.path().filename();
    if (saved.empty()) Pause(20);
  }
  ASSERT_FALSE(saved.empty()) << t_->CaptureText();
  ASSERT_TRUE(WaitGone("Saving")) << t_->CaptureText();
  ExitWithOk();

  // A second run has nothing in memory from the first, so what it shows after F4 comes from the
  // file.
  ASSERT_TRUE(Start()->Started());
  FileDialog("F4", "LOAD DATA FILE", "CONV");
  EXPECT_TRUE(Status(1, 2, 107)) << t_->CaptureText();
  OpenSystem(false);
  OpenGroups();
  EXPECT_EQ(Tag(), "GRP 1   ");
  EXPECT_EQ(Fcc(), "125");
  t_->SendKeys({"NPage"});
  WaitTitle(2);
  EXPECT_EQ(Tag(), "GRP 2   ");
  EXPECT_EQ(Fcc(), "125");
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone(" Of System 1 ")) << t_->CaptureText();
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone(" System 1 : ")) << t_->CaptureText();
  ExitWithOk();
}

TEST_F(GroupEditor, CopyGoToAndDeleteOnFourChannels) {
  MakeChannels(4);
  EXPECT_TRUE(Status(1, 4, 105)) << t_->CaptureText();
  OpenSystem(false);
  OpenGroups();

  t_->SendKeys({"Home"});
  ASSERT_TRUE(t_->WaitForText("Go to GROUP", 5000)) << t_->CaptureText();
  // One past the last of the four groups. The refusal leaves the dialog open, hence an Enter for
  // the message and an Escape for the dialog.
  t_->SendText("5");
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(t_->WaitForText("Invalid Group", 5000)) << t_->CaptureText();
  EXPECT_TRUE(Shows("Group must be within the range [1..4]")) << t_->CaptureText();
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("Invalid Group")) << t_->CaptureText();
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("Go to GROUP")) << t_->CaptureText();

  Copy("5", "1");
  ASSERT_TRUE(t_->WaitForText("Group 5 is blank", 5000)) << t_->CaptureText();
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("Group 5 is blank")) << t_->CaptureText();
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone("Copy from GROUP")) << t_->CaptureText();
  // A refused copy must change none of the counts.
  EXPECT_TRUE(Status(1, 4, 105)) << t_->CaptureText();

  // Group 5 is the first free slot, so the copy adds a group: 4 becomes 5 and free memory goes
  // from 105 to 104.
  Copy("2", "5");
  ASSERT_TRUE(WaitGone("Copy from GROUP")) << t_->CaptureText();
  EXPECT_TRUE(Status(1, 5, 104)) << t_->CaptureText();
  EXPECT_TRUE(Shows(" Group 1 Of System 1 ")) << "the screen keeps its group";
  // Page Up on group 1 wraps round to the last group, now the copy.
  t_->SendKeys({"PPage"});
  WaitTitle(5);
  EXPECT_EQ(Tag(), "GRP 2   ") << "group 2 in full, its tag included";
  EXPECT_EQ(Fcc(), "125");
  // Stored here, so that the Cancel further down has five groups to return to.
  Ok(" Of System 1 ");
  Ok(" System 1 : CONVENTIONAL ");

  // Delete, then Cancel on the system screen: the group is back.
  OpenSystem(false);
  OpenGroups();
  t_->SendKeys({"F3"});
  ASSERT_TRUE(t_->WaitForText("Delete this group ???", 5000)) << t_->CaptureText();
  t_->SendKeys({"Enter"});
  ASSERT_TRUE(WaitGone("Delete this group ???")) << t_->CaptureText();
  EXPECT_TRUE(Status(1, 4, 105)) << t_->CaptureText();
  EXPECT_EQ(Tag(), "GRP 2   ") << "the next group takes the slot";
  Ok(" Of System 1 ");
  // The group screen was accepted, yet Escape on the system screen still takes the deletion back:
  // from 4 groups and 105 free to 5 and 104.
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone(" System 1 : ")) << t_->CaptureText();
  EXPECT_TRUE(Status(1, 5, 104)) << t_->CaptureText();
  OpenSystem(false);
  OpenGroups();
  EXPECT_EQ(Tag(), "GRP 1   ");
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone(" Of System 1 ")) << t_->CaptureText();
  t_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitGone(" System 1 : ")) << t_->CaptureText();
  ExitWithOk();
}

}  // namespace
