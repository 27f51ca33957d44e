#pragma once
// The alignment link: one command line out, one reply back within a second,
// and the radio-control operations the adjustment items combine.
#include <string>

#include "platform/condition.h"
#include "transfer/frame/command_frame.h"

namespace alignment {

using transfer::RadioCommand;

inline const std::string kTimeOutReply = "TIME OUT";
inline constexpr int kReplyTimeoutMs = 1000;
// How often a statement that fails with a device I/O error is run again.
inline constexpr int kIoErrorRepeats = 3;
// The power a keying uses in place of one outside 0..127.
inline constexpr int kDefaultTxPower = 64;

// Runs f again when it fails with a device I/O error, at most kIoErrorRepeats
// times; after that, and for every other condition, the condition goes on.
template <class F>
auto RepeatOnDeviceIoError(F&& f) -> decltype(f()) {
  for (int repeats = 0;; ++repeats) {
    try {
      return f();
    } catch (const platform::Condition& c) {
      if (c.number() != platform::kDeviceIoError || repeats >= kIoErrorRepeats) throw;
    }
  }
}

// Hex text in upper case without leading zeros, and its two-digit form.
std::string Hex(int value);
std::string Hex2(int value);

// The one-second timer of SendCommand; installed once at start-up.
void InstallTimeoutTimer();
void OnTimeoutTimer();

// Sends one frame and returns the reply as received (SOH and CR included),
// an ACK or NAK alone, or "TIME OUT". Input left over from earlier commands
// is dropped first, so that a late reply never passes for this one.
std::string SendCommand(RadioCommand command, const std::string& data = "");

void SetTransmitter(int power, int keyed);
void PrepareRadio();
void SelectTxRxPath(const std::string& path);
void SetToneLevel(int level);
void LoadSynthesizer(const std::string& word, int mode);
void SendModulation(int level, int balance);
void SetUpBand(int band);

// The test frequency of a band (1..3): synthesizer word and the text shown.
struct TestBand {
  const char* word;
  const char* frequency;
};
const TestBand& BandOf(int band);

// Transmitter off and receive path, as the end of every item does it.
void UnkeyRadio();
// The same on the way out of the program: gives up as soon as the radio stops
// answering at all and never throws; does nothing when nothing was keyed
// since the last confirmed unkeying or the port is closed.
void LeaveRadioUnkeyed();

// The suspend's way off the air: LeaveRadioUnkeyed, remembering that the
// item had the radio keyed.
void UnkeyForSuspend();
// True once after UnkeyForSuspend took a keyed radio off the air, until the
// item keys it again: the item's next adjusting key then selects the
// transmit path first, and keys the radio at its last power unless the step
// it sends keys it itself (stepKeys).
bool KeyAgainAfterSuspend(bool stepKeys);

// Closes the port (idempotent).
void CloseLink();

}  // namespace alignment
