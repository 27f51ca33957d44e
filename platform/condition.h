#pragma once
// Numbered error conditions, as DOS reported them to the programs.
#include <stdexcept>
#include <string>

namespace platform {

enum ConditionNumber : int {
  kLineBufferOverflow = 23,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kDeviceUnavailable = 68,
  kBufferOverflow = 69,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

class Condition : public std::runtime_error {
 public:
  Condition(int number, const std::string& where, const std::string& detail = "")
      : std::runtime_error(detail.empty() ? where : where + ": " + detail),
        number_(number), where_(where), detail_(detail) {}
  int number() const { return number_; }
  const std::string& where() const { return where_; }
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  std::string where_;
  std::string detail_;
};

// The text a condition that no handler takes leaves on the screen.
std::string DescribeUnhandled(const Condition& c);

}  // namespace platform
