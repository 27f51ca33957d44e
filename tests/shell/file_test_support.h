#pragma once
// A scratch directory as drive C:, a fresh toolkit and configuration for
// every test of the file commands, and a look at the screen while the
// program waits for a key that does not come (an alert on show).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/fresh_program.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace shell_test {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshToolkit();
    test_support::FreshConfiguration();
  }
  void TearDown() override { model::Config() = model::Configuration{}; }

  // A fresh toolkit on a blank page, so one case's alert never shows in the next.
  static void FreshToolkit() {
    auto& page = platform::Page().bytes;
    for (std::size_t i = 0; i < page.size(); i += 2) page[i] = ' ', page[i + 1] = 0x07;
    test_support::FreshToolkit({.keepMachine = true});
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

// A directory that refuses new entries and deletions while the guard lives:
// by its mode, or for root (whom modes do not stop) by the immutable flag
// where the file system has one. active() is false when neither works here.
class WriteProtection {
 public:
  explicit WriteProtection(const std::string& path) : path_(path) {
    if (chmod(path_.c_str(), 0555) == 0 && Refuses()) {
      moded_ = true;
      return;
    }
    chmod(path_.c_str(), 0755);
    SetImmutable(true);
    if (immutable_ && !Refuses()) Lift();
  }
  ~WriteProtection() { Lift(); }
  WriteProtection(const WriteProtection&) = delete;
  WriteProtection& operator=(const WriteProtection&) = delete;

  bool active() const { return moded_ || immutable_; }
  void Lift() {
    if (moded_) chmod(path_.c_str(), 0755);
    moded_ = false;
    if (immutable_) SetImmutable(false);
  }

 private:
  bool Refuses() const {
    const std::string probe = path_ + "/.write-probe";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return true;
    close(fd);
    unlink(probe.c_str());
    return false;
  }
  void SetImmutable(bool on) {
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
    }
    close(fd);
  }

  std::string path_;
  bool moded_ = false;
  bool immutable_ = false;
};

inline bool Shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

}  // namespace shell_test
