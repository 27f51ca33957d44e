#pragma once
// The one radio configuration the programming application keeps in memory,
// and the program-wide state words its screens and commands share.
//
// Records are plain data. A default-constructed SystemRecord is a reset
// system and a default-constructed GroupRecord a free, cleared slot, so
// `SystemRecord{}` and `GroupRecord{}` are the reset values themselves.
// Tables are indexed from 1, as the slots are numbered everywhere else.
#include <cstdint>
#include <string>

#include "platform/fixed_text.h"

namespace model {

// The 16-bit signed integer of every record field and state word.
using Integer = std::int16_t;
using platform::FixedText;
using platform::OneBased;

constexpr int kMaxSystems = 10;    // SystemTable slots 1..10
constexpr int kMaxGroups = 109;    // GroupTable slots 1..109
constexpr int kMemoryBudget = 110; // radio memory units
constexpr int kReadProtectionUnits = 2;

// Enumerations are plain integer constants: the fields hold Integers and the
// data file and radio image carry whatever value is stored.
struct SystemType {
  enum : Integer { Conventional = 0, MotorolaTrunking = 1, LtrTrunking = 2 };
};
struct ToneType {
  enum : Integer { NoTone = 0, Ctcss = 1, Dcs = 2, DcsInvert = 3 };
};
struct LtrGroupType {
  enum : Integer { Dispatch = 0, Network = 1 };
};
struct ChannelMark {
  enum : Integer { Programmed = 1, Interconnect = 2, Network = 4 };
};

// One radio system, fields in record order. The fields one type's screens do
// not use stay in the record and are carried all the same.
struct SystemRecord {
  Integer systemType = SystemType::MotorolaTrunking;
  FixedText<8> systemTag;
  Integer groupMemory = 1;
  Integer borderOffset = 0;
  Integer txTimeOutEnabled = 0;
  Integer txTimeOutTime = 2;  // half minutes
  Integer reservedA = 0;      // on no screen, kept in the data file
  Integer reservedB = 1;
  Integer txInhibit = 0;
  Integer endOfTxTone = 0;
  Integer busyLockout = 0;
  Integer busyCallBack = 0;
  Integer busyScanHold = 0;
  Integer motorolaSystemFlag = 0;
  Integer talkAroundKey = 0;
  Integer talkPermit = 0;
  Integer phoneInterconnect = 0;
  Integer connectTone = 4;  // index + 1 into ConnectToneTable
  // One 14-character storage, named by the system's type.
  FixedText<14> codeText;
  FixedText<1> disconnectCode;
  Integer area = 0;
  Integer floatingSystem = 0;
  Integer floatingGroup = 0;
  OneBased<Integer, 20> channelCodes{};
  OneBased<Integer, 20> channelMarks{};  // ChannelMark bits
  Integer autoTxOnFloating = 0;
  // One word, named by the system's type.
  Integer typeWord = 5;
  Integer dataRate = 21;  // 1..41, shown as -20..+20
  Integer fiveChannelRestriction = 0;
  Integer quickAccess = 0;

  // The code text: Conventional phone connect code (dial characters),
  // MotorolaTrunking System ID (hex digits), LtrTrunking interconnect ID
  // (decimal, blank = none).
  FixedText<14>& phoneConnect() { return codeText; }
  FixedText<14>& systemId() { return codeText; }
  FixedText<14>& interconnectId() { return codeText; }
  const FixedText<14>& phoneConnect() const { return codeText; }
  const FixedText<14>& systemId() const { return codeText; }
  const FixedText<14>& interconnectId() const { return codeText; }

  // The type word: Conventional Monitor (0/1), LtrTrunking Block Decode Time
  // (0..60 seconds).
  Integer& monitor() { return typeWord; }
  Integer& blockDecodeTime() { return typeWord; }
  Integer monitor() const { return typeWord; }
  Integer blockDecodeTime() const { return typeWord; }

  bool operator==(const SystemRecord&) const = default;
};

// One group slot. The conventional and the LTR field sets are two names for
// the same 14 typed words w1..w14 (typedWords[1..14]); the Motorola fields
// have storage of their own. Every slot keeps all fields whatever its type.
struct GroupRecord {
  Integer ownerSystem = 0;  // 0 = free slot
  FixedText<8> groupTag;
  OneBased<Integer, 14> typedWords{{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}};
  FixedText<3> fleetNumber;
  Integer sizeCode = 0;  // 0 none, 1..14 into SizeCodeTable
  FixedText<3> unitNumber;
  FixedText<1> subfleet;
  FixedText<3> failsoft;

  // Conventional names of the typed words.
  Integer& fccChannel() { return typedWords[1]; }       // 1..602, 0 = blank group
  Integer& simplex() { return typedWords[4]; }
  Integer& rxToneType() { return typedWords[6]; }       // ToneType
  Integer& txToneType() { return typedWords[7]; }
  Integer& rxToneCode() { return typedWords[8]; }       // 1..58 CTCSS or 1..104 DCS
  Integer& txToneCode() { return typedWords[9]; }
  Integer& toneLockout() { return typedWords[10]; }
  Integer& squelchTailElim() { return typedWords[11]; }
  Integer& aniSequence() { return typedWords[12]; }     // index + 1 into AniSequenceTable
  // LTR names of the same words.
  Integer& rx1Id() { return typedWords[1]; }
  Integer& rx2Id() { return typedWords[2]; }
  Integer& rx3Id() { return typedWords[3]; }
  Integer& homeChannel() { return typedWords[4]; }      // repeater channel 1..20, 0 = NONE
  Integer& txId() { return typedWords[5]; }
  Integer& ltrGroupType() { return typedWords[6]; }     // LtrGroupType
  Integer& blockDecodeStart() { return typedWords[13]; }
  Integer& blockDecodeEnd() { return typedWords[14]; }

  Integer fccChannel() const { return typedWords[1]; }
  Integer simplex() const { return typedWords[4]; }
  Integer rxToneType() const { return typedWords[6]; }
  Integer txToneType() const { return typedWords[7]; }
  Integer rxToneCode() const { return typedWords[8]; }
  Integer txToneCode() const { return typedWords[9]; }
  Integer toneLockout() const { return typedWords[10]; }
  Integer squelchTailElim() const { return typedWords[11]; }
  Integer aniSequence() const { return typedWords[12]; }
  Integer rx1Id() const { return typedWords[1]; }
  Integer rx2Id() const { return typedWords[2]; }
  Integer rx3Id() const { return typedWords[3]; }
  Integer homeChannel() const { return typedWords[4]; }
  Integer txId() const { return typedWords[5]; }
  Integer ltrGroupType() const { return typedWords[6]; }
  Integer blockDecodeStart() const { return typedWords[13]; }
  Integer blockDecodeEnd() const { return typedWords[14]; }

  bool operator==(const GroupRecord&) const = default;
};

// The radio-wide settings. The initial values are the start-up defaults used
// when default.def is missing; Data > Clear sets values of its own.
struct CommonDataRecord {
  Integer homeSystem = 0;      // 0 = none
  Integer homeGroup = 0;       // number within the home system, 0 = none
  Integer systemTagTimer = 1;  // seconds, 0 = continuous
  Integer alertTone = 1;
  Integer reserved = 0;        // on no screen, kept in the files
  Integer failsoftAlert = 0;
  Integer autoInterconnect = 0;
  Integer phoneTimeOutTimer = 0;
  Integer scanEnabled = 0;
  Integer rxScanResumeDelay = 20;  // half seconds, 0 = disabled
  Integer txScanResumeDelay = 20;
  Integer txScanRevert = 0;        // 0 BUSY, 1 HOME
  Integer scanRevert = 0;
  // One value per system type: 1 conventional, 2 Motorola, 3 LTR.
  OneBased<Integer, 3> scanParamA{{5, 5, 5}};
  OneBased<Integer, 3> scanTiming{{5, 5, 5}};
  // Memories 1..9 are labelled Memory 1..9, memory 10 is Memory 0.
  OneBased<FixedText<16>, 10> dtmfMemory{};
  Integer firstDigitDelay = 1;  // half seconds
  Integer pttHoldTime = 0;      // half seconds, 0 = disabled
  Integer dialSpeed = 2;        // index + 1 into DialSpeedTable
  FixedText<16> aniCode;

  bool operator==(const CommonDataRecord&) const = default;
};

// The working copy of the scalar part of the common data (all but
// scanParamA, scanTiming and dtmfMemory), same order.
struct CommonWorkRecord {
  Integer homeSystem = 0;
  Integer homeGroup = 0;
  Integer systemTagTimer = 1;
  Integer alertTone = 1;
  Integer reserved = 0;
  Integer failsoftAlert = 0;
  Integer autoInterconnect = 0;
  Integer phoneTimeOutTimer = 0;
  Integer scanEnabled = 0;
  Integer rxScanResumeDelay = 20;
  Integer txScanResumeDelay = 20;
  Integer txScanRevert = 0;
  Integer scanRevert = 0;
  Integer firstDigitDelay = 1;
  Integer pttHoldTime = 0;
  Integer dialSpeed = 2;
  FixedText<16> aniCode;

  bool operator==(const CommonWorkRecord&) const = default;
};

struct Configuration {
  // --- The radio configuration ---
  CommonDataRecord CommonData;
  OneBased<SystemRecord, kMaxSystems> SystemTable{};  // 1..SystemCount in use
  OneBased<GroupRecord, kMaxGroups> GroupTable{};     // used slots first, in system order
  // Element s (1..kMaxSystems): first GroupTable slot of system s;
  // s + kMaxSystems: its last. Both 0 when the system has no group. Rebuilt
  // after every change.
  OneBased<Integer, 2 * kMaxSystems> GroupRange{};

  // --- Copies ---
  OneBased<GroupRecord, kMaxGroups> GroupTableBackup{};  // taken when a system opens
  SystemRecord SystemBackup;
  SystemRecord SystemWork;  // its systemType is the type of a system being created
  GroupRecord GroupWork;    // ownerSystem not used
  CommonWorkRecord CommonWork;

  // --- Counters and selection ---
  Integer SystemCount = 0;
  Integer GroupCount = 0;
  Integer FreeUnits = kMemoryBudget;  // may be negative
  Integer CurrentSystem = 1;  // may be SystemCount + 1 for a system not yet counted
  Integer CurrentGroup = 1;   // absolute GroupTable slot
  Integer ReenterSystemEditor = 0;
  Integer SkipSystemBackup = 0;
  Integer CopySource = 0;  // also the target of the go-to-group dialog
  Integer CopyTarget = 0;

  // --- Shared state of the screens and commands ---
  Integer ScreenFocusButton = 0;  // COMMON DATA and system screens
  Integer ScreenFocusField = 0;
  Integer FocusButton = 0;        // every other screen and dialog
  Integer FocusField = 0;
  Integer ContextCode = 0;  // help topic; also the save mode before SaveFiles
  Integer ErrorClass = 0;
  Integer StatusWindow = 0;      // handle of the three-line status window
  Integer MonitorIsColour = 0;   // -1 colour, 0 monochrome
  Integer ComPort = 1;           // 1 COM1, 2 COM2, 0 none chosen
  std::string ScratchText;
  std::string StatusText1, StatusText2, StatusText3;
  std::string DefaultDataPath;
  std::string CurrentDataPath;
  std::string DataFileName;
  std::string SerialNumber;       // "U" + 6 hex digits, "" before any read
  std::string PasswordFlag = " "; // "AA" protection on, "FF" off, " " before any transfer
  std::string TypedPassword = " ";
  std::string IdMessage;          // up to 23 characters
  std::string RadioPassword;      // up to 8 characters
  Integer ReadLockout = 0;

  // --- Lookup text tables, filled once by InitRadioData ---
  OneBased<FixedText<8>, 58> CtcssToneTable{};
  OneBased<FixedText<5>, 104> DcsCodeTable{};
  OneBased<FixedText<3>, 14> SizeCodeTable{};
  OneBased<FixedText<12>, 4> AniSequenceTable{};
  OneBased<FixedText<6>, 20> ChannelLabelTable{};
  OneBased<FixedText<16>, 3> SystemTypeTable{};
  OneBased<FixedText<8>, 8> ConnectToneTable{};
  OneBased<FixedText<9>, 9> DialSpeedTable{};
  OneBased<FixedText<27>, 5> FccExtraLines{};  // filled by the FCC code list
};

// The program-wide configuration, allocated once for the whole run.
Configuration& Config();

}  // namespace model
