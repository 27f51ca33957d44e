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
#include "tests/transfer/config_builder.h"

namespace shell_test {
namespace {

using model::ChannelMark;
using model::Integer;
using model::SystemType;

// Groups tagged by their slot.
model::GroupRecord& Group(transfer_test::ConfigBuilder& b, int s) {
  model::GroupRecord& g = b.AddGroup(s);
  g.groupTag = "G" + std::to_string(b.c.GroupCount);
  return g;
}

// Every block the image has, with values on both sides of each rule that
// does not read back as it was written.
void BuildRichConfiguration() {
  transfer_test::ConfigBuilder b(model::Config());
  model::Configuration& c = b.c;
  auto& com = c.CommonData;
  transfer_test::SetRichCommonData(com);
  const char* memories[10] = {"5551212", "", "911*#P", "1 2", "0123456789012345", "ab9", "#", "*", "P", "12345678"};
  for (int m = 1; m <= 10; ++m) com.dtmfMemory[m] = memories[m - 1];
  com.aniCode = "P123*#";

  // 1: conventional, every option, groups across the tone pairings.
  auto& conv = b.AddSystem(SystemType::Conventional);
  conv.systemTag = "HARBOUR";
  transfer_test::SetEveryConventionalOption(conv);
  conv.talkPermit = 1;  // not a conventional option: not written
  conv.phoneConnect() = "9P1*# 0";
  conv.floatingSystem = 2;  // conventional systems float nowhere
  conv.floatingGroup = 1;
  for (const auto& cg : transfer_test::kConventionalGroups) cg.Into(Group(b, 1));
  c.GroupTable[c.GroupCount].groupTag = "lower ca";

  // 2: Motorola, a group for every size code with the highest digits its
  // limits allow, and blanks around and inside the numbers.
  auto& moto = b.AddSystem(SystemType::MotorolaTrunking);
  moto.systemTag = "MOTO";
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
  moto.floatingGroup = 1;  // system 3 has one group
  moto.fiveChannelRestriction = 1;
  moto.quickAccess = 1;
  moto.phoneInterconnect = 1;
  for (int k = 1; k <= 10; ++k) moto.channelCodes[k] = static_cast<Integer>(k == 4 ? 0 : k == 10 ? 602 : k * 61);
  struct MotoGroup {
    Integer code;
    const char *fleet, *sub, *unit, *failsoft;
  };
  const MotoGroup motoGroups[] = {
      {1, "735", "2", "009", "602"}, {2, "70F", "7", "03F", ""},   {3, "707", "7", "07F", "1"},
      {4, "700", "F", "1FF", ""},    {5, "73F", "3", "01F", "42"}, {6, "71F", "7", "01F", ""},
      {7, "71F", "3", "03F", ""},    {8, "70F", "3", "07F", "17"}, {9, "707", "3", "0FF", ""},
      {10, "703", "7", "0FF", ""},   {11, "701", "F", "0FF", ""},  {12, "600", "F", "3FF", ""},
      {13, "400", "F", "7FF", "5"},  {14, "000", "D", "C01", ""},  {1, "0", "0", "0", "8"},
      {2, "1", "0", "1", ""},        {4, " 0", "", "1 2", ""},
  };
  for (const auto& m : motoGroups) {
    auto& g = Group(b, 2);
    g.sizeCode = m.code;
    g.fleetNumber = m.fleet;
    g.subfleet = m.sub;
    g.unitNumber = m.unit;
    g.failsoft = m.failsoft;
  }

  // 3: Motorola with the other restriction and access pair.
  auto& moto2 = b.AddSystem(SystemType::MotorolaTrunking);
  moto2.systemTag = "M2";
  moto2.quickAccess = 1;
  moto2.connectTone = 0;
  moto2.systemId() = "";
  moto2.txTimeOutEnabled = 1;
  moto2.txTimeOutTime = 1;
  moto2.channelCodes[10] = 1;
  auto& m2 = Group(b, 3);
  m2.sizeCode = 14;
  m2.unitNumber = "1";

  // 4: LTR, area 1, a data rate below the range.
  auto& ltr = b.AddSystem(SystemType::LtrTrunking);
  ltr.systemTag = "LTR ONE";
  transfer_test::SetEveryLtrOption(ltr);
  ltr.floatingSystem = 2;  // the system with the most groups
  ltr.txTimeOutTime = 255;
  ltr.busyLockout = 1;  // not an LTR option
  ltr.dataRate = 0;
  transfer_test::SetEveryLtrGroupField(Group(b, 4));
  Group(b, 4).rx3Id() = 7;
  auto& l3 = Group(b, 4);
  l3.txId() = 0;
  l3.rx2Id() = 249;
  l3.homeChannel() = 0;
  l3.ltrGroupType() = model::LtrGroupType::Dispatch;

  // 5: LTR, area 0, a data rate above the range, no interconnect ID.
  auto& ltr2 = b.AddSystem(SystemType::LtrTrunking);
  ltr2.systemTag = "LTR TWO";
  ltr2.interconnectId() = "";
  ltr2.dataRate = 42;
  ltr2.busyCallBack = 1;
  ltr2.disconnectCode = "P";
  ltr2.blockDecodeTime() = 0;
  for (int k = 17; k <= 20; ++k) {
    ltr2.channelCodes[k] = static_cast<Integer>(k == 20 ? 681 : 600 + k - 17);
    ltr2.channelMarks[k] = ChannelMark::Programmed;
  }
  Group(b, 5).rx1Id() = 99;

  // 6: conventional, the options off.
  auto& conv2 = b.AddSystem(SystemType::Conventional);
  conv2.systemTag = "";
  conv2.monitor() = 0;
  conv2.phoneInterconnect = 0;
  Group(b, 6).fccChannel() = 17;

  // 7: LTR at the top of the data rate range, interconnect ID blank.
  auto& ltr3 = b.AddSystem(SystemType::LtrTrunking);
  ltr3.systemTag = "12345678";
  ltr3.dataRate = 41;
  ltr3.interconnectId() = "";
  ltr3.groupMemory = 0;
  ltr3.channelCodes[9] = 9;
  Group(b, 7).rx2Id() = 1;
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
