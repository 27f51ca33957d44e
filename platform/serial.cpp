#include "platform/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/condition.h"
#include "platform/dos_files.h"
#include "platform/fixed_text.h"
#include "platform/machine.h"

namespace platform {

namespace {

constexpr int kDrainMs = 1000;       // a pty or a stuck adapter may never drain
constexpr int kWriteStallMs = 2000;  // no byte taken for this long: device time-out

int64_t RealMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

speed_t BaudConstant(int baud) {
  static const struct {
    int baud;
    speed_t constant;
  } table[] = {{75, B75},       {110, B110},     {150, B150},     {300, B300},
               {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400},
               {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},
               {57600, B57600}, {115200, B115200}};
  for (const auto& e : table)
    if (e.baud == baud) return e.constant;
  return B0;
}

bool ParseNumber(const std::string& s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// An option of the settings text: a name with an optional number (CS0, DS500).
bool KnownOption(const std::string& opt) {
  if (opt == "RS" || opt == "BIN" || opt == "ASC" || opt == "LF") return true;
  for (const char* timed : {"CS", "DS", "CD", "OP", "RB", "TB"}) {
    if (opt.rfind(timed, 0) != 0) continue;
    int n;
    return opt.size() == 2 || ParseNumber(opt.substr(2), n);
  }
  return false;
}

// A COMn file is normally a symlink; naming its target tells which adapter is meant.
std::string Describe(const std::string& path) {
  char target[4096];
  ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
  if (n <= 0) return path;
  return path + " -> " + std::string(target, static_cast<size_t>(n));
}

bool DeviceGone(int err) {
  return err == EIO || err == ENXIO || err == ENODEV || err == EPIPE || err == EBADF;
}

}  // namespace

SerialSettings ParseSerialSettings(const std::string& text) {
  auto bad = [&](const std::string& why) -> SerialSettings {
    throw Condition(kDeviceUnavailable, text, why);
  };
  std::string t = Upper(Trim(text));
  if (t.rfind("COM", 0) != 0) return bad("not a COM port");
  size_t colon = t.find(':');
  SerialSettings s;
  if (!ParseNumber(t.substr(3, colon == std::string::npos ? std::string::npos : colon - 3), s.port) ||
      s.port < 1 || s.port > 4)
    return bad("no such COM port");
  std::vector<std::string> fields;
  if (colon != std::string::npos) {
    std::string rest = t.substr(colon + 1);
    size_t i = 0;
    for (;;) {
      size_t comma = rest.find(',', i);
      fields.push_back(Trim(rest.substr(i, comma == std::string::npos ? std::string::npos : comma - i)));
      if (comma == std::string::npos) break;
      i = comma + 1;
    }
  }
  auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  if (!field(0).empty() && (!ParseNumber(field(0), s.baud) || BaudConstant(s.baud) == B0))
    return bad("speed " + field(0) + " not supported");
  if (!field(1).empty()) {
    if (field(1).size() != 1 || std::string("NEOSM").find(field(1)[0]) == std::string::npos)
      return bad("parity " + field(1) + " not supported");
    s.parity = field(1)[0];
  }
  if (!field(2).empty() && (!ParseNumber(field(2), s.dataBits) || s.dataBits < 5 || s.dataBits > 8))
    return bad("data bits " + field(2) + " not supported");
  if (!field(3).empty()) {
    if (field(3) == "1")
      s.stopBits = 1;
    else if (field(3) == "2" || field(3) == "1.5")
      s.stopBits = 2;
    else
      return bad("stop bits " + field(3) + " not supported");
  }
  for (size_t i = 4; i < fields.size(); ++i) {
    if (fields[i] == "RS") s.suppressRts = true;
    if (!fields[i].empty() && !KnownOption(fields[i])) return bad("option " + fields[i] + " not known");
  }
  return s;
}

std::string SerialDevicePath(int port) {
  std::string file = DeviceFileInStartDir("COM" + std::to_string(port));
  return file.empty() ? "/dev/ttyS" + std::to_string(port - 1) : file;
}

struct SerialPort::Impl {
  int fd = -1;
  int wakeFd = -1;  // the reader tells a waiting poll that bytes or a failure came
  int stopFd = -1;  // Close tells the reader to end
  std::thread reader;
  std::string name = "COM";
  std::string path;

  std::mutex mu;  // guards what follows
  std::string ring;
  bool overflow = false;
  int failure = 0;  // once set the reader has stopped and every call throws it
  std::string failureDetail;

  void Wake() {
    uint64_t one = 1;
    if (::write(wakeFd, &one, sizeof one) < 0) {
    }  // the counter only saturates; a poll is woken already
  }
  void ClearWake() {
    uint64_t v;
    if (::read(wakeFd, &v, sizeof v) < 0) {
    }  // EAGAIN: nothing was pending
  }
  void Fail(int number, const std::string& detail) {
    {
      std::lock_guard<std::mutex> lock(mu);
      if (!failure) {
        failure = number;
        failureDetail = detail;
      }
    }
    Wake();
  }

  void ReadLoop() {
    char buf[1024];
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
      int r = ::poll(fds, 2, -1);
      if (r < 0) {
        if (errno == EINTR) continue;
        Fail(kDeviceIoError, std::strerror(errno));
        return;
      }
      if (fds[1].revents) return;
      if (!fds[0].revents) continue;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        {
          std::lock_guard<std::mutex> lock(mu);
          size_t take = std::min(static_cast<size_t>(n), static_cast<size_t>(kReceiveRing) - ring.size());
          ring.append(buf, take);
          if (take < static_cast<size_t>(n)) overflow = true;  // the newest bytes are lost
        }
        Wake();
        continue;
      }
      int err = (n < 0) ? errno : 0;
      if (n < 0 && (err == EINTR || err == EAGAIN) &&
          !(fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)))
        continue;
      // End of file, a hang-up or EIO: the adapter was unplugged or the far
      // side of a pty closed.
      if (n == 0 || err == EAGAIN || err == EINTR || DeviceGone(err))
        Fail(kDeviceUnavailable, path + " went away");
      else
        Fail(kDeviceIoError, path + ": " + std::strerror(err));
      return;
    }
  }

  // Under the lock: a pending overflow once, then the failure every time.
  void CheckLocked() {
    if (fd < 0) throw Condition(kBadFileNumber, name, "port not open");
    if (overflow) {
      overflow = false;
      throw Condition(kBufferOverflow, name, "receive buffer overflow: bytes were lost");
    }
    if (failure) throw Condition(failure, name, failureDetail);
  }

  std::string TakeSegmentLocked() {
    size_t cr = ring.find('\r');
    size_t n = (cr == std::string::npos) ? ring.size() : cr + 1;
    std::string out = ring.substr(0, n);
    ring.erase(0, n);
    return out;
  }
};

SerialPort::SerialPort() : impl_(std::make_unique<Impl>()) {}

SerialPort::~SerialPort() { Close(); }

bool SerialPort::IsOpen() const { return impl_->fd >= 0; }

void SerialPort::Open(const std::string& settings) {
  Impl& p = *impl_;
  if (p.fd >= 0) throw Condition(kFileAlreadyOpen, p.name, "already open");
  SerialSettings s = ParseSerialSettings(settings);
  std::string name = "COM" + std::to_string(s.port);
  std::string path = SerialDevicePath(s.port);

  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    switch (err) {
      case ENOENT:
      case ENOTDIR:
      case ENODEV:
      case ENXIO:
      case EIO:
        throw Condition(kDeviceUnavailable, name, "no such device: " + Describe(path));
      case EACCES:
      case EPERM:
        throw Condition(kPermissionDenied, name,
                        "permission denied on " + Describe(path) +
                            ": add yourself to the dialout group and log in again");
      case EBUSY:
        throw Condition(kFileAlreadyOpen, name, path + " is in use");
      default:
        throw Condition(kDeviceIoError, name, path + ": " + std::strerror(err));
    }
  }
  auto fail = [&](int number, const std::string& detail) {
    ::close(fd);
    throw Condition(number, name, detail);
  };
  termios t;
  if (::tcgetattr(fd, &t) != 0) fail(kDeviceUnavailable, path + " is not a serial port");
  // The lock covers programs that honour flock, and root; TIOCEXCL then keeps
  // everyone else from opening the device (root is not kept out). The lock
  // comes first, so a refused open leaves the holder's device as it was.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    fail(kFileAlreadyOpen, path + " is in use by another program");
  ::ioctl(fd, TIOCEXCL);

  cfmakeraw(&t);
  t.c_iflag &= ~(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | INPCK | ISTRIP);
  t.c_oflag &= ~(OPOST | ONLCR | OCRNL);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= CLOCAL | CREAD | sizes[s.dataBits - 5];
  switch (s.parity) {
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'M': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, BaudConstant(s.baud));
  cfsetospeed(&t, BaudConstant(s.baud));
  if (::tcsetattr(fd, TCSANOW, &t) != 0)
    fail(kDeviceIoError, path + ": settings refused: " + std::strerror(errno));

  // DTR up, RTS as the settings say; a pty refuses these, which is fine.
  int dtr = TIOCM_DTR, rts = TIOCM_RTS;
  ::ioctl(fd, TIOCMBIS, &dtr);
  ::ioctl(fd, s.suppressRts ? TIOCMBIC : TIOCMBIS, &rts);
  ::tcflush(fd, TCIFLUSH);  // a port opens with an empty receive buffer

  int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  int stop = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake < 0 || stop < 0) {
    if (wake >= 0) ::close(wake);
    if (stop >= 0) ::close(stop);
    fail(kDeviceIoError, std::strerror(errno));
  }
  p.fd = fd;
  p.wakeFd = wake;
  p.stopFd = stop;
  p.name = name;
  p.path = path;
  p.ring.clear();
  p.overflow = false;
  p.failure = 0;
  p.failureDetail.clear();
  p.reader = std::thread([&p] { p.ReadLoop(); });
}

void SerialPort::Close() {
  Impl& p = *impl_;
  if (p.fd < 0) return;
  uint64_t one = 1;
  if (::write(p.stopFd, &one, sizeof one) < 0) {
  }  // an eventfd write of 1 cannot fail here
  if (p.reader.joinable()) p.reader.join();

  bool drained = false;
  if (!p.failure) {
    int64_t until = RealMs() + kDrainMs;
    for (;;) {
      int queued = 0;
      if (::ioctl(p.fd, TIOCOUTQ, &queued) != 0 || queued <= 0) {
        drained = true;
        break;
      }
      if (RealMs() >= until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // What could not be sent in time is dropped, so close() cannot hang on it.
  if (!drained) ::tcflush(p.fd, TCOFLUSH);
  ::ioctl(p.fd, TIOCNXCL);
  ::close(p.fd);
  ::close(p.wakeFd);
  ::close(p.stopFd);
  p.fd = p.wakeFd = p.stopFd = -1;
  std::lock_guard<std::mutex> lock(p.mu);
  p.ring.clear();
  p.overflow = false;
  p.failure = 0;
}

int SerialPort::BytesWaiting() {
  NoteIoActivity();
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->CheckLocked();
  return static_cast<int>(impl_->ring.size());
}

std::string SerialPort::Take(int n) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->CheckLocked();
  size_t k = std::min(static_cast<size_t>(std::max(n, 0)), impl_->ring.size());
  std::string out = impl_->ring.substr(0, k);
  impl_->ring.erase(0, k);
  return out;
}

void SerialPort::Flush() {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->ring.clear();
  impl_->overflow = false;  // the lost bytes would have been dropped too
}

std::string SerialPort::PollSegment(int64_t deadlineMs) {
  NoteIoActivity();
  PresentPage();  // a progress line drawn before the wait is seen during it
  Impl& p = *impl_;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(p.mu);
      p.CheckLocked();
      if (!p.ring.empty()) return p.TakeSegmentLocked();
    }
    Clock* clock = TheMachine().clock.get();
    int64_t now = clock ? clock->NowMs() : RealMs();
    if (now >= deadlineMs) return "";
    // Clear the wake-up first and look again, so a byte that lands between
    // the look and the wait still wakes the wait.
    p.ClearWake();
    {
      std::lock_guard<std::mutex> lock(p.mu);
      p.CheckLocked();
      if (!p.ring.empty()) return p.TakeSegmentLocked();
    }
    if (clock) {
      clock->WaitReadable(p.wakeFd, deadlineMs);
    } else {
      pollfd w{p.wakeFd, POLLIN, 0};
      ::poll(&w, 1, static_cast<int>(std::min<int64_t>(deadlineMs - now, 60000)));
    }
  }
}

void SerialPort::Write(const std::string& bytes) {
  NoteIoActivity();
  PresentPage();  // what the program drew before it talks to the radio is on screen
  Impl& p = *impl_;
  {
    std::lock_guard<std::mutex> lock(p.mu);
    if (p.fd < 0) throw Condition(kBadFileNumber, p.name, "port not open");
    if (p.failure) throw Condition(p.failure, p.name, p.failureDetail);
  }
  size_t done = 0;
  int64_t lastProgress = RealMs();
  while (done < bytes.size()) {
    ssize_t n = ::write(p.fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      lastProgress = RealMs();
      continue;
    }
    int err = (n < 0) ? errno : EIO;
    if (err == EINTR) continue;
    if (err == EAGAIN) {
      int64_t left = kWriteStallMs - (RealMs() - lastProgress);
      if (left <= 0) throw Condition(kDeviceTimeout, p.name, p.path + " takes no more bytes");
      pollfd w{p.fd, POLLOUT, 0};
      ::poll(&w, 1, static_cast<int>(left));
      continue;
    }
    if (DeviceGone(err)) {
      p.Fail(kDeviceUnavailable, p.path + " went away");
      throw Condition(kDeviceUnavailable, p.name, p.path + " went away");
    }
    throw Condition(kDeviceIoError, p.name, p.path + ": " + std::strerror(err));
  }
}

void SerialPort::WriteNow(const std::string& bytes) noexcept {
  int fd = impl_->fd;
  size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (!(n < 0 && errno == EINTR))
      return;  // the device takes no more now: what is left is dropped
  }
}

}  // namespace platform
