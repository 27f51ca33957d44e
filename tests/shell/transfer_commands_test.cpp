// Transfer > Program and Transfer > Read against the simulated radio on a
// pseudo-terminal, from the menu command to the last alert.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>

#include "model/configuration.h"
#include "model/reset_tables.h"
#include "platform/serial.h"
#include "shell/data_file.h"
#include "shell/transfer_commands.h"
#include "tests/shell/transfer_fixture.h"

namespace shell_test {
namespace {

using model::SystemType;
using platform::key::Enter;
using platform::key::Escape;
using platform::key::Tab;
using shell::RunProgramCommand;
using shell::RunReadCommand;

// Time limits in these tests are counted in the poll cycle of the platform layer, so they follow
// if that cycle changes.
constexpr int64_t kCycleMs = platform::kPollCycleMs;
// A wait that ran out: 13 cycles for a reply, 19 for an acknowledgement.
constexpr int64_t kReplyWaitMs = 13 * kCycleMs;
constexpr int64_t kAckWaitMs = 19 * kCycleMs;

const std::string kProgrammed = "QV472R radio is programmed";
const std::string kRead = "Successfully read from";
const std::string kFailureQuestion = "Abort programming process";
// A frame is the byte 01h, a two-digit command, its data in hex digits and a carriage return. Here
// command 12 asks for the byte at address 001Fh. The literal is split because a hex escape takes
// in every hex digit after it, so \x01 followed directly by 12001F would be one escape that is out
// of range.
const std::string kModelQuery = "\x01" "12001F\r";

// Every field set in the form the radio gives it back: what is programmed
// reads back equal.
void BuildThreeTypes() {
  // Adds to whatever configuration is there without clearing it, so callers that need exactly
  // three systems start from an empty one. The result is groups 1-2 in system 1, 3-5 in system 2
  // and 6 in system 3. The home, system 2 group 2, lies inside that.
  model::Configuration& c = model::Config();
  c.CommonData.homeSystem = 2;
  c.CommonData.homeGroup = 2;
  c.CommonData.failsoftAlert = 1;
  c.CommonData.scanEnabled = 1;
  c.CommonData.dtmfMemory[3] = "555*1#";
  c.CommonData.aniCode = "P123";
  c.CommonData.pttHoldTime = 4;

  auto& conv = AddSystem(SystemType::Conventional);
  conv.systemTag = "HARBOUR";
  conv.phoneConnect() = "9P1";
  conv.disconnectCode = "#";
  for (int g = 0; g < 2; ++g) AddGroup();
  // GroupTable runs across all systems: entry 2 is the second conventional group, and entry 4
  // below is the second Motorola group, because system 1 holds entries 1 and 2.
  model::Config().GroupTable[2].simplex() = 1;

  auto& moto = AddSystem(SystemType::MotorolaTrunking);
  moto.systemId() = "002B";
  moto.talkPermit = 1;
  moto.channelCodes[9] = 601;
  for (int g = 0; g < 3; ++g) AddGroup();
  model::Config().GroupTable[4].failsoft = "602";

  auto& ltr = AddSystem(SystemType::LtrTrunking);
  ltr.systemTag = "LTR";
  ltr.interconnectId() = "250";
  ltr.channelCodes[20] = 17;
  ltr.channelMarks[20] = model::ChannelMark::Programmed | model::ChannelMark::Network;
  AddGroup().txId() = 250;
  // The group ranges are compared by the snapshots, so they are brought in line with the tables
  // once the last group is in.
  model::RebuildGroupRanges();
}

// A configuration kept as a data file on drive C:, loaded as File > Load does.
void SaveAndLoad(const testdir::ScratchDir& dir) {
  // The lines are joined with CR LF and the configuration is then emptied, so that what the tests
  // go on with comes from the file and not from what BuildThreeTypes left in memory.
  std::string bytes;
  for (const std::string& line : shell::EncodeDataFile(model::Config())) bytes += line + "\r\n";
  dir.Write("THREE.DAT", bytes);
  model::Config() = model::Configuration{};
  model::Config().DataFileName = "C:\\THREE.DAT";
  shell::ReadDataFile();
  // A failing ASSERT leaves this helper but not the test that called it, which would go on with
  // the wrong configuration.
  ASSERT_EQ(model::Config().SystemCount, 3);
}

// Whether the terminal showed the status window with its progress line
// (window row 4, screen row 9) while a block was on its way.
bool ProgressShown(const CuedConsole& keys, const std::string& title, const std::string& progress) {
  // Goes through the screens recorded during the run rather than the final one, as the status
  // window belongs to the middle of a transfer. One screen must hold both texts; finding them in
  // two different screens does not count.
  for (const auto& shown : keys.presented) {
    // Starting with one empty row means that each newline opens the next one, and an empty screen
    // still gives a row.
    std::vector<std::string> rows(1);
    for (char ch : shown.screen) {
      if (ch == '\n')
        rows.emplace_back();
      else
        rows.back().push_back(ch);
    }
    // Rows count from 0 here: rows[6] is screen row 7 with the title, rows[8] is screen row 9 with
    // the progress line. The size is tested first so that a short screen is skipped instead of
    // read past its end.
    if (rows.size() > 9 && rows[6].find(title) != std::string::npos && rows[8].find(progress) != std::string::npos)
      return true;
  }
  return false;
}

// The parts of the configuration a transfer must leave alone or bring back, held by value so that
// later changes to the live configuration do not reach them. The defaulted comparison covers the
// members listed here and no others: a change to the port number or the data file name goes
// unnoticed.
struct Snapshot {
  model::Integer systems, groups, free;
  model::OneBased<model::Integer, 20> ranges;
  model::CommonDataRecord common;
  model::OneBased<model::SystemRecord, model::kMaxSystems> systemTable;
  model::OneBased<model::GroupRecord, model::kMaxGroups> groupTable;
  std::string serial;
  bool operator==(const Snapshot&) const = default;
};
// The values are matched to the members of Snapshot by position. The three counts share one type,
// so swapping two of them would still compile; keep both lists in the same order.
Snapshot Take() {
  const model::Configuration& c = model::Config();
  return {c.SystemCount, c.GroupCount, c.FreeUnits, c.GroupRange, c.CommonData,
          c.SystemTable, c.GroupTable,  c.SerialNumber};
}

TEST_F(TransferTest, ProgramsAllThreeSystemTypesAndReadsThemBack) {
  BuildThreeTypes();
  SaveAndLoad(dir_);
  // Fields the radio does not carry travel nowhere: a configuration read
  // into an empty one keeps their reset values, as the loaded one has them.
  model::Config().SystemTable[2].motorolaSystemFlag = 1;
  // Taken after the last change to the configuration, since it serves twice: to show that
  // programming alters nothing, and as the expected result of the read.
  const Snapshot programmed = Take();
  Connect();

  Give({{kMonitorPrompt, Enter}, kNoProtection, {kProgrammed, Enter}});
  ASSERT_TRUE(Run(RunProgramCommand));
  // The middle entry is the text of the kNoProtection cue. Comparing the whole list also proves
  // the order in which the prompts came up.
  EXPECT_EQ(CuesMet(), (std::vector<std::string>{kMonitorPrompt, kInquiry, kProgrammed}));
  EXPECT_TRUE(Take() == programmed) << "programming changes nothing";
  EXPECT_TRUE(ProgressShown(Keys(), "Programming QV472R radio", ".... Programming ...."));

  // Emptied so that equal values after the read must have come from the radio and cannot be left
  // over from programming.
  model::Config() = model::Configuration{};
  Give({{kMonitorPrompt, Enter}, {kRead, Enter}});
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_EQ(CuesMet().back(), kRead);
  EXPECT_TRUE(ProgressShown(Keys(), "Reading data from QV472R", ".... Reading ...."));
  const model::Configuration& c = model::Config();
  // The serial number is checked against a fixed value instead of the snapshot, because the read
  // takes it from the radio and not from what was programmed.
  EXPECT_EQ(c.SerialNumber, "U123456");
  EXPECT_EQ(c.SystemCount, programmed.systems);
  EXPECT_EQ(c.GroupCount, programmed.groups);
  EXPECT_EQ(c.FreeUnits, programmed.free);
  EXPECT_EQ(c.GroupRange, programmed.ranges);
  EXPECT_EQ(c.CommonData, programmed.common);
  // The loops go past the 3 systems and 6 groups in use, so an unused entry that the read filled
  // with something would fail too. Comparing entry by entry names the one that differs.
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(c.SystemTable[s], programmed.systemTable[s]) << "system " << s;
  for (int g = 1; g <= 109; ++g) EXPECT_EQ(c.GroupTable[g], programmed.groupTable[g]) << "group " << g;
  // The status line shows the numbers read.
  EXPECT_NE(platform::headless::Row(2).find(std::to_string(programmed.free)), std::string::npos)
      << platform::headless::Row(2);
}

// Compares the block numbers the radio received, in order, with the expected list, for a small
// configuration and for an empty one. A block left out, sent twice or sent early changes the list.
TEST_F(TransferTest, WritesTheBlocksInImageOrder) {
  struct Case {
    const char* name;
    int systems, groupsEach;
    std::vector<int> blocks;
  };
  // Both ends are included, hence the + 1: range(1, 21) gives 21 numbers.
  auto range = [](int from, int to) {
    std::vector<int> v(static_cast<size_t>(to - from + 1));
    std::iota(v.begin(), v.end(), from);
    return v;
  };
  // Blocks 1-12 come first, then one block for each conventional system and one for each group: 12
  // + 3 * (1 + 2) = 21. Blocks 123 and 124 close the image, and the unused blocks 22-122 between
  // them are not sent.
  std::vector<int> threeByTwo = range(1, 21);
  threeByTwo.push_back(123);
  threeByTwo.push_back(124);
  const Case cases[] = {
      {"three conventional systems of two groups", 3, 2, threeByTwo},
      {"an empty configuration", 0, 0, {1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    model::Config() = model::Configuration{};
    AddSystems(SystemType::Conventional, k.systems, k.groupsEach);
    NewRadio();
    Connect();
    std::vector<Cue> cues = {{kMonitorPrompt, Enter}, kNoProtection, {kProgrammed, Enter}};
    // With no systems the command first asks whether to clear the radio, so this cue goes ahead of
    // the monitor prompt.
    if (k.systems == 0) cues.insert(cues.begin(), {"Clear data in the QV472R ?", Enter});
    Give(cues);
    ASSERT_TRUE(Run(RunProgramCommand));
    // The radio is stopped before its records are read, so that they no longer change while the
    // checks run.
    StopRadio();
    EXPECT_EQ(WrittenBlocks(), k.blocks);
    EXPECT_EQ(radio_->handshakes, 1);
    // The model, protection flag and feature queries come first.
    ASSERT_GE(radio_->frames.size(), 4u);
    // Three ReadByte queries, for 001Fh, 07C8h and 0018h, then the single byte 18h that makes the
    // handshake. The size check above keeps these indexes valid.
    EXPECT_EQ(radio_->frames[0], kModelQuery);
    EXPECT_EQ(radio_->frames[1], "\x01" "1207C8\r");
    EXPECT_EQ(radio_->frames[2], "\x01" "120018\r");
    EXPECT_EQ(radio_->frames[3], "\x18");
  }
}

// A radio that misbehaves: each case ends in its alert, within the time the
// waits allow, and the configuration is as it was.
TEST_F(TransferTest, ProgrammingAMisbehavingRadio) {
  // One way for programming to fail. The cues leave out the monitor prompt, which the loop puts in
  // front of each case. The feature byte is 07h except in the case without LTR, where it is 03h.
  struct Case {
    const char* name;
    tools::RadioSimOptions options;
    int model, feature;
    std::vector<Cue> cues;
    int modelQueries;    // how often the model was asked for
    int writeBlocks;     // WriteBlock lines received
    int64_t withinMs;    // from the prompt's Enter to the first alert
  };
  auto silent = [] {
    tools::RadioSimOptions o;
    o.silent = true;
    return o;
  };
  auto nakOn = [](int block) {
    tools::RadioSimOptions o;
    o.nakOnBlock = block;
    return o;
  };
  // Blocks 1-12, then 1 + 2 (conventional), 2 + 3 (Motorola), 4 + 1 (LTR).
  const int units = 3 + 5 + 5;
  const Case cases[] = {
      {"no radio: No asks the model again, Yes gives up",
       silent(),
       0x72,
       0x07,
       {{kFailureQuestion, Tab}, {kFailureQuestion, Enter}, {kFailureQuestion, Enter, kReplyWaitMs - 100}},
       2,
       0,
       kReplyWaitMs + 300},
      {"another model", {}, 0x82, 0x07, {{"This is not a QV472R radio!", Enter}}, 1, 0, 300},
      {"no LTR in the radio", {}, 0x72, 0x03, {kNoProtection, {"LTR is not available on this model", Enter}}, 1, 0, 300},
      {"a NAK on a block",
       nakOn(3),
       0x72,
       0x07,
       {kNoProtection, {"Not Acknowledgment", Enter}, {"Cannot program the QV472R", Enter}, {kFailureQuestion, Enter}},
       1,
       3,
       300},
      {"a NAK on block 123 still sends block 124, whose step tells the failure again",
       nakOn(12 + units + 1),
       0x72,
       0x07,
       {kNoProtection,
        {"Not Acknowledgment", Enter},
        {"Cannot program the QV472R", Enter},
        {"Cannot program the QV472R", Enter},
        {kFailureQuestion, Enter}},
       1,
       12 + units + 2,
       1000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    model::Config() = model::Configuration{};
    BuildThreeTypes();
    const Snapshot before = Take();
    NewRadio(k.options);
    // Both bytes are set before Connect, so the first query already finds the radio of this case.
    radio_->SetModelByte(k.model);
    radio_->SetFeatureByte(k.feature);
    Connect();
    std::vector<Cue> cues = k.cues;
    cues.insert(cues.begin(), {kMonitorPrompt, Enter});
    Give(cues);
    ASSERT_TRUE(Run(RunProgramCommand));
    StopRadio();
    EXPECT_TRUE(Keys().script.empty());
    ASSERT_GE(Keys().given.size(), 2u);
    // Entry 0 is the Enter at the monitor prompt and entry 1 the next cue answered. The upper
    // limit catches a wait that runs longer than it should or is done twice.
    EXPECT_LE(Keys().given[1].atMs - Keys().given[0].atMs, k.withinMs);
    EXPECT_EQ(FramesWith(kModelQuery), k.modelQueries);
    EXPECT_EQ(radio_->writeBlocks, k.writeBlocks);
    EXPECT_TRUE(Take() == before);
    // The success text must not have appeared at any moment of a failed run, not just be missing
    // at its end.
    for (const std::string& screen : Keys().screens) EXPECT_EQ(screen.find(kProgrammed), std::string::npos);
  }
}

// The terminal is brought up to date when keys are read; the waits for the
// radio read none for a whole cycle or more. A silent radio keeps every wait
// to its end, so a closed prompt left on the terminal would stay for seconds.
TEST_F(TransferTest, TheAnsweredPromptLeavesTheTerminalBeforeTheRadioIsAsked) {
  for (const bool reading : {false, true}) {
    SCOPED_TRACE(reading ? "reading" : "programming");
    model::Config() = model::Configuration{};
    AddSystems(SystemType::Conventional, 1, 1);
    tools::RadioSimOptions o;
    o.silent = true;
    NewRadio(o);
    Connect();
    Give({{kMonitorPrompt, Enter}, {reading ? "Communication failed" : kFailureQuestion, Enter}});
    ASSERT_TRUE(Run(reading ? RunReadCommand : RunProgramCommand));
    ASSERT_EQ(Keys().given.size(), 2u);
    // Looks for the first screen shown at or after the answer that no longer holds the prompt. It
    // must come in less than one poll cycle; a redraw held back until the first reply wait is over
    // would come about 13 cycles later.
    const int64_t answered = Keys().given[0].atMs;
    const auto& shown = Keys().presented;
    const auto next = std::find_if(shown.begin(), shown.end(), [answered](const CuedConsole::Shown& s) {
      return s.atMs >= answered && s.screen.find(kMonitorPrompt) == std::string::npos;
    });
    // Has to stop the test when no such screen exists, as the next line reads through the
    // iterator.
    ASSERT_NE(next, shown.end());
    EXPECT_LT(next->atMs - answered, kCycleMs) << next->screen;
  }
}

// A feature byte that cannot be read ends programming before the image:
// the radio is not asked to take a block on a guess.
TEST_F(TransferTest, AFeatureByteThatCannotBeReadEndsProgramming) {
  BuildThreeTypes();
  // Replaces the answer to command 12. Address 0018h gets a frame with the wrong command number,
  // while other addresses still give their byte as two hex digits, so the model and protection
  // queries pass and the feature query is the one that fails.
  Radio().SetHandler("12", [](tools::RadioSim& r, std::string_view data) {
    if (data == "0018") return tools::RadioSim::Reply{"\x01" "13AA\r"};  // not a ReadByte answer
    const int a = std::stoi(std::string(data), nullptr, 16);
    return tools::RadioSim::Reply{"\x01" "12" + tools::RadioSim::Hex2(r.Byte(a)) + "\r"};
  });
  Connect();
  Give({{kMonitorPrompt, Enter}, kNoProtection, {"Cannot program the QV472R radio", Enter}});
  // No failure question follows: it would wait for a key not given.
  ASSERT_TRUE(Run(RunProgramCommand));
  EXPECT_TRUE(Keys().script.empty());
  StopRadio();
  // Without a handshake or a WriteBlock the radio's memory was not touched.
  EXPECT_EQ(radio_->handshakes, 0);
  EXPECT_EQ(radio_->writeBlocks, 0);
}

// Covers a second attempt within one run of the command. It must begin with the queries again and
// send the image from its first block, not carry on after the refused one.
TEST_F(TransferTest, NoAtTheFailureQuestionStartsAgainFromTheModelQuery) {
  BuildThreeTypes();
  tools::RadioSimOptions o;
  o.nakOnBlock = 3;  // the first attempt only: the count runs on
  NewRadio(o);
  Connect();
  Give({{kMonitorPrompt, Enter},
        kNoProtection,
        {"Not Acknowledgment", Enter},
        {"Cannot program the QV472R", Enter},
        {kFailureQuestion, Tab},
        {kFailureQuestion, Enter},  // No
        kNoProtection,
        {kProgrammed, Enter}});
  ASSERT_TRUE(Run(RunProgramCommand));
  EXPECT_TRUE(Keys().script.empty());
  StopRadio();
  // The second attempt asks the model, the protection flag and the features
  // again before its handshake and the whole image.
  const auto third = std::find_if(radio_->frames.begin(), radio_->frames.end(), [n = 0](const std::string& f) mutable {
    // Counts WriteBlock frames alone, since the increment is reached just when the command
    // matches. The third one is the block refused in the first attempt, so the frames after it
    // belong to the second.
    return f.rfind("\x01" "13", 0) == 0 && ++n == 3;
  });
  // The refused block and the four frames after it must exist before they are copied.
  ASSERT_GE(radio_->frames.end() - third, 5);
  const std::vector<std::string> next(third + 1, third + 5);
  EXPECT_EQ(next, (std::vector<std::string>{kModelQuery, "\x01" "1207C8\r", "\x01" "120018\r", "\x18"}));
  // Three lines from the first attempt and a whole image of 12 + 13 + 2 = 27 from the second make
  // 30. The second attempt's lines count from 4, so the refusal at 3 does not come back.
  EXPECT_EQ(radio_->writeBlocks, 3 + 12 + 13 + 2);
}

// Two systems of 20 groups take 2 + 40 = 42 units, which makes the image 12 + 42 + 2 = 56 blocks,
// long enough for Esc to arrive while it is being sent. The checks ask for more than 0 and fewer
// than 56 blocks, as the exact point depends on timing.
TEST_F(TransferTest, EscWhileProgrammingLeadsToTheFailureQuestion) {
  AddSystems(SystemType::Conventional, 2, 20);
  Connect();
  Give({{kMonitorPrompt, Enter}, kNoProtection, {"< ESC: Abort >", Escape}, {kFailureQuestion, Enter}});
  ASSERT_TRUE(Run(RunProgramCommand));
  StopRadio();
  EXPECT_TRUE(Keys().script.empty());
  EXPECT_GT(radio_->writeBlocks, 0);
  EXPECT_LT(radio_->writeBlocks, 12 + 42 + 2);
}

// Here the echo of a line and its answer arrive in one piece, so the program has to split them by
// content and cannot count on a pause between them. Both directions are run, because each reads
// different answers.
TEST_F(TransferTest, EchoAndAnswerInOneWrite) {
  tools::RadioSimOptions o;
  o.delivery = tools::RadioSimOptions::Delivery::Together;
  Radio(o);
  BuildThreeTypes();
  const Snapshot programmed = Take();
  Connect();
  Give({{kMonitorPrompt, Enter}, kNoProtection, {kProgrammed, Enter}});
  ASSERT_TRUE(Run(RunProgramCommand));
  model::Config() = model::Configuration{};
  Give({{kMonitorPrompt, Enter}, {kRead, Enter}});
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_EQ(model::Config().GroupTable, programmed.groupTable);
  EXPECT_EQ(model::Config().SystemCount, 3);
}

// The time limits tell how many reply waits each failure may take: three for a silent radio, two
// for noise, one for another model. Enter at the alert ends the command here; when a block fails
// later in a read, Enter at the same text tries again.
TEST_F(TransferTest, ReadingAMisbehavingRadioLeavesTheConfigurationAsItWas) {
  struct Case {
    const char* name;
    tools::RadioSimOptions options;
    int model;
    std::vector<Cue> cues;
    int64_t withinMs;
  };
  tools::RadioSimOptions silent;
  silent.silent = true;
  tools::RadioSimOptions garbage;
  garbage.garbage = true;
  const Case cases[] = {
      // The protection flag, the model and the identification go unanswered.
      {"no radio", silent, 0x72, {{"Communication failed", Enter}}, 3 * kReplyWaitMs + 300},
      {"answers that are noise", garbage, 0x72, {{"Communication failed", Enter}}, 2 * kReplyWaitMs + 300},
      // Another radio is asked nothing more; its wait still runs.
      {"another model", {}, 0x62, {{"This is not a QV472R radio!", Enter}}, kReplyWaitMs + 300},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    model::Config() = model::Configuration{};
    BuildThreeTypes();
    // A serial number of its own makes it visible if a failed read clears or replaces it.
    model::Config().SerialNumber = "U000001";
    const Snapshot before = Take();
    NewRadio(k.options);
    radio_->SetModelByte(k.model);
    Connect();
    std::vector<Cue> cues = k.cues;
    cues.insert(cues.begin(), {kMonitorPrompt, Enter});
    Give(cues);
    ASSERT_TRUE(Run(RunReadCommand));
    EXPECT_TRUE(Keys().script.empty());
    ASSERT_GE(Keys().given.size(), 2u);
    EXPECT_LE(Keys().given[1].atMs - Keys().given[0].atMs, k.withinMs);
    EXPECT_TRUE(Take() == before);
  }
}

// A radio that programmed fine once: its image, with one block spoilt.
class ReadBackTest : public TransferTest {
 protected:
  // Programs a radio through the real command and keeps the image, so the tests below read what
  // the program itself wrote. The simulator is stopped before its memory is copied.
  void ProgramThreeTypes() {
    BuildThreeTypes();
    programmed_ = Take();
    Connect();
    Give({{kMonitorPrompt, Enter}, kNoProtection, {kProgrammed, Enter}});
    ASSERT_TRUE(Run(RunProgramCommand));
    StopRadio();
    memory_ = radio_->memory();
  }
  // A new radio with that memory; the ReadBlock of `address` goes unanswered
  // the first `times` times.
  void ReconnectWithSilentBlock(int address, int times) {
    // The memory and the handler are put in place before Connect, so no request can reach a radio
    // that is still blank or answers normally. A call with times 0 leaves no block silent and just
    // connects a radio with the image.
    NewRadio();
    radio_->memory() = memory_;
    // Holds how many requests are still to go unanswered. The handler outlives this function, so
    // the count is shared with it rather than referred to on the stack.
    auto normal = std::make_shared<int>(times);
    // The address as it stands in the request, high byte first: 130h becomes "0130".
    const std::string wanted = tools::RadioSim::Hex2(address >> 8) + tools::RadioSim::Hex2(address & 0xFF);
    radio_->SetHandler("14", [normal, wanted](tools::RadioSim& r, std::string_view data) {
      if (data == wanted && *normal > 0) {
        --*normal;
        // An empty reply stands for silence, so the program's wait runs out.
        return tools::RadioSim::Reply{};
      }
      std::string answer = "\x01" "14";
      // Sixteen bytes as 32 hex digits; with the start byte, the command and the carriage return
      // the answer is 36 characters long.
      const int a = std::stoi(std::string(data), nullptr, 16);
      for (int k = 0; k < 16; ++k) answer += tools::RadioSim::Hex2(r.Byte(a + k));
      return tools::RadioSim::Reply{answer + "\r"};
    });
    Connect();
  }
  Snapshot programmed_;
  std::array<uint8_t, tools::kMemorySize> memory_{};
};

// Block n lies at 40h + (n - 1) * 16, so block 16 is at 130h. Blocks 13-15 hold the conventional
// system and its two groups, which puts the Motorola system next. Esc at the alert gives the read
// up, Enter asks for the block again and the read then runs to its end.
TEST_F(ReadBackTest, AFailedBlockKeepsTheReadFailedUntilARetrySucceeds) {
  ProgramThreeTypes();
  model::Config() = model::Configuration{};
  const Snapshot empty = Take();
  // The first block of the Motorola system (block 16) fails once.
  ReconnectWithSilentBlock(0x40 + 15 * 16, 1);
  Give({{kMonitorPrompt, Enter}, {"Communication failed", Escape}});
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_EQ(CuesMet().back(), "Communication failed");
  EXPECT_TRUE(Take() == empty) << "a failed read changes nothing";
  // No block after the failed one was asked for.
  EXPECT_EQ(FramesWith("\x01" "1407E0"), 0);

  ReconnectWithSilentBlock(0x40 + 15 * 16, 1);
  Give({{kMonitorPrompt, Enter}, {"Communication failed", Enter}, {kRead, Enter}});
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_EQ(CuesMet().back(), kRead);
  EXPECT_EQ(model::Config().GroupTable, programmed_.groupTable);
  EXPECT_EQ(model::Config().SystemCount, 3);
}

TEST_F(ReadBackTest, EscDuringAWaitAsksWhetherToGiveUp) {
  ProgramThreeTypes();
  model::Config() = model::Configuration{};
  const Snapshot empty = Take();
  // Block 16 goes unanswered: Esc is seen as its wait's first cycle ends.
  ReconnectWithSilentBlock(0x40 + 15 * 16, 1);
  // This question has No preselected, unlike the failure question of programming, so Tab is needed
  // to get to Yes.
  Give({{kMonitorPrompt, Enter},
        {"< ESC: Abort >", Escape, kCycleMs / 2},
        {"Abort saving process", Tab},
        {"Abort saving process", Enter}});  // Yes: give up
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_TRUE(Keys().script.empty());
  EXPECT_TRUE(Take() == empty);
}

// A directory this program could not have written is refused whole before
// any later block is asked for: the read fails and nothing changes.
TEST_F(ReadBackTest, ARefusedDirectoryFailsTheReadBeforeAnyLaterBlock) {
  // A directory entry takes 8 bytes, and units are addresses divided by 16: 100h is unit 10h. The
  // first system fills units 10h-12h, so the second starts at 13h, and 14h would leave a gap. The
  // third starts at 18h, and 17h in its second byte puts the group count below zero.
  struct Case {
    const char* name;
    int address, value;  // one directory byte spoilt
  };
  const Case cases[] = {
      {"the first system does not start at unit 10h", 0x40, 0x11},
      {"the second system does not follow the first", 0x48, 0x14},
      {"a negative group count", 0x51, 0x17},
  };
  ProgramThreeTypes();
  const auto good = memory_;
  for (const Case& c : cases) {
    // Each case starts again from the good image, so just one byte is wrong at a time.
    memory_ = good;
    memory_[c.address] = static_cast<uint8_t>(c.value);
    model::Config() = model::Configuration{};
    // A small configuration different from the radio's shows both kinds of damage: being emptied
    // and being partly overwritten.
    AddSystems(SystemType::Conventional, 1, 1);
    const Snapshot before = Take();
    ReconnectWithSilentBlock(0, 0);
    Give({{kMonitorPrompt, Enter}, {"Communication failed", Escape}});
    ASSERT_TRUE(Run(RunReadCommand)) << c.name;
    EXPECT_EQ(CuesMet().back(), "Communication failed") << c.name;
    EXPECT_TRUE(Take() == before) << c.name;
    StopRadio();
    EXPECT_EQ(FramesWith("\x01" "140090"), 0) << c.name << ": the common block was asked for";
  }
}

TEST_F(ReadBackTest, ControlBytesInATagComeInAsPrintableCharacters) {
  ProgramThreeTypes();
  // The conventional system's tag: bytes 8-15 of block 13 (0100h).
  const char tag[8] = {'S', '\x1B', '[', '2', 'J', '\x07', '\x7F', '\xFF'};
  // 1Bh, 07h, 7Fh and FFh must each become a question mark, while the printable bytes between them
  // stay and the length remains 8. The first four bytes after the S would otherwise be the
  // terminal sequence that clears the screen.
  for (int k = 0; k < 8; ++k) memory_[0x108 + k] = static_cast<uint8_t>(tag[k]);
  model::Config() = model::Configuration{};
  ReconnectWithSilentBlock(0, 0);
  Give({{kMonitorPrompt, Enter}, {kRead, Enter}});
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_EQ(model::Config().SystemTable[1].systemTag, "S?[2J???");
}

TEST_F(ReadBackTest, ARadioWithFewerGroupsLeavesNoOldGroupBehind) {
  ProgramThreeTypes();
  model::Config() = model::Configuration{};
  // Four systems of five groups make 20 groups, against 6 in the radio. Entries 7-20 must be back
  // at their reset values after the read, not merely lie beyond the count.
  AddSystems(SystemType::LtrTrunking, 4, 5);
  ReconnectWithSilentBlock(0, 0);
  Give({{kMonitorPrompt, Enter}, {kRead, Enter}});
  ASSERT_TRUE(Run(RunReadCommand));
  const model::Configuration& c = model::Config();
  ASSERT_EQ(c.GroupCount, programmed_.groups);
  for (int g = 1; g <= model::kMaxGroups; ++g) {
    if (g <= c.GroupCount)
      EXPECT_EQ(c.GroupTable[g].ownerSystem, programmed_.groupTable[g].ownerSystem) << "group " << g;
    else
      EXPECT_EQ(c.GroupTable[g], model::GroupRecord{}) << "group " << g;
  }
  EXPECT_EQ(c.SystemCount, 3);
}

// When Esc is seen between two blocks the read ends at once: no question follows, unlike Esc
// during a wait for an answer. The blocks already received must not have reached the
// configuration.
TEST_F(ReadBackTest, EscBetweenBlocksLeavesTheConfigurationAsItWas) {
  ProgramThreeTypes();
  model::Config() = model::Configuration{};
  AddSystems(SystemType::Conventional, 1, 1);
  const Snapshot before = Take();
  ReconnectWithSilentBlock(0, 0);
  Give({{kMonitorPrompt, Enter}, {"< ESC: Abort >", Escape}});
  ASSERT_TRUE(Run(RunReadCommand));
  EXPECT_TRUE(Keys().script.empty());
  EXPECT_TRUE(Take() == before);
  EXPECT_EQ(platform::headless::Dump().find("Successfully"), std::string::npos);
}

// A radio without systems is a valid result and not a failure. The configuration is filled
// beforehand, so the zero counts, the 110 free units and the reset records prove that the read
// cleared it.
TEST_F(TransferTest, AnEmptyRadioReadsAsAnEmptyConfiguration) {
  BuildThreeTypes();
  Connect();  // a fresh radio: block 1 starts FFFF
  Give({{kMonitorPrompt, Enter}, {kRead, Enter}});
  ASSERT_TRUE(Run(RunReadCommand));
  const model::Configuration& c = model::Config();
  EXPECT_EQ(c.SystemCount, 0);
  EXPECT_EQ(c.GroupCount, 0);
  EXPECT_EQ(c.FreeUnits, 110);
  EXPECT_EQ(c.GroupRange, (model::OneBased<model::Integer, 20>{}));
  EXPECT_EQ(c.SystemTable[1], model::SystemRecord{});
  EXPECT_EQ(c.GroupTable[1], model::GroupRecord{});
  StopRadio();
  EXPECT_EQ(FramesWith("\x01" "14"), 2) << "the ident block and block 1";
}

TEST_F(ReadBackTest, AnAdapterUnpluggedMidTransfer) {
  ProgramThreeTypes();
  for (const bool reading : {false, true}) {
    SCOPED_TRACE(reading ? "reading" : "programming");
    model::Config() = model::Configuration{};
    BuildThreeTypes();
    // Makes the configuration differ from the image in the radio, so that a read cut short which
    // had already stored its first system would be noticed.
    model::Config().SystemTable[1].systemTag = "CHANGED";
    const Snapshot before = Take();
    tools::RadioSimOptions o;
    // In programming, frames 1-4 are the three queries and the handshake, so the line drops after
    // four blocks have gone out.
    o.hangUpAfterFrames = 8;
    NewRadio(o).memory() = memory_;
    Connect();
    if (reading)
      Give({{kMonitorPrompt, Enter}, {"Device unavailable", Enter}});
    else
      Give({{kMonitorPrompt, Enter}, kNoProtection, {"Device unavailable", Enter}});
    ASSERT_TRUE(Run(reading ? RunReadCommand : RunProgramCommand));
    EXPECT_TRUE(Keys().script.empty());
    EXPECT_TRUE(Take() == before);
  }
}

TEST_F(TransferTest, APortThatCannotBeOpened) {
  struct Case {
    const char* name;
    // Sets up the port for one case. It runs once for each command, after the leftovers of the run
    // before have been cleared away.
    std::function<void()> arrange;
    std::string alert;
  };
  platform::SerialPort holder;
  const Case cases[] = {
      {"no adapter", [this] { std::filesystem::create_symlink(dir_ / "nothing", dir_ / "COM1"); },
       "Device unavailable"},
      {"not a serial port", [this] { dir_.Write("COM1", "a file"); }, "Device unavailable"},
      {"in use by another program",
       [this, &holder] {
         // The line is brought up first and then taken by a second port object, so the command
         // finds a working COM1 that is already in use.
         Connect();
         holder.Open("COM1:9600,N,8,1,RS,CS,DS");
       },
       "File already open"},
  };
  for (const Case& k : cases) {
    for (const bool reading : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (reading ? ", reading" : ", programming"));
      model::Config() = model::Configuration{};
      AddSystems(SystemType::Conventional, 1, 1);
      const Snapshot before = Take();
      // The old entry must go first, because creating a link fails where a file of that name
      // exists. This removes a link itself and not what it points to, and does nothing when there
      // is no entry.
      std::filesystem::remove(dir_ / "COM1");
      line_.reset();
      holder.Close();
      k.arrange();
      Give({{kMonitorPrompt, Enter}, {k.alert, Enter}});
      ASSERT_TRUE(Run(reading ? RunReadCommand : RunProgramCommand));
      EXPECT_TRUE(Keys().script.empty());
      EXPECT_TRUE(Take() == before);
    }
  }
  holder.Close();
}

// A working radio is connected all the same, so that the empty frame list at the end shows the
// port was left alone and not that nobody was listening.
TEST_F(TransferTest, TransferWithNoComPortOpensNothing) {
  AddSystems(SystemType::Conventional, 1, 1);
  Connect();
  model::Config().ComPort = 0;
  for (auto command : {RunProgramCommand, RunReadCommand}) {
    // The count runs on across the loop, so each command is measured from its own start and must
    // add exactly one beep.
    const int beeps = platform::headless::Beeps();
    Give({{"COM port is unavailable", Enter}});
    try {
      // The script running out of keys is thrown as an exception. It is caught here and reported
      // with the screen, which shows the prompt that was waiting.
      command();
    } catch (const platform::headless::ScriptEnded&) {
      ADD_FAILURE() << platform::headless::Dump();
    }
    EXPECT_EQ(platform::headless::Beeps(), beeps + 1);
    EXPECT_EQ(platform::headless::Dump().find(kMonitorPrompt), std::string::npos);
  }
  StopRadio();
  EXPECT_TRUE(radio_->frames.empty());
}

// Ports 2 and 3 must both lead to COM2. The line is linked under that name by hand, and no COM1 is
// set up here, so a command that went there would not read successfully.
TEST_F(TransferTest, APortOtherThanOneIsCom2) {
  for (const int comPort : {2, 3}) {
    SCOPED_TRACE(comPort);
    NewRadio();
    line_ = std::make_unique<tools::PtyLine>(*radio_);
    ASSERT_TRUE(line_->LinkAs(dir_ / "COM2"));
    line_->Start();
    model::Config() = model::Configuration{};
    model::Config().ComPort = comPort;
    Give({{kMonitorPrompt, Enter}, {kRead, Enter}});
    ASSERT_TRUE(Run(RunReadCommand));
    EXPECT_EQ(CuesMet().back(), kRead);
    // The line refers to the radio, so it is taken down before the next round replaces that radio.
    line_.reset();
  }
}

// Cancel is tried in both ways, Tab then Enter and Esc, and for both commands. None of the four
// runs may send a frame.
TEST_F(TransferTest, CancelAtTheMonitorPromptOpensNothing) {
  AddSystems(SystemType::Conventional, 1, 1);
  Connect();
  for (auto command : {RunProgramCommand, RunReadCommand}) {
    Give({{kMonitorPrompt, Tab}, {kMonitorPrompt, Enter}});
    ASSERT_TRUE(Run(command));
    Give({{kMonitorPrompt, Escape}});
    ASSERT_TRUE(Run(command));
  }
  StopRadio();
  EXPECT_TRUE(radio_->frames.empty());
}

TEST_F(TransferTest, AConfigurationLargerThanTheRadioIsRefusedBeforeAnythingIsSent) {
  // 10 conventional systems and 101 groups: 111 units. The table keeps
  // more than the budget when a file or an edit put it there.
  AddSystems(SystemType::Conventional, 10, 10);
  AddGroup();
  ASSERT_EQ(model::Config().FreeUnits, -1);
  Connect();
  // The script has no cue for the monitor prompt: the refusal must come before it.
  Give({{"Out Of Memory", Enter}});
  ASSERT_TRUE(Run(RunProgramCommand));
  EXPECT_TRUE(Keys().script.empty());
  StopRadio();
  EXPECT_TRUE(radio_->frames.empty());
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// System 1 has three groups and system 2 has one, which gives the ranges in the alerts. For the
// missing system 3 the group range is still [1..1], so group 1 passes and the system alert
// appears, while group 2 is caught by the group check.
TEST_F(TransferTest, AHomeOutsideTheConfigurationOpensCommonData) {
  struct Case {
    const char* name;
    int homeSystem, homeGroup;
    std::string alert;
  };
  const Case cases[] = {
      {"home group 5 of a system with 3", 1, 5, "Home Group must be in the range [1..3]"},
      {"home group 0", 2, 0, "Home Group must be in the range [1..1]"},
      {"home system 3 of 2", 3, 1, "Home System must be in the range [1..2]"},
      // The group check runs first.
      {"home system 3 of 2 with home group 2", 3, 2, "Home Group must be in the range [1..1]"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    model::Config() = model::Configuration{};
    AddSystems(model::SystemType::Conventional, 1, 3);
    AddSystems(model::SystemType::Conventional, 1, 1);
    model::Config().CommonData.homeSystem = static_cast<model::Integer>(k.homeSystem);
    model::Config().CommonData.homeGroup = static_cast<model::Integer>(k.homeGroup);
    ExpectRefusedBeforeAnythingIsSent(RunProgramCommand, k.alert, "COMMON DATA");
  }
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// A value no screen accepts, from a file: its alert, the system editor on
// the culprit (COMMON DATA for a common data item), and nothing sent.
TEST_F(TransferTest, AnItemNoScreenAcceptsIsRefusedBeforeAnythingIsSent) {
  // Each case changes a valid configuration in one place, and the alert must name that item.
  // Entries 2 and 4 of the group table are both the second group of their system, in systems 1 and
  // 2.
  struct Case {
    const char* name;
    void (*spoil)(model::Configuration&);
    std::string alert, opens;
  };
  const Case cases[] = {
      {"RX tone code 300",
       [](model::Configuration& c) {
         c.GroupTable[2].rxToneType() = model::ToneType::Ctcss;
         c.GroupTable[2].rxToneCode() = 300;
       },
       "Invalid RX Tone Code in Group 2 of System 1", " System 1 : "},
      {"System ID 7F", [](model::Configuration& c) { c.SystemTable[2].systemId() = "7F"; },
       "2-last-digit must be in the range [00..3F]", " System 2 : "},
      {"fleet F35 under size code A",
       [](model::Configuration& c) {
         c.GroupTable[4].sizeCode = 1;
         c.GroupTable[4].fleetNumber = "F35";
         c.GroupTable[4].unitNumber = "00F";
       },
       "1st fleet number must be 0-7", " System 2 : "},
      {"dial speed 9", [](model::Configuration& c) { c.CommonData.dialSpeed = 9; },
       "Invalid Dial Speed in Common Data", "COMMON DATA"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    model::Config() = model::Configuration{};
    model::InitRadioData();
    BuildThreeTypes();
    // Comes last, so that BuildThreeTypes cannot overwrite the wrong value.
    k.spoil(model::Config());
    ExpectRefusedBeforeAnythingIsSent(RunProgramCommand, k.alert, k.opens);
  }
}

}  // namespace
}  // namespace shell_test
