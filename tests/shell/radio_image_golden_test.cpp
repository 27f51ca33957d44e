// A rich configuration programmed into the simulated radio and read back,
// compared byte for byte with stored images: the radio's memory after
// Transfer > Program, the configuration programming leaves (it mends an LTR
// data rate out of range), and the configuration Transfer > Read makes of
// that memory, each kept as the data file it saves as.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "model/configuration.h"
#include "shell/data_file.h"
#include "shell/transfer_commands.h"
#include "tests/shell/transfer_fixture.h"

namespace shell_test {
namespace {

using model::ChannelMark;
using model::Integer;
using model::SystemType;
using model::ToneType;

model::GroupRecord& Group(int s) {
  model::Configuration& c = model::Config();
  model::GroupRecord& g = c.GroupTable[++c.GroupCount];
  g = model::GroupRecord{};
  g.ownerSystem = static_cast<Integer>(s);
  g.groupTag = "G" + std::to_string(c.GroupCount);
  return g;
}

model::SystemRecord& System(Integer type, const char* tag) {
  model::Configuration& c = model::Config();
  model::SystemRecord& s = c.SystemTable[++c.SystemCount];
  s = model::SystemRecord{};
  s.systemType = type;
  s.systemTag = tag;
  return s;
}

// Every block the image has, with values on both sides of each rule that
// does not read back as it was written.
void BuildRichConfiguration() {
  model::Configuration& c = model::Config();
  auto& com = c.CommonData;
  com.homeSystem = 2;
  com.homeGroup = 3;
  com.systemTagTimer = 0;
  com.alertTone = 0;
  com.failsoftAlert = 1;
  com.autoInterconnect = 1;
  com.phoneTimeOutTimer = 1;
  com.scanEnabled = 1;
  com.rxScanResumeDelay = 255;
  com.txScanResumeDelay = 0;
  com.txScanRevert = 1;
  com.scanRevert = 1;
  com.scanParamA = {{7, 8, 9}};
  com.scanTiming = {{1, 128, 255}};
  const char* memories[10] = {"5551212", "", "911*#P", "1 2", "0123456789012345", "ab9", "#", "*", "P", "12345678"};
  for (int m = 1; m <= 10; ++m) com.dtmfMemory[m] = memories[m - 1];
  com.firstDigitDelay = 200;
  com.pttHoldTime = 9;
  com.dialSpeed = 8;
  com.aniCode = "P123*#";

  // 1: conventional, every option, five groups across the tone pairings.
  auto& conv = System(SystemType::Conventional, "HARBOUR");
  conv.groupMemory = 0;
  conv.borderOffset = 1;
  conv.txTimeOutEnabled = 1;
  conv.txTimeOutTime = 30;
  conv.txInhibit = 1;
  conv.endOfTxTone = 1;
  conv.busyLockout = 1;
  conv.monitor() = 1;
  conv.talkAroundKey = 1;
  conv.talkPermit = 1;  // not a conventional option: not written
  conv.phoneInterconnect = 1;
  conv.phoneConnect() = "9P1*# 0";
  conv.disconnectCode = "#";
  conv.floatingSystem = 2;  // conventional systems float nowhere
  conv.floatingGroup = 1;
  struct ConvGroup {
    Integer fcc, simplex, rxType, txType, rxCode, txCode, squelch, ani, lockout;
  };
  const ConvGroup convGroups[] = {
      {100, 1, ToneType::Ctcss, ToneType::Ctcss, 12, 58, 1, 1, 1},
      {602, 0, ToneType::Dcs, ToneType::DcsInvert, 100, 104, 0, 3, 0},
      {555, 0, ToneType::NoTone, ToneType::NoTone, 5, 6, 0, 0, 0},
      {1, 1, ToneType::DcsInvert, ToneType::DcsInvert, 1, 2, 1, 2, 1},
      {300, 0, ToneType::DcsInvert, ToneType::Dcs, 7, 8, 0, 0, 0},
      {301, 0, ToneType::Ctcss, ToneType::Ctcss, 9, 10, 0, 1, 0},
      {302, 0, ToneType::Ctcss, ToneType::Dcs, 11, 12, 0, 2, 0},
  };
  for (const auto& cg : convGroups) {
    auto& g = Group(1);
    g.fccChannel() = cg.fcc;
    g.simplex() = cg.simplex;
    g.rxToneType() = cg.rxType;
    g.txToneType() = cg.txType;
    g.rxToneCode() = cg.rxCode;
    g.txToneCode() = cg.txCode;
    g.squelchTailElim() = cg.squelch;
    g.aniSequence() = cg.ani;
    g.toneLockout() = cg.lockout;
  }
  c.GroupTable[c.GroupCount].groupTag = "lower ca";

  // 2: Motorola, a group for every size code and a few beyond them.
  auto& moto = System(SystemType::MotorolaTrunking, "MOTO");
  moto.txTimeOutEnabled = 0;
  moto.txTimeOutTime = 30;  // not written while the timer is off
  moto.busyLockout = 1;
  moto.talkPermit = 1;
  moto.talkAroundKey = 1;  // not a Motorola option
  moto.busyScanHold = 1;
  moto.motorolaSystemFlag = 1;
  moto.connectTone = 7;
  moto.systemId() = "12B";
  moto.floatingSystem = 3;
  moto.floatingGroup = 4;
  moto.fiveChannelRestriction = 1;
  moto.quickAccess = 1;
  moto.phoneInterconnect = 1;
  for (int k = 1; k <= 10; ++k) moto.channelCodes[k] = static_cast<Integer>(k == 4 ? 0 : k == 10 ? 602 : k * 61);
  struct MotoGroup {
    Integer code;
    const char *fleet, *sub, *unit, *failsoft;
  };
  const MotoGroup motoGroups[] = {
      {1, "735", "2", "009", "602"}, {2, "1F7", "7", "0AB", ""},   {3, "F3F", "3", "FFF", "1"},
      {4, "000", "1", "123", "999"}, {5, "7E7", "6", "0C5", "42"}, {6, "7F9", "7", "E12", ""},
      {7, "10A", "3", "055", ""},    {8, "7FF", "3", "3CF", "17"}, {9, "1E3", "0", "0FF", ""},
      {10, "7C7", "7", "0EF", ""},   {11, "7BF", "F", "0DF", ""},  {12, "3 ", "F", "9FF", ""},
      {13, "1", "7F", "F7F", "5"},   {14, "000", "D", "C01", ""},  {15, "123", "4", "567", "8"},
      {15, "123", "4", "567", ""},   {4, " 12", "", "1234", ""},
  };
  for (const auto& m : motoGroups) {
    auto& g = Group(2);
    g.sizeCode = m.code;
    g.fleetNumber = m.fleet;
    g.subfleet = m.sub;
    g.unitNumber = m.unit;
    g.failsoft = m.failsoft;
  }

  // 3: Motorola with the other restriction and access pair.
  auto& moto2 = System(SystemType::MotorolaTrunking, "M2");
  moto2.quickAccess = 1;
  moto2.connectTone = 0;
  moto2.systemId() = "";
  moto2.txTimeOutEnabled = 1;
  moto2.txTimeOutTime = 1;
  moto2.channelCodes[10] = 1;
  auto& m2 = Group(3);
  m2.sizeCode = 14;
  m2.unitNumber = "1";

  // 4: LTR, area 1, a data rate below the range.
  auto& ltr = System(SystemType::LtrTrunking, "LTR ONE");
  ltr.txTimeOutEnabled = 1;
  ltr.txTimeOutTime = 255;
  ltr.endOfTxTone = 1;
  ltr.talkAroundKey = 1;
  ltr.talkPermit = 1;
  ltr.busyLockout = 1;  // not an LTR option
  ltr.busyCallBack = 1;
  ltr.autoTxOnFloating = 1;
  ltr.interconnectId() = "250";
  ltr.area = 1;
  ltr.floatingSystem = 10;
  ltr.floatingGroup = 15;
  ltr.disconnectCode = "*";
  ltr.blockDecodeTime() = 60;
  ltr.dataRate = 0;
  for (int k = 1; k <= 20; ++k) {
    if (k % 5 == 0) continue;
    ltr.channelCodes[k] = static_cast<Integer>(k * 29);
    ltr.channelMarks[k] = static_cast<Integer>(ChannelMark::Programmed | (k % 2 ? ChannelMark::Interconnect : 0) |
                                               (k % 3 ? ChannelMark::Network : 0));
  }
  auto& l1 = Group(4);
  l1.txId() = 250;
  l1.rx1Id() = 1;
  l1.rx2Id() = 2;
  l1.rx3Id() = 3;
  l1.blockDecodeStart() = 10;
  l1.blockDecodeEnd() = 20;
  l1.homeChannel() = 20;
  l1.ltrGroupType() = model::LtrGroupType::Network;
  Group(4).rx3Id() = 7;
  auto& l3 = Group(4);
  l3.txId() = 255;
  l3.rx2Id() = 254;
  l3.homeChannel() = 0;
  l3.ltrGroupType() = model::LtrGroupType::Dispatch;

  // 5: LTR, area 0, a data rate above the range, interconnect ID 0.
  auto& ltr2 = System(SystemType::LtrTrunking, "LTR TWO");
  ltr2.interconnectId() = "0";
  ltr2.dataRate = 42;
  ltr2.busyCallBack = 1;
  ltr2.disconnectCode = "P";
  ltr2.blockDecodeTime() = 0;
  for (int k = 17; k <= 20; ++k) {
    ltr2.channelCodes[k] = static_cast<Integer>(600 + k - 17);
    ltr2.channelMarks[k] = ChannelMark::Programmed;
  }
  Group(5).rx1Id() = 99;

  // 6: conventional, the options off.
  auto& conv2 = System(SystemType::Conventional, "");
  conv2.monitor() = 0;
  conv2.phoneInterconnect = 0;
  Group(6).fccChannel() = 17;

  // 7: LTR at the top of the data rate range, interconnect ID blank.
  auto& ltr3 = System(SystemType::LtrTrunking, "12345678");
  ltr3.dataRate = 41;
  ltr3.interconnectId() = "";
  ltr3.groupMemory = 0;
  ltr3.channelCodes[9] = 9;
  Group(7).rx2Id() = 1;
  model::RebuildGroupRanges();
}

std::string Hex(int byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

// The radio's memory, 16 bytes a line after the address.
std::string MemoryText(const std::array<uint8_t, tools::kMemorySize>& memory) {
  std::string out;
  for (int a = 0; a < tools::kMemorySize; a += 16) {
    out += Hex(a >> 8) + Hex(a & 0xFF) + " ";
    for (int k = 0; k < 16; ++k) out += Hex(memory[a + k]);
    out += "\n";
  }
  return out;
}

std::string DataFileText(const model::Configuration& c) {
  std::string out;
  for (const std::string& line : shell::EncodeDataFile(c)) out += line + "\n";
  return out;
}

std::string FixturePath(const std::string& name) { return std::string(QV_SOURCE_DIR) + "/tests/shell/fixtures/" + name; }

// The stored text; with QV_WRITE_GOLDEN set, the text is stored first.
std::string Golden(const std::string& name, const std::string& actual) {
  if (std::getenv("QV_WRITE_GOLDEN")) std::ofstream(FixturePath(name), std::ios::binary) << actual;
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(TransferTest, ARichConfigurationProgramsAndReadsBackAsStored) {
  BuildRichConfiguration();
  Connect();
  Give({{kMonitorPrompt, platform::key::Enter}, kNoProtection, {"QV472R radio is programmed", platform::key::Enter}});
  ASSERT_TRUE(Run(shell::RunProgramCommand));
  StopRadio();
  EXPECT_EQ(MemoryText(radio_->memory()), Golden("rich_radio_memory.txt", MemoryText(radio_->memory())));
  EXPECT_EQ(DataFileText(model::Config()), Golden("rich_programmed.dat", DataFileText(model::Config())));

  const auto memory = radio_->memory();
  NewRadio().memory() = memory;
  Connect();
  model::Config() = model::Configuration{};
  Give({{kMonitorPrompt, platform::key::Enter}, {"Successfully read from", platform::key::Enter}});
  ASSERT_TRUE(Run(shell::RunReadCommand));
  EXPECT_EQ(DataFileText(model::Config()), Golden("rich_read.dat", DataFileText(model::Config())));
}

}  // namespace
}  // namespace shell_test
