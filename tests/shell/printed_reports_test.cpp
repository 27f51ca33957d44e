#include "shell/printed_reports.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/record_operations.h"
#include "model/reset_tables.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/fresh_program.h"
#include "tests/shell/main_screen_fixture.h"

namespace shell {
namespace {

namespace hl = platform::headless;
using model::Config;
using model::Configuration;
using model::GroupRecord;
using model::SystemRecord;
using model::SystemType;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/shell/fixtures/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t e = bytes.find("\r\n", i);
    if (e == std::string::npos) {
      out.push_back(bytes.substr(i) + "<no CR LF>");
      break;
    }
    out.push_back(bytes.substr(i, e - i));
    i = e + 2;
  }
  return out;
}

// Byte for byte, naming the first line that differs rather than dumping
// pages; the whole printout is left in the build directory to look at.
void ExpectSameReport(const std::string& actual, const std::string& expected, const std::string& what) {
  if (actual == expected) return;
  std::ofstream(std::string(QV_BINARY_DIR) + "/" + what + ".actual", std::ios::binary) << actual;
  const auto a = Lines(actual), e = Lines(expected);
  std::size_t i = 0;
  while (i < a.size() && i < e.size() && a[i] == e[i]) ++i;
  ADD_FAILURE() << what << ": first difference at line " << i + 1 << " of " << e.size()
                << "\n  expected: \"" << (i < e.size() ? e[i] : "<end>") << "\""
                << "\n  actual:   \"" << (i < a.size() ? a[i] : "<end>") << "\"";
}

// PATH as the test sets it, restored however the test ends.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) {
    const char* old = getenv("PATH");
    saved_ = old ? old : "";
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::string saved_;
};

int Count(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (std::size_t i = hay.find(needle); i != std::string::npos; i = hay.find(needle, i + 1)) ++n;
  return n;
}

// --- Configurations of each system type ---

GroupRecord& NewGroup(int slot, int system, const std::string& tag) {
  GroupRecord& g = Config().GroupTable[slot];
  g.ownerSystem = static_cast<model::Integer>(system);
  g.groupTag = tag;
  return g;
}

void Finish(int systems) {
  Config().SystemCount = static_cast<model::Integer>(systems);
  model::RebuildGroupRanges();
}

// One conventional system with enough groups to break a page among them,
// scan on, a title and a serial number.
void ConventionalConfiguration() {
  Configuration& c = Config();
  model::CommonDataRecord& d = c.CommonData;
  d.homeSystem = 1;
  d.homeGroup = 2;
  d.systemTagTimer = 5;
  d.alertTone = 1;
  d.failsoftAlert = 0;
  d.autoInterconnect = 1;
  d.phoneTimeOutTimer = 0;
  d.scanEnabled = 1;
  d.scanRevert = 1;
  d.rxScanResumeDelay = 255;
  d.txScanRevert = 0;
  d.txScanResumeDelay = 3;
  d.scanTiming[1] = 5;
  d.scanTiming[2] = 50;
  d.scanTiming[3] = 255;
  d.dtmfMemory[1] = "  911";
  d.dtmfMemory[2] = "5551234";
  d.dtmfMemory[10] = "0123456789*#P";
  d.firstDigitDelay = 1;
  d.pttHoldTime = 0;
  d.dialSpeed = 8;
  c.SerialNumber = "U12AB3F";

  SystemRecord& s = c.SystemTable[1];
  s.systemType = SystemType::Conventional;
  s.systemTag = "FIRE";
  s.talkAroundKey = 1;
  s.borderOffset = 0;
  s.txTimeOutEnabled = 1;
  s.txTimeOutTime = 3;
  s.txInhibit = 1;
  s.endOfTxTone = 1;
  s.busyLockout = 1;
  s.groupMemory = 0;
  s.monitor() = 1;
  s.phoneInterconnect = 1;
  s.phoneConnect() = "5551234P";
  s.disconnectCode = "#";

  GroupRecord& g1 = NewGroup(1, 1, "DISPATCH");
  g1.fccChannel() = 1;
  g1.simplex() = 1;
  g1.toneLockout() = 1;
  g1.rxToneType() = model::ToneType::Ctcss;
  g1.rxToneCode() = 1;
  g1.squelchTailElim() = 1;
  g1.txToneType() = model::ToneType::Dcs;
  g1.txToneCode() = 1;
  g1.aniSequence() = 3;
  GroupRecord& g2 = NewGroup(2, 1, "TAC 2");
  g2.fccChannel() = 602;
  g2.rxToneType() = model::ToneType::DcsInvert;
  g2.rxToneCode() = 104;
  g2.txToneType() = model::ToneType::Ctcss;
  g2.txToneCode() = 58;
  NewGroup(3, 1, "BLANK");  // FCC channel 0: a blank group
  for (int slot = 4; slot <= 13; ++slot) {
    GroupRecord& g = NewGroup(slot, 1, "GRP " + std::to_string(slot));
    g.fccChannel() = static_cast<model::Integer>(slot * 10);
  }
  Finish(1);
}

// A Motorola system as stored from its screen (" :: ") and one as reset
// (" :  ") without groups; home system none, tag timer off, scan off.
void MotorolaConfiguration() {
  Configuration& c = Config();
  model::CommonDataRecord& d = c.CommonData;
  d.homeSystem = 0;
  d.homeGroup = 3;
  d.systemTagTimer = 0;
  d.alertTone = 0;
  d.failsoftAlert = 1;
  d.scanEnabled = 0;
  d.firstDigitDelay = 20;
  d.pttHoldTime = 7;
  d.dialSpeed = 0;

  SystemRecord& s = c.SystemTable[1];
  s.systemType = SystemType::MotorolaTrunking;
  s.motorolaSystemFlag = 1;
  s.systemTag = "CITY";
  s.systemId() = "3F";
  s.channelCodes[1] = 1;
  s.channelCodes[2] = 682;
  s.channelCodes[3] = 45;
  s.channelCodes[10] = 100;
  s.connectTone = 0;
  s.borderOffset = 1;
  s.txTimeOutEnabled = 0;
  s.talkPermit = 1;
  s.fiveChannelRestriction = 1;
  s.quickAccess = 1;
  s.busyScanHold = 1;
  s.floatingSystem = 0;
  s.floatingGroup = 4;

  GroupRecord& g1 = NewGroup(1, 1, "FLEET1");
  g1.fleetNumber = "1";
  g1.sizeCode = 14;
  g1.unitNumber = "A5";
  g1.subfleet = "3";
  g1.failsoft = "602";
  GroupRecord& g2 = NewGroup(2, 1, "NOFLEET");  // blank fleet, size and failsoft
  g2.unitNumber = "FFF";
  g2.subfleet = "0";

  SystemRecord& s2 = c.SystemTable[2];
  s2.systemTag = "SYS 2";
  Finish(2);
}

// An LTR system with repeater marks, home channels 0, 5 and 12 and a
// floating system, and one without groups as read from a radio.
void LtrConfiguration() {
  Configuration& c = Config();
  model::CommonDataRecord& d = c.CommonData;
  d.homeSystem = 1;
  d.homeGroup = 1;
  d.phoneTimeOutTimer = 1;
  d.dtmfMemory[9] = "*#";

  SystemRecord& s = c.SystemTable[1];
  s.systemType = SystemType::LtrTrunking;
  s.systemTag = "LTR*1";
  s.area = 1;
  s.interconnectId() = "17";
  s.disconnectCode = "*";
  s.channelCodes[1] = 1;
  s.channelMarks[1] = model::ChannelMark::Programmed;
  s.channelCodes[2] = 22;
  s.channelMarks[2] = model::ChannelMark::Programmed | model::ChannelMark::Interconnect;
  s.channelCodes[7] = 333;
  s.channelMarks[7] = model::ChannelMark::Network;
  s.channelCodes[20] = 602;
  s.channelMarks[20] = model::ChannelMark::Interconnect | model::ChannelMark::Network;
  s.txTimeOutEnabled = 1;
  s.txTimeOutTime = 255;
  s.talkPermit = 1;
  s.talkAroundKey = 1;
  s.floatingSystem = 1;
  s.floatingGroup = 2;
  s.busyCallBack = 1;
  s.autoTxOnFloating = 1;
  s.blockDecodeTime() = 60;

  GroupRecord& g1 = NewGroup(1, 1, "NOHOME");
  g1.rx1Id() = 1;
  GroupRecord& g2 = NewGroup(2, 1, "HOME5");
  g2.homeChannel() = 5;
  g2.txId() = 12;
  g2.rx1Id() = 250;
  g2.rx2Id() = 7;
  g2.rx3Id() = 99;
  g2.blockDecodeStart() = 10;
  g2.blockDecodeEnd() = 200;
  g2.ltrGroupType() = model::LtrGroupType::Network;
  GroupRecord& g3 = NewGroup(3, 1, "HOME12");
  g3.homeChannel() = 12;
  g3.txId() = 3;

  // A system without groups as a read from the radio leaves it: its range
  // starts after the last group.
  SystemRecord& s2 = c.SystemTable[2];
  s2.systemType = SystemType::LtrTrunking;
  s2.systemTag = "EMPTY";
  Finish(2);
  c.GroupRange[2] = 4;
  c.GroupRange[12] = 3;
}

void NoSystem() { Finish(0); }

// --- The harness ---

// What the report did on screen, in order.
struct Recorder {
  std::vector<std::string> events;
  int titleAnswer = 0;
  std::string title = " ";
  std::function<void()> onFault;

  void Install() {
    ReportHooks& h = PrintHooks();
    h.openStatusWindow = [this](const std::string& a, const std::string& b, const std::string& c) {
      events.push_back("status " + a + " / " + b + " / " + c);
    };
    h.closeStatusWindow = [this] { events.push_back("close"); };
    h.showPrinterFault = [this] {
      events.push_back("Printer fault");
      if (onFault) onFault();
    };
    h.askPrintoutTitle = [this](std::string& t) {
      events.push_back("title?");
      t = title;
      return titleAnswer;
    };
  }
  int Faults() const {
    int n = 0;
    for (const auto& e : events) n += e == "Printer fault";
    return n;
  }
};

const std::string kChecking = "status ....Checking.... / Please Wait / <ESC : Abort>";
const std::string kPrinting = "status ....Printing.... / Please Wait / <ESC : Abort>";

class PrintedReports : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshConfiguration();
    platform::LptReset();
    platform::SetLptWaitMs(200);
    recorder = Recorder{};
    recorder.Install();
  }
  void TearDown() override {
    ResetPrintHooks();
    platform::LptReset();
    platform::SetLptWaitMs(10000);
    Config() = Configuration{};
  }

  // LPT1 as an empty regular file; returns what the report left in it.
  std::string PrintToFile(int kind) {
    dir.Write("LPT1", "");
    PrintReport(kind);
    return dir.Read("LPT1");
  }

  testdir::ScratchDir dir;  // installs a fresh headless machine
  Recorder recorder;
};

TEST_F(PrintedReports, ConfigurationReportOfEachSystemType) {
  struct Case { const char* fixture; void (*build)(); const char* title; };
  const Case cases[] = {
      {"report_conventional.txt", ConventionalConfiguration, "Fire Dept. North"},
      {"report_motorola.txt", MotorolaConfiguration, " "},
      {"report_ltr.txt", LtrConfiguration, "LTR"},
      {"report_no_system.txt", NoSystem, " "},
  };
  for (const Case& c : cases) {
    SetUp();
    c.build();
    // Whatever the radio's protection holds, it is nobody's business on paper.
    Config().PasswordFlag = "AA";
    Config().RadioPassword = "QZX7W3PK";
    Config().TypedPassword = "QZX7W3PK";
    recorder.title = c.title;
    const std::string printed = PrintToFile(ReportKind::ConfigurationReport);
    ExpectSameReport(printed, Fixture(c.fixture), c.fixture);
    EXPECT_EQ(printed.find("QZX7W3PK"), std::string::npos) << c.fixture;
    EXPECT_EQ(Config().ErrorClass, 0) << c.fixture;
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{kChecking, "close", "title?", kPrinting, "close"}))
        << c.fixture;
    TearDown();
  }
}

// Texts loaded from a data file may hold any byte: on paper a control byte
// would drive the printer (ESC starts a command, FF ejects the page).
TEST_F(PrintedReports, ControlBytesOfTextsPrintAsQuestionMarks) {
  ConventionalConfiguration();
  Config().SystemTable[1].systemTag = "F\x1bR\x7f";
  Config().GroupTable[1].groupTag = "DI\x0cPA\rCH";
  Config().SerialNumber = "U12\x1b" "B3F";
  recorder.title = "Fire Dept. North";
  const std::string printed = PrintToFile(ReportKind::ConfigurationReport);
  std::string expected = Fixture("report_conventional.txt");
  for (const auto& [was, now] : {std::pair<std::string, std::string>{": FIRE\r\n", ": F?R?\r\n"},
                                 {"Group DISPATCH:", "Group DI?PA?CH:"},
                                 {"Serial No.: U12AB3F", "Serial No.: U12?B3F"}}) {
    ASSERT_NE(expected.find(was), std::string::npos) << was;
    expected.replace(expected.find(was), was.size(), now);
  }
  ExpectSameReport(printed, expected, "report_control_bytes.txt");
  // The configuration keeps its bytes, as the data file does.
  EXPECT_EQ(Config().SystemTable[1].systemTag, "F\x1bR\x7f");
  EXPECT_EQ(Config().GroupTable[1].groupTag, "DI\x0cPA\rCH");
}

// The count of a system's groups is the number of groups the report lists,
// also for a damaged range: a last slot without a first lists none, a range
// past the table lists what the table holds.
TEST_F(PrintedReports, TheGroupCountIsOfTheGroupsListed) {
  struct Case {
    int system, first, last;
    const char* line;
  };
  const Case cases[] = {
      {2, 0, 3, "System  2  ( LTR TRUNK.     ) does not have any group"},
      {2, -2, 3, "System  2  ( LTR TRUNK.     ) does not have any group"},
      {1, 100, 140, "System  1  ( LTR TRUNK.     ) has 10  groups"},
  };
  for (const Case& k : cases) {
    SetUp();
    LtrConfiguration();
    Config().GroupRange[k.system] = static_cast<model::Integer>(k.first);
    Config().GroupRange[k.system + model::kMaxSystems] = static_cast<model::Integer>(k.last);
    recorder.title = "LTR";
    const std::string printed = PrintToFile(ReportKind::ConfigurationReport);
    EXPECT_NE(printed.find(k.line), std::string::npos) << k.first << ".." << k.last << "\n" << printed.substr(0, 1200);
    TearDown();
  }
}

TEST_F(PrintedReports, ReportLeavesTheConfigurationAsItWas) {
  LtrConfiguration();
  const auto before = std::make_unique<Configuration>(Config());
  PrintToFile(ReportKind::ConfigurationReport);
  EXPECT_EQ(Config().SystemTable, before->SystemTable);
  EXPECT_EQ(Config().GroupTable, before->GroupTable);
  EXPECT_EQ(Config().CommonData, before->CommonData);
  EXPECT_EQ(Config().GroupRange, before->GroupRange);
}

TEST_F(PrintedReports, FccCodeTable) {
  const std::string printed = PrintToFile(ReportKind::FccCodeReport);
  ExpectSameReport(printed, Fixture("fcc_code_table.txt"), "fcc_code_table.txt");

  const auto lines = Lines(printed);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "  ");  // the printer test comes first
  EXPECT_EQ(lines[6], "      001   851.0125   806.0125             342   859.5375   814.5375");
  EXPECT_EQ(lines.back(), "      341   859.5125   814.5125             682   868.0375   823.0375");
  EXPECT_EQ(Count(printed, "\x0c\r\n"), 6);
  EXPECT_EQ(Count(printed, "FCC Codes"), 7);
  EXPECT_EQ(Count(printed, "- Page"), 0);
  // No title is asked for this one.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{kChecking, "close", kPrinting, "close"}));
}

TEST_F(PrintedReports, EscapeEndsTheReportAtTheNextCheckPoint) {
  // FCC table: the first check follows the first ten rows.
  hl::PushKey(platform::key::Escape);
  std::string printed = PrintToFile(ReportKind::FccCodeReport);
  std::string full = Fixture("fcc_code_table.txt");
  auto lines = Lines(printed);
  ASSERT_EQ(lines.size(), 1u + 5 + 10);
  EXPECT_EQ(full.compare(0, printed.size(), printed), 0);
  EXPECT_EQ(lines.back().substr(0, 9), "      010");
  EXPECT_EQ(recorder.events.back(), "close");

  // Configuration report: any other key is dropped, one per check point;
  // the Esc at the second check (after the common data) ends it without a
  // form feed.
  TearDown();
  SetUp();
  ConventionalConfiguration();
  recorder.title = "Fire Dept. North";
  hl::PushText("x");
  hl::PushKey(platform::key::Escape);
  printed = PrintToFile(ReportKind::ConfigurationReport);
  full = Fixture("report_conventional.txt");
  lines = Lines(printed);
  EXPECT_EQ(full.compare(0, printed.size(), printed), 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(printed.find("DTMF Function"), std::string::npos);
  EXPECT_NE(printed.find("LTR Trunking          :"), std::string::npos);
  EXPECT_EQ(Count(printed, "\x0c"), 0);
  EXPECT_EQ(hl::PendingInput(), 0u);
}

TEST_F(PrintedReports, CancelInTheTitleDialogPrintsOnlyTheTestLine) {
  ConventionalConfiguration();
  recorder.titleAnswer = 1;
  EXPECT_EQ(PrintToFile(ReportKind::ConfigurationReport), "  \r\n");
  EXPECT_EQ(recorder.events, (std::vector<std::string>{kChecking, "close", "title?"}));
  EXPECT_EQ(Config().ErrorClass, 0);
}

TEST_F(PrintedReports, PrinterThatTakesNothingGivesOneFaultAndNothingElse) {
  // A full device refuses the test line: one alert, no title, no report.
  std::filesystem::create_symlink("/dev/full", dir / "LPT1");
  ConventionalConfiguration();
  PrintReport(ReportKind::ConfigurationReport);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{kChecking, "close", "Printer fault"}));
  EXPECT_EQ(Config().ErrorClass, 1);

  // Nothing at all: no LPT1 file and no spooler is a printer switched off.
  TearDown();
  SetUp();
  std::filesystem::remove(dir / "LPT1");
  {
    const ScopedPath noSpooler(dir.path());
    PrintReport(ReportKind::FccCodeReport);
  }
  EXPECT_EQ(recorder.events, (std::vector<std::string>{kChecking, "close", "Printer fault"}));
  EXPECT_EQ(Config().ErrorClass, 1);
}

TEST_F(PrintedReports, TheFaultAlertBeepsOnce) {
  ResetPrintHooks();
  std::filesystem::create_symlink("/dev/full", dir / "LPT1");
  hl::PushKey(platform::key::Enter);  // the alert's Cancel
  PrintReport(ReportKind::FccCodeReport);
  EXPECT_EQ(hl::PendingInput(), 0u);
  EXPECT_EQ(hl::Beeps(), 1);
  EXPECT_EQ(Config().ErrorClass, 1);
}

// A printer that fails in the middle of a report. The file size limit makes
// the writes fail from a known byte on; the alert lifts it again, so any line
// sent after the fault would land in the file.
TEST_F(PrintedReports, FaultMidReportIsShownOnceAndNothingMoreIsSent) {
  struct Case { int kind; void (*build)(); const char* fixture; std::size_t limit; };
  const Case cases[] = {
      {ReportKind::FccCodeReport, NoSystem, "fcc_code_table.txt", 1000},  // inside the first block
      {ReportKind::ConfigurationReport, ConventionalConfiguration, "report_conventional.txt", 3000},
  };
  for (const Case& c : cases) {
    SetUp();
    c.build();
    recorder.title = "Fire Dept. North";
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = c.limit;
    recorder.onFault = [&] { setrlimit(RLIMIT_FSIZE, &saved); };
    dir.Write("LPT1", "");
    setrlimit(RLIMIT_FSIZE, &small);
    PrintReport(c.kind);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(recorder.Faults(), 1) << c.fixture;
    EXPECT_EQ(Config().ErrorClass, 1) << c.fixture;
    EXPECT_EQ(dir.Read("LPT1"), Fixture(c.fixture).substr(0, c.limit)) << c.fixture;
    // The status window went with the alert and is not closed twice.
    const std::vector<std::string> tail(recorder.events.end() - 3, recorder.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{kPrinting, "close", "Printer fault"})) << c.fixture;
    TearDown();
  }
}

// Without an LPT1 file the whole report is one job for `lp`.
TEST_F(PrintedReports, PrintsThroughTheSpoolerWithoutAnLpt1File) {
  const char* oldPath = getenv("PATH");
  const ScopedPath withSpooler(dir / "bin:" + (oldPath ? oldPath : ""));
  dir.Write("bin/lp", "#!/bin/sh\ncat >> \"$QV_TEST_SPOOL\"\necho job >> \"$QV_TEST_SPOOL.jobs\"\n");
  std::filesystem::permissions(dir / "bin/lp", std::filesystem::perms::owner_all);
  setenv("QV_TEST_SPOOL", (dir / "spooled").c_str(), 1);
  platform::SetLptWaitMs(5000);

  PrintReport(ReportKind::FccCodeReport);
  EXPECT_EQ(recorder.Faults(), 0);
  ExpectSameReport(dir.Read("spooled"), Fixture("fcc_code_table.txt"), "spooled FCC table");
  EXPECT_EQ(dir.Read("spooled.jobs"), "job\n");

  // Cancel leaves no job behind for the test line alone.
  recorder.titleAnswer = 1;
  PrintReport(ReportKind::ConfigurationReport);
  EXPECT_EQ(dir.Read("spooled.jobs"), "job\n");

  // A spooler that refuses the job is a printer fault too, shown once.
  dir.Write("bin/lp", "#!/bin/sh\ncat > /dev/null\nexit 1\n");
  recorder.titleAnswer = 0;
  recorder.events.clear();
  PrintReport(ReportKind::ConfigurationReport);
  EXPECT_EQ(recorder.Faults(), 1);
  EXPECT_EQ(Config().ErrorClass, 1);
  // The printing window stays up while the spooler has the job.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{kChecking, "close", "title?", kPrinting, "close",
                                                       "Printer fault"}));

  unsetenv("QV_TEST_SPOOL");
}

TEST(PrintoutTitle, KeepsTheTitleWithoutOuterBlanks) {
  struct Case { const char* entered; const char* title; };
  const Case cases[] = {
      {" ", " "}, {"", " "}, {"      ", " "}, {"  Fire Dept.  ", "Fire Dept."}, {"A  B", "A  B"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintoutTitle(c.entered), c.title) << '"' << c.entered << '"';
}

// --- The dialog and windows of printing, as the user sees them ---

class PrintingOnScreen : public shell_test::MainScreenTest {
 protected:
  void SetUp() override {
    ResetPrintHooks();
    platform::SetLptWaitMs(200);
  }
  void TearDown() override {
    ResetPrintHooks();
    platform::LptReset();
    platform::SetLptWaitMs(10000);
  }
  // The dialog on its own; -1 when the keys ran out with it still open.
  static int AskTitle(std::string& title) {
    try {
      return AskPrintoutTitle(title);
    } catch (const hl::ScriptEnded&) {
      return -1;
    }
  }
};

TEST_F(PrintingOnScreen, TitleDialogLayout) {
  StartAndDraw();
  std::string title;
  ASSERT_EQ(AskTitle(title), -1);
  // The window's interior is rows 7 to 12, columns 10 to 56.
  EXPECT_EQ(hl::Text(6, 9, 1), "\u250c");
  EXPECT_EQ(hl::Text(6, 24, 16), " PRINTOUT TITLE ");
  EXPECT_EQ(hl::Text(6, 57, 1), "\u2510");
  EXPECT_EQ(hl::Text(7, 10, 47), "  Enter up to 40 characters:" + std::string(19, ' '));
  EXPECT_EQ(hl::Text(11, 9, 1), "\u251c");  // the separator on window row 5
  EXPECT_EQ(hl::Text(12, 10, 47), std::string(14, ' ') + "< OK >    < Cancel >" + std::string(13, ' '));
  EXPECT_EQ(hl::Text(13, 9, 1), "\u2514");
  EXPECT_EQ(hl::Attr(8, 30), 0x70);  // black on white
  // The field: 40 cells from window column 3, the focus in it, the cursor
  // on its first cell.
  for (int col = 12; col <= 51; ++col) EXPECT_EQ(hl::Attr(9, col), 0x07) << col;
  EXPECT_EQ(hl::Attr(9, 11), 0x70);
  EXPECT_EQ(hl::Attr(9, 52), 0x70);
  EXPECT_EQ(platform::Page().cursorRow0, 8);
  EXPECT_EQ(platform::Page().cursorCol0, 11);
  // "OK" carries the default mark.
  EXPECT_EQ(hl::Attr(12, 24) & 0x0F, 15);
  EXPECT_EQ(hl::Attr(12, 34) & 0x0F, 0);
}

TEST_F(PrintingOnScreen, TitleDialogAnswers) {
  struct Case {
    const char* what;
    std::function<void()> keys;
    int result;
    std::string title;
  };
  const Case cases[] = {
      {"typed, Enter in the field", [] { hl::PushText("  fire dept 2  "); hl::PushKey(platform::key::Enter); },
       0, "FIRE DEPT 2"},
      {"Enter alone", [] { hl::PushKey(platform::key::Enter); }, 0, " "},
      {"blanks only", [] { hl::PushText("    "); hl::PushKey(platform::key::Enter); }, 0, " "},
      {"Esc after typing", [] { hl::PushText("north"); hl::PushKey(platform::key::Escape); }, 1, " "},
      {"Tab to OK, Enter", [] { hl::PushText("north"); hl::PushKeys({platform::key::Tab, platform::key::Enter}); },
       0, "NORTH"},
      {"Tab to Cancel, Enter",
       [] { hl::PushText("north"); hl::PushKeys({platform::key::Tab, platform::key::Tab, platform::key::Enter}); },
       1, " "},
      {"Tab round to the field, typing goes on",
       [] {
         hl::PushText("ab");
         hl::PushKeys({platform::key::Tab, platform::key::Tab, platform::key::Tab});
         hl::PushText("c");
         hl::PushKey(platform::key::Enter);
       },
       0, "CAB"},  // back in the field the cursor is on its first cell
      {"mouse on Cancel", [] { hl::PushText("north"); hl::PushClick(12, 37); }, 1, " "},
      {"mouse on OK", [] { hl::PushText("north"); hl::PushClick(12, 26); }, 0, "NORTH"},
      {"a click in the field after Tab takes the focus back",
       [] {
         hl::PushKey(platform::key::Tab);
         hl::PushClick(9, 12);
         hl::PushText("x");
         hl::PushKey(platform::key::Enter);
       },
       0, "X"},
      {"at most 40 characters", [] { hl::PushText(std::string(45, 'a')); hl::PushKey(platform::key::Enter); },
       0, std::string(40, 'A')},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StartAndDraw();
    const std::string before = PageBytes();
    k.keys();
    std::string title = "stale";
    EXPECT_EQ(AskTitle(title), k.result) << hl::Dump();
    EXPECT_EQ(title, k.title);
    EXPECT_EQ(PageBytes(), before);  // the dialog is gone without a trace
  }
}

// F5 in the running program: the printer check and the printing each under
// the status window, the title dialog between them.
TEST_F(PrintingOnScreen, StatusWindowsWhilePrinting) {
  dir_.Write("LPT1", "");
  StartAndDraw();
  // What the user sees as each status window opens, and as the title is asked.
  std::vector<std::vector<std::string>> shown;
  auto look = [&shown] {
    shown.push_back({hl::Text(5, 28, 1), hl::Text(7, 29, 23), hl::Text(9, 29, 23), hl::Text(11, 29, 23),
                     hl::Text(13, 52, 1)});
  };
  const ReportHooks real = PrintHooks();
  PrintHooks().openStatusWindow = [&](const std::string& a, const std::string& b, const std::string& c) {
    real.openStatusWindow(a, b, c);
    look();
    EXPECT_EQ(hl::Attr(9, 29), 0x70);
  };
  PrintHooks().askPrintoutTitle = [&](std::string& t) {
    look();
    return real.askPrintoutTitle(t);
  };
  hl::PushKey(platform::key::F(5));
  hl::PushText("north");
  hl::PushKey(platform::key::Enter);
  EXPECT_FALSE(RunLoop());

  // Rows 6 to 12 and columns 29 to 51 inside the frame, the lines centred
  // on window rows 2, 4 and 6.
  auto window = [](const char* first) {
    return std::vector<std::string>{"\u250c", first, "     Please Wait       ", "     <ESC : Abort>     ",
                                    "\u2518"};
  };
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], window("   ....Checking....    "));
  // The checking window is gone before the title is asked for.
  EXPECT_EQ(shown[1], (std::vector<std::string>{" ", std::string(23, ' '), std::string(23, ' '),
                                                std::string(23, ' '), " "}));
  EXPECT_EQ(shown[2], window("   ....Printing....    "));
  const auto lines = Lines(dir_.Read("LPT1"));
  ASSERT_GT(lines.size(), 6u);
  EXPECT_EQ(lines[0], "  ");
  EXPECT_EQ(lines[5], std::string(18, ' ') + "NORTH");
}

TEST_F(PrintingOnScreen, PrintedReportLeavesTheMainScreenAsItWas) {
  dir_.Write("LPT1", "");
  StartAndDraw();
  const std::string before = PageBytes();
  hl::PushKey(platform::key::F(5));
  hl::PushKey(platform::key::Enter);
  EXPECT_FALSE(RunLoop());
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(toolkit::State().OpenWindowCount, 0) << hl::Dump();
  ExpectSameReport(dir_.Read("LPT1"), Fixture("report_no_system.txt"), "F5 report");
}

TEST_F(PrintingOnScreen, PrinterFaultAlertReplacesTheStatusWindow) {
  std::filesystem::create_symlink("/dev/full", dir_ / "LPT1");
  StartAndDraw();
  hl::PushKey(platform::key::F(5));
  EXPECT_FALSE(RunLoop());  // the keys run out with the alert up
  const std::string screen = hl::Dump();
  EXPECT_NE(screen.find("Printer fault"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Checking"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("PRINTOUT TITLE"), std::string::npos) << screen;
  EXPECT_NE(hl::Text(9, 22, 37).find("Cancel"), std::string::npos) << screen;
  EXPECT_EQ(hl::Beeps(), 1);
}

}  // namespace
}  // namespace shell
