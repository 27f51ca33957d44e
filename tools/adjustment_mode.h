#pragma once
// A QV472R switched on in its adjustment mode: the 48 adjustment bytes
// (0000-002F of the radio's memory), the control commands of the alignment
// utility, the band block reads and the level reading of the squelch item.
//
// The control commands ("11", "21", "31", "51", "61", "63") are echoed and
// then acknowledged with ACK, or only echoed (echoOnly). The connection check
// "18" is always answered with ACK.
//
// Every item of the utility starts with the control-nibble apply "61"; there
// the mode checks that the previous item left the transmitter off and the
// receive path selected.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/radio_sim.h"

namespace tools {

struct AdjustmentModeOptions {
  bool echoOnly = false;
  // The level "52" reports; none: the reading goes unanswered.
  std::optional<int> level = 0x3A;
};

class AdjustmentMode {
 public:
  enum class Path { Receive, Transmit, Other };

  // Replaces the radio's handlers with those of the adjustment mode; the
  // radio must outlive this object's use.
  AdjustmentMode(RadioSim& radio, AdjustmentModeOptions options = {});

  AdjustmentModeOptions& options() { return options_; }
  void SetLevel(std::optional<int> level) { options_.level = level; }
  // Written after every line with what the radio does: see StateText().
  void SetStateFile(std::string path) { stateFile_ = std::move(path); }
  // Written after every WriteByte that stores a byte.
  void SetMemoryFile(std::string path) { memoryFile_ = std::move(path); }
  // One line appended after every transmitter apply ("51") and path
  // selection (0FFE), with the state it leaves: see StateText().
  void SetLogFile(std::string path) { logFile_ = std::move(path); }

  // ---- the radio's state ----
  bool Keyed() const { return keyed_; }
  int Power() const { return power_; }     // of the last keying
  Path TxRxPath() const { return path_; }
  int Nibble(int address) const;           // 006B-006F, 0FF4, 0FFE; -1 unset
  std::string Register(const std::string& number) const;  // parameters last sent
  std::string SynthesizerWord() const { return word_; }
  // "keyed=0 power=64 path=receive items=3 unsafe=0"
  std::string StateText() const;

  // ---- what happened, for the tests ----
  std::vector<int> keyings;  // the power of every keying, in order
  int itemStarts = 0;        // "61" lines received
  int unsafeItemEnds = 0;    // of those, how many found the radio keyed or off its receive path
  int refused = 0;           // malformed lines, answered with NAK
  int keyedOnReceive = 0;    // of those, how many left the radio keyed on its receive path

 private:
  RadioSim::Reply Control(bool good);
  void Saved();
  // After a transmitter apply or a path selection.
  void Changed(bool keyed, Path path);

  RadioSim& radio_;
  AdjustmentModeOptions options_;
  std::map<int, int> nibbles_;
  std::map<std::string, std::string> registers_;
  bool keyed_ = false;
  int power_ = 0;
  Path path_ = Path::Receive;
  std::string word_;
  std::string stateFile_, memoryFile_, logFile_;
};

}  // namespace tools
