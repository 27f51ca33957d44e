#include "platform/condition.h"

namespace platform {

namespace {

const char* Describe(int number) {
  switch (number) {
    case kLineBufferOverflow: return "Line buffer overflow";
    case kDeviceTimeout: return "Device timeout";
    case kDeviceFault: return "Device fault";
    case kOutOfPaper: return "Out of paper";
    case kFileNotFound: return "File not found";
    case kFileAlreadyOpen: return "File already open";
    case kDeviceIoError: return "Device I/O error";
    case kFileAlreadyExists: return "File already exists";
    case kDiskFull: return "Disk full";
    case kInputPastEnd: return "Input past end of file";
    case kDeviceUnavailable: return "Device unavailable";
    case kBufferOverflow: return "Communication buffer overflow";
    case kPermissionDenied: return "Permission denied";
    case kDiskNotReady: return "Disk not ready";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

}  // namespace

std::string DescribeUnhandled(const Condition& c) {
  std::string text = "Error " + std::to_string(c.number()) + " (" + Describe(c.number()) + ")";
  // Condition 53 with where "A.DAT" and no detail gives "Error 53 (File not found) in A.DAT".
  if (!c.where().empty()) text += " in " + c.where();
  if (!c.detail().empty()) text += ": " + c.detail();
  return text;
}

}  // namespace platform
