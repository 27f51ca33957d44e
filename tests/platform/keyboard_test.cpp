#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

using platform::ReadKey;
using platform::ShiftFlags;
namespace key = platform::key;
namespace headless = platform::headless;

bool AltHeld() { return (ShiftFlags() & platform::kShiftAlt) != 0; }

// The two pollers of the menu bar, as the menu code drives them: the main
// screen's pass (read a key, then look at Alt) and the open bar's key reader.
struct MenuPollers {
  bool altArmed = false;
  bool altUp = false;
  bool loneAlt = false;

  // One pass of the main loop; true when the menu bar would open.
  bool MainPass(std::string* keyRead = nullptr) {
    std::string k = ReadKey();
    if (keyRead) *keyRead = k;
    if (AltHeld()) {
      if (altArmed) {
        altArmed = false;
        altUp = loneAlt = false;  // the bar starts with both flags cleared
        return true;
      }
    } else {
      altArmed = true;
    }
    return false;
  }

  // One pass of the open bar's key reader; "" when it would read again.
  std::string ReaderPass() {
    std::string k = ReadKey();
    if (AltHeld()) {
      if (k.empty() && altUp) loneAlt = true;
      if (!k.empty()) {
        loneAlt = false;
        k = CharOf(k);
      }
      altUp = false;
      return k;
    }
    if (loneAlt) {
      loneAlt = false;
      return "altReleased";
    }
    altUp = true;
    if (k == key::F(10)) return "F10";
    return k;
  }

  static std::string CharOf(const std::string& k) {
    for (char c : std::string("1234567890QWERTYUIOPASDFGHJKLZXCVBNM-="))
      if (key::Alt(c) == k) return std::string(1, c);
    return "";
  }

  std::string NextName(int passes = 50) {
    for (int i = 0; i < passes; ++i) {
      std::string n = ReaderPass();
      if (!n.empty()) return n;
    }
    return "";
  }

  bool OpensWithin(int passes) {
    for (int i = 0; i < passes; ++i)
      if (MainPass()) return true;
    return false;
  }
};

class AltEmulation : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    ASSERT_FALSE(menu.OpensWithin(3));  // idle: Alt seen released, armed
  }
  MenuPollers menu;
};

TEST_F(AltEmulation, AltLetterOnMainScreenOpensBarAndNamesTheLetter) {
  headless::PushAlt('f');
  ASSERT_TRUE(menu.OpensWithin(3));
  EXPECT_EQ(menu.NextName(), "F");
  EXPECT_EQ(menu.NextName(), "");  // Alt released, nothing more
}

TEST_F(AltEmulation, F10OnMainScreenIsALoneAltThatOpensTheBar) {
  headless::PushKey(key::F(10));
  ASSERT_TRUE(menu.OpensWithin(3));
  // A lone Alt that opened the bar leaves it open: no "altReleased".
  EXPECT_EQ(menu.NextName(), "");
  EXPECT_FALSE(menu.OpensWithin(3));  // and does not open it twice
}

TEST_F(AltEmulation, InsideTheOpenBar) {
  headless::PushKey(key::F(10));
  ASSERT_TRUE(menu.OpensWithin(3));
  ASSERT_EQ(menu.NextName(), "");
  headless::PushAlt('E');
  EXPECT_EQ(menu.NextName(), "E");
  headless::PushKey(key::F(10));
  EXPECT_EQ(menu.NextName(), "altReleased");
  headless::PushKey(key::Down);
  EXPECT_EQ(menu.NextName(), key::Down);
}

TEST_F(AltEmulation, AKeyTypedRightAfterAnAltCombinationComesWithAltReleased) {
  headless::PushAlt('F');
  headless::PushKey(key::Down);
  ASSERT_TRUE(menu.OpensWithin(3));
  EXPECT_EQ(menu.NextName(), "F");
  EXPECT_EQ(menu.NextName(), key::Down);
}

TEST_F(AltEmulation, TwoF10sTypedTogetherOpenAndCloseTheBar) {
  headless::PushKey(key::F(10));
  headless::PushKey(key::F(10));
  ASSERT_TRUE(menu.OpensWithin(3));
  EXPECT_EQ(menu.NextName(), "altReleased");
}

TEST_F(AltEmulation, EachAltPressOpensTheBarOnce) {
  headless::PushAlt('F');
  headless::PushAlt('E');
  ASSERT_TRUE(menu.OpensWithin(3));
  EXPECT_EQ(menu.NextName(), "F");
  EXPECT_EQ(menu.NextName(), "E");
}

TEST(KeyReads, ADialogGetsTheKeysThemselves) {
  headless::Install();
  headless::PushAlt('F');
  headless::PushKey(key::F(10));
  headless::PushKey("a");
  EXPECT_EQ(ReadKey(), std::string("\0\x21", 2));
  EXPECT_EQ(ReadKey(), key::F(10));
  EXPECT_EQ(ReadKey(), "a");
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(ShiftFlags(), 0);
}

TEST(KeyReads, AnAltSequenceCutShortByADialogStillDeliversTheKey) {
  // The menu bar chose an item and a dialog opened: the last keyboard call
  // was the bar's look at the flags.
  const struct {
    const char* what;
    void (*push)();
    std::string key;
  } cases[] = {
      {"Alt-X", [] { headless::PushAlt('X'); }, key::Alt('X')},
      {"F10", [] { headless::PushKey(key::F(10)); }, key::F(10)},
  };
  for (const auto& c : cases) {
    headless::Install();
    (void)ShiftFlags();
    c.push();
    EXPECT_EQ(ReadKey(), "") << c.what;  // a menu poller's read: Alt now held
    // ... but a dialog reads next, without looking at the flags
    EXPECT_EQ(ReadKey(), c.key) << c.what;
    EXPECT_EQ(ReadKey(), "") << c.what;
    EXPECT_EQ(ShiftFlags(), 0) << c.what;
  }
}

TEST(KeyReads, AltScanCodes) {
  struct Case {
    char c;
    int scan;
  };
  const Case cases[] = {{'1', 0x78}, {'0', 0x81}, {'Q', 0x10}, {'P', 0x19}, {'A', 0x1E},
                        {'L', 0x26}, {'Z', 0x2C}, {'M', 0x32}, {'-', 0x82}, {'=', 0x83}};
  for (const auto& c : cases) EXPECT_EQ(key::Alt(c.c), key::Extended(c.scan)) << c.c;
  EXPECT_EQ(key::Alt('!'), "");
}

TEST(KeyReads, AnIdleLoopWaitsForInputButALonePollDoesNot) {
  headless::Install();
  // A loop that polls and finds nothing: the polls start to wait for input
  // (the fake clock moves only while the machine waits).
  int64_t t0 = headless::ClockMs();
  for (int i = 0; i < 300; ++i) EXPECT_EQ(ReadKey(), "");
  EXPECT_GE(headless::ClockMs() - t0, 500);
  // Work in between, as a radio block: the next poll comes back at once.
  headless::AdvanceClock(40);
  int64_t t1 = headless::ClockMs();
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(headless::ClockMs(), t1);
}

TEST(KeyReads, EscChecksBetweenLinesWrittenNeverWait) {
  headless::Install();
  auto dir = std::filesystem::temp_directory_path() / ("qv-keys-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  platform::TheMachine().startDir = dir.string();
  platform::DosFile f;
  f.Open("SAVE.DAT", platform::FileMode::Output);
  int64_t t0 = headless::ClockMs();
  for (int i = 0; i < 300; ++i) {
    f.WriteLine("line");
    EXPECT_EQ(ReadKey(), "");  // a save's check for Esc
    ASSERT_EQ(headless::LastPollWaitMs(), 0);
  }
  EXPECT_EQ(headless::ClockMs(), t0);
  f.Close();
  std::filesystem::remove_all(dir);
}

void MousePoll() {
  int ax = 3, bx = 0, cx = 0, dx = 0;
  platform::MouseInterrupt(ax, bx, cx, dx);
}

// How long the last of a loop's polls may wait: an idle loop's poll waits
// until input comes, or until the timer is due; a poll that has something
// to give without new input, or that comes between pieces of work, does not.
TEST(IdlePolls, HowLongAPollThatFindsNothingWaits) {
  constexpr int kUntilInput = -1;
  struct Case {
    const char* what;
    void (*loop)();
    int wait;  // kUntilInput, or at most this long and more than 0
  };
  const Case cases[] = {
      {"key reads", [] { for (int i = 0; i < 150; ++i) ReadKey(); }, kUntilInput},
      {"mouse polls", [] { for (int i = 0; i < 150; ++i) MousePoll(); }, kUntilInput},
      {"a dialog's passes", [] { for (int i = 0; i < 150; ++i) MousePoll(), ReadKey(); }, kUntilInput},
      // A button held: keys wait for the key reader, not for the mouse polls.
      {"mouse polls with a key taken in but not read",
       [] {
         headless::PushKey("a");
         MousePoll();  // takes the key in
         for (int i = 0; i < 150; ++i) MousePoll();
       },
       kUntilInput},
      {"mouse polls with an Alt sequence begun",
       [] {
         headless::PushAlt('f');
         ShiftFlags();
         ReadKey();  // takes the combination in; Alt goes down next
         for (int i = 0; i < 150; ++i) MousePoll();
       },
       kUntilInput},
      {"key reads with the timer on",
       [] {
         platform::SetTimer(1000, [] {});
         platform::TimerOn();
         for (int i = 0; i < 150; ++i) ReadKey();
       },
       1000},
      {"a read with a key behind it",
       [] {
         for (int i = 0; i < 150; ++i) MousePoll();
         headless::PushKey("a");
         MousePoll();  // takes the key in
         MousePoll();
       },
       0},
      {"the menu bar's passes while Alt is played",
       [] {
         for (int i = 0; i < 150; ++i) ShiftFlags(), ReadKey(), MousePoll();
         headless::PushAlt('f');
         ShiftFlags();
         ReadKey();  // takes the combination in; Alt goes down next
         MousePoll();
       },
       0},
  };
  for (const Case& c : cases) {
    headless::Install();
    c.loop();
    if (c.wait <= 0) {
      EXPECT_EQ(headless::LastPollWaitMs(), c.wait) << c.what;
    } else {
      EXPECT_GT(headless::LastPollWaitMs(), 0) << c.what;
      EXPECT_LE(headless::LastPollWaitMs(), c.wait) << c.what;
    }
  }
}

TEST(KeyReads, ARunOutScriptEndsTheWaitInsteadOfHanging) {
  headless::Install();
  EXPECT_THROW(platform::WaitKey(), headless::ScriptEnded);
}

}  // namespace
