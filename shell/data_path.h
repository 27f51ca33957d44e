#pragma once
// The default data path: a new path is checked, its missing directories are
// created level by level from the root outwards, and it is stored as typed
// in DefaultDataPath and CurrentDataPath (display.cfg takes it at the next
// exit).
#include <string>

#include "shell/data_file.h"

namespace shell {

// What the default-path handler leaves in ErrorClass.
struct PathErrorClass {
  enum : model::Integer {
    DiskFull = 1, WriteProtected = 2, NotReady = 3, PathNotFound = 4,
    FileNotFound = 5, NoDrive = 6, FileExists = 8, Other = 9,
  };
};

// How the default-path work answers a numbered file condition.
HandledCondition PathHandler(int condition);

// The probe name tried first in each level; a name already taken there is
// never opened, the next one (TH2.TST ...) is tried instead.
inline constexpr const char* kDataPathProbeFile = "th1.tst";

// The "OK" of the default-path dialog for the text of its field: true when
// the dialog may end (the path is stored, or the field was empty), false
// when the path was refused with "Invalid path".
bool AcceptDefaultDataPath(const std::string& fieldText);

// SetUp > " Default data path": the dialog around AcceptDefaultDataPath.
void EditDefaultDataPath();

}  // namespace shell
