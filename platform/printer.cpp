#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/condition.h"
#include "platform/dos_files.h"
#include "platform/machine.h"

extern char** environ;

namespace platform {

namespace {

struct PrinterState {
  enum class Target { None, Device, Spooler } target = Target::None;
  int fd = -1;          // the LPT1 file while a report goes to it
  std::string spooled;  // the report so far, for the spooler
  int status = 0;
  int waitMs = 10000;
};

PrinterState& Printer() {
  static PrinterState state;
  return state;
}

int64_t RealMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

[[noreturn]] void Fail(int number, int bit, const std::string& detail) {
  Printer().status |= bit;
  throw Condition(number, "LPT1", detail);
}

void CloseDevice() {
  PrinterState& p = Printer();
  if (p.fd >= 0) ::close(p.fd);
  p.fd = -1;
  p.target = PrinterState::Target::None;
}

// A write to a FIFO or pipe whose reader has gone raises SIGPIPE, which
// would end the program; held back here, it leaves only EPIPE.
ssize_t WriteQuietly(int fd, const char* data, size_t n) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  ssize_t r = ::write(fd, data, n);
  int err = errno;
  if (r < 0 && err == EPIPE) {
    timespec none{0, 0};
    sigtimedwait(&pipe, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return r;
}

// Writes all bytes to a non-blocking descriptor, waiting at most waitMs for
// each bit of progress. Returns 0 or the errno of the failure (ETIMEDOUT
// for a stall).
int WriteAll(int fd, const std::string& bytes, int waitMs) {
  size_t done = 0;
  int64_t lastProgress = RealMs();
  while (done < bytes.size()) {
    ssize_t n = WriteQuietly(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      lastProgress = RealMs();
      continue;
    }
    int err = (n < 0) ? errno : EIO;
    if (err == EINTR) continue;
    if (err != EAGAIN) return err;
    int64_t left = waitMs - (RealMs() - lastProgress);
    if (left <= 0) return ETIMEDOUT;
    pollfd w{fd, POLLOUT, 0};
    ::poll(&w, 1, static_cast<int>(left));
  }
  return 0;
}

bool LpOnPath() {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  size_t i = 0;
  for (;;) {
    size_t colon = dirs.find(':', i);
    std::string dir = dirs.substr(i, colon == std::string::npos ? std::string::npos : colon - i);
    std::string lp = (dir.empty() ? "." : dir) + "/lp";
    struct stat st;
    if (stat(lp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(lp.c_str(), X_OK) == 0)
      return true;
    if (colon == std::string::npos) return false;
    i = colon + 1;
  }
}

// Opens the LPT1 file. A FIFO without a reader, or a printer device that is
// busy or not there yet, is given waitMs before it counts as a time-out.
void OpenDevice(const std::string& host) {
  PrinterState& p = Printer();
  struct stat st;
  if (stat(host.c_str(), &st) != 0)
    Fail(kDeviceTimeout, kLptTimeOut, "no printer at " + host + ": " + std::strerror(errno));
  int flags = S_ISREG(st.st_mode) ? (O_WRONLY | O_APPEND) : (O_WRONLY | O_NONBLOCK);
  int64_t until = RealMs() + p.waitMs;
  for (;;) {
    int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
      p.fd = fd;
      p.target = PrinterState::Target::Device;
      return;
    }
    int err = errno;
    if (err == EINTR) continue;
    bool notReady = err == ENXIO || err == ENODEV || err == EBUSY || err == ENOENT;
    if (!notReady) {
      bool device = S_ISCHR(st.st_mode);
      std::string hint = (device && (err == EACCES || err == EPERM)) ? ": add yourself to the lp group" : "";
      Fail(kDeviceFault, kLptIoError, host + ": " + std::strerror(err) + hint);
    }
    if (RealMs() >= until) Fail(kDeviceTimeout, kLptTimeOut, host + ": " + std::strerror(err));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Hands a report to `lp` on its standard input; lp's own messages go to
// /dev/null so they cannot land on the program's screen. Returns 0 or the
// status bit of the failure.
int Spool(const std::string& report, int waitMs) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return kLptIoError;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  char lpName[] = "lp";
  char* argv[] = {lpName, nullptr};
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[0]);
  if (rc != 0) {
    ::close(pipeFds[1]);
    return kLptIoError;
  }
  fcntl(pipeFds[1], F_SETFL, O_NONBLOCK);
  int writeErr = WriteAll(pipeFds[1], report, waitMs);
  ::close(pipeFds[1]);

  int64_t until = RealMs() + waitMs;
  int wstatus = 0;
  for (;;) {
    pid_t r = ::waitpid(pid, &wstatus, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return kLptIoError;
    if (RealMs() >= until) {
      ::kill(pid, SIGKILL);  // the spooler we started hangs
      ::waitpid(pid, &wstatus, 0);
      return kLptTimeOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (writeErr == ETIMEDOUT) return kLptTimeOut;
  if (writeErr != 0) return kLptIoError;
  if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) return kLptIoError;
  return 0;
}

}  // namespace

void LptWrite(const std::string& bytes) {
  NoteIoActivity();
  PresentPage();  // a printer that is not ready can keep this write for seconds
  PrinterState& p = Printer();
  if (p.target == PrinterState::Target::None) {
    std::string file = DeviceFileInStartDir("LPT1");
    if (!file.empty())
      OpenDevice(file);
    else if (LpOnPath())
      p.target = PrinterState::Target::Spooler;
    else
      Fail(kDeviceTimeout, kLptTimeOut, "no printer: no LPT1 file and no print spooler (lp)");
  }
  if (p.target == PrinterState::Target::Spooler) {
    p.spooled += bytes;
    p.status = 0;
    return;
  }
  int err = WriteAll(p.fd, bytes, p.waitMs);
  if (err == 0) {
    p.status = 0;
    return;
  }
  // Open afresh at the next write: the printer may be back by then.
  CloseDevice();
  if (err == ETIMEDOUT) Fail(kDeviceTimeout, kLptTimeOut, "the printer takes no more bytes");
  // A printer out of paper refuses writes with ENOSPC.
  if (err == ENOSPC) Fail(kOutOfPaper, kLptOutOfPaper, "out of paper");
  Fail(kDeviceFault, kLptIoError, std::strerror(err));
}

int LptStatus() { return Printer().status; }

void LptEndReport() {
  PrinterState& p = Printer();
  if (p.target == PrinterState::Target::Device) {
    int fd = p.fd;
    p.fd = -1;
    p.target = PrinterState::Target::None;
    if (::close(fd) != 0 && errno != EINTR) p.status |= kLptIoError;
    return;
  }
  if (p.target == PrinterState::Target::Spooler) {
    std::string report = std::move(p.spooled);
    p.spooled.clear();
    p.target = PrinterState::Target::None;
    if (!report.empty()) p.status |= Spool(report, p.waitMs);
  }
}

void LptReset() {
  PrinterState& p = Printer();
  CloseDevice();
  p.spooled.clear();
  p.status = 0;
}

void SetLptWaitMs(int ms) { Printer().waitMs = ms; }

}  // namespace platform
