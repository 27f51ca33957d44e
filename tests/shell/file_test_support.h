#pragma once
// A scratch directory as drive C:, a fresh toolkit and configuration for
// every test of the file commands, and a look at the screen while the
// program waits for a key that does not come (an alert on show).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "tests/platform/scratch_dir.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace shell_test {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshToolkit();
    model::Config() = model::Configuration{};
  }
  void TearDown() override { model::Config() = model::Configuration{}; }

  // A fresh toolkit on a blank page, so one case's alert never shows in the next.
  static void FreshToolkit() {
    auto& page = platform::Page().bytes;
    for (std::size_t i = 0; i < page.size(); i += 2) page[i] = ' ', page[i + 1] = 0x07;
    toolkit::ResetToolkitState();
    toolkit::ResetMouse();
    toolkit::InitWindows();
  }

  // Runs action with no key to give; the screen as it stood when the
  // program waited in vain. The toolkit is fresh again afterwards.
  static std::string ScreenWhenWaiting(const std::function<void()>& action) {
    try {
      action();
    } catch (const platform::headless::ScriptEnded&) {
      const std::string screen = platform::headless::Dump();
      FreshToolkit();
      return screen;
    }
    ADD_FAILURE() << "the program never waited for a key";
    return "";
  }

  // The entries of the start directory, relative and sorted, all levels.
  std::vector<std::string> Tree() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      names.push_back(std::filesystem::relative(e.path(), dir.path()).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testdir::ScratchDir dir;
};

inline bool Shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

}  // namespace shell_test
