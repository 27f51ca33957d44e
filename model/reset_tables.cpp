/*
 * Holds the built-in texts for tones, codes and other choices, resets the shared configuration,
 * and turns stored indexes into display text. InitRadioData must run before the lookups, because
 * they read the tables in Config() that it fills, not the constant arrays. Resetting a single
 * system relies on GroupRange to find its groups.
 */
#include "model/reset_tables.h"

#include <cstdio>

#include "model/record_operations.h"

namespace model {
namespace {

// Ascending, except that 76.6 follows 77.0.
constexpr const char* kCtcssTones[58] = {
    "67.0",  "69.4",  "71.9",  "74.4",   "77.0",  "76.6",  "79.7",   "82.5",  "83.72", "85.4",
    "88.5",  "90.0",  "91.5",  "94.8",   "97.3",  "97.4",  "100.0",  "103.5", "105.88", "107.2",
    "110.9", "114.8", "116.13", "118.8", "123.0", "127.3", "128.57", "131.8", "136.5", "138.46",
    "141.3", "146.2", "151.4", "156.7",  "159.8", "162.2", "165.5",  "167.9", "171.3", "173.8",
    "177.3", "179.9", "183.5", "186.2",  "189.9", "192.8", "196.8",  "199.5", "203.5", "206.5",
    "210.7", "218.1", "225.7", "229.1",  "233.6", "241.8", "250.3",  "254.1"};

// Octal codes, without leading zeros.
constexpr const char* kDcsCodes[104] = {
    "23",  "25",  "26",  "31",  "32",  "36",  "43",  "47",  "51",  "53",  "54",  "65",  "71",
    "72",  "73",  "74",  "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
    "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243",
    "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306",
    "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
    "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
    "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

// No L, N or P.
constexpr const char* kSizeCodes[14] = {"A", "B", "C", "D", "E", "F", "G",
                                        "H", "I", "J", "K", "M", "O", "Q"};

constexpr const char* kAniSequences[4] = {" ANI OFF ", " PTT ON ", " PTT OFF ", " PTT ON/OFF "};
constexpr const char* kSystemTypes[3] = {" CONVENTIONAL ", " MOTOROLA TRUNK.", " LTR TRUNK. "};
constexpr const char* kConnectTones[8] = {" 76.6 ",   " 83.72 ",  " 90.0 ",   " 97.3 ",
                                          " 105.88 ", " 116.13 ", " 128.57 ", " 138.46 "};
constexpr const char* kDialSpeeds[9] = {" 50/50 ",   " 80/40 ",   " 80/80 ",
                                        " 160/80 ",  " 160/160 ", " 300/160 ",
                                        " 300/300 ", " 600/300 ", " 600/600 "};

std::string Spaced(const char* text) { return std::string(" ") + text + " "; }

// The arrays count from 0 and the configuration tables from 1, hence i - 1: CTCSS code 6 is
// kCtcssTones[5], 76.6.
void FillLookupTables(Configuration& c) {
  for (int i = 1; i <= 58; ++i) c.CtcssToneTable[i] = Spaced(kCtcssTones[i - 1]);
  for (int i = 1; i <= 104; ++i) c.DcsCodeTable[i] = Spaced(kDcsCodes[i - 1]);
  for (int i = 1; i <= 14; ++i) c.SizeCodeTable[i] = Spaced(kSizeCodes[i - 1]);
  for (int i = 1; i <= 4; ++i) c.AniSequenceTable[i] = kAniSequences[i - 1];
  for (int i = 1; i <= 20; ++i) {
    // "CH01: " is 6 characters plus the terminator, so 7 of the 8 bytes are used, the same for
    // two-digit channels.
    char label[8];
    std::snprintf(label, sizeof label, "CH%02d: ", i);
    c.ChannelLabelTable[i] = label;
  }
  for (int i = 1; i <= 3; ++i) c.SystemTypeTable[i] = kSystemTypes[i - 1];
  for (int i = 1; i <= 8; ++i) c.ConnectToneTable[i] = kConnectTones[i - 1];
  for (int i = 1; i <= 9; ++i) c.DialSpeedTable[i] = kDialSpeeds[i - 1];
}

}  // namespace

// Ranges and counters stay as they were, so a caller that frees an owned slot has to rebuild them,
// as DeleteGroup does after its shift.
void ClearGroupRecord(int slot) {
  auto& table = Config().GroupTable;
  if (table.contains(slot)) table[slot] = GroupRecord{};
}

void ResetSystemRecord(int s) {
  Configuration& c = Config();
  if (!c.SystemTable.contains(s)) return;
  c.SystemTable[s] = SystemRecord{};
  // A range loaded from a file may point past the table; empty what exists.
  const SlotRange groups = GroupSlots(s);
  for (int slot = groups.first; slot <= groups.last; ++slot) {
    ClearGroupRecord(slot);
    // The clear also dropped the owner; without it the slot would count as free and the next
    // RebuildGroupRanges would lose the group.
    c.GroupTable[slot].ownerSystem = static_cast<Integer>(s);
  }
}

void InitRadioData() {
  Configuration& c = Config();
  c.PasswordFlag = " ";
  c.TypedPassword = " ";
  c.IdMessage.clear();
  c.RadioPassword.clear();
  c.ReadLockout = 0;
  c.ReenterSystemEditor = 0;
  // System 1 is current while SystemCount is 0: it is not counted yet, which AddSystem and
  // AddGroup detect by SystemCount < CurrentSystem and charge in advance.
  c.CurrentSystem = 1;
  c.CurrentGroup = 1;
  c.MonitorIsColour = 0;
  c.FreeUnits = kMemoryBudget;
  c.SystemCount = 0;
  c.GroupCount = 0;
  c.GroupRange.fill(0);
  // With the ranges at 0, GroupSlots is empty for every system, so this resets only the system
  // records; the next loop empties the slots and leaves them without an owner.
  for (int s = 1; s <= kMaxSystems; ++s) ResetSystemRecord(s);
  for (int slot = 1; slot <= kMaxGroups; ++slot) ClearGroupRecord(slot);
  FillLookupTables(c);
}

// Stored types count from 0: 0 reads entry 1, the conventional text, while -1 reads index 0, which
// is outside the table and gives the empty text.
std::string SystemTypeEntry(long systemType) {
  return LookupText(Config().SystemTypeTable, systemType + 1);
}
std::string AniSequenceEntry(long aniSequence) {
  return LookupText(Config().AniSequenceTable, aniSequence + 1);
}
// Connect tones have their own numbering: 76.6 is connect tone 0 but CTCSS code 6.
std::string ConnectToneEntry(long connectTone) {
  return LookupText(Config().ConnectToneTable, connectTone + 1);
}
std::string DialSpeedEntry(long dialSpeed) {
  return LookupText(Config().DialSpeedTable, dialSpeed + 1);
}
// Size codes already count from 1, so nothing is added: 12 is M, as L is skipped.
std::string SizeCodeEntry(long sizeCode) { return LookupText(Config().SizeCodeTable, sizeCode); }
std::string ChannelLabelText(long channel) {
  return LookupText(Config().ChannelLabelTable, channel);
}

std::string ToneCodeText(long toneType, long toneCode) {
  switch (toneType) {
    case ToneType::Ctcss:
      return LookupText(Config().CtcssToneTable, toneCode);
    // Inverted codes share the table of the plain ones; only the tone type tells them apart.
    case ToneType::Dcs:
    case ToneType::DcsInvert:
      return LookupText(Config().DcsCodeTable, toneCode);
    default:
      return {};
  }
}

}  // namespace model
