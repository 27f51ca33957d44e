#pragma once
// A process on a pseudo-terminal of its own (80 x 25, TERM=xterm-256color)
// whose output is collected with the time each piece arrived: for tests and
// benchmarks that count what the terminal backend sends.
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class PtyProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // child runs in the new process, with the pty as its terminal.
  template <typename F>
  explicit PtyProcess(F child) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      child();
      _exit(127);
    }
    reader_ = std::thread([this] { Read(); });
  }
  ~PtyProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (reader_.joinable()) reader_.join();
  }

  int Pid() const { return pid_; }
  // The terminal changes size, as when its window is dragged.
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  void Send(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) < 0) std::perror("write");
  }
  size_t Size() {
    std::lock_guard<std::mutex> lock(mu_);
    return out_.size();
  }
  std::string Since(size_t mark) {
    std::lock_guard<std::mutex> lock(mu_);
    return out_.substr(std::min(mark, out_.size()));
  }
  // When the byte at offset arrived; the epoch when it has not.
  Clock::time_point ArrivalOf(size_t offset) {
    std::lock_guard<std::mutex> lock(mu_);
    for (const auto& [at, end] : arrivals_)
      if (end > offset) return at;
    return {};
  }
  bool WaitFor(const std::string& text, size_t from = 0, int timeoutMs = 10000) {
    auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < until) {
      if (Since(from).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Waits until nothing has come for quietMs.
  void Settle(int quietMs = 300) {
    size_t seen = Size();
    auto last = Clock::now();
    while (Clock::now() - last < std::chrono::milliseconds(quietMs)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (Size() != seen) seen = Size(), last = Clock::now();
    }
  }

 private:
  void Read() {
    char buf[8192];
    for (;;) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return;
      std::lock_guard<std::mutex> lock(mu_);
      out_.append(buf, static_cast<size_t>(n));
      arrivals_.push_back({Clock::now(), out_.size()});
    }
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::thread reader_;
  std::mutex mu_;
  std::string out_;
  std::vector<std::pair<Clock::time_point, size_t>> arrivals_;  // (when, end offset)
};


}  // namespace testsupport
