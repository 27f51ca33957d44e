// The password and message dialogs on a headless PC: the entry box of 8 or
// 23 cells, what it echoes, and the answers of the dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tests/support/fresh_program.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"
#include "transfer/password_entry.h"

namespace {

using platform::key::Backspace;
using platform::key::Enter;
using platform::key::Escape;
using platform::key::Tab;
using transfer::EditPasswordOrMessage;
using transfer::PasswordDialog;

// Gives one key a poll and keeps the screen as it stood when each was given:
// what the user saw before pressing it.
class RecordingConsole : public platform::Console {
 public:
  void Present(const platform::VideoPage&) override {}
  void PollInput(int timeoutMs, std::deque<platform::InputEvent>& out) override {
    if (keys.empty()) {
      platform::headless::AdvanceClock(std::max(timeoutMs, 1));
      if (++idle > 100000) throw platform::headless::ScriptEnded{};
      return;
    }
    screens.push_back(platform::headless::Dump());
    boxRows.push_back(platform::headless::Text(8, 28, 23));
    std::vector<uint8_t> a;
    for (int col = 1; col <= 80; ++col) a.push_back(platform::headless::Attr(8, col));
    boxAttrs.push_back(a);
    okBrackets.push_back(platform::headless::Attr(12, 21));
    platform::InputEvent e;
    e.key = keys.front();
    keys.pop_front();
    out.push_back(e);
  }
  void Bell() override {}
  bool HasMouse() const override { return false; }
  void Restore() override {}
  std::deque<std::string> keys;
  std::vector<std::string> screens;
  std::vector<std::string> boxRows;             // row 8 from column 28
  std::vector<std::vector<uint8_t>> boxAttrs;   // row 8, index column - 1
  std::vector<uint8_t> okBrackets;              // the "<" of OK: highlighted while it is the default
  int idle = 0;
};

class PasswordEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
  }
  void TearDown() override { model::Config() = model::Configuration{}; }

  static void Keys(const std::vector<std::string>& keys) { platform::headless::PushKeys(keys); }
  static void Type(const std::string& text) { platform::headless::PushText(text); }
  // The dialog's result, or -1 when it was still waiting as the keys ran out.
  static int Run(int kind) {
    try {
      return EditPasswordOrMessage(kind);
    } catch (const platform::headless::ScriptEnded&) {
      return -1;
    }
  }
};

TEST_F(PasswordEntryTest, TheBoxHasItsCellsAndEchoes) {
  struct Case {
    int kind;
    std::string typed;
    int cells;
    std::string shown;
  };
  const Case cases[] = {
      {PasswordDialog::Password, "ABCDEFGH", 8, "********"},
      {PasswordDialog::Password, "AB", 8, "**      "},
      {PasswordDialog::Message, "CITY GARAGE ON THE HILL", 23, "CITY GARAGE ON THE HILL"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    SetUp();
    auto console = std::make_unique<RecordingConsole>();
    RecordingConsole& keys = *console;
    platform::TheMachine().console = std::move(console);
    for (char ch : k.typed) keys.keys.emplace_back(1, ch);
    if (static_cast<int>(k.typed.size()) < k.cells) keys.keys.push_back(Enter);
    keys.keys.push_back(Escape);  // the dialog's: it ends as cancelled
    EXPECT_EQ(Run(k.kind), 1);
    // Row 8 as the user pressed Escape: the echo in dark cells, the
    // window's colours right after them.
    EXPECT_EQ(keys.boxRows.back().substr(0, static_cast<size_t>(k.cells)), k.shown);
    const std::vector<uint8_t>& attrs = keys.boxAttrs.back();
    EXPECT_EQ(attrs[27], 0x07);
    EXPECT_EQ(attrs[static_cast<size_t>(26 + k.cells)], 0x07);
    EXPECT_EQ(attrs[static_cast<size_t>(27 + k.cells)], 0x70);
    for (const std::string& screen : keys.screens) {
      if (k.kind == PasswordDialog::Password) {
        EXPECT_EQ(screen.find(k.typed), std::string::npos);
      }
    }
    EXPECT_EQ(toolkit::GetCurrentWindow(), 0);
  }
}

TEST_F(PasswordEntryTest, ANewPasswordTypedTwice) {
  // The eighth character ends the entry: the Enter after it is the dialog's.
  Type("ABCDEFGH");
  Keys({Enter});
  Type("ABCDEFGH");
  Keys({Enter});
  EXPECT_EQ(Run(PasswordDialog::Password), 0);
  EXPECT_EQ(model::Config().RadioPassword, "ABCDEFGH");
  EXPECT_TRUE(model::Config().TypedPassword.empty());
  EXPECT_EQ(toolkit::GetCurrentWindow(), 0);
}

// While a password is typed, OK is the default as each stage opens; after
// an Enter on OK and an alert the next entry starts with no default.
TEST_F(PasswordEntryTest, OkIsTheDefaultAsEachStageOpens) {
  auto console = std::make_unique<RecordingConsole>();
  RecordingConsole& keys = *console;
  platform::TheMachine().console = std::move(console);
  // PASSWORD OPTION "A", OK; VERIFY "B", OK, the alert's Retry; then "A".
  keys.keys = {"A", Enter, Enter, "B", Enter, Enter, Enter, "A", Enter, Enter};
  EXPECT_EQ(Run(PasswordDialog::Password), 0);
  constexpr uint8_t kHighlighted = 0x7F, kPlain = 0x70;
  ASSERT_EQ(keys.okBrackets.size(), 10u);
  EXPECT_EQ(keys.okBrackets[0], kHighlighted) << "the first entry";
  EXPECT_EQ(keys.okBrackets[3], kHighlighted) << "the VERIFY entry";
  EXPECT_EQ(keys.okBrackets[7], kPlain) << "the entry after the Retry alert";
}

TEST_F(PasswordEntryTest, BlanksAroundAreDroppedAndABlankInsideIsRefused) {
  Type("A B");
  Keys({Enter, Enter, Enter});  // the entry, OK, the alert's Cancel
  Type(" AX");
  Keys({Backspace});
  Type("B ");
  Keys({Enter, Enter});
  // VERIFY: Escape ends the entry and is then ignored; Tab comes back round
  // to the field for a new entry.
  Keys({Escape, Escape, Tab, Tab, Tab});
  Type("AB");
  Keys({Enter, Enter});
  EXPECT_EQ(Run(PasswordDialog::Password), 0);
  EXPECT_EQ(model::Config().RadioPassword, "AB");
  EXPECT_EQ(platform::headless::Beeps(), 1);
}

TEST_F(PasswordEntryTest, WaysOutWithoutAPassword) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int beeps;
  };
  const Case cases[] = {
      {"Escape ends the entry, then cancels", {Escape, Escape}, 0},
      {"Cancel", {"P", Enter, Tab, Enter}, 0},
      {"three wrong verifications",
       {"P", Enter, Enter, "Q", Enter, Enter, Enter, "Q", Enter, Enter, Enter, "Q", Enter, Enter, Enter},
       3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Keys(k.keys);
    EXPECT_EQ(Run(PasswordDialog::Password), 1);
    EXPECT_EQ(platform::headless::PendingInput(), 0u);
    EXPECT_EQ(platform::headless::Beeps(), k.beeps);
    EXPECT_EQ(toolkit::GetCurrentWindow(), 0);
  }
}

TEST_F(PasswordEntryTest, TheMessage) {
  Type("  SHOP 7 ");
  Keys({Enter, Enter});
  EXPECT_EQ(Run(PasswordDialog::Message), 0);
  EXPECT_EQ(model::Config().IdMessage, "SHOP 7");

  Type("SHOP");
  Keys({Enter, Tab, Enter});  // Cancel
  EXPECT_EQ(Run(PasswordDialog::Message), 1);
  EXPECT_EQ(model::Config().IdMessage, " ");
}

}  // namespace
