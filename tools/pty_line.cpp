// The simulator stands in for the radio's hardware, so it talks to the pty
// with POSIX calls itself rather than through the programs' platform layer.
#include "tools/pty_line.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <deque>
#include <stdexcept>

namespace tools {

namespace {

// Steady time, so setting the system clock cannot bring queued pieces forward or hold them back.
int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// How often the loop looks at its stop flag while nothing happens.
constexpr int kIdlePollMs = 20;

// The master is non-blocking: a full pty gives EAGAIN and is waited for in short polls, and EINTR
// simply retries. On another error the rest of the piece is dropped and the caller is not told.
void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, kIdlePollMs);
    } else if (n < 0 && errno != EINTR) {
      return;
    }
  }
}

}  // namespace

PtyLine::PtyLine(RadioSim& radio) : radio_(radio) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  char name[PATH_MAX];
  if (ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("no pseudo-terminal name");
  slavePath_ = name;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("cannot open " + slavePath_);
  termios t{};
  tcgetattr(slave_, &t);
  // A cooked terminal would turn CR into NL and echo input itself, which would spoil the radio's
  // lines.
  cfmakeraw(&t);
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  tcsetattr(slave_, TCSANOW, &t);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyLine::~PtyLine() {
  // The thread must end before the descriptors close, since its loop uses master_.
  Stop();
  Close();
  if (!link_.empty()) {
    char target[PATH_MAX];
    ssize_t n = readlink(link_.c_str(), target, sizeof target - 1);
    // The link may by now point to another terminal; it is then left alone.
    if (n > 0 && std::string(target, n) == slavePath_) unlink(link_.c_str());
  }
}

bool PtyLine::LinkAs(const std::string& path) {
  char target[PATH_MAX];
  // readlink succeeds only on a symbolic link, so an ordinary file at path is kept and symlink
  // then fails, with errno set for the caller.
  if (readlink(path.c_str(), target, sizeof target - 1) >= 0) unlink(path.c_str());
  if (symlink(slavePath_.c_str(), path.c_str()) != 0) return false;
  link_ = path;
  return true;
}

void PtyLine::Start() {
  if (thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Run(stop_); });
}

void PtyLine::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void PtyLine::Close() {
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  master_ = slave_ = -1;
}

void PtyLine::Run(const std::atomic<bool>& stop) {
  struct Due {
    int64_t atUs;
    std::string bytes;
  };
  std::deque<Due> queue;
  int64_t lastUs = 0;  // when the previous piece leaves
  char buf[512];
  while (!stop && master_ >= 0) {
    const int64_t now = NowUs();
    int timeoutMs = kIdlePollMs;
    if (!queue.empty()) {
      const int64_t waitUs = queue.front().atUs - now;
      // Rounded up, because a 300 us wait cut to 0 ms would make the loop spin; capped so that
      // stop is still seen.
      timeoutMs = waitUs <= 0 ? 0 : static_cast<int>(std::min<int64_t>((waitUs + 999) / 1000, kIdlePollMs));
    }
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n > 0) {
        for (const Emission& e : radio_.Receive(std::string_view(buf, static_cast<size_t>(n)))) {
          // Delays count from the later of now and the previous piece: three pieces of 1041 us
          // each leave 1041, 2082 and 3123 us after the first was queued.
          lastUs = std::max(lastUs, NowUs()) + e.delayUs;
          queue.push_back({lastUs, e.bytes});
        }
      }
    }
    while (!queue.empty() && queue.front().atUs <= NowUs()) {
      WriteAll(master_, queue.front().bytes);
      queue.pop_front();
    }
    // Waiting for an empty queue lets the last answer go out; Close sets master_ to -1, which ends
    // the loop.
    if (radio_.HungUp() && queue.empty()) {
      Close();
      closed_ = true;
    }
  }
}

}  // namespace tools
