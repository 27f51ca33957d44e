#pragma once
// A fresh temporary directory that stands in as drive C: (the start
// directory) for one test, removed again afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/condition.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace testdir {

// The condition number a call throws, or 0 when it does not throw.
template <typename F>
int ConditionOf(F&& f) {
  try {
    f();
  } catch (const platform::Condition& c) {
    return c.number();
  }
  return 0;
}

class ScratchDir {
 public:
  ScratchDir() {
    char tmpl[] = "/tmp/qv-platform-XXXXXX";
    path_ = mkdtemp(tmpl) ? tmpl : "";
    platform::headless::Install();
    saved_ = platform::TheMachine().startDir;
    platform::TheMachine().startDir = path_;
  }
  ~ScratchDir() {
    platform::TheMachine().startDir = saved_;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

  void Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(*this / rel).parent_path());
    std::ofstream(*this / rel, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(*this / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(*this / rel); }

 private:
  std::string path_;
  std::string saved_;
};

}  // namespace testdir
