#pragma once
// The alignment utility's program-wide state, in one place.
#include <array>
#include <memory>
#include <string>

#include "alignment/alignment_port.h"

namespace alignment {

// The entries of the adjustment menu; 0 leaves the program.
enum class AdjustmentItem : int {
  Exit = 0,
  RestoreDefaults = 1,
  TxPower = 2,
  MicSensitivity = 3,
  TxLimiting = 4,
  ModulationBalance = 5,
  ToneDeviation = 6,
  Squelch = 7,
};

// What an adjusting item reads of one band's block of the adjustment memory.
struct BandValues {
  int mic = 0;            // byte 3
  int byte4 = 0;          // byte 4, register 11
  int level = 0;          // byte 5, modulation level
  int balance = 0;        // byte 6, modulation balance
  int toneDeviation = 0;  // byte 9
  int txPower = 0;        // byte 10
};

// The serial connection to the radio and what the link keeps between bytes.
struct AlignmentLink {
  std::unique_ptr<AlignmentPort> port;
  std::string received;       // taken from the port, not yet looked at
  bool lastHeard = false;     // the last command got any byte back, echo included
  bool mayTransmit = false;   // a keying was sent since the last unkeying
  int keyedPower = 0;         // the power of the last keying
  bool keyAgain = false;      // a suspend unkeyed what the item had keyed
};

struct AlignmentState {
  std::string VersionText = "1.5S";
  int NormalColour = 7;
  int BackColour = 1;
  int HighlightColour = 3;
  int CurrentMenuItem = 0;
  int TimeoutFlag = 0;
  int Step = 0;
  int BarEnd = 5;
  std::array<BandValues, 4> AdjustmentTable{};  // bands 1..3
  std::array<std::string, 41> IniLines{};       // entries 1..40

  // The colour pair the next print uses.
  int foreground = 7;
  int background = 0;

  AlignmentLink Link;
  // The routine running, for the stop report.
  std::string place = "StartAlignmentUtility";
};

AlignmentState& State();
// A fresh state (tests; the program starts with one).
void ResetState();

}  // namespace alignment
