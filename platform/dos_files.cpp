#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/condition.h"
#include "platform/fixed_text.h"
#include "platform/machine.h"

namespace platform {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Follows symlinks, so a link to a directory counts; a path that stat cannot reach is false.
bool IsDirectory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".".
std::string ParentOf(const std::string& host) {
  size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

// The entry of directory `dir` that is `name` but for case: the exact one
// when it exists, else the first by byte order so the choice is stable.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  struct stat st;
  // lstat does not follow links, so a dangling symlink with the exact name is still a match.
  if (lstat((dir + "/" + name).c_str(), &st) == 0) return name;
  DIR* d = opendir(dir.c_str());
  // With an unreadable directory the name goes back unchanged, and the caller's own call on the
  // path reports the error.
  if (!d) return name;
  std::string best;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    // readdir promises no order, so the smallest name is kept: "DATA.txt" wins over "Data.txt".
    if (SameName(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  closedir(d);
  return best.empty() ? name : best;
}

std::string Describe(int err) { return std::strerror(err); }

// Takes the error by value because the stat inside IsDirectory may overwrite errno.
[[noreturn]] void ThrowErrno(int err, const std::string& where, const std::string& host) {
  int number = FileConditionForErrno(err, IsDirectory(ParentOf(host)));
  throw Condition(number, where, Describe(err));
}

// DOS wildcards as a plain glob, case-insensitive: "*" any run, "?" one character.
bool Matches(const std::string& pattern, const std::string& name) {
  size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // On a mismatch the last "*" takes one more character and matching resumes after it. With
      // "*.dat" and "a.b.dat" the first dot matches, "b" fails against "d", and the star grows
      // until it covers "a.b". Earlier stars need no second try.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::string StartDirectory() {
  const std::string& dir = TheMachine().startDir;
  if (!dir.empty()) return dir;
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf)) return buf;
  return ".";
}

std::string HostPath(const std::string& dosPath) {
  if (dosPath.find('\0') != std::string::npos)
    throw Condition(kBadFileName, dosPath, "the name holds a NUL character");
  std::string rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (Upper(rest[0]) != 'C')
      throw Condition(kDeviceUnavailable, dosPath, "drive " + rest.substr(0, 2) + " does not exist");
    rest = rest.substr(2);
  }
  // Dots are resolved on the text alone, before the disk is looked at: "C:\A\B\..\X.DAT" leaves A
  // and X.DAT, whether or not B exists.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsSeparator(rest[j])) ++j;
    std::string part = rest.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();  // never above the drive root
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string host = StartDirectory();
  for (const auto& part : parts) {
    std::string base = (host == "/") ? "" : host;
    // Each component is looked up in the host path built so far, so the parts must be taken left
    // to right.
    host = base + "/" + MatchEntry(host, part);
  }
  return host;
}

std::string DeviceFileInStartDir(const std::string& name) {
  std::string dir = StartDirectory();
  std::string host = dir + "/" + MatchEntry(dir, name);
  struct stat st;
  return lstat(host.c_str(), &st) == 0 ? host : "";
}

int FileConditionForErrno(int err, bool directoryExists) {
  switch (err) {
    case ENOENT:
      return directoryExists ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EEXIST:
    case ENOTEMPTY:
      return kFileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    // A refusal to write is what DOS called a write-protected disk; the
    // alert for 70 says just that.
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
      return kPermissionDenied;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
      return kDiskNotReady;
    case EISDIR:
      return kPathFileAccessError;
    default:
      return kDeviceIoError;
  }
}

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The members start at their defaults, with fd_ at -1, so the assignment finds nothing to close.
DosFile::DosFile(DosFile&& other) noexcept { *this = std::move(other); }

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    mode_ = other.mode_;
    where_ = std::move(other.where_);
    buf_ = std::move(other.buf_);
    pos_ = std::exchange(other.pos_, 0);
    eof_ = std::exchange(other.eof_, false);
    mostBuffered_ = std::exchange(other.mostBuffered_, 0);
  }
  return *this;
}

void DosFile::Open(const std::string& dosPath, FileMode mode) {
  OpenWith(dosPath, mode, (mode == FileMode::Input) ? O_RDONLY : (O_WRONLY | O_CREAT | O_TRUNC));
}

void DosFile::OpenNew(const std::string& dosPath) {
  // O_EXCL makes the existence test and the creation one step; EEXIST then becomes 58.
  OpenWith(dosPath, FileMode::Output, O_WRONLY | O_CREAT | O_EXCL);
}

void DosFile::OpenWith(const std::string& dosPath, FileMode mode, int flags) {
  if (fd_ >= 0) throw Condition(kFileAlreadyOpen, dosPath, "already open as " + where_);
  std::string host = HostPath(dosPath);
  // Non-blocking only for the open: a FIFO by a data file's name must not
  // hang the program. What is read must be a file (a device never ends);
  // what is written may be a device (/dev/full stands in for a full disk).
  int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) ThrowErrno(errno, dosPath, host);
  struct stat st;
  if (fstat(fd, &st) == 0) {
    const char* refused = S_ISDIR(st.st_mode) ? "a directory, not a file"
                          : S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) ? "not a file"
                          : mode == FileMode::Input && !S_ISREG(st.st_mode) ? "not a file"
                                                                           : nullptr;
    if (refused) {
      ::close(fd);
      throw Condition(kPathFileAccessError, dosPath, refused);
    }
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  mode_ = mode;
  where_ = dosPath;
  buf_.clear();
  pos_ = 0;
  eof_ = false;
  mostBuffered_ = 0;
}

void DosFile::Need(FileMode mode) const {
  if (fd_ < 0 || mode_ != mode)
    throw Condition(kBadFileNumber, where_, fd_ < 0 ? "file not open" : "file open in another mode");
}

void DosFile::Fail(int err) const {
  throw Condition(FileConditionForErrno(err, true), where_, Describe(err));
}

bool DosFile::Fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  char chunk[4096];
  for (;;) {
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    if (n == 0) {
      eof_ = true;
      return false;
    }
    const char* end = static_cast<const char*>(std::memchr(chunk, 0x1A, static_cast<size_t>(n)));
    if (end) {
      buf_.append(chunk, static_cast<size_t>(end - chunk));
      eof_ = true;
    } else {
      buf_.append(chunk, static_cast<size_t>(n));
    }
    mostBuffered_ = std::max(mostBuffered_, buf_.size());
    return true;
  }
}

bool DosFile::AtEnd() {
  Need(FileMode::Input);
  while (pos_ >= buf_.size()) {
    if (!Fill()) return true;
  }
  return false;
}

std::string DosFile::ReadLine() {
  NoteIoActivity();
  Need(FileMode::Input);
  auto tooLong = [this] { return Condition(kLineBufferOverflow, where_, "a line longer than the reader takes"); };
  size_t from = pos_;
  for (;;) {
    size_t nl = buf_.find('\n', from);
    if (nl != std::string::npos) {
      size_t end = (nl > pos_ && buf_[nl - 1] == '\r') ? nl - 1 : nl;
      if (end - pos_ > kMaxLineLength) throw tooLong();
      std::string line = buf_.substr(pos_, end - pos_);
      pos_ = nl + 1;
      return line;
    }
    // Room for the longest line and its CR: no more is read for one line.
    if (buf_.size() - pos_ > kMaxLineLength + 1) throw tooLong();
    from = buf_.size() - pos_;  // Fill moves the unread text to the front
    if (!Fill()) break;
  }
  if (pos_ >= buf_.size()) throw Condition(kInputPastEnd, where_, "input past end of file");
  if (buf_.size() - pos_ > kMaxLineLength) throw tooLong();
  std::string line = buf_.substr(pos_);  // a last line without its line end
  pos_ = buf_.size();
  return line;
}

void DosFile::WriteLine(const std::string& text) {
  NoteIoActivity();
  Need(FileMode::Output);
  std::string out = text + "\r\n";
  size_t done = 0;
  while (done < out.size()) {
    // write may take only part of the text, so the loop continues from what is done.
    ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    done += static_cast<size_t>(n);
  }
}

void DosFile::Close() {
  if (fd_ < 0) return;
  // Cleared before the close, so a throw below leaves the object closed and the destructor does
  // not close again.
  int fd = std::exchange(fd_, -1);
  buf_.clear();
  pos_ = 0;
  eof_ = false;
  // After close() the descriptor is gone even on EINTR; only real errors count.
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
}

void KillFile(const std::string& dosPath) {
  std::string host = HostPath(dosPath);
  struct stat st;
  if (lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw Condition(kFileNotFound, dosPath, "a directory, not a file");
  if (::unlink(host.c_str()) != 0) ThrowErrno(errno, dosPath, host);
}

void ReplaceFile(const std::string& fromDosPath, const std::string& toDosPath) {
  std::string from = HostPath(fromDosPath);
  std::string to = HostPath(toDosPath);
  struct stat st;
  // rename asks for write permission on the directory, not on the target file, so a read-only
  // target has to be refused here.
  if (lstat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(to.c_str(), W_OK) != 0)
    ThrowErrno(errno, toDosPath, to);
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, toDosPath, to);
}

void MakeDirectory(const std::string& dosPath) {
  std::string host = HostPath(dosPath);
  if (::mkdir(host.c_str(), 0777) != 0) ThrowErrno(errno, dosPath, host);
}

bool FileExists(const std::string& dosPath) {
  std::string host;
  try {
    host = HostPath(dosPath);
  } catch (const Condition&) {
    return false;
  }
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> FindFiles(const std::string& dosPattern) {
  size_t cut = dosPattern.find_last_of("\\/");
  // "C:*.DAT" has no separator, so the cut falls on the colon: "C:" and "*.DAT".
  if (cut == std::string::npos && dosPattern.size() >= 2 && dosPattern[1] == ':') cut = 1;
  std::string dirPart = (cut == std::string::npos) ? "" : dosPattern.substr(0, cut + 1);
  std::string namePart = (cut == std::string::npos) ? dosPattern : dosPattern.substr(cut + 1);
  std::vector<std::string> names;
  if (namePart.empty()) return names;
  std::string dir;
  try {
    dir = HostPath(dirPart);
  } catch (const Condition& c) {
    if (c.number() == kDeviceUnavailable) return names;
    throw;
  }
  DIR* d = opendir(dir.c_str());
  if (!d) {
    // Saved at once, before later calls can change errno.
    int err = errno;
    if (err == ENOENT || err == ENOTDIR) return names;
    throw Condition(FileConditionForErrno(err, true), dosPattern, Describe(err));
  }
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry.empty() || entry[0] == '.' || !Matches(namePart, entry)) continue;
    struct stat st;
    std::string host = (dir == "/" ? "" : dir) + "/" + entry;
    // An entry that vanished since readdir, or a link leading nowhere, is skipped rather than
    // reported.
    if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(Upper(entry));
  }
  closedir(d);
  // unique removes only neighbours, so the capitalised names are sorted first; "a.dat" and "A.DAT"
  // become one entry.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace platform
