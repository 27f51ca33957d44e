/*
 * Drives the program from the monitor question to the exit: it opens the port, checks that the
 * radio answers, then alternates between the menu and the chosen item until the user leaves. The
 * menu loop has no exit of its own: ExitUtility throws ExitRequest, and a platform condition goes
 * to OnRuntimeError, which unkeys the radio and fills in the stop report. The routines record
 * their name in State().place, which that report relies on. After an item returns, the radio is
 * unkeyed before the menu comes back.
 */
#include "alignment/alignment_utility.h"

#include "alignment/adjustment_items.h"
#include "alignment/alignment_link.h"
#include "alignment/alignment_state.h"
#include "alignment/default_settings.h"
#include "alignment/text_screen.h"
#include "platform/condition.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace alignment {

namespace {

// With the one-second reply timer, a silent radio is given up after about five seconds.
constexpr int kConnectionTries = 5;

// Transmitter off, receive path: built before any signal can come, since a
// handler must not allocate.
const std::string kUnkeyLines = "\x01" "21006E1\r" "\x01" "21006F0\r" "\x01" "51\r" "\x01" "210FFEE\r";

struct ItemEntry {
  const char* menuText;
  const char* title;
  int titleColumn;
  const char* routineName;
  void (*run)();
};

// Indexed by CurrentMenuItem - 1, so the order must match AdjustmentItem and the hint texts in
// DrawAdjustScreen. The menu texts are padded to one width, which gives the highlight the same
// length on every row.
const ItemEntry kItems[] = {
    {"  RESTORE DEFAULT SETTING  ", "RESTORE DEFAULT SETTING", 22, "ConfirmRestoreDefaults", ConfirmRestoreDefaults},
    {"  TX POWER                 ", "ADJUST THE TRANSMIT POWER", 27, "AdjustTxPower", AdjustTxPower},
    {"  MIC. SENSITIVITY         ", "ADJUST THE MIC. SENSITIVITY", 26, "AdjustMicSensitivity",
     AdjustMicSensitivity},
    {"  TX LIMITING              ", "ADJUST THE MODULATION LEVEL", 26, "AdjustModulationLevel",
     AdjustModulationLevel},
    {"  MODULATION BALANCE       ", "ADJUST THE MODULATION BALANCE", 25, "AdjustModulationBalance",
     AdjustModulationBalance},
    {"  TONE DEVIATION           ", "ADJUST THE TONE DEVIATION", 25, "AdjustToneDeviation", AdjustToneDeviation},
    {"  SQUELCH                  ", "SQUELCH SENSITIVITY", 30, "AdjustSquelch", AdjustSquelch},
};

// The way out of the program, from wherever ExitUtility is reached.
struct ExitRequest {};

void PrintBanner(int row) {
  PrintAt(row, 25, "KELDARA");
  PrintAt(row + 1, 32, "QV472R  VER " + State().VersionText);
}

// Ignores other keys. With upper set, a and b must be upper-case letters, or no key can match.
std::string WaitForKeyAmong(const std::string& a, const std::string& b, bool upper) {
  for (;;) {
    std::string k = upper ? ReadKeyUpper() : platform::ReadKey();
    if (k == a || k == b) return k;
  }
}

void DrawDoubleBox(int top, int left, int bottom, int right) {
  const std::string line(static_cast<size_t>(right - left - 1), static_cast<char>(205));
  PrintAt(top, left, static_cast<char>(201) + line + static_cast<char>(187));
  PrintAt(bottom, left, static_cast<char>(200) + line + static_cast<char>(188));
  for (int row = top + 1; row < bottom; ++row) {
    PrintAt(row, left, std::string(1, static_cast<char>(186)));
    PrintAt(row, right, std::string(1, static_cast<char>(186)));
  }
}

// Items 1 to 7 land on rows 13 to 19, inside the box on rows 11 to 21.
void DrawMenuItem(int item) { PrintAt(item + 12, 27, MenuText(item)); }

void HighlightMenuItem() {
  SetReversePair();
  DrawMenuItem(State().CurrentMenuItem);
  SetNormalPair();
}

void StartAlignmentUtility() {
  AlignmentState& s = State();
  s.place = "StartAlignmentUtility";
  s.VersionText = "1.5S";
  s.TimeoutFlag = 0;
  // Must come before the first command: SendCommand leaves its wait for a silent radio only when
  // this timer sets TimeoutFlag.
  InstallTimeoutTimer();
  SetColour(7, 0);
  ClearScreen();
  PrintBanner(2);
  PrintAt(10, 10, "Color or Monochrome monitor ? ( : Color    : Monochrome) :   ");
  SetColour(15, 0);
  PrintAt(10, 41, "C");
  PrintAt(10, 52, "M");
  SetColour(7, 0);
  ShowCursorAt(10, 69);
  std::string monitor = WaitForKeyAmong("C", "M", true);
  HideCursor();
  if (monitor == "C") {
    s.NormalColour = 7, s.BackColour = 1, s.HighlightColour = 3;
  } else {
    s.NormalColour = 7, s.BackColour = 0, s.HighlightColour = 15;
  }
  SetNormalPair();
  ClearScreen();
  SetColour(s.BackColour, s.BackColour);
  PrintAt(10, 18, std::string(48, ' '));
  SetNormalPair();
}

std::string AskComPort() {
  State().place = "AskComPort";
  PrintAt(10, 17, "Using COM1 or COM2 ? ( : COM1     : COM2) :    ");
  SetHighlightPair();
  PrintAt(10, 39, "1");
  PrintAt(10, 50, "2");
  SetNormalPair();
  ShowCursorAt(10, 61);
  return WaitForKeyAmong("1", "2", false);
}

void OpenRadioPort(const PortOpener& openPort, const std::string& answer) {
  AlignmentState& s = State();
  // Set before the port is opened, because OnRuntimeError adds the reason for the failure only
  // under this name.
  s.place = "OpenRadioPort";
  const std::string settings = std::string(answer == "2" ? "COM2" : "COM1") + ":9600,N,8,2,BIN,CS0,DS0,RS";
  s.Link.port = RepeatOnDeviceIoError([&] { return openPort(settings); });
  HideCursor();
  SetColour(s.BackColour, s.BackColour);
  PrintAt(10, 17, std::string(47, ' '));
  SetNormalPair();
  PrintAt(10, 16, "Please connect the radio, hold down         key");
  PrintAt(11, 16, "while turning on the QV472R then press       key");
  SetHighlightPair();
  PrintAt(10, 52, "VOL.SET");
  PrintAt(11, 55, "ENTER");
  SetNormalPair();
  while (platform::ReadKey() != platform::key::Enter) {
  }
}

// Only a time-out counts as no connection; any other reply, a NAK included, is accepted at once.
// Success selects item 1, which the menu needs as a valid item to highlight.
bool CheckRadioConnection() {
  AlignmentState& s = State();
  s.place = "CheckRadioConnection";
  s.Step = 0;
  int counter = 0;
  std::string reply;
  do {
    reply = SendCommand(RadioCommand::CheckConnection);
    ++counter;
  } while (reply == kTimeOutReply && counter < kConnectionTries);
  if (reply == kTimeOutReply) return false;
  s.CurrentMenuItem = 1;
  return true;
}

void ShowAdjustmentMenu() {
  AlignmentState& s = State();
  s.place = "ShowAdjustmentMenu";
  ClearScreen();
  PrintBanner(3);
  PrintAt(9, 25, "ADJUSTMENT MENU FOR THE QV472R");
  PrintAt(24, 31, "PRESS ESC TO EXIT");
  DrawDoubleBox(11, 26, 21, 55);
  SetNormalPair();
  for (int item = 1; item <= 7; ++item) DrawMenuItem(item);
  HighlightMenuItem();
}

// Returns once an item is chosen; CurrentMenuItem is then the item, 0 to exit.
void HandleMenuKeys() {
  AlignmentState& s = State();
  s.place = "HandleMenuKeys";
  for (;;) {
    std::string k = platform::ReadKey();
    if (k == platform::key::Down || k == platform::key::Up) {
      // Redraws the old item in the normal colours while CurrentMenuItem still points to it; after
      // the change its highlight would stay on the screen.
      DrawMenuItem(s.CurrentMenuItem);
      if (k == platform::key::Down) {
        if (++s.CurrentMenuItem > 7) s.CurrentMenuItem = 2;
      } else {
        if (--s.CurrentMenuItem < 1) s.CurrentMenuItem = 7;
      }
      HighlightMenuItem();
    } else if (k == platform::key::Enter) {
      return;
    } else if (k == platform::key::Escape) {
      s.CurrentMenuItem = 0;
      return;
    }
  }
}

// Does not return: the exception unwinds to RunAlignmentUtility, which ends with an empty stop
// report. Callers rely on this and have no return after the call.
void ExitUtility() {
  State().place = "ExitUtility";
  CloseLink();
  SetColour(7, 0);
  ClearScreen();
  throw ExitRequest{};
}

void EndMenuItem() {
  State().place = "EndMenuItem";
  UnkeyRadio();
}

void RunMenuItem() {
  AlignmentState& s = State();
  s.place = "RunMenuItem";
  ClearScreen();
  // Comes before the range check, so leaving with item 0 sends these commands as well.
  PrepareRadio();
  s.BarEnd = 5;
  // Item 0, set by Escape in the menu, leaves here; going on would index kItems with -1.
  if (s.CurrentMenuItem < 1 || s.CurrentMenuItem > 7) ExitUtility();
  const ItemEntry& item = kItems[s.CurrentMenuItem - 1];
  PrintBanner(2);
  SetHighlightPair();
  PrintAt(6, item.titleColumn, item.title);
  SetNormalPair();
  // From here on, a condition is reported under the item's own routine name.
  s.place = item.routineName;
  item.run();
  // Also reached when an item gave up early with a message. CurrentMenuItem is kept, so the menu
  // returns with the same item highlighted.
  EndMenuItem();
}

// The program-wide handler of error conditions: a device I/O error has been
// repeated where it happened; whatever reaches here ends the program.
void OnRuntimeError(const platform::Condition& c, UtilityOutcome& outcome) {
  AlignmentState& s = State();
  std::string place = s.place;
  // Before anything waits for the user, the radio goes off the air.
  LeaveRadioUnkeyed();
  if (c.number() == platform::kFileNotFound) {
    PrintKeepLine("ERROR!   NOT FOUND  FILE  INI472R.DAT        ");
    PrintKeepLine("(RETURN)");
    ReadTypedLine();
  }
  outcome.stopReport = "STOP in " + place + " (error " + std::to_string(c.number()) + ")";
  Print(outcome.stopReport);
  // Which device was tried and why it failed: the number alone does not say.
  if (place == "OpenRadioPort") {
    outcome.stopReason = c.what();
    Print(outcome.stopReason);
  }
  CloseLink();
}

}  // namespace

// A number outside 1..7 gives an empty text instead of reading past the table.
const char* MenuText(int item) { return item >= 1 && item <= 7 ? kItems[item - 1].menuText : ""; }

// Starts from a fresh state, so a second run inherits no port or colours. Ordinary exits and a
// radio that never answers both return an empty outcome; only a platform condition fills in
// stopReport.
UtilityOutcome RunAlignmentUtility(const PortOpener& openPort) {
  ResetState();
  UtilityOutcome outcome;
  try {
    StartAlignmentUtility();
    std::string answer = AskComPort();
    OpenRadioPort(openPort, answer);
    if (!CheckRadioConnection()) ExitUtility();
    for (;;) {
      ShowAdjustmentMenu();
      HandleMenuKeys();
      RunMenuItem();
    }
  } catch (const ExitRequest&) {
  } catch (const platform::Condition& c) {
    OnRuntimeError(c, outcome);
  }
  return outcome;
}

// Writes the four lines in one go and waits for no reply. Since nothing confirms the unkeying,
// mayTransmit stays set, and LeaveRadioUnkeyed would still run its own sequence afterwards.
void UnkeyOnTheWayOut() noexcept {
  AlignmentLink& link = State().Link;
  if (!link.port || !link.mayTransmit) return;
  link.port->WriteAtOnce(kUnkeyLines);
}

}  // namespace alignment
