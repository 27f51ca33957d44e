#include "alignment/alignment_link.h"

#include <cstdio>

#include "alignment/alignment_state.h"
#include "alignment/text_screen.h"
#include "platform/clock.h"
#include "platform/condition.h"

namespace alignment {

namespace {

// How long one look at the port may block; the timer is checked in between.
constexpr int kReceiveSliceMs = 10;

const TestBand kBands[] = {
    {"0FED9", "815.5125"},
    {"10B81", "856.0125"},
    {"10DB1", "863.0125"},
};

void Send(RadioCommand command, const std::string& data = "") { SendCommand(command, data); }

// Takes the next received byte, looking at the port when none is left over.
bool NextByte(AlignmentLink& link, char& byte) {
  if (link.received.empty()) {
    int64_t deadline = platform::NowMs() + kReceiveSliceMs;
    link.received = RepeatOnDeviceIoError([&] { return link.port->Receive(deadline); });
    platform::RunDueTimer();
  }
  if (link.received.empty()) return false;
  byte = link.received.front();
  link.received.erase(0, 1);
  return true;
}

// The reply timer on for a scope; off again, with its flag cleared, however
// the scope is left.
class TimerScope {
 public:
  TimerScope() { platform::TimerOn(); }
  ~TimerScope() {
    platform::TimerOff();
    State().TimeoutFlag = 0;
  }
  TimerScope(const TimerScope&) = delete;
  TimerScope& operator=(const TimerScope&) = delete;
};

}  // namespace

std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value) & 0xFFFFu);
  return text;
}

std::string Hex2(int value) {
  std::string t = "0" + Hex(value);
  return t.substr(t.size() - 2);
}

void OnTimeoutTimer() { State().TimeoutFlag = -1; }

void InstallTimeoutTimer() { platform::SetTimer(kReplyTimeoutMs, OnTimeoutTimer); }

std::string SendCommand(RadioCommand command, const std::string& data) {
  AlignmentState& s = State();
  AlignmentLink& link = s.Link;
  s.TimeoutFlag = 0;
  std::string reply;
  const std::string frame = transfer::CommandFrame{command, data}.Bytes();
  link.lastHeard = false;
  if (!link.port) return kTimeOutReply;

  link.received.clear();
  RepeatOnDeviceIoError([&] { link.port->Discard(); });
  {
    // However the wait ends, a failed port included, the timer is off after it.
    const TimerScope timer;
    RepeatOnDeviceIoError([&] { link.port->Write(frame); });
    for (;;) {
      char byte;
      if (NextByte(link, byte)) {
        link.lastHeard = true;
        reply += byte;
        if (byte == transfer::kAck || byte == transfer::kNak) break;
        if (byte == transfer::kCr) {
          if (reply != frame) break;
          reply.clear();  // the radio's echo of the line
        }
      }
      if (s.TimeoutFlag != 0) break;
    }
    if (s.TimeoutFlag != 0) reply = kTimeOutReply;
  }
  return reply;
}

void SetTransmitter(int power, int keyed) {
  // A stored power beyond the declared range would key the radio at whatever
  // the doubled value's low byte means: key it at the default power instead.
  if (keyed != 0 && (power < 0 || power > 127)) power = kDefaultTxPower;
  int byte = keyed != 0 ? power * 2 : 1;
  std::string v = Hex2(byte);
  if (keyed != 0) {
    AlignmentLink& link = State().Link;
    link.mayTransmit = true;
    link.keyedPower = power;
    link.keyAgain = false;
  }
  Send(RadioCommand::WriteNibble, "006E" + v.substr(1, 1));
  Send(RadioCommand::WriteNibble, "006F" + v.substr(0, 1));
  Send(RadioCommand::ApplyTransmitter);
}

void PrepareRadio() {
  Send(RadioCommand::SetRegister, "01");
  Send(RadioCommand::WriteNibble, "006C0");
  Send(RadioCommand::WriteNibble, "006D3");
  Send(RadioCommand::WriteNibble, "006EF");
  Send(RadioCommand::WriteNibble, "006F0");
  Send(RadioCommand::ApplyControlNibbles);
}

void SelectTxRxPath(const std::string& path) {
  std::string nibble = path == "T" ? "D" : path == "B" ? "E" : "F";
  if (path == "T") State().Link.mayTransmit = true;
  Send(RadioCommand::WriteNibble, "0FFE" + nibble);
}

void SetToneLevel(int level) { Send(RadioCommand::SetRegister, "760" + Hex(level)); }

void LoadSynthesizer(const std::string& word, int /*mode*/) {
  for (int i = 0; i < 5 && i < static_cast<int>(word.size()); ++i)
    Send(RadioCommand::WriteNibble, "00" + Hex(0x6B + i) + word.substr(i, 1));
  Send(RadioCommand::LoadSynthesizerWord);
}

void SendModulation(int level, int balance) {
  Send(RadioCommand::SetRegister, "12" + Hex2(level) + Hex2(balance));
}

const TestBand& BandOf(int band) {
  if (band < 1 || band > 3) band = 1;
  return kBands[band - 1];
}

void SetUpBand(int band) {
  const TestBand& b = BandOf(band);
  const BandValues& v = State().AdjustmentTable[band >= 1 && band <= 3 ? band : 1];
  PrintAt(9, 34, std::string(b.frequency) + " MHz");
  Send(RadioCommand::SetRegister, "01");
  Send(RadioCommand::WriteNibble, "0FF46");
  Send(RadioCommand::SetRegister, "107" + Hex(v.mic));
  Send(RadioCommand::SetRegister, "114" + Hex(v.byte4));
  SendModulation(v.level, v.balance);
  LoadSynthesizer(b.word, 1);
  SetTransmitter(v.txPower, 1);
  SelectTxRxPath("T");
}

void UnkeyRadio() {
  AlignmentLink& link = State().Link;
  link.keyAgain = false;
  SetTransmitter(0, 0);
  bool heard = link.lastHeard;
  SelectTxRxPath("B");
  if (heard && link.lastHeard) link.mayTransmit = false;
}

void LeaveRadioUnkeyed() {
  AlignmentLink& link = State().Link;
  if (!link.port || !link.mayTransmit) return;
  static bool leaving = false;  // a signal during the sequence must not start it again
  if (leaving) return;
  leaving = true;
  try {
    const std::pair<RadioCommand, const char*> steps[] = {
        {RadioCommand::WriteNibble, "006E1"},
        {RadioCommand::WriteNibble, "006F0"},
        {RadioCommand::ApplyTransmitter, ""},
        {RadioCommand::WriteNibble, "0FFEE"},
    };
    bool heardAll = true;
    for (const auto& [command, data] : steps) {
      SendCommand(command, data);
      if (!link.lastHeard) {
        heardAll = false;
        break;
      }
    }
    if (heardAll) link.mayTransmit = false;
  } catch (const platform::Condition&) {
    // The port failed: nothing more can reach the radio.
  }
  leaving = false;
}

void UnkeyForSuspend() {
  AlignmentLink& link = State().Link;
  const bool keyed = link.mayTransmit;
  LeaveRadioUnkeyed();
  if (keyed) link.keyAgain = true;
}

bool KeyAgainAfterSuspend(bool stepKeys) {
  AlignmentLink& link = State().Link;
  if (!link.keyAgain) return false;
  link.keyAgain = false;
  SelectTxRxPath("T");
  if (!stepKeys) SetTransmitter(link.keyedPower, 1);
  return true;
}

void CloseLink() {
  AlignmentLink& link = State().Link;
  if (!link.port) return;
  try {
    link.port->Close();
  } catch (const platform::Condition&) {
    // A port that fails as it closes is closed all the same.
  }
  link.port.reset();
  link.received.clear();
}

}  // namespace alignment
