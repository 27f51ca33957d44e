#pragma once
// A fresh headless PC and a fresh toolkit for every test.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "tests/support/fresh_toolkit.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace toolkit_test {

// n cells of the single horizontal frame line.
inline std::string FrameLine(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\u2500";
  return s;
}

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshToolkit({.mouse = WithMouse()});
  }
  virtual bool WithMouse() const { return true; }

  static std::string PageBytes() {
    const auto& b = platform::Page().bytes;
    return std::string(b.begin(), b.end());
  }
  // "" when the pages are the same, else the first cell that differs.
  static std::string FirstDifference(const std::string& a, const std::string& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (a[i] != b[i])
        return "row " + std::to_string(i / 160 + 1) + " col " + std::to_string(i % 160 / 2 + 1);
    return a.size() == b.size() ? "" : "size";
  }
  // Fills the page with a pattern, so that restores can be told from blanks.
  static void PaintPattern() {
    auto& b = platform::Page().bytes;
    for (size_t i = 0; i < b.size(); i += 2) {
      b[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
      b[i + 1] = static_cast<uint8_t>(0x10 + (i / 2) % 0xE0);  // never the shadow's 8
    }
  }
  // A window in the alert colours, modal, single line.
  static void OpenPlainWindow(int handle, int row1, int col1, int row2, int col2,
                              const std::string& title = "") {
    toolkit::OpenWindow(handle, row1, col1, row2, col2, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, title);
  }
};

// A modal window: interior rows 5..18, columns 11..60; text 1 on 3, frame 14
// on 2. R and C turn a window row and column into the screen's.
class FieldWindowTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::OpenWindow(1, 5, 11, 18, 60, 1, 3, 14, 2, 15, 0, 0, 0, 1, 1, "");
  }
  static int R(int r) { return 4 + r; }
  static int C(int c) { return 10 + c; }
};

}  // namespace toolkit_test
