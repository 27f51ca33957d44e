/*
 * Names, picks and deletes data files, passing the outcome along in the shared DataFileName.
 * AskDataFileName runs the load or save dialog; its "OK" goes to CheckNames, which builds a full
 * path with BuildDataFilePath and tests it by opening the file in Probe. PickDataFile reads a
 * directory out of DataFileName and overwrites it with the chosen file, an empty text or a marker
 * word, so the caller must set the field before the call and examine it afterwards. DeleteDataFile
 * is such a caller.
 */
#include "shell/file_dialogs.h"

#include "model/dialog_routines.h"
#include "platform/condition.h"
#include "platform/dos_files.h"
#include "platform/fixed_text.h"
#include "shell/dos_names.h"
#include "toolkit/alert_box.h"
#include "toolkit/dialog_form.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace shell {

namespace {

// A longer list is refused as a whole, not cut; exactly 3000 names are still shown.
constexpr std::size_t kMostFilesListed = 3000;

const char* const kLoadHelp =
    "                 HELP FILE||"
    " OK     : Load data from the chosen file name|"
    " Cancel : Cancel loading process.|"
    " Help   : Display this help file.|"
    " Note   :   1. Only valid DOS file names are|"
    "               allowed without an extension|"
    "            2. If path is not given then a|"
    "               list of files will be displayed|"
    "               from the default path";
const char* const kSaveHelp =
    "                 HELP FILE||"
    " OK     : Save all data under chosen file name|"
    " Cancel : Go back to main menu without saving|"
    "          any data|"
    " Help   : Display this help file|"
    " Note   :   1. Only valid DOS file names are|"
    "               allowed without an extension|"
    "            2. If path is not given then data|"
    "               will be saved under default path";

const model::AlertText kInvalidFileName =
    FileAlert("Invalid file name", {.top = 9, .left = 40, .bottom = 12, .right = 73});
const model::AlertText kNameTooLong = FileAlert("File name cannot contain more than 8 characters|",
                                                {.top = 9, .left = 28, .bottom = 12, .right = 78}, "Retry");
const model::AlertText kAsterisk = FileAlert("String starts from the asterisk will be ignored",
                                             {.top = 9, .left = 14, .bottom = 13, .right = 65}, "OK");
const model::AlertText kFileNotFound =
    FileAlert("File is not found", {.top = 6, .left = 35, .bottom = 9, .right = 55});
const model::AlertText kNoDataFile =
    FileAlert("No data file exist", {.top = 6, .left = 18, .bottom = 9, .right = 62});
const model::AlertText kCannotList =
    FileAlert("Data files cannot be listed", {.top = 6, .left = 25, .bottom = 9, .right = 56});
const model::AlertText kCannotDelete =
    FileAlert("Data file cannot be deleted", {.top = 6, .left = 25, .bottom = 9, .right = 56});

// The dialog's own handler: the writer's alerts but for "Disk is full".
HandledCondition DialogHandler(int condition) {
  // The condition keeps a class but loses its alert, so the code that asked shows a message of its
  // own that fits the dialog.
  if (condition == platform::kDiskFull) return {FileErrorClass::Other, std::nullopt};
  return SaveHandler(condition);
}

// Opens a file for reading and closes it again, to learn whether it (or its
// directory) is there; the class the handler left.
model::Integer Probe(const std::string& path) {
  model::Configuration& c = model::Config();
  // Set before the attempt, so that None afterwards means the file could be opened.
  c.ErrorClass = FileErrorClass::None;
  try {
    platform::DosFile probe(path, platform::FileMode::Input);
  } catch (const platform::Condition& e) {
    HandleFileCondition(DialogHandler(e.number()));
  }
  const model::Integer found = c.ErrorClass;
  // The result is returned by value and the shared field is cleared, so that a failed probe leaves
  // no error behind for later code.
  c.ErrorClass = FileErrorClass::None;
  return found;
}

// AB*CD becomes AB after the alert. A text that starts with the asterisk becomes empty, which
// CheckNames then treats as nothing entered.
void CutAtAsterisk(std::string& text) {
  const std::size_t star = text.find('*');
  if (star == std::string::npos) return;
  model::ShowAlert(kAsterisk);
  text.resize(star);
}

int AskPathCheck(const std::string& what, const std::string& advice, bool beep) {
  return model::ShowAlert({.text = "You have entered " + what + " .|" + advice + "|",
                           .frame = {.top = 9, .left = 20, .bottom = 13, .right = 73},
                           .buttons = {"Retry"},
                           .beep = beep});
}

// The checks of "OK"; true when the dialog may end.
bool CheckNames(int mode) {
  model::Configuration& c = model::Config();
  std::string dir = platform::Trim(toolkit::GetEditFieldText(1));
  std::string name = platform::Trim(toolkit::GetEditFieldText(2));
  // This is the name before the asterisk cut and before ".dat". The branches that accept the input
  // replace it; after a refusal it can remain.
  c.DataFileName = name;
  CutAtAsterisk(dir);
  CutAtAsterisk(name);
  // The subdirectory field counts only when the name is no path of its own.
  const bool dirUsed = name.find('\\') == std::string::npos;
  if (!name.empty()) {
    // A name with a "\" inside is checked as a path, any other as a single name. A "\" at either
    // end is refused first, so \DATA\X fails here while C:\DATA\X goes on to the path check.
    if (name.front() == '\\' || name.back() == '\\' || !(dirUsed ? IsDosFileName(name) : IsDosPathText(name))) {
      model::ShowAlert(kInvalidFileName);
      return false;
    }
    // Added after the check of the typed name. BuildDataFilePath counts these four characters in
    // its length limit.
    name += ".dat";
  }
  // An empty name holds no "\", so the directory is checked in that case too.
  if (dirUsed && !IsDosPathText(dir)) {
    model::ShowAlert(kInvalidFileName);
    return false;
  }
  std::string full;
  if (mode == 0) {
    if (name.empty()) {
      // C:\DATA gives C:\DATA\test.dat. The file itself need not exist: only Reported and Other
      // refuse the directory, so a missing test.dat in a directory that is there lets the dialog
      // go on.
      const std::string probe =
          (!dir.empty() && dir.back() != '\\') ? dir + "\\test.dat" : dir + "test.dat";
      const model::Integer found = Probe(probe);
      if (found == FileErrorClass::Reported) return false;
      if (found == FileErrorClass::Other) {
        AskPathCheck(dir, "Please check the path then try again.", true);
        return false;
      }
      c.DataFileName.clear();  // the directory is there: the caller lists it
    } else {
      if (!BuildDataFilePath(dir, name, full)) return false;
      const model::Integer found = Probe(full);
      if (found == FileErrorClass::FileNotFound) model::ShowAlert(kFileNotFound);
      if (found == FileErrorClass::Other)
        AskPathCheck(full, "Please check the path and file name, then try again.", true);
      // The messages above belong to single classes, but loading requires None: whatever else the
      // probe found keeps the dialog open.
      if (found != FileErrorClass::None) return false;
      c.DataFileName = full;
    }
  } else {
    // Saving has no list to fall back on, so unlike loading it needs a name.
    if (name.empty()) {
      model::ShowAlert(kInvalidFileName);
      return false;
    }
    if (!BuildDataFilePath(dir, name, full)) return false;
    const model::Integer found = Probe(full);
    // Either class means the name is taken, so the user is asked. FileNotFound matches none of
    // these branches and is accepted without a question, as the name is free.
    if (found == FileErrorClass::None || found == FileErrorClass::FileExists) {
      const int answer =
          model::ShowAlert({.text = "File " + full + " already exists.|Overwrite or Abandon ?|",
                            .frame = {.top = 9, .left = 20, .bottom = 13, .right = 73},
                            .buttons = {"Abandon", "Overwrite"}});
      // Button 2 is "Overwrite"; any other answer keeps the existing file and the dialog.
      if (answer != 2) return false;
    } else if (found == FileErrorClass::Other) {
      AskPathCheck(full, "Please check the path then try again.", false);
      return false;
    } else if (found == FileErrorClass::Reported) {
      return false;
    }
    c.DataFileName = full;
  }
  // The typed directory stands when no file was named. Otherwise the directory part of the full
  // path replaces it just below, so a path typed in the name field also becomes the current
  // directory.
  c.CurrentDataPath = dir;
  if (const std::size_t last = c.DataFileName.find_last_of('\\'); last != std::string::npos) {
    std::string used = c.DataFileName.substr(0, last + 1);
    if (used.size() > 3) used.pop_back();
    c.CurrentDataPath = used;
  }
  return true;
}

}  // namespace

bool BuildDataFilePath(const std::string& dir, const std::string& name, std::string& fullPath) {
  constexpr std::size_t kLongestName = 12;  // 8 and ".dat"
  const std::size_t last = name.find_last_of('\\');
  // Only the part after the last "\" is measured. C:\DATA\ABCDEFGH.dat has 20 characters with the
  // last "\" at index 7, so 20 - 8 = 12 just passes.
  if (name.size() - (last == std::string::npos ? 0 : last + 1) > kLongestName) {
    model::ShowAlert(kNameTooLong);
    return false;
  }
  if (last != std::string::npos) {
    fullPath = name;  // a path of its own: the subdirectory field does not count
    return true;
  }
  std::string directory = dir.empty() ? model::Config().CurrentDataPath : dir;
  // The separator is added only where it is missing. If dir and CurrentDataPath are both empty,
  // the directory becomes "\", the root of the current drive.
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  fullPath = directory + name;
  return true;
}

int AskDataFileName(int mode) {
  model::Configuration& c = model::Config();
  const bool load = mode == 0;
  // Drops the name left by an earlier choice before the dialog opens, so that after a Cancel
  // without any "OK" the field holds just a blank.
  c.DataFileName = " ";
  using toolkit::FieldEnter;
  const int kind = toolkit::FieldKind::TextWithoutPoint;
  toolkit::DialogForm form({
      .top = 5, .left = 8, .bottom = 12, .right = 72,
      .texts = {{0, 25, load ? "LOAD DATA FILE" : "SAVE DATA FILE"},
                {2, 2, load ? "Load the data file by using:" : "Save the data file by using:"},
                {4, 2, "Subdirectory  :"},
                {5, 2, "File name     :"}},
      .separatorRow = 7,
      .fields = {{c.CurrentDataPath.empty() ? " " : c.CurrentDataPath, 4, 19, 45, 45, kind, FieldEnter::NextField},
                 {" ", 5, 19, 45, 44, kind, FieldEnter::FocusOk}},
      .buttons = {{"OK", 8, 14}, {"Cancel", 8, 26}, {"Help", 8, 42}},
      .firstFocus = 2,
  });
  // Captures by reference hold because the handler runs inside form.Run(), while mode and load
  // still exist.
  form.onPress = [&](toolkit::DialogForm& f, int button) {
    switch (button) {
      case 1:
        if (CheckNames(mode)) {
          f.End(0);
          return;
        }
        // A refused entry leaves the dialog open and returns the focus to the subdirectory field,
        // with "OK" marked as default again.
        f.MarkDefault(1);
        f.FocusField(1);
        return;
      case 2:
        f.End(1);
        return;
      case 3:
        f.MarkDefault(3);
        if (load)
          model::ShowAlert({.text = kLoadHelp,
                            .frame = {.top = 8, .left = 28, .bottom = 20, .right = 75},
                            .style = toolkit::AlertStyle::LeftAligned,
                            .beep = false});
        else
          model::ShowAlert({.text = kSaveHelp,
                            .frame = {.top = 11, .left = 27, .bottom = 23, .right = 75},
                            .style = toolkit::AlertStyle::LeftAligned,
                            .beep = false});
        return;
      default:
        return;
    }
  };
  return form.Run();
}

void PickDataFile() {
  model::Configuration& c = model::Config();
  // DataFileName is the input here: C:\DATA becomes the search C:\DATA\*.dat, and an empty text
  // searches *.dat without a directory.
  std::string dir = platform::Trim(c.DataFileName);
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  std::vector<std::string> names;
  try {
    // One search: the list shown is the list counted.
    names = platform::FindFiles(dir + "*.dat");
  } catch (const platform::Condition& e) {
    const HandledCondition handled = DialogHandler(e.number());
    // The class in the answer is not used; a condition without an alert gets the general message,
    // so a failed listing does not end silently.
    model::ShowAlert(handled.alert ? *handled.alert : kCannotList);
    c.DataFileName.clear();
    return;
  }
  if (names.size() > kMostFilesListed) {
    model::ShowAlert({.text = "Too many files",
                      .frame = {.top = 10, .left = 30, .bottom = 14, .right = 50},
                      .buttons = {"Cancel"},
                      .beep = false});
    // A marker in place of a path. The alert has been shown here, whereas "NO FILE" below leaves
    // the message to the caller.
    c.DataFileName = "TOO MANY";
    return;
  }
  if (names.empty()) {
    c.DataFileName = "NO FILE";
    return;
  }
  const int choice = toolkit::ChooseFromList(names, static_cast<int>(names.size()), 14);
  // Choices count from 1 and the vector from 0, so choice 1 is names[0]. The cancelled case must
  // be tested before the subtraction.
  c.DataFileName = choice == toolkit::ListChoice::Cancelled ? "" : dir + names[static_cast<std::size_t>(choice - 1)];
}

void DeleteDataFile() {
  model::Configuration& c = model::Config();
  c.StatusText1 = "....Loading file names....";
  c.StatusText2 = "";
  c.StatusText3 = "Please Wait";
  model::OpenStatusWindow(26);
  // Hands the directory to PickDataFile, which replaces it with its result.
  c.DataFileName = c.DefaultDataPath;
  PickDataFile();
  // The chooser closes every window when it has been shown; closing the
  // status window again then does nothing.
  toolkit::CloseWindow(c.StatusWindow);
  if (c.DataFileName == "NO FILE") {
    model::ShowAlert(kNoDataFile);
    return;
  }
  // These outcomes need no message here: the user cancelled, or PickDataFile has already shown its
  // alert. They must be ruled out before the text is used as a file name.
  if (c.DataFileName.empty() || c.DataFileName == "TOO MANY") return;
  const int answer = model::ShowAlert({.text = "Do you really want to delete|" + c.DataFileName + " ?|",
                                       .frame = {.top = 6, .left = 15, .bottom = 10, .right = 65},
                                       .buttons = {"OK", "Cancel"},
                                       .beep = false});
  if (answer != 1) return;
  try {
    platform::KillFile(c.DataFileName);
  } catch (const platform::Condition& e) {
    const HandledCondition handled = DialogHandler(e.number());
    if (handled.alert)
      model::ShowAlert(*handled.alert);
    else
      model::ShowAlert(e.number() == platform::kFileNotFound ? kFileNotFound : kCannotDelete);
  }
}

}  // namespace shell
