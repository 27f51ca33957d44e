#pragma once
// DOS file services on the host file system.
//
// Drive C: (and a path without a drive) is the start directory; the programs
// never change directory, so a relative path is relative to it as well. Any
// other drive letter is Condition 68, which the file handlers show as "Drive
// does not exist". "\" and "/" both separate; ".." stops at the drive root.
// Each component matches an existing entry case-insensitively (its own
// spelling is kept); a new file takes the name as given.
//
// Failures are the numbered conditions of condition.h:
//   53 file not found (its directory exists)   76 path not found
//   58 already exists                          61 disk full (ENOSPC, EDQUOT)
//   70 permission: EACCES, EPERM, EROFS: shown as "Disk is write-protected"
//   71 not ready (no medium, device gone)      75 access error (a directory)
//   62 input past end                          57 other I/O errors
//   23 a line longer than kMaxLineLength
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// An operation on a file that is not open in the needed mode.
constexpr int kBadFileNumber = 52;
// A name the host cannot hold (a NUL character).
constexpr int kBadFileName = 64;

// Drive C: on the host: the machine's start directory, else the current one.
std::string StartDirectory();

// The host path of a DOS path. Throws 68 for a drive other than C:.
std::string HostPath(const std::string& dosPath);

// The host path of the DOS device file `name` ("COM1", "LPT1") in the start
// directory when one exists (a dangling symlink counts), else "".
std::string DeviceFileInStartDir(const std::string& name);

// The condition for a failed call's errno. ENOENT is 53 when the directory
// the name lies in exists, else 76.
int FileConditionForErrno(int err, bool directoryExists);

enum class FileMode { Input, Output };

// The longest line ReadLine gives, well above any line the programs write: a
// file without line ends is refused after this much, not read whole.
constexpr std::size_t kMaxLineLength = 4096;

// One open text file. Lines are written with CR LF and read up to CR LF or
// LF; a Ctrl-Z ends the text as it does in DOS. Closes itself when destroyed.
class DosFile {
 public:
  DosFile() = default;
  DosFile(const std::string& dosPath, FileMode mode) { Open(dosPath, mode); }
  ~DosFile();
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // Input: an existing file. Output: created, or emptied when it exists.
  // Throws 55 when this object already holds an open file.
  void Open(const std::string& dosPath, FileMode mode);
  // Output to a new file only: 58 when a file or directory of that name exists.
  void OpenNew(const std::string& dosPath);
  bool IsOpen() const { return fd_ >= 0; }
  // Input only: no line is left.
  bool AtEnd();
  // Input only: the next line without its line end; 62 when none is left,
  // 23 when it is longer than kMaxLineLength.
  std::string ReadLine();
  // Output only: text followed by CR LF, written through at once.
  void WriteLine(const std::string& text);
  // Closing a file that is not open does nothing.
  void Close();
  // The most bytes the reader has held at once.
  std::size_t MostBuffered() const { return mostBuffered_; }

 private:
  void OpenWith(const std::string& dosPath, FileMode mode, int flags);
  bool Fill();  // reads more; false at the end of the text
  void Need(FileMode mode) const;
  [[noreturn]] void Fail(int err) const;

  int fd_ = -1;
  FileMode mode_ = FileMode::Input;
  std::string where_;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;
  std::size_t mostBuffered_ = 0;
};

// KILL: deletes one file (no wildcards). A directory is not a file: 53.
void KillFile(const std::string& dosPath);
// Renames file `from` to `to`, replacing a file of that name in one step
// (a save made whole before it shows). A target that may not be written is
// refused with 70, as opening it for output would be.
void ReplaceFile(const std::string& fromDosPath, const std::string& toDosPath);
// MKDIR: creates one directory level.
void MakeDirectory(const std::string& dosPath);
// Whether the path names an existing regular file.
bool FileExists(const std::string& dosPath);
// A directory search by a name or a pattern with "*" and "?" ("*.dat"):
// matching regular files in capitals, sorted, each name once. Hidden
// (dot) files are not listed. A directory or drive that is not there holds
// no match; other failures to read the directory throw.
std::vector<std::string> FindFiles(const std::string& dosPattern);

}  // namespace platform
