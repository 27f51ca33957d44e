/*
 * Takes the text typed as the default data path and turns it into the stored setting.
 * EditDefaultDataPath runs the dialog and hands its field to AcceptDefaultDataPath, which cuts and
 * checks the text, sends the levels below the root to ProbeLevel, and then writes DefaultDataPath
 * and CurrentDataPath together. File conditions met on the way go through PathHandler, which
 * answers with an error class and, for most conditions, an alert. ProbeLevel reads that class back
 * from the shared ErrorClass, so the field has to be cleared before a probe starts.
 */
#include "shell/data_path.h"

#include "model/dialog_routines.h"
#include "platform/condition.h"
#include "platform/dos_files.h"
#include "platform/fixed_text.h"
#include "toolkit/dialog_form.h"
#include "toolkit/edit_fields.h"

namespace shell {

namespace {

HandledCondition Shown(model::Integer errorClass, model::AlertText alert) {
  return {errorClass, std::move(alert)};
}

void Handle(const platform::Condition& c) { HandleFileCondition(PathHandler(c.number())); }

// Learns whether one level of the path (ending in "\") is there by making a
// file in it, and makes the level when its path is not found. The file
// made is one that did not exist: a file of the user's is never opened.
void ProbeLevel(const std::string& level) {
  model::Configuration& c = model::Config();
  // Cleared first, so that the test for PathNotFound below sees a class left by this level and not
  // by an earlier one.
  c.ErrorClass = 0;
  for (int n = 1;; ++n) {
    const std::string probe = level + "th" + std::to_string(n) + ".tst";
    try {
      platform::DosFile file;
      file.OpenNew(probe);
      file.Close();
    } catch (const platform::Condition& e) {
      // A taken name moves on to the next, th1.tst to th2.tst and so on. At n = 99 the condition
      // goes to the handler instead, which bounds the search.
      if (e.number() == platform::kFileAlreadyExists && n < 99) continue;
      Handle(e);
      // PathHandler gives this class for a path/file access error as well as for a missing path,
      // so both lead to an attempt to make the directory.
      if (c.ErrorClass == PathErrorClass::PathNotFound) {
        try {
          platform::MakeDirectory(level.substr(0, level.size() - 1));
        } catch (const platform::Condition& m) {
          Handle(m);
        }
      }
      return;
    }
    try {
      platform::KillFile(probe);
    } catch (const platform::Condition& e) {
      Handle(e);
    }
    return;
  }
}

}  // namespace

HandledCondition PathHandler(int condition) {
  switch (condition) {
    case platform::kDiskFull:
      return Shown(PathErrorClass::DiskFull,
                   FileAlert("Disk is full", {.top = 8, .left = 32, .bottom = 11, .right = 48}));
    case platform::kPermissionDenied:
      return Shown(PathErrorClass::WriteProtected,
                   FileAlert("Disk is write-protected", {.top = 8, .left = 27, .bottom = 11, .right = 54}));
    case platform::kDiskNotReady:
      return Shown(PathErrorClass::NotReady,
                   FileAlert("Disk is not ready", {.top = 8, .left = 30, .bottom = 11, .right = 51}));
    case platform::kPathFileAccessError:
    case platform::kPathNotFound:
      return Shown(PathErrorClass::PathNotFound,
                   FileAlert("Path is not found", {.top = 8, .left = 30, .bottom = 11, .right = 51}));
    case platform::kFileNotFound:
      return {PathErrorClass::FileNotFound, std::nullopt};
    case platform::kDeviceUnavailable:
      return Shown(PathErrorClass::NoDrive,
                   FileAlert("Drive does not exist", {.top = 8, .left = 30, .bottom = 11, .right = 51}));
    case platform::kFileAlreadyExists:
      return Shown(
          PathErrorClass::FileExists,
          FileAlert("File already exists", {.top = 8, .left = 30, .bottom = 11, .right = 51}, "Retry"));
    default:
      return {PathErrorClass::Other, std::nullopt};
  }
}

bool AcceptDefaultDataPath(const std::string& fieldText) {
  std::string path = platform::Trim(fieldText);
  // An empty field counts as accepted and leaves both stored paths as they were.
  if (path.empty()) return true;
  if (const std::size_t star = path.find('*'); star != std::string::npos) {
    model::ShowAlert(FileAlert("String starts from the asterisk will be ignored",
                               {.top = 9, .left = 14, .bottom = 13, .right = 65}, "OK"));
    path.resize(star);
    // A text that starts with the asterisk becomes one blank, which is shorter than two characters
    // and so ends as "Invalid path" below.
    if (path.empty()) path = " ";
  }
  if (path.size() < 2 || path[1] != ':') {
    model::ShowAlert(FileAlert("Invalid path", {.top = 8, .left = 32, .bottom = 11, .right = 48}));
    return false;
  }
  std::string work = path;
  if (work.back() != '\\') work += '\\';
  // Every level after the drive's first "\", from the root outwards; a
  // drive and its root alone (C: or C:\) need no probe.
  if (work.size() != 3) {
    std::size_t from = work.find('\\') + 1;
    for (std::size_t end; (end = work.find('\\', from)) != std::string::npos; from = end + 1)
      ProbeLevel(work.substr(0, end + 1));
  }
  model::Configuration& c = model::Config();
  // The stored text is path, without the "\" that was added to work for the probes.
  c.DefaultDataPath = path;
  c.CurrentDataPath = path;
  return true;
}

void EditDefaultDataPath() {
  model::Configuration& c = model::Config();
  toolkit::DialogForm form({
      .top = 5, .left = 8, .bottom = 12, .right = 72,
      .texts = {{0, 24, "DEFAULT PATH"},
                {2, 2, "Please enter the path for data files:"},
                {4, 2, "Default Path  :"},
                {4, 19, c.DefaultDataPath},
                {5, 2, "New Path      :"}},
      .separatorRow = 7,
      .fields = {{" ", 5, 19, 45, 45, toolkit::FieldKind::TextWithoutPoint, toolkit::FieldEnter::FocusOk}},
      .buttons = {{"OK", 8, 20}, {"Cancel", 8, 38}},
  });
  form.onPress = [](toolkit::DialogForm& f, int button) {
    if (button == 2) f.End(0);
    if (button != 1) return;
    if (AcceptDefaultDataPath(f.Text(1))) {
      f.End(0);
      return;
    }
    f.MarkDefault(1);
    f.FocusField(1);
  };
  form.Run();
}

}  // namespace shell
