#pragma once
// The dialogs that name, pick and delete data files. They share the path
// strings DefaultDataPath, CurrentDataPath and DataFileName.
#include <string>

#include "shell/data_file.h"

namespace shell {

// The LOAD DATA FILE (mode 0) / SAVE DATA FILE (any other mode) dialog.
// 0 when a name passed every check: DataFileName holds the full path (in
// load mode an existing file, or "" when no name was given and the caller
// lists CurrentDataPath); 1 on Cancel or Esc.
int AskDataFileName(int mode);

// The full path of a file name (".dat" already on it) in directory dir, or
// CurrentDataPath when dir is empty; a name that holds a "\" is a path of
// its own. A name of more than 8 characters is refused with an alert.
bool BuildDataFilePath(const std::string& dir, const std::string& name, std::string& fullPath);

// Lists the "*.dat" files of the directory in DataFileName and leaves the
// chosen file's full path there: "" when cancelled or the directory could
// not be listed, "TOO MANY" or "NO FILE".
void PickDataFile();

// File > Delete: picks a data file of DefaultDataPath and deletes it after
// asking.
void DeleteDataFile();

}  // namespace shell
