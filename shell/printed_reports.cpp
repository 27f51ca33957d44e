/*
 * Prints the radio configuration or the table of FCC codes, line by line, to the printer.
 * PrintReport sends a test line, asks for a title where one is used, and then runs the report
 * through a ReportRun, which holds the page and line counts, the status window and the fault flag.
 * The report functions send their text through its Line method and call its check points between
 * blocks; there a printer fault or the ESC key ends the report by throwing ReportEnded, which
 * PrintReport catches. Windows, keys and the title question go through replaceable hooks.
 */
#include "shell/printed_reports.h"

#include <algorithm>
#include <cstdlib>

#include "model/dialog_routines.h"
#include "model/fcc_codes.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/reset_tables.h"
#include "platform/condition.h"
#include "platform/fixed_text.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "shell/data_file.h"
#include "toolkit/dialog_form.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace shell {

using model::Config;
using model::Configuration;
using model::GroupRecord;
using model::Integer;
using model::SystemRecord;
using model::SystemType;

namespace {

// The limit is tested between blocks, not at each line, so a page can run a few lines past it.
constexpr int kPageLines = 56;
const std::string kFormFeed = "\x0c";
const std::string kEscape = "\x1b";

// The report's lines as the printer gets them: a text read from a data file
// may hold any byte, and a control byte would drive the printer.
std::string Printable(std::string text) {
  // One "?" replaces one byte, so the text keeps its length and the columns after it stay in
  // place.
  for (char& ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E) ch = '?';
  return text;
}

std::string Sp(int k) { return platform::Blanks(k); }

// n(x): the number as the data file writes it.
std::string N(long x) { return NumberLine(static_cast<Integer>(x)); }

// Both texts are eight characters long and bring their own leading blank, so labels end directly
// at the colon and whatever follows on the same line stays aligned.
std::string ED(long x) { return x == 0 ? " Disable" : " Enable "; }
std::string HB(long x) { return x == 0 ? " Busy" : " Home"; }

enum class Unit { Seconds, Minutes };

// A value kept in half units, printed with one decimal.
std::string HalfUnitText(long x, Unit unit) {
  // 5 prints as 2.5 and -1 as -0.5. The sign is written separately because the whole part of -1 is
  // 0 and would lose it.
  const long whole = std::labs(x) / 2;
  return std::string(" ") + (x < 0 ? "-" : "") + std::to_string(whole) + "." +
         (x % 2 != 0 ? "5" : "0") + (unit == Unit::Seconds ? "  sec." : "  min.");
}

// "Data words" always starts at the same column after the number.
std::string DW(long x) {
  // The blanks make up for the digits: 7 is followed by three, 42 by two and 100 by one.
  return N(x) + (x < 10 ? "   " : x < 100 ? "  " : " ") + "Data words";
}

// Trimmed and padded in front with "0" to the width; longer texts unchanged.
std::string ZeroPad(std::string_view t, std::size_t width) {
  // " 7 " at width 3 becomes 007, and an empty text becomes 000. Callers that want a blank cell
  // for no value must test for it first.
  std::string s = platform::Trim(t);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}
std::string Z3(std::string_view t) { return ZeroPad(t, 3); }
std::string Z3(long x) { return Z3(std::to_string(x)); }

// Blank for no code, else the code in three digits.
std::string ChannelCell(long code) { return code == 0 ? "   " : Z3(code); }
// Id 0 stands for none and keeps the three columns of a printed id.
std::string IdCell(long id) { return id == 0 ? "   " : Z3(id); }

// A table text at its full width even when the stored index is outside the
// table, so the columns after it stay where they belong.
std::string Padded(std::string text, std::size_t width) {
  // A text longer than the width is not cut.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The repeater-channel mark: interconnect and network letters in 5 columns.
std::string ChannelMarkCell(long mark) {
  if (mark == 0 || mark == 1) return Sp(5);
  std::string letters;
  if (mark & model::ChannelMark::Interconnect) letters += "I";
  if (mark & model::ChannelMark::Network) letters += "N";
  // "(I)" gets two blanks and "(IN)" one, so either fills the same five columns as the blank cell
  // above.
  return "(" + letters + ")" + Sp(1 + 2 - static_cast<int>(letters.size()));
}

// Thrown to end a report at a check point; what was sent stays printed.
struct ReportEnded {};

// One run of PrintReport: the printer, the page count and the status window.
class ReportRun {
 public:
  // The hooks are kept by reference and must outlive the run.
  explicit ReportRun(ReportHooks& hooks) : hooks_(hooks) {}

  void OpenStatus(const std::string& first) {
    Configuration& c = Config();
    // The lines go into the configuration as well as to the hook, because the default hook ignores
    // its arguments and relies on these fields.
    c.StatusText1 = first;
    c.StatusText2 = "Please Wait";
    c.StatusText3 = "<ESC : Abort>";
    if (hooks_.openStatusWindow) hooks_.openStatusWindow(c.StatusText1, c.StatusText2, c.StatusText3);
    statusOpen_ = true;
  }
  void CloseStatus() {
    // Makes a second call do nothing. Fault closes the window itself, and PrintReport closes it
    // again on its normal way out.
    if (!statusOpen_) return;
    statusOpen_ = false;
    if (hooks_.closeStatusWindow) hooks_.closeStatusWindow();
  }

  // Sends one line. After a fault nothing more goes to the printer: a
  // printer that failed once would only fail again, and each failure would
  // raise the alert anew.
  void Line(const std::string& text) {
    // Lines are counted even after a fault, when they are no longer sent.
    ++lineCount_;
    if (faulted_) return;
    try {
      // A form feed passes unchanged, as Printable would turn it into "?". It is recognised only
      // when it is the whole line, so a form feed within other text is still replaced.
      platform::LptWrite((text == kFormFeed ? text : Printable(text)) + "\r\n");
    } catch (const platform::Condition&) {
      Fault();
    }
  }
  void FormFeed() { Line(kFormFeed); }

  void PageHeader() {
    Line(Sp(34) + "- Page" + N(page_) + "-");
    Line("");
    Line("");
    Line("");
    // Set, not added to: the page starts here, and lines counted before it, such as the printer
    // test line, no longer matter.
    lineCount_ = 4;
  }
  void NextPage() {
    ++page_;
    PageHeader();
  }
  void PageCheck() {
    // Called after a block: a count of 55 lets the next block start on this page, and 56 ends the
    // page.
    if (lineCount_ < kPageLines) return;
    FormFeed();
    NextPage();
  }
  void EscapeCheck() {
    // Without a key hook the text is empty and never matches ESC. A key other than ESC is read
    // here and ignored.
    const std::string key = hooks_.readKey ? hooks_.readKey() : std::string();
    if (key == kEscape) throw ReportEnded{};
  }
  // The points where a report stops after a printer fault.
  void StopIfFaulted() const {
    // A fault does not throw by itself. Line merely stops sending, and the report runs on until it
    // reaches one of these checks.
    if (faulted_) throw ReportEnded{};
  }
  bool Faulted() const { return faulted_; }

  // Hands the report over (the spooler takes it only now); a failure there
  // is a fault like any other, unless one was shown already.
  void End() {
    // Called after a fault too, so the printer side is always told that the report is over. The
    // status is looked at only when no fault was shown, which keeps the alert to one per run.
    platform::LptEndReport();
    if (!faulted_ && platform::LptStatus() != 0) Fault();
  }

 private:
  // Every failure counts as a fault, whatever the status byte says: a failed
  // write that went unreported would leave the user with half a report.
  void Fault() {
    // Set before the alert is shown, so nothing further is sent. The status window is closed first
    // and does not stay open behind the alert.
    faulted_ = true;
    Config().ErrorClass = 1;
    CloseStatus();
    if (hooks_.showPrinterFault) hooks_.showPrinterFault();
  }

  ReportHooks& hooks_;
  // Page 1 gets its header directly from FirstPage; NextPage counts up before it prints one.
  int page_ = 1;
  // Lines on the current page, with the four header lines included.
  int lineCount_ = 0;
  bool statusOpen_ = false;
  bool faulted_ = false;
};

// ---------------------------------------------------------------------------
// The configuration report.

void SystemList(ReportRun& r, const Configuration& c) {
  if (c.SystemCount == 0) {
    r.Line(Sp(5) + "No system available");
    return;
  }
  // The second bound keeps the index within the systems the table is meant for, even if the count
  // read from a file is larger.
  for (int s = 1; s <= c.SystemCount && s <= model::kMaxSystems; ++s) {
    const SystemRecord& sys = c.SystemTable[s];
    // The extra blank for numbers below 10 puts the bracket in the same column for one and two
    // digits.
    std::string line = "     System" + std::string(s < 10 ? " " : "") + N(s) + " (" +
                       Padded(model::SystemTypeEntry(sys.systemType), 16);
    // A read leaves a system without groups with the range after the last
    // group (first = last + 1): no group either. The count is of the groups
    // listed below.
    const int count = model::GroupSlots(c, s).count();
    if (count < 1)
      line += ") does not have any group";
    else
      line += ") has" + N(count) + (count > 1 ? " groups" : " group");
    r.Line(line);
  }
}

void CommonDataLines(ReportRun& r, const model::CommonDataRecord& d) {
  // Home system 0 means none was chosen, and the stored group is then not printed.
  if (d.homeSystem == 0) {
    r.Line("     Home System" + Sp(22) + ": None");
    r.Line("     Home Group" + Sp(23) + ": None");
  } else {
    r.Line("     Home System" + Sp(22) + ":" + N(d.homeSystem));
    r.Line("     Home Group" + Sp(23) + ":" + N(d.homeGroup));
  }
  if (d.systemTagTimer == 0)
    r.Line("     System Tag Timer" + Sp(17) + ": Disable");
  else
    r.Line("     System Tag Timer" + Sp(17) + ":" + N(d.systemTagTimer) + " sec.");
  // The blanks bring each colon of this block to column 39: 5 in front, 10 for "Alert Tone" and 23
  // more make 38. A changed label needs its blanks adjusted to match.
  r.Line("     Alert Tone" + Sp(23) + ":" + ED(d.alertTone));
  r.Line("     Failsoft Alert" + Sp(5) + "   (Motorola) :" + ED(d.failsoftAlert));
  r.Line("     Auto Interconnect" + Sp(5) + "(Trunking) :" + ED(d.autoInterconnect));
  r.Line("     Phone Time-out Timer" "  (Trunking) :" + ED(d.phoneTimeOutTimer));
  if (d.scanEnabled > 0) r.Line("");
  r.Line("     Scan function" + Sp(20) + ":" + ED(d.scanEnabled));
}

void ScanPart(ReportRun& r, const model::CommonDataRecord& d) {
  r.Line("");
  r.Line(Sp(10) + "Scan Revert" + Sp(10) + ":" + HB(d.scanRevert));
  r.Line(Sp(10) + "RX Scan Resume Delay :" + HalfUnitText(d.rxScanResumeDelay, Unit::Seconds));
  r.Line(Sp(10) + "TX Scan Revert       :" + HB(d.txScanRevert));
  r.Line(Sp(10) + "TX Scan Resume Delay :" + HalfUnitText(d.txScanResumeDelay, Unit::Seconds));
  r.Line(Sp(10) + "Scan Timing for:");
  // The timing table is read from index 1, in the order conventional, Motorola, LTR.
  r.Line(Sp(13) + "Conventional with DCS :" + DW(d.scanTiming[1]));
  r.Line(Sp(13) + "Motorola Trunking     :" + DW(d.scanTiming[2]));
  r.Line(Sp(13) + "LTR Trunking          :" + DW(d.scanTiming[3]));
}

void DtmfPart(ReportRun& r, const model::CommonDataRecord& d) {
  r.Line(Sp(5) + "DTMF Function:");
  r.Line("");
  // Memory 10 is the one the DTMF screen labels Memory 0.
  for (int m = 1; m <= 10; ++m)
    r.Line(Sp(10) + "Memory" + N(m % 10) + " : " + platform::TrimLeft(d.dtmfMemory[m].view()));
}

void TimingLines(ReportRun& r, const model::CommonDataRecord& d) {
  r.Line(Sp(10) + "First Digit Delay Time :" + HalfUnitText(d.firstDigitDelay, Unit::Seconds));
  r.Line(Sp(10) + "PTT Hold Time          :" + HalfUnitText(d.pttHoldTime, Unit::Seconds));
  r.Line(Sp(10) + "Dial Speed On/Off      :" + Padded(model::DialSpeedEntry(d.dialSpeed), 9) +
         "msec.");
}

void FirstPage(ReportRun& r, const Configuration& c, const std::string& title) {
  r.PageHeader();
  // A single blank is the sign for no title, as PrintoutTitle and a cancelled title dialog leave
  // it. An empty text would print as a title line.
  if (title != " ") {
    r.Line(Sp(18) + title);
    r.Line("");
  }
  if (!c.SerialNumber.empty()) {
    r.Line(Sp(18) + "Serial No.: " + c.SerialNumber);
    r.Line("");
  }
  r.Line("");
  r.Line(Sp(18) + "************ QV 472R ************");
  r.Line("");
  r.Line(Sp(26) + "RADIO CONFIGURATION");
  r.Line("");
  SystemList(r, c);
  r.Line("");
  r.Line("");
  r.EscapeCheck();

  const model::CommonDataRecord& d = c.CommonData;
  r.StopIfFaulted();
  r.Line(Sp(29) + "COMMON DATA");
  r.Line("");
  CommonDataLines(r, d);
  r.StopIfFaulted();
  // The scan details are printed only when scanning is on; the line saying whether it is on comes
  // from CommonDataLines in either case.
  if (d.scanEnabled > 0) ScanPart(r, d);
  r.Line("");
  r.PageCheck();
  r.EscapeCheck();
  r.StopIfFaulted();
  DtmfPart(r, d);
  r.PageCheck();
  r.StopIfFaulted();
  TimingLines(r, d);
  // Ends the page whatever its length, so the systems start on a new one. ESC is tested after it,
  // which means that a report stopped here has already ejected its page.
  r.FormFeed();
  r.EscapeCheck();
}

// An item line: label from column 6, the colon in column 31.
void Item(ReportRun& r, const std::string& labelToColon, const std::string& value) {
  // The label must come padded to 25 characters for the colon to line up: "Border Offset" has 13
  // and gets 12 blanks. Some callers put the value into the label text and pass an empty value.
  r.Line(Sp(5) + labelToColon + value);
}

void TxTimeOutBlock(ReportRun& r, const SystemRecord& sys) {
  std::string line = "     TX Time-out Timer" + Sp(8) + ":" + ED(sys.txTimeOutEnabled);
  // The stored time is shown only while the timer is on. It is kept in half minutes, so 3 prints
  // as 1.5.
  if (sys.txTimeOutEnabled != 0)
    line += Sp(5) + "TX Time-out Time :" + HalfUnitText(sys.txTimeOutTime, Unit::Minutes);
  r.Line(line);
  r.Line("     TX Inhibit" + Sp(15) + ":" + ED(sys.txInhibit));
}

void FloatingLines(ReportRun& r, const SystemRecord& sys) {
  // System 0 means no floating system, and the stored group is then left out as well.
  if (sys.floatingSystem == 0) {
    r.Line("     Floating System          : None");
    r.Line("     Floating Group           : None");
  } else {
    r.Line("     Floating System          :" + N(sys.floatingSystem));
    r.Line("     Floating Group           :" + N(sys.floatingGroup));
  }
}

void ControlChannelBlock(ReportRun& r, const SystemRecord& sys) {
  r.Line("     Control Channels:");
  r.Line("");
  // Ten channels in two rows read downwards: the first row holds 1, 3, 5, 7 and 9, the second 2,
  // 4, 6, 8 and 10.
  for (int start = 1; start <= 2; ++start) {
    std::string line = Sp(8);
    for (int j = start; j <= 10; j += 2) {
      if (j != start) line += Sp(2);
      line += Padded(model::ChannelLabelText(j), 6) + ChannelCell(sys.channelCodes[j]);
    }
    r.Line(line);
  }
  r.Line("");
}

void RepeaterChannelBlock(ReportRun& r, const SystemRecord& sys) {
  r.Line("     Repeater Channels:");
  r.Line("");
  // Twenty channels in five rows of four: row 1 holds 1, 6, 11 and 16, and row 5 holds 5, 10, 15
  // and 20.
  for (int row = 1; row <= 5; ++row) {
    std::string line = Sp(8);
    for (int j = row; j <= 20; j += 5) {
      if (j != row) line += Sp(2);
      line += Padded(model::ChannelLabelText(j), 6) + ChannelCell(sys.channelCodes[j]) +
              ChannelMarkCell(sys.channelMarks[j]);
    }
    r.Line(line);
  }
  r.Line("");
}

std::string ToneText(const char* side, long type, long code) {
  const std::string s(side);
  // The side appears twice for a CTCSS tone, as in "RX: RX Tone =". A type outside the four known
  // ones gives an empty text, and the group line then simply ends there.
  switch (type) {
    case model::ToneType::NoTone: return s + ": No Tone";
    case model::ToneType::Ctcss: return s + ": " + s + " Tone =" + model::ToneCodeText(type, code);
    case model::ToneType::Dcs: return s + ": DCS Code =" + model::ToneCodeText(type, code);
    case model::ToneType::DcsInvert: return s + ": DCS Invert Code =" + model::ToneCodeText(type, code);
    default: return {};
  }
}

void ConventionalGroupLines(ReportRun& r, const GroupRecord& g) {
  const std::string tag = g.groupTag.str();
  r.Line(Sp(5) + "   Group " + tag + ": FCC CH.# = " + (g.fccChannel() == 0 ? "   " : Z3(g.fccChannel())) +
         "        ;  Simplex = " + (g.simplex() == 0 ? "Disable" : "Enable"));
  r.Line(Sp(5) + Sp(19) + "Tone LockOut = " + (g.toneLockout() == 0 ? "Disable;  " : "Enable ;  ") +
         ToneText("RX", g.rxToneType(), g.rxToneCode()));
  r.Line(Sp(5) + Sp(19) + "Squelch T.E. = " +
         (g.squelchTailElim() == 0 ? "Disable;  " : "Enable ;  ") +
         ToneText("TX", g.txToneType(), g.txToneCode()));
  r.Line(Sp(5) + Sp(15) + "    ANI TX Sequence =" + Padded(model::AniSequenceEntry(g.aniSequence()), 12));
}

void MotorolaGroupLine(ReportRun& r, const GroupRecord& g) {
  // Size code 0 prints as ten blanks, the same width as a three-column code with its seven blanks,
  // so the unit number does not move.
  const std::string size =
      g.sizeCode == 0 ? Sp(10) : Padded(model::SizeCodeEntry(g.sizeCode), 3) + Sp(7);
  r.Line(Sp(8) + g.groupTag.str() + "    " + Z3(g.fleetNumber.view()) + Sp(8) + size +
         Z3(g.unitNumber.view()) + Sp(7) + g.subfleet.str() + Sp(9) + Z3(g.failsoft.view()));
}

void LtrGroupLine(ReportRun& r, const GroupRecord& g) {
  const long ch = g.homeChannel();
  const std::string home = ch == 0 ? "NO" : " " + std::to_string(ch) + (ch < 10 ? " " : "");
  // The last column knows two words: any type other than Dispatch is printed as Network.
  r.Line(Sp(8) + g.groupTag.str() + " " + home + "   " + IdCell(g.txId()) + "   " + IdCell(g.rx1Id()) +
         "   " + IdCell(g.rx2Id()) + "   " + IdCell(g.rx3Id()) + Sp(6) + IdCell(g.blockDecodeStart()) +
         Sp(8) + IdCell(g.blockDecodeEnd()) + Sp(5) +
         (g.ltrGroupType() == model::LtrGroupType::Dispatch ? "Dispatch" : "Network"));
}

void GroupInformation(ReportRun& r, const Configuration& c, int s) {
  const Integer type = c.SystemTable[s].systemType;
  r.Line("     Group Information:");
  r.Line("");
  // Conventional groups get no column heading, because each of their lines carries its own labels.
  if (type == SystemType::MotorolaTrunking) {
    r.Line("        Group      Fleet#   Size Code   Unit#   Subfleet   Failsoft");
    r.Line("");
  } else if (type == SystemType::LtrTrunking) {
    r.Line("        Group    Home  TX    RX1   RX2   RX3   Start B.D.  End B.D. Grp.Type");
    r.Line("");
  }
  const model::SlotRange groups = model::GroupSlots(c, s);
  // A system's groups are one run of slots in GroupTable. For a system without groups the range
  // ends before it starts, and the loop does not run.
  for (int slot = groups.first; slot <= groups.last; ++slot) {
    r.StopIfFaulted();
    const GroupRecord& g = c.GroupTable[slot];
    if (type == SystemType::Conventional)
      ConventionalGroupLines(r, g);
    else if (type == SystemType::MotorolaTrunking)
      MotorolaGroupLine(r, g);
    else if (type == SystemType::LtrTrunking)
      LtrGroupLine(r, g);
    // Checked after a whole group, so the four lines of a conventional group stay together.
    // Starting from 55 lines, such a group brings the page to 59 before it is ended.
    r.PageCheck();
    r.EscapeCheck();
  }
  r.Line("");
  r.PageCheck();
}

void SystemSection(ReportRun& r, const Configuration& c, int s) {
  const SystemRecord& sys = c.SystemTable[s];
  // The flag counts for Motorola systems alone. It shows as "::" in the heading, and both marks
  // are four characters wide, so the line keeps its length.
  const bool motorolaFlag = sys.systemType == SystemType::MotorolaTrunking && sys.motorolaSystemFlag > 0;
  r.Line(Sp(5) + "*******************  SYSTEM" + N(s) + (motorolaFlag ? " :: " : " :  ") +
         Padded(model::SystemTypeEntry(sys.systemType), 16) + "  ******************* ");
  r.Line("");

  const std::string tag = "System Tag" + Sp(15) + ": " + platform::Trim(sys.systemTag.view());
  switch (sys.systemType) {
    case SystemType::Conventional:
      // The tag text already holds label, colon and value, hence the empty value.
      Item(r, tag, "");
      r.PageCheck();
      r.Line("");
      r.PageCheck();
      GroupInformation(r, c, s);
      // TxTimeOutBlock sends two lines, so five lines go out before the next page check. Lines
      // added here lengthen the possible overrun of the page.
      Item(r, "Talk Around Key" + Sp(10) + ":", ED(sys.talkAroundKey));
      Item(r, "Border Offset" + Sp(12) + ":", ED(sys.borderOffset));
      TxTimeOutBlock(r, sys);
      Item(r, "End Of TX Tone           :", ED(sys.endOfTxTone));
      r.PageCheck();
      Item(r, "Busy LockOut             :", ED(sys.busyLockout));
      Item(r, "Group Memory" + Sp(13) + ":", ED(sys.groupMemory));
      Item(r, "Monitor" + Sp(18) + ":", ED(sys.monitor()));
      Item(r, "Phone Interconnect       :", ED(sys.phoneInterconnect));
      Item(r, "Phone Connect" + Sp(10) + "  : ", platform::Trim(sys.phoneConnect().view()));
      r.PageCheck();
      Item(r, "Disconnect Code" + Sp(10) + ": ", platform::Trim(sys.disconnectCode.view()));
      r.PageCheck();
      break;
    case SystemType::MotorolaTrunking:
      Item(r, tag, "");
      r.PageCheck();
      // Padded to four places, so 1A prints as 001A.
      Item(r, "System ID" + Sp(16) + ": ", ZeroPad(sys.systemId().view(), 4));
      r.PageCheck();
      r.Line("");
      r.PageCheck();
      GroupInformation(r, c, s);
      ControlChannelBlock(r, sys);
      r.PageCheck();
      Item(r, "Connect Tone" + Sp(13) + ":", Padded(model::ConnectToneEntry(sys.connectTone), 8));
      Item(r, "Border Offset" + Sp(12) + ":", ED(sys.borderOffset));
      TxTimeOutBlock(r, sys);
      Item(r, "End Of TX Tone           :", ED(sys.endOfTxTone));
      r.PageCheck();
      Item(r, "Talk Permit" + Sp(13) + " :", ED(sys.talkPermit));
      Item(r, "Group Memory" + Sp(13) + ":", ED(sys.groupMemory));
      Item(r, "Busy LockOut             :", ED(sys.busyLockout));
      Item(r, "5 Channel Restriction    :", ED(sys.fiveChannelRestriction));
      Item(r, "Phone Interconnect       :", ED(sys.phoneInterconnect));
      r.PageCheck();
      FloatingLines(r, sys);
      Item(r, "Quick Access" + Sp(13) + ":", ED(sys.quickAccess));
      Item(r, "Busy Scan Hold" + Sp(10) + " :", ED(sys.busyScanHold));
      r.PageCheck();
      break;
    case SystemType::LtrTrunking:
      Item(r, tag, "");
      r.PageCheck();
      Item(r, "Area" + Sp(20) + " :", N(sys.area));
      r.Line("");
      r.PageCheck();
      GroupInformation(r, c, s);
      RepeaterChannelBlock(r, sys);
      r.PageCheck();
      Item(r, "Border Offset" + Sp(12) + ":", ED(sys.borderOffset));
      TxTimeOutBlock(r, sys);
      Item(r, "End Of TX Tone           :", ED(sys.endOfTxTone));
      Item(r, "Talk Permit" + Sp(13) + " :", ED(sys.talkPermit));
      r.PageCheck();
      Item(r, "Group Memory" + Sp(13) + ":", ED(sys.groupMemory));
      Item(r, "Talk Around Key" + Sp(10) + ":", ED(sys.talkAroundKey));
      Item(r, "Interconnect ID" + Sp(10) + ": ", platform::Trim(sys.interconnectId().view()));
      r.PageCheck();
      Item(r, "Disconnect Code" + Sp(10) + ": ", platform::Trim(sys.disconnectCode.view()));
      r.PageCheck();
      FloatingLines(r, sys);
      Item(r, "Busy Call Back" + Sp(10) + " :", ED(sys.busyCallBack));
      Item(r, "Auto TX At Floating      :", ED(sys.autoTxOnFloating));
      Item(r, "Block Decode Time" + Sp(5) + "   :", N(sys.blockDecodeTime()) + " sec.");
      r.PageCheck();
      break;
    // A system of unknown type gets its heading and the closing blank lines, but no details.
    default:
      break;
  }
  r.Line("");
  r.Line("");
  r.PageCheck();
  r.EscapeCheck();
}

void ConfigurationReport(ReportRun& r, const std::string& title) {
  const Configuration& c = Config();
  FirstPage(r, c, title);
  // FirstPage has already sent the form feed, so this prints just the header of the next page.
  r.NextPage();
  for (int s = 1; s <= c.SystemCount && s <= model::kMaxSystems; ++s) {
    r.StopIfFaulted();
    SystemSection(r, c, s);
  }
  // Ejects the last page, which is usually not full.
  r.FormFeed();
}

// ---------------------------------------------------------------------------
// The FCC code table: codes 1 to 341 on the left, 342 to 682 on the right.

void FccCodeReport(ReportRun& r) {
  constexpr int kRows = 341;
  // Seven pages of 50 rows would hold 350, enough for the 341 rows. This report has no numbered
  // header and no page check: five heading lines and 50 rows make 55 lines, one below the limit.
  for (int page = 1; page <= 7; ++page) {
    r.StopIfFaulted();
    r.Line("");
    r.Line(Sp(12) + "********************  FCC Codes  ********************");
    r.Line("");
    r.Line(Sp(5) + "Code   RX Freq.   TX Freq.            Code   RX Freq.   TX Freq.");
    r.Line("");
    // Page 2 covers rows 51 to 100. Page 7 starts at 301, and its end is cut from 350 to 341.
    const int first = 50 * (page - 1) + 1;
    const int last = std::min(first + 49, kRows);
    // Blocks of ten set how often a fault or ESC is noticed. The last block of page 7 starts at
    // 341 and prints that one row, pairing code 341 with 682.
    for (int block = first; block <= last; block += 10) {
      if (block != first) r.StopIfFaulted();
      for (int x = block; x < block + 10 && x <= last; ++x)
        r.Line(Sp(6) + model::FccCodeEntry(x) + Sp(12) + " " + std::to_string(x + kRows) +
               model::FccFrequencies(x + kRows));
      r.EscapeCheck();
    }
    if (page < 7) r.FormFeed();
  }
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {

ReportHooks DefaultHooks() {
  ReportHooks h;
  // The lines are in StatusText1..3 already; the window is 16 wide.
  h.openStatusWindow = [](const std::string&, const std::string&, const std::string&) {
    model::OpenStatusWindow(16);
  };
  // The window handle is looked up when the hook runs, not when the hooks are set up, since the
  // window is opened later.
  h.closeStatusWindow = [] { toolkit::CloseWindow(Config().StatusWindow); };
  h.showPrinterFault = [] {
    model::ShowAlert({.text = "Printer fault",
                      .frame = {.top = 6, .left = 22, .bottom = 9, .right = 58},
                      .buttons = {"Cancel"}});
  };
  h.askPrintoutTitle = [](std::string& title) { return AskPrintoutTitle(title); };
  h.readKey = [] { return platform::ReadKey(); };
  return h;
}

}  // namespace

ReportHooks& PrintHooks() {
  // Set up at the first call and shared from then on. The reference lets a caller swap single
  // hooks, and ResetPrintHooks puts all of the default ones back.
  static ReportHooks hooks = DefaultHooks();
  return hooks;
}

void ResetPrintHooks() { PrintHooks() = DefaultHooks(); }

int AskPrintoutTitle(std::string& title) {
  toolkit::DialogForm form({
      .top = 7, .left = 10, .bottom = 12, .right = 56,
      .texts = {{0, 15, " PRINTOUT TITLE "}, {1, 3, "Enter up to 40 characters:"}},
      .separatorRow = 5,
      // In the field the first button carries the default mark: Enter is "OK".
      .fields = {{" ", 3, 3, 40, 40, toolkit::FieldKind::Text, toolkit::FieldEnter::PressDefault}},
      .buttons = {{"OK", 6, 15}, {"Cancel", 6, 25}},
  });
  form.onPress = [](toolkit::DialogForm& f, int button) {
    // 0 and 1 become the result of Run; PrintReport gives up on 1.
    if (button == 1) f.End(0);
    if (button == 2) f.End(1);
  };
  const int result = form.Run();
  // The title is set on Cancel too, so the caller is never left with an earlier text.
  title = result == 0 ? PrintoutTitle(form.Text(1)) : " ";
  return result;
}

std::string PrintoutTitle(std::string_view entered) {
  std::string t = platform::Trim(entered);
  // Blanks alone count as no title and come back as the single blank that FirstPage looks for.
  return t.empty() ? " " : t;
}

void PrintReport(int kind) {
  if (kind != ReportKind::ConfigurationReport && kind != ReportKind::FccCodeReport) return;
  ReportHooks& hooks = PrintHooks();
  // Cleared at the start; Fault sets it to 1, so after the call the field tells whether printing
  // failed.
  Config().ErrorClass = 0;
  ReportRun run(hooks);
  run.OpenStatus("....Checking....");
  // A line of two blanks tries the printer before the user is asked for a title, so a fault shows
  // up at once.
  run.Line("  ");
  if (run.Faulted()) {
    run.CloseStatus();
    run.End();
    return;
  }
  run.CloseStatus();

  std::string title = " ";
  if (kind == ReportKind::ConfigurationReport) {
    // A missing hook counts as Cancel, so no configuration report is printed without the title
    // question.
    const int answer = hooks.askPrintoutTitle ? hooks.askPrintoutTitle(title) : 1;
    if (answer == 1) {
      // The test line alone is no printout: a spooler would spend a sheet on it.
      platform::LptReset();
      return;
    }
  }

  run.OpenStatus("....Printing....");
  // ReportEnded is the ordinary way out after ESC or a fault, so nothing is left to do in the
  // handler. End still runs afterwards and hands over what was sent before the stop.
  try {
    if (kind == ReportKind::ConfigurationReport)
      ConfigurationReport(run, title);
    else
      FccCodeReport(run);
  } catch (const ReportEnded&) {
  }
  // The spooler takes the report only now, and may take its time.
  run.End();
  // Closed after End, so the window stays up while the report is handed over. After a fault it is
  // closed already and this does nothing.
  run.CloseStatus();
}

}  // namespace shell
