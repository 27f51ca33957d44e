// The one reading of a number text, and the pass over every item that the
// check before programming makes: each field refused one past its range, at
// -1 and at 100h, and its edges accepted.
#include "model/item_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/configuration.h"
#include "tests/model/configuration_builder.h"
#include "tests/support/fresh_program.h"

namespace model {
namespace {

TEST(NumberTexts, OneReadingAndTheDigitsAnItemKeeps) {
  struct Case {
    const char* text;
    long value;
    const char* decimal;  // DecimalItemText
    const char* hex;      // HexItemText
  };
  // Blanks do not count for the value, so "2 5" is 25, but the hex form keeps an inner blank as a
  // 0 and gives "205". Leading zeros survive only in the hex form. Text that is not all digits
  // reads as -1, even "-5", and both forms return it unchanged. "99999" stops at 32767 as a value
  // and as decimal text, while the hex form keeps its digits.
  const Case cases[] = {
      {"25", 25, "25", "25"},      {"2 5", 25, "25", "205"},   {" 25", 25, "25", "25"},
      {"025", 25, "25", "025"},    {"", 0, "", ""},            {"   ", 0, "", ""},
      {"0", 0, "0", "0"},          {"-5", -1, "-5", "-5"},     {"1A", -1, "1A", "1A"},
      {"7 5", 75, "75", "705"},    {"99999", 32767, "32767", "99999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(DecimalItemText(c.text), c.decimal) << '"' << c.text << '"';
    EXPECT_EQ(HexItemText(c.text), c.hex) << '"' << c.text << '"';
  }
}

// System 1 conventional, 2 Motorola, 3 LTR, two groups each, every item
// as the screens leave a complete configuration.
void BuildValid() {
  // Slots are handed out in order: 1 and 2 to system 1, 3 and 4 to system 2, 5 and 6 to system 3.
  // The loops below and the slot numbers in the tables depend on this layout.
  Build({{SystemType::Conventional, 2}, {SystemType::MotorolaTrunking, 2}, {SystemType::LtrTrunking, 2}});
  Configuration& c = Config();
  c.SystemTable[2].channelCodes[1] = 1;
  c.SystemTable[3].channelCodes[1] = 602;
  // An FCC channel of 0 is refused, so both conventional groups need one within 1 to 602.
  for (int g = 1; g <= 2; ++g) c.GroupTable[g].fccChannel() = 100;
  // These texts must suit size code 14 as well as 1, because the range test moves slot 4 to 14 and
  // still expects no fault.
  for (int g = 3; g <= 4; ++g) {
    c.GroupTable[g].sizeCode = 1;
    c.GroupTable[g].fleetNumber = "000";
    c.GroupTable[g].unitNumber = "001";
    c.GroupTable[g].subfleet = "1";
  }
  for (int g = 5; g <= 6; ++g) {
    c.GroupTable[g].rx1Id() = 1;
    c.GroupTable[g].homeChannel() = 1;
  }
}

// Brings both kinds of fault, a numbered message or an alert with its own text, to one string, so
// that a table column can hold either. A message number above 0 wins over the text.
std::string Shown(const ItemFault& f) {
  return f.message > 0 ? "message " + std::to_string(f.message) : f.alert.text;
}

// Each test starts from a configuration that passes. FirstRefusedItem reports a single fault, so
// the one it finds can then be put down to the change the test made.
class ItemPass : public ::testing::Test {
 protected:
  // The reset comes first because Build writes only the slots it uses and would leave older
  // entries elsewhere. The loops below call this again before each value.
  void SetUp() override {
    test_support::FreshProgram();
    BuildValid();
  }
  // The configuration is global, so a plain one is put back for whichever test runs next.
  void TearDown() override { Config() = Configuration{}; }
};

// The baseline for the tests below: if this fails, their refusals prove nothing about the changed
// field.
TEST_F(ItemPass, AConfigurationTheScreensBuildPasses) { EXPECT_FALSE(FirstRefusedItem(Config())); }

// A field set to a value: what it refuses and where (the group's slot, 0 for
// a system item).
struct Field {
  const char* name;
  std::function<void(Configuration&, long)> set;
  long low, high;     // the edges the screen accepts
  // When empty, the text is not compared and only the system and group are checked.
  std::string alert;  // the start of the alert, or "message N"
  // The group is a slot of the whole table, while alerts count within the system: slot 4 is "Group
  // 2 of System 2". Items of Common Data have 0 for both.
  int system, group;
};

TEST_F(ItemPass, EveryFieldOutsideItsRangeIsRefusedAndItsEdgesPass) {
  // The member argument is a small function returning a reference to one field, so a single setter
  // serves every plain Integer item. The closure copies its captures because it outlives this
  // call.
  const auto sys = [](int s, auto member) {
    return [s, member](Configuration& c, long v) { member(c.SystemTable[s]) = static_cast<Integer>(v); };
  };
  const auto grp = [](int g, auto member) {
    return [g, member](Configuration& c, long v) { member(c.GroupTable[g]) = static_cast<Integer>(v); };
  };
  // Rows with a lambda of their own also set the item that gives the field its meaning. The upper
  // edges of the floating rows come from BuildValid: three systems, and two groups in system 1.
  const Field fields[] = {
      {"system type", sys(1, [](SystemRecord& s) -> Integer& { return s.systemType; }), 0, 2,
       "Invalid System Type in System 1", 1, 0},
      {"TX time-out time", [](Configuration& c, long v) {
         c.SystemTable[2].txTimeOutEnabled = 1;
         c.SystemTable[2].txTimeOutTime = static_cast<Integer>(v);
       }, 1, 255, "Invalid TX Time-out Timer in System 2", 2, 0},
      {"control channel", sys(2, [](SystemRecord& s) -> Integer& { return s.channelCodes[10]; }), 0, 602,
       "Invalid Control ID", 2, 0},
      {"connect tone", sys(2, [](SystemRecord& s) -> Integer& { return s.connectTone; }), 0, 7,
       "Invalid Connect Tone in System 2", 2, 0},
      {"floating system", sys(2, [](SystemRecord& s) -> Integer& { return s.floatingSystem; }), 0, 3,
       "message 7", 2, 0},
      {"floating group", [](Configuration& c, long v) {
         // System 3 floats to system 1, which has two groups, so group 2 is the last one accepted
         // and 3 is refused.
         c.SystemTable[3].floatingSystem = 1;
         c.SystemTable[3].floatingGroup = static_cast<Integer>(v);
       }, 0, 2, "", 3, 0},
      {"area", sys(3, [](SystemRecord& s) -> Integer& { return s.area; }), 0, 1, "Invalid Area in System 3", 3, 0},
      {"repeater channel", sys(3, [](SystemRecord& s) -> Integer& { return s.channelCodes[20]; }), 0, 602,
       "Invalid Repeater ID", 3, 0},
      {"block decode time", sys(3, [](SystemRecord& s) -> Integer& { return s.typeWord; }), 0, 60,
       "Invalid Block Decode Time in System 3", 3, 0},
      {"FCC channel", grp(2, [](GroupRecord& g) -> Integer& { return g.typedWords[1]; }), 1, 602, "message 8", 1, 2},
      {"RX tone type", grp(2, [](GroupRecord& g) -> Integer& { return g.typedWords[6]; }), 0, 3,
       "Invalid RX Tone Type in Group 2 of System 1", 1, 2},
      {"RX CTCSS code", [](Configuration& c, long v) {
         // The accepted codes depend on the tone type, so the type is set along with the code: up
         // to 58 for CTCSS here, up to 104 for the DCS row below.
         c.GroupTable[1].rxToneType() = ToneType::Ctcss;
         c.GroupTable[1].rxToneCode() = static_cast<Integer>(v);
       }, 1, 58, "Invalid RX Tone Code in Group 1 of System 1", 1, 1},
      {"TX DCS code", [](Configuration& c, long v) {
         c.GroupTable[1].txToneType() = ToneType::DcsInvert;
         c.GroupTable[1].txToneCode() = static_cast<Integer>(v);
       }, 1, 104, "Invalid TX DCS Code in Group 1 of System 1", 1, 1},
      {"ANI sequence", grp(1, [](GroupRecord& g) -> Integer& { return g.typedWords[12]; }), 0, 3,
       "Invalid ANI Sequence in Group 1 of System 1", 1, 1},
      {"size code", grp(4, [](GroupRecord& g) -> Integer& { return g.sizeCode; }), 1, 14,
       "Invalid Size Code in Group 2 of System 2", 2, 4},
      {"TX ID", grp(6, [](GroupRecord& g) -> Integer& { return g.typedWords[5]; }), 0, 250, "Invalid ID Code", 3, 6},
      {"block decode end", grp(5, [](GroupRecord& g) -> Integer& { return g.typedWords[14]; }), 0, 250,
       "Invalid ID Code", 3, 5},
      {"home channel", grp(5, [](GroupRecord& g) -> Integer& { return g.typedWords[4]; }), 0, 20,
       "Invalid Home Channel in Group 1 of System 3", 3, 5},
      {"LTR group type", grp(6, [](GroupRecord& g) -> Integer& { return g.typedWords[6]; }), 0, 1,
       "Invalid Group Type in Group 2 of System 3", 3, 6},
      {"dial speed", [](Configuration& c, long v) { c.CommonData.dialSpeed = static_cast<Integer>(v); }, 0, 8,
       "Invalid Dial Speed in Common Data", 0, 0},
      {"scan timing", [](Configuration& c, long v) { c.CommonData.scanTiming[3] = static_cast<Integer>(v); }, 1,
       255, "Invalid Scan Timing in Common Data", 0, 0},
  };
  for (const Field& f : fields) {
    for (long v : {f.low, f.high}) {
      SetUp();
      f.set(Config(), v);
      const auto fault = FirstRefusedItem(Config());
      EXPECT_FALSE(fault) << f.name << " " << v << ": " << (fault ? Shown(*fault) : "");
    }
    // 256 is 100h, whose low byte is 0, so it would slip through a check that looked at one byte
    // only.
    for (long v : {f.high + 1, -1L, 256L}) {
      // Some ranges contain 256. For a channel code, 0 to 602, only 603 and -1 are tried.
      if (v >= f.low && v <= f.high) continue;
      SetUp();
      f.set(Config(), v);
      const auto fault = FirstRefusedItem(Config());
      // Has to be an ASSERT, since the lines below dereference the fault.
      ASSERT_TRUE(fault) << f.name << " " << v;
      if (!f.alert.empty()) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and the table need not repeat the whole alert.
        EXPECT_EQ(Shown(*fault).rfind(f.alert, 0), 0u) << f.name << " " << v << ": " << Shown(*fault);
      }
      EXPECT_EQ(fault->system, f.system) << f.name << " " << v;
      EXPECT_EQ(fault->group, f.group) << f.name << " " << v;
    }
  }
}

// The texts and digits: the screen's own alerts.
TEST_F(ItemPass, TextItemsGetTheirScreensAlert) {
  struct Case {
    const char* name;
    std::function<void(Configuration&)> set;
    std::string alert;  // "" when it passes
    int system, group;
  };
  // One item can have two alerts: System ID "7F" gets the screen's own, while "0G", which is not a
  // hex number, gets the one naming the system. "123F" passes, its last byte being 3F. Fleet
  // numbers split the same way, "F35" against "X". Floating system 99 does not exist, yet passes
  // on system 1 because a conventional system's floating entry is not checked.
  const Case cases[] = {
      {"interconnect ID 250", [](Configuration& c) { c.SystemTable[3].interconnectId() = "250"; }, "", 0, 0},
      {"interconnect ID 2 5", [](Configuration& c) { c.SystemTable[3].interconnectId() = "2 5"; }, "", 0, 0},
      {"interconnect ID 300", [](Configuration& c) { c.SystemTable[3].interconnectId() = "300"; },
       "Invalid interconnect ID|", 3, 0},
      {"interconnect ID 0", [](Configuration& c) { c.SystemTable[3].interconnectId() = "0"; },
       "Invalid interconnect ID|", 3, 0},
      {"interconnect ID -1", [](Configuration& c) { c.SystemTable[3].interconnectId() = "-1"; },
       "Invalid interconnect ID|", 3, 0},
      {"System ID 3F", [](Configuration& c) { c.SystemTable[2].systemId() = "123F"; }, "", 0, 0},
      {"System ID 7F", [](Configuration& c) { c.SystemTable[2].systemId() = "7F"; }, "Invalid System ID|", 2, 0},
      {"System ID 0G", [](Configuration& c) { c.SystemTable[2].systemId() = "0G"; },
       "Invalid System ID in System 2", 2, 0},
      {"fleet 735 under A", [](Configuration& c) { c.GroupTable[4].fleetNumber = "735"; }, "", 0, 0},
      {"fleet F35 under A", [](Configuration& c) { c.GroupTable[4].fleetNumber = "F35"; },
       "In Motorola Group, with fleet type A :|", 2, 4},
      {"fleet 7 5 under A", [](Configuration& c) { c.GroupTable[4].fleetNumber = "7 5"; }, "", 0, 0},
      {"fleet X", [](Configuration& c) { c.GroupTable[4].fleetNumber = "X"; },
       "Invalid Fleet Number in Group 2 of System 2", 2, 4},
      {"unit 010 under A", [](Configuration& c) { c.GroupTable[3].unitNumber = "010"; },
       "In Motorola Group, with fleet type A :|", 2, 3},
      {"subfleet 4 under A", [](Configuration& c) { c.GroupTable[3].subfleet = "4"; },
       "In Motorola Group, with fleet type A |subfleet", 2, 3},
      {"failsoft 602", [](Configuration& c) { c.GroupTable[3].failsoft = "602"; }, "", 0, 0},
      {"failsoft 6 2", [](Configuration& c) { c.GroupTable[3].failsoft = "6 2"; }, "", 0, 0},
      {"failsoft 603", [](Configuration& c) { c.GroupTable[3].failsoft = "603"; }, "Invalid Failsoft Code|", 2, 3},
      {"failsoft 0", [](Configuration& c) { c.GroupTable[3].failsoft = "0"; }, "Invalid Failsoft Code|", 2, 3},
      {"floating group above the system's groups",
       [](Configuration& c) {
         // Both fields are needed: a floating group with no floating system gets message 12
         // instead, as the next row shows. System 3 has two groups, so 3 is one too many.
         c.SystemTable[2].floatingSystem = 3;
         c.SystemTable[2].floatingGroup = 3;
       },
       "Float Group cannot have more groups|than actual indicated groups in|System  3|", 2, 0},
      {"floating group without a floating system", [](Configuration& c) { c.SystemTable[2].floatingGroup = 1; },
       "message 12", 2, 0},
      {"a conventional system floats nowhere", [](Configuration& c) { c.SystemTable[1].floatingSystem = 99; }, "", 0,
       0},
  };
  for (const Case& k : cases) {
    SetUp();
    k.set(Config());
    const auto fault = FirstRefusedItem(Config());
    if (k.alert.empty()) {
      EXPECT_FALSE(fault) << k.name << ": " << (fault ? Shown(*fault) : "");
      // A row that should pass has no fault to look into, so the checks below are skipped.
      continue;
    }
    ASSERT_TRUE(fault) << k.name;
    EXPECT_EQ(Shown(*fault).rfind(k.alert, 0), 0u) << k.name << ": " << Shown(*fault);
    EXPECT_EQ(fault->system, k.system) << k.name;
    EXPECT_EQ(fault->group, k.group) << k.name;
  }
}

}  // namespace
}  // namespace model
