/*
 * Feeds typed paths to AcceptDefaultDataPath and condition numbers to PathHandler, and checks the
 * answers. Each path test queues Enter keys through Accept, then compares the alert count and the
 * configured paths, along with the directory tree or file contents. A malformed path must keep the
 * dialog open and leave the configuration alone, whereas a level that cannot be made costs alerts
 * but the path is still stored. The PathHandler test needs no keys or directory, since it compares
 * returned values.
 */
#include "shell/data_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "tests/shell/file_test_support.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

class DefaultDataPath : public shell_test::FileTest {
 protected:
  void SetUp() override {
    // The base goes first because it renews the configuration; paths set before it would be lost.
    FileTest::SetUp();
    // Both paths start from one marker value, so a test can tell "left alone" from "stored".
    model::Config().DefaultDataPath = model::Config().CurrentDataPath = "C:\\OLD";
  }
  // Answers every alert with Enter; the number of alerts shown.
  static int Accept(const std::string& typed, bool& ends) {
    const int beeps = platform::headless::Beeps();
    // Eight is a ceiling above the largest count expected here, 4. With two alerts six keys stay
    // queued, and 8 - 6 gives 2.
    for (int i = 0; i < 8; ++i) platform::headless::PushKey(platform::key::Enter);
    ends = AcceptDefaultDataPath(typed);
    const int alerts = 8 - static_cast<int>(platform::headless::PendingInput());
    while (platform::headless::PendingInput() > 0) platform::ReadKey();  // drop what is left
    // The beep counter runs on across calls, hence the difference from the value taken at the
    // start.
    EXPECT_EQ(platform::headless::Beeps() - beeps, alerts) << typed << ": a beep with each alert";
    return alerts;
  }
};

TEST_F(DefaultDataPath, NewPathsAreCheckedCreatedLevelByLevelAndStoredAsTyped) {
  using Tree_ = std::vector<std::string>;
  struct Case {
    const char* typed;
    bool ends;          // the dialog may end
    const char* stored; // nullptr: nothing changes
    int alerts;
    Tree_ tree;
  };
  // Outer blanks are dropped, but letter case and a trailing backslash are kept: "c:\new\" is
  // stored unchanged and makes the single level "new". Blank input ends the dialog without storing
  // anything.
  const Case cases[] = {
      {" ", true, nullptr, 0, {}},
      {"", true, nullptr, 0, {}},
      {"A", false, nullptr, 1, {}},                 // Invalid path
      {"NEW\\SUB", false, nullptr, 1, {}},          // no drive colon
      {"A:", true, "A:", 0, {}},
      {"C:\\", true, "C:\\", 0, {}},
      {"C:NEW", true, "C:NEW", 0, {}},              // no level after a "\"
      {"  C:\\NEW\\SUB  ", true, "C:\\NEW\\SUB", 2, {"NEW", "NEW/SUB"}},  // one alert per level made
      {"c:\\new\\", true, "c:\\new\\", 1, {"new"}},
      {"C:\\DA*TA", true, "C:\\DA", 2, {"DA"}},    // the asterisk alert, then the level
      {"*C:\\X", false, nullptr, 2, {}},            // cut to nothing: invalid
      {"D:\\DATA", true, "D:\\DATA", 1, {}},       // Drive does not exist, stored all the same
  };
  for (const Case& c : cases) {
    // Levels made by one case would already exist for a later one and lower its alert count.
    fs::remove_all(dir.path());
    fs::create_directory(dir.path());
    model::Configuration& config = model::Config();
    config.DefaultDataPath = config.CurrentDataPath = "C:\\OLD";
    bool ends = false;
    EXPECT_EQ(Accept(c.typed, ends), c.alerts) << c.typed;
    EXPECT_EQ(ends, c.ends) << c.typed;
    const std::string want = c.stored ? c.stored : "C:\\OLD";
    EXPECT_EQ(config.DefaultDataPath, want) << c.typed;
    EXPECT_EQ(config.CurrentDataPath, want) << c.typed;
    EXPECT_EQ(Tree(), c.tree) << c.typed;
  }
}

// The files differ in letter case, and both must keep their contents.
TEST_F(DefaultDataPath, TheProbeNeverTouchesAFileOfTheUsers) {
  dir.Write("DATA/th1.tst", "mine\r\n");
  dir.Write("DATA/TH2.TST", "mine too\r\n");
  bool ends = false;
  EXPECT_EQ(Accept("C:\\DATA\\SUB", ends), 1);  // only SUB was missing
  EXPECT_TRUE(ends);
  EXPECT_EQ(dir.Read("DATA/th1.tst"), "mine\r\n");
  EXPECT_EQ(dir.Read("DATA/TH2.TST"), "mine too\r\n");
  // The exact listing also shows that no probe file stays behind. The sort is by byte, so
  // "TH2.TST" comes before "th1.tst".
  EXPECT_EQ(Tree(), (std::vector<std::string>{"DATA", "DATA/SUB", "DATA/TH2.TST", "DATA/th1.tst"}));
  EXPECT_EQ(model::Config().DefaultDataPath, "C:\\DATA\\SUB");
}

TEST_F(DefaultDataPath, ALevelThatIsAFileCannotBeMade) {
  dir.Write("DATA", "a file\r\n");
  bool ends = false;
  // DATA: path not found, then "File already exists" when it is made;
  // SUB: path not found twice over.
  EXPECT_EQ(Accept("C:\\DATA\\SUB", ends), 4);
  EXPECT_TRUE(ends);
  EXPECT_EQ(dir.Read("DATA"), "a file\r\n");
  EXPECT_EQ(model::Config().DefaultDataPath, "C:\\DATA\\SUB");
}

TEST_F(DefaultDataPath, ADiskThatRefusesWritingMakesNothingAndStoresThePath) {
  // DATA must exist before the guard, which can only protect a directory that is there.
  std::filesystem::create_directory(dir / "DATA");
  shell_test::WriteProtection guard(dir / "DATA");
  if (!guard.active()) GTEST_SKIP() << "no directory can be made read-only here";
  bool ends = false;
  // DATA: its probe is refused; SUB: not found, and refused when it is made.
  const int alerts = Accept("C:\\DATA\\SUB", ends);
  // Lifting early is harmless to the guard's destructor, which lifts again only what is still set.
  guard.Lift();
  // One alert for DATA plus two for SUB.
  EXPECT_EQ(alerts, 3);
  EXPECT_TRUE(ends);
  EXPECT_EQ(Tree(), std::vector<std::string>{"DATA"});
  EXPECT_EQ(model::Config().DefaultDataPath, "C:\\DATA\\SUB");
  EXPECT_EQ(model::Config().CurrentDataPath, "C:\\DATA\\SUB");
}

TEST(PathHandler, AnswersEachConditionWithItsClassAndAlert) {
  // A null text means the condition has a class but no alert; the rectangle and button are then
  // ignored.
  struct Case { int condition; model::Integer errorClass; const char* text; int top, left, bottom, right;
                const char* button; };
  // Conditions 75 and 76 share class 4. Rectangles are listed per row, not derived from the text:
  // "Path is not found" and the longer "Drive does not exist" both span columns 30 to 51.
  const Case cases[] = {
      {61, 1, "Disk is full", 8, 32, 11, 48, "Cancel"},
      {70, 2, "Disk is write-protected", 8, 27, 11, 54, "Cancel"},
      {71, 3, "Disk is not ready", 8, 30, 11, 51, "Cancel"},
      {75, 4, "Path is not found", 8, 30, 11, 51, "Cancel"},
      {76, 4, "Path is not found", 8, 30, 11, 51, "Cancel"},
      {53, 5, nullptr, 0, 0, 0, 0, nullptr},
      {68, 6, "Drive does not exist", 8, 30, 11, 51, "Cancel"},
      {58, 8, "File already exists", 8, 30, 11, 51, "Retry"},
      {57, 9, nullptr, 0, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    const HandledCondition h = PathHandler(c.condition);
    EXPECT_EQ(h.errorClass, c.errorClass) << c.condition;
    // ASSERT leaves the whole test at the first mismatch, so later conditions go unchecked.
    ASSERT_EQ(h.alert.has_value(), c.text != nullptr) << c.condition;
    if (h.alert) {
      EXPECT_EQ(
          *h.alert,
          (FileAlert(c.text, {.top = c.top, .left = c.left, .bottom = c.bottom, .right = c.right}, c.button)))
          << c.condition;
    }
  }
}

}  // namespace
}  // namespace shell
