#pragma once
// Plays a RadioSim at the far end of a pseudo-terminal. The program under
// test opens the slave side (directly, or through a COMn symlink) as its
// serial port; the line keeps the slave open itself so that the radio stays
// reachable between transfers and the line discipline stays raw.
#include <atomic>
#include <string>
#include <thread>

#include "tools/radio_sim.h"

namespace tools {

class PtyLine {
 public:
  // Opens the pty; throws std::runtime_error when the system has none.
  explicit PtyLine(RadioSim& radio);
  // Stops, closes the pty and removes the link it made.
  ~PtyLine();
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  const std::string& SlavePath() const { return slavePath_; }
  // Makes path a symbolic link to the slave (an old link there is replaced).
  bool LinkAs(const std::string& path);

  // Runs the radio in a background thread. Stop() before looking at the radio.
  void Start();
  void Stop();
  // Runs in the calling thread until stop is set or the radio hangs up.
  void Run(const std::atomic<bool>& stop);
  // The radio has hung up and the line is closed.
  bool Closed() const { return closed_; }

 private:
  void Close();

  RadioSim& radio_;
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::string link_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> closed_{false};
};

}  // namespace tools
