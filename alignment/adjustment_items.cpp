/*
 * Lets the user tune one radio setting with the arrow keys while the radio follows each step, then
 * stores the result in the radio's memory. The four per-band items go through RunBandItem, which
 * reads the stored values, keys each band in turn, lets AdjustValue step the value and writes the
 * byte back. The MIC and squelch items run loops of their own. The screen routines share Step,
 * which picks the prompts, and BarEnd, which remembers how far the bar is drawn, so ResetBar and
 * DrawAdjustScreen must come before an item's first DrawLevelBar.
 */
#include "alignment/adjustment_items.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "alignment/alignment_link.h"
#include "alignment/alignment_state.h"
#include "alignment/default_settings.h"
#include "alignment/text_screen.h"
#include "platform/keyboard.h"

namespace alignment {

namespace {

// The bar fills columns 6 to 75, and BarEnd is the last filled column, so an empty bar ends one
// column before the first.
constexpr int kBarFirst = 5;   // BarEnd of an empty bar
constexpr int kBarLast = 75;   // BarEnd of a full bar
constexpr int kBarWidth = 70;

const char kShade = static_cast<char>(177);

// A negative n has to become 0 before the cast, since as a size_t it would ask for a huge string.
std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(std::max(n, 0)), c); }

void DrawSingleBox(int top, int left, int bottom, int right) {
  const std::string line = Repeat(static_cast<char>(196), right - left - 1);
  PrintAt(top, left, static_cast<char>(218) + line + static_cast<char>(191));
  PrintAt(bottom, left, static_cast<char>(192) + line + static_cast<char>(217));
  for (int row = top + 1; row < bottom; ++row) {
    PrintAt(row, left, std::string(1, static_cast<char>(179)));
    PrintAt(row, right, std::string(1, static_cast<char>(179)));
  }
}

// Tells the user why the item ends early and waits for Enter.
void ReportItemFailure(const std::string& text) {
  SetNormalPair();
  Locate(21, 10);
  PrintKeepLine(text + "   (RETURN)");
  ReadTypedLine();
}

void ReportNoAdjustmentData() { ReportItemFailure("ERROR!   NO VALID DATA FROM THE RADIO"); }

// The address is four hex digits and the value two. The address's third digit picks the band's
// block and its last digit the byte in it: 001A is byte 10 of band 2.
void WriteByte(const std::string& address, const std::string& value) {
  SendCommand(RadioCommand::WriteByte, address + value);
}

// One per-band item: the value of the band's block it adjusts and how.
struct BandItem {
  // Indexed by band - 1, while AdjustmentTable is indexed by the band itself.
  const char* addresses[3];
  int max;
  AdjustMode mode;
  // The start value and the other value, with out-of-range values replaced.
  std::function<void(const BandValues&, int& value, int& other)> start;
  // Commands after SetUpBand, given the start value.
  std::function<void(int value)> further;
  // Turns the final value into the two hex digits that WriteByte appends to the address.
  std::function<std::string(int value)> written;
};

// One read fills the table for the three bands before the first is keyed, so a failed read ends
// the item with the radio untouched.
void RunBandItem(const BandItem& item) {
  AlignmentState& s = State();
  if (!ReadAdjustmentData()) {
    ReportNoAdjustmentData();
    return;
  }
  for (int band = 1; band <= 3; ++band) {
    int value = 0, other = 0;
    // Has to run before further and AdjustValue, which both work on the start value it picks.
    item.start(s.AdjustmentTable[band], value, other);
    SetUpBand(band);
    if (item.further) item.further(value);
    // DrawAdjustScreen, called by AdjustValue, reads Step: bands 1 and 2 offer the next band, band
    // 3 the main menu.
    s.Step = band;
    AdjustValue(value, item.max, item.mode, other);
    // Runs after Escape too. The value is then still the start value, so the byte gets back what
    // the item began with, or the replacement if the stored one was out of range.
    WriteByte(item.addresses[band - 1], item.written(value));
  }
}

std::string TwoDigits(int v) { return Hex2(v); }

// The two values share one register command, so one bad value replaces both: level 10 with balance
// 40 gives 16 and 16.
void ReplaceLevelAndBalance(const BandValues& v, int& level, int& balance) {
  level = v.level;
  balance = v.balance;
  if (level > 31 || balance > 31) {
    level = 16;
    balance = 16;
  }
}

// Keys band 2 with the MIC value; pathFirst selects the transmit path before
// the keying, as after a suspend, where the radio waits unkeyed on receive.
void KeyMicBand(int mic, bool pathFirst = false) {
  // Everything but the MIC value comes from band 2's table entry, so ReadAdjustmentData must have
  // succeeded first.
  const BandValues& v = State().AdjustmentTable[2];
  SendCommand(RadioCommand::SetRegister, "01");
  SendCommand(RadioCommand::WriteNibble, "0FF46");
  // Hex gives a single digit only up to 15, which is why the caller keeps mic within 0..15.
  SendCommand(RadioCommand::SetRegister, "107" + Hex(mic));
  SendCommand(RadioCommand::SetRegister, "114" + Hex(v.byte4));
  SendModulation(v.level, v.balance);
  LoadSynthesizer(BandOf(2).word, 1);
  if (pathFirst) SelectTxRxPath("T");
  SetTransmitter(v.txPower, 1);
  if (!pathFirst) SelectTxRxPath("T");
}

// After a suspend took the radio off the air: true once, at the item's next
// adjusting key.
bool TakeKeyAgain() {
  AlignmentLink& link = State().Link;
  // Reads and clears the flag in one go, so that a second arrow key does not take the suspend path
  // again.
  return std::exchange(link.keyAgain, false);
}

}  // namespace

// Changes only the remembered end and draws nothing; the columns themselves are shaded by
// DrawAdjustScreen.
void ResetBar(int flag) {
  if (flag != 0) State().BarEnd = kBarFirst;
}

void DrawAdjustScreen() {
  const AlignmentState& s = State();
  DrawSingleBox(11, 3, 16, 78);
  DrawSingleBox(17, 34, 19, 46);
  static const char* const kWhat[] = {
      "output power", "MIC. sensitivity", "deviation", "modulation balance", "tone deviation"};
  // Items 2 to 6 map to entries 0 to 4, so item 2 shows "output power". Outside that range the
  // line is left out, as the index would miss the table.
  if (s.CurrentMenuItem >= 2 && s.CurrentMenuItem <= 6)
    PrintAt(21, 10, std::string("Press   or   key to decrease or increase the ") + kWhat[s.CurrentMenuItem - 2]);
  if (s.Step < 3) {
    PrintAt(22, 10, "Press       to save current setting and go to the next band");
    PrintAt(23, 10, "Press     to go to the next band without saving current setting");
  } else if (s.Step == 3) {
    PrintAt(22, 10, "Press       to save current setting and go back to main menu");
    PrintAt(23, 10, "Press     to go back to main menu without saving current setting");
  }
  // The prompts above leave gaps for the key names, which go in afterwards in the highlight
  // colour. "Press " starts at column 10, so the first gap is at column 16.
  SetColour(15, s.BackColour);
  PrintAt(21, 16, std::string(1, static_cast<char>(27)));
  PrintAt(21, 21, std::string(1, static_cast<char>(26)));
  PrintAt(22, 16, "ENTER");
  PrintAt(23, 16, "ESC");
  SetNormalPair();
  // Shades the whole bar as empty. BarEnd must be 5 at this point, or DrawLevelBar would take
  // columns as filled that no longer are.
  PrintAt(13, 6, Repeat(kShade, kBarWidth));
  PrintAt(14, 6, Repeat(kShade, kBarWidth));
}

void DrawLevelBar(int value, int max) {
  AlignmentState& s = State();
  // With max 127, value 64 gives 64 * 70 / 127 = 35, so the bar ends at column 40. The clamp keeps
  // a value outside 0..max from drawing beyond the bar.
  int end = std::clamp(value * kBarWidth / max + kBarFirst, kBarFirst, kBarLast);
  // Neighbouring values can share a column: 64 and 65 of 127 both end at 40, and nothing needs
  // drawing.
  if (end == s.BarEnd) return;
  // Only the columns between the old and the new end are redrawn. Going from 40 to 39 shades
  // column 40 alone.
  if (end < s.BarEnd) {
    SetNormalPair();
    PrintAt(13, end + 1, Repeat(kShade, s.BarEnd - end));
    PrintAt(14, end + 1, Repeat(kShade, s.BarEnd - end));
  } else {
    SetReversePair();
    PrintAt(13, s.BarEnd + 1, Repeat(' ', end - s.BarEnd));
    PrintAt(14, s.BarEnd + 1, Repeat(' ', end - s.BarEnd));
  }
  SetNormalPair();
  s.BarEnd = end;
}

void ShowPercent(int value, int max) {
  int p = value * 100 / max;
  // Cut or padded to four characters, so "5%  " wipes out what a longer "100%" left behind.
  PrintAt(18, 39, (std::to_string(p) + "%  ").substr(0, 4));
}

// Steps a private copy and sends each change at once, so the radio follows while value stays as it
// was until Enter. The caller must pass a value within 0..max and, for the two modulation modes,
// the partner value in other.
void AdjustValue(int& value, int max, AdjustMode mode, int other) {
  ResetBar(1);
  DrawAdjustScreen();
  ShowPercent(value, max);
  DrawLevelBar(value, max);
  // last is the value the radio already has; comparing with it keeps keys that change nothing from
  // sending a command.
  int last = value, current = value;
  for (;;) {
    std::string k = platform::ReadKey();
    if (k == platform::key::Right) {
      current = std::min(current + 1, max);
    } else if (k == platform::key::Left) {
      current = std::max(current - 1, 0);
    } else if (k == platform::key::Enter) {
      value = current;
      return;
    } else if (k == platform::key::Escape) {
      return;
    }
    // Stands before the unchanged test, so that an arrow key at either limit still brings a
    // suspended radio back on the air. A changed power step keys the radio itself below, so only
    // then is the keying here left out.
    if (k == platform::key::Right || k == platform::key::Left)
      KeyAgainAfterSuspend(mode == AdjustMode::TransmitPower && current != last);
    if (current == last) continue;
    DrawLevelBar(current, max);
    ShowPercent(current, max);
    last = current;
    switch (mode) {
      case AdjustMode::TransmitPower: SetTransmitter(current, 1); break;
      case AdjustMode::ModulationLevel: SendModulation(current, other); break;
      case AdjustMode::ModulationBalance: SendModulation(other, current); break;
      case AdjustMode::ToneLevel: SetToneLevel(current); break;
    }
  }
}

void AdjustTxPower() {
  RunBandItem({{"000A", "001A", "002A"},
               127,
               AdjustMode::TransmitPower,
               [](const BandValues& v, int& value, int& other) {
                 // The same limit and substitute as in SetTransmitter, so the screen shows the
                 // power at which SetUpBand keys the radio.
                 value = v.txPower > 127 ? kDefaultTxPower : v.txPower;
                 other = 0;
               },
               nullptr,
               TwoDigits});
}

void AdjustModulationLevel() {
  RunBandItem({{"0005", "0015", "0025"},
               31,
               AdjustMode::ModulationLevel,
               [](const BandValues& v, int& value, int& other) { ReplaceLevelAndBalance(v, value, other); },
               nullptr,
               TwoDigits});
}

void AdjustModulationBalance() {
  RunBandItem({{"0006", "0016", "0026"},
               31,
               AdjustMode::ModulationBalance,
               [](const BandValues& v, int& value, int& other) { ReplaceLevelAndBalance(v, other, value); },
               [](int) {
                 // These follow SetUpBand, so the radio is already keyed on the band when they
                 // arrive.
                 SendCommand(RadioCommand::WriteNibble, "0FF4E");
                 SendCommand(RadioCommand::SetRegister, "7040");
                 SendCommand(RadioCommand::SetRegister, "7327FF");
                 SendCommand(RadioCommand::SetRegister, "7606");
               },
               TwoDigits});
}

void AdjustToneDeviation() {
  RunBandItem({{"0009", "0019", "0029"},
               6,
               AdjustMode::ToneLevel,
               [](const BandValues& v, int& value, int& other) {
                 // Steps run from 0 to 6, and a stored value beyond that starts in the middle at
                 // 3, shown as 50%.
                 value = v.toneDeviation > 6 ? 3 : v.toneDeviation;
                 other = 0;
               },
               [](int value) {
                 SendCommand(RadioCommand::WriteNibble, "0FF4E");
                 SendCommand(RadioCommand::SetRegister, "7040");
                 // 777 is 309 in hex, so the data sent is "733309".
                 SendCommand(RadioCommand::SetRegister, "733" + Hex(777));
                 // SetUpBand does not send the tone level, so the start value has to go out here
                 // before the first step.
                 SetToneLevel(value);
               },
               [](int value) { return "0" + Hex(value); }});
}

// One value serves the three bands: it starts from band 2's entry, is tried on band 2 and is
// written to each band's byte 3. RunBandItem does not fit, as each step here writes to memory and
// keys the radio anew.
void AdjustMicSensitivity() {
  AlignmentState& s = State();
  static const char* const kMicAddresses[] = {"0003", "0013", "0023"};
  if (!ReadAdjustmentData()) {
    ReportNoAdjustmentData();
    return;
  }
  // A stored 20 starts at 15, the top of the range.
  int start = std::min(s.AdjustmentTable[2].mic, 15);
  // Steps overwrite the stored bytes, so the start value is kept here; after Escape the last loop
  // writes it back to the three bands.
  std::string saved = Hex2(start);
  int last = start, current = start;
  KeyMicBand(current);
  ResetBar(1);
  // There is a single pass, so the prompts must be those of the last band, leading back to the
  // main menu.
  s.Step = 3;
  DrawAdjustScreen();
  ShowPercent(current, 15);
  DrawLevelBar(current, 15);
  PrintAt(9, 34, std::string(BandOf(2).frequency) + " MHz");
  for (;;) {
    std::string k = platform::ReadKey();
    if (k == platform::key::Right) {
      current = std::min(current + 1, 15);
    } else if (k == platform::key::Left) {
      current = std::max(current - 1, 0);
    } else if (k == platform::key::Enter) {
      saved = Hex2(current);
      break;
    } else if (k == platform::key::Escape) {
      break;
    }
    // The radio already waits unkeyed on receive after a suspend.
    const bool keyAgain = (k == platform::key::Right || k == platform::key::Left) && TakeKeyAgain();
    if (current == last) {
      // The value is at its limit and unchanged, but the suspended radio still has to be keyed
      // again.
      if (keyAgain) KeyMicBand(current, true);
      continue;
    }
    DrawLevelBar(current, 15);
    ShowPercent(current, 15);
    last = current;
    for (const char* a : kMicAddresses) WriteByte(a, Hex2(current));
    // Takes the radio off the air before KeyMicBand sets it up with the new value, unless a
    // suspend has already done so.
    if (!keyAgain) {
      SetTransmitter(0, 0);
      SelectTxRxPath("B");
    }
    KeyMicBand(current, keyAgain);
  }
  for (const char* a : kMicAddresses) WriteByte(a, saved);
}

// Checks length, frame and digits before touching level, so on false the caller's earlier reading
// survives.
bool ParseLevelReply(const std::string& reply, std::string& level) {
  if (reply.size() != 6 || reply[0] != transfer::kSoh || reply.compare(1, 2, "52") != 0 ||
      reply.back() != transfer::kCr)
    return false;
  std::string digits = reply.substr(3, 2);
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  level = digits;
  return true;
}

void AdjustSquelch() {
  AlignmentState& s = State();
  if (!ReadAdjustmentData()) {
    ReportNoAdjustmentData();
    return;
  }
  PrintAt(9, 34, "860.5125 MHz");
  SendCommand(RadioCommand::SetRegister, "01");
  SendCommand(RadioCommand::WriteNibble, "0FF42");
  SendCommand(RadioCommand::SetRegister, "1088");
  SendCommand(RadioCommand::SetRegister, "1104");
  SendCommand(RadioCommand::SetRegister, "1310");
  SendCommand(RadioCommand::SetRegister, "7018");
  SelectTxRxPath("B");
  // The word counts 12.5 kHz steps: hex FEDD is 65245, which makes 815.5625 MHz. BandOf(1) fits
  // the same step with 0FED9 and 815.5125.
  LoadSynthesizer("0FEDD", 0);  // 44.95 MHz below the receive frequency
  SetTransmitter(0, 0);
  ResetBar(1);
  std::string k = platform::ReadKey();
  s.Step = 4;
  SetNormalPair();
  PrintAt(18, 8, "Apply an 860.5125 MHz signal with +/- 3 kHz deviation from the");
  PrintAt(19, 8, "signal generator with enough output level to produce 6 dB SINAD.");
  std::string level;  // the last level a valid reply carried
  // Each pass takes a fresh reading, and a failed one leaves the previous level standing. Enter
  // and Escape both end the loop and lead to the same write. If the first key was already one of
  // them, no reading was taken and level is still empty.
  while (k != platform::key::Enter && k != platform::key::Escape) {
    std::string reading;
    if (ParseLevelReply(SendCommand(RadioCommand::ReadLevel, "3"), reading)) level = reading;
    PrintAt(23, 10, "Press       or     to go to back to main menu");
    PrintAt(23, 16, "ENTER");
    PrintAt(23, 25, "ESC");
    k = platform::ReadKey();
  }
  // A time-out or a garbled reply is no level: never store one.
  if (level.empty()) {
    ReportItemFailure("ERROR!   NO LEVEL READ FROM THE RADIO");
    return;
  }
  WriteByte("000F", level);
}

}  // namespace alignment
