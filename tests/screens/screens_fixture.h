#pragma once
// A fresh headless PC, toolkit and configuration for every screen test, and
// reading a screen as a user sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/reset_tables.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "tests/support/fresh_program.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace screens_test {

namespace hl = platform::headless;
namespace key = platform::key;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
  }
  void TearDown() override { model::Config() = model::Configuration{}; }

  // Plays the keys into the screen; the screen is still open when they run
  // out, so the test sees it as the user does then.
  static void PlayUntilIdle(const std::function<void()>& screen, const std::vector<std::string>& keys) {
    hl::PushKeys(keys);
    EXPECT_THROW(screen(), hl::ScriptEnded) << "the screen closed before the keys ran out";
  }
  // Plays keys that close the screen.
  static void PlayToEnd(const std::function<void()>& screen, const std::vector<std::string>& keys) {
    hl::PushKeys(keys);
    EXPECT_NO_THROW(screen()) << "the screen did not close";
    EXPECT_EQ(hl::PendingInput(), 0u) << "keys left over after the screen closed";
  }

  static constexpr uint8_t kNormal = 0x70;   // the windows' 0 on 7
  static constexpr uint8_t kInverse = 0x07;  // a highlighted label or value
};

// The tests of one screen: Open plays keys that leave it open, Close keys
// that close it.
template <void (*Screen)()>
class OneScreenTest : public ScreenTest {
 protected:
  static void Open(const std::vector<std::string>& keys) { PlayUntilIdle(Screen, keys); }
  static void Close(const std::vector<std::string>& keys) { PlayToEnd(Screen, keys); }
};

// Key scripts: one key n times, parts one after the other, a text typed.
inline std::vector<std::string> Repeat(const std::string& k, int n) {
  return std::vector<std::string>(static_cast<size_t>(n), k);
}
inline std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
inline std::vector<std::string> Chars(const std::string& text) {
  std::vector<std::string> keys;
  for (char ch : text) keys.emplace_back(1, ch);
  return keys;
}

// A window's interior from (top, left) on the screen: positions inside it.
struct WindowView {
  int top, left;
  std::string Text(int row, int col, int length) const {
    return hl::Text(top + row - 1, left + col - 1, length);
  }
  uint8_t Attr(int row, int col) const { return hl::Attr(top + row - 1, left + col - 1); }
};

// A block of the screen as the user reads it: width cells of each row from
// (row, column) down.
inline void ExpectRows(int row, int column, int width, const std::vector<std::string>& want) {
  for (int r = 0; r < static_cast<int>(want.size()); ++r)
    EXPECT_EQ(hl::Text(row + r, column, width), want[static_cast<size_t>(r)]) << "screen row " << row + r;
}
// The same without the blanks that end each row.
inline void ExpectTrimmedRows(int row, int column, int width, const std::vector<std::string>& want) {
  for (int r = 0; r < static_cast<int>(want.size()); ++r) {
    std::string text = hl::Text(row + r, column, width);
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, want[static_cast<size_t>(r)]) << "screen row " << row + r;
  }
}

}  // namespace screens_test
