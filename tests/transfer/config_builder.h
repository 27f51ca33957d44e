#pragma once
// Small configurations for the image tests, built the way the record
// operations leave them: systems in slots 1.., their groups consecutive. And
// the pieces of a rich configuration, values on both sides of the image's
// rules, that the round trip and the stored-image test share.
#include <memory>

#include "model/configuration.h"
#include "transfer/radio_image.h"

namespace transfer_test {

struct ConfigBuilder {
  // A configuration of its own, or one given (the program's, for the tests
  // that run the commands).
  ConfigBuilder() : config(std::make_unique<model::Configuration>()), c(*config) {}
  explicit ConfigBuilder(model::Configuration& into) : c(into) {}

  std::unique_ptr<model::Configuration> config;
  model::Configuration& c;

  model::SystemRecord& AddSystem(model::Integer type, int groups = 0) {
    const int s = ++c.SystemCount;
    c.SystemTable[s] = model::SystemRecord{};
    c.SystemTable[s].systemType = type;
    for (int g = 0; g < groups; ++g) AddGroup(s);
    return c.SystemTable[s];
  }
  model::GroupRecord& AddGroup(int s) {
    const int slot = ++c.GroupCount;
    c.GroupTable[slot] = model::GroupRecord{};
    c.GroupTable[slot].ownerSystem = static_cast<model::Integer>(s);
    if (c.GroupRange[s] == 0) c.GroupRange[s] = static_cast<model::Integer>(slot);
    c.GroupRange[s + 10] = static_cast<model::Integer>(slot);
    return c.GroupTable[slot];
  }
  std::array<std::string, transfer::kDirectoryBlocks> Directory() const {
    const auto units = transfer::AllocateUnits(c);
    std::array<std::string, transfer::kDirectoryBlocks> blocks;
    for (int b = 1; b <= transfer::kDirectoryBlocks; ++b) blocks[b - 1] = transfer::EncodeDirectoryBlock(c, units, b);
    return blocks;
  }
};

// ---- pieces of a rich configuration ----

// Every common data field away from its reset value, but the DTMF memories
// and the ANI code.
inline void SetRichCommonData(model::CommonDataRecord& com) {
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
  com.firstDigitDelay = 200;
  com.pttHoldTime = 9;
  com.dialSpeed = 8;
}

// Every option of a conventional system on, but its phone connect code.
inline void SetEveryConventionalOption(model::SystemRecord& s) {
  s.groupMemory = 0;
  s.borderOffset = 1;
  s.txTimeOutEnabled = 1;
  s.txTimeOutTime = 30;
  s.txInhibit = 1;
  s.endOfTxTone = 1;
  s.busyLockout = 1;
  s.monitor() = 1;
  s.talkAroundKey = 1;
  s.phoneInterconnect = 1;
  s.disconnectCode = "#";
}

// Conventional groups across the tone pairings.
struct ConventionalGroup {
  model::Integer fcc, simplex, rxType, txType, rxCode, txCode, squelch, ani, lockout;
  void Into(model::GroupRecord& g) const {
    g.fccChannel() = fcc;
    g.simplex() = simplex;
    g.rxToneType() = rxType;
    g.txToneType() = txType;
    g.rxToneCode() = rxCode;
    g.txToneCode() = txCode;
    g.squelchTailElim() = squelch;
    g.aniSequence() = ani;
    g.toneLockout() = lockout;
  }
};
inline constexpr ConventionalGroup kConventionalGroups[] = {
    {100, 1, model::ToneType::Ctcss, model::ToneType::Ctcss, 12, 58, 1, 1, 1},
    {602, 0, model::ToneType::Dcs, model::ToneType::DcsInvert, 100, 104, 0, 3, 0},
    {555, 0, model::ToneType::NoTone, model::ToneType::NoTone, 5, 6, 0, 0, 0},
    {1, 1, model::ToneType::DcsInvert, model::ToneType::DcsInvert, 1, 2, 1, 2, 1},
    {300, 0, model::ToneType::DcsInvert, model::ToneType::Dcs, 7, 8, 0, 0, 0},
    {301, 0, model::ToneType::Ctcss, model::ToneType::Ctcss, 9, 10, 0, 1, 0},
    {302, 0, model::ToneType::Ctcss, model::ToneType::Dcs, 11, 12, 0, 2, 0},
};

// Every option of an LTR system in area 1 on, but its time-out time and data
// rate; every channel but each fifth programmed, with the interconnect and
// network marks mixed.
inline void SetEveryLtrOption(model::SystemRecord& s) {
  s.txTimeOutEnabled = 1;
  s.endOfTxTone = 1;
  s.talkAroundKey = 1;
  s.talkPermit = 1;
  s.busyCallBack = 1;
  s.autoTxOnFloating = 1;
  s.interconnectId() = "250";
  s.area = 1;
  s.floatingSystem = 10;
  s.floatingGroup = 15;
  s.disconnectCode = "*";
  s.blockDecodeTime() = 60;
  for (int k = 1; k <= 20; ++k) {
    if (k % 5 == 0) continue;
    s.channelCodes[k] = static_cast<model::Integer>(k * 29);
    s.channelMarks[k] = static_cast<model::Integer>(model::ChannelMark::Programmed |
                                                    (k % 2 ? model::ChannelMark::Interconnect : 0) |
                                                    (k % 3 ? model::ChannelMark::Network : 0));
  }
}

// An LTR group with every field set.
inline void SetEveryLtrGroupField(model::GroupRecord& g) {
  g.txId() = 250;
  g.rx1Id() = 1;
  g.rx2Id() = 2;
  g.rx3Id() = 3;
  g.blockDecodeStart() = 10;
  g.blockDecodeEnd() = 20;
  g.homeChannel() = 20;
  g.ltrGroupType() = model::LtrGroupType::Network;
}

}  // namespace transfer_test
