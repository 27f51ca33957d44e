// Every item of the group screens reaches the group's slot on OK and none
// on Esc.
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "screens/group_screens.h"
#include "tests/screens/items_table_fixture.h"
#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::GroupRecord;
using model::SystemType;
using model::ToneType;

// Slot 1 is the group that OneSystem puts on the screen. The reference leads to the live table, so
// each call sees what is stored at that moment.
const GroupRecord& Stored() { return Config().GroupTable[1]; }
// The brackets make blanks at the ends of a text visible in a failure message.
std::string Text(const std::string& s) { return "[" + s + "]"; }

// System 1 of the type with three groups, the screen on the first; each
// group set up by `group` so that it passes the screen's checks.
template <class Setup>
void OneSystem(model::Integer type, Setup group) {
  model::Configuration& c = Config();
  model::SystemRecord& s = StoredSystem(type, "FIRST", 3);
  s.channelCodes[1] = 5;
  s.channelCodes[2] = 6;
  // All three groups get the same values, though the rows read back only the first.
  for (int slot = 1; slot <= 3; ++slot) group(c.GroupTable[slot]);
  c.CurrentSystem = 1;
  c.CurrentGroup = 1;
  // Copied last, so that the working copy of the system also carries the two channel codes set
  // above.
  c.SystemWork = s;
}

TEST_F(ItemsTableTest, ConventionalGroupStoresEachItemOnOkOnly) {
  // The code items sit right of their type items.
  const std::vector<ItemRow> rows = {
      {"Channel Tag", OnItem(1, Retype("NEWTAG")), [] { return Text(Stored().groupTag.str()); }},
      {"FCC Channel Number", OnItem(2, Retype("250", 3)), [] { return Number(Stored().fccChannel()); }},
      {"Simplex", OnItem(3, {" "}), [] { return Number(Stored().simplex()); }},
      {"RX Tone Type", OnItem(4, {"+"}), [] { return Number(Stored().rxToneType()); }},
      {"TX Tone Type", OnItem(5, {"+"}), [] { return Number(Stored().txToneType()); }},
      {"Tone Lockout", OnItem(6, {" "}), [] { return Number(Stored().toneLockout()); }},
      {"Squelch Tail Elimination", OnItem(7, {" "}), [] { return Number(Stored().squelchTailElim()); }},
      {"ANI", OnItem(8, {"+"}), [] { return Number(Stored().aniSequence()); }},
      {"RX Tone Code", OnItem(4, {key::Right, "+"}), [] { return Number(Stored().rxToneCode()); }},
      {"TX Tone Code", OnItem(5, {key::Right, "+"}), [] { return Number(Stored().txToneCode()); }},
  };
  // The setup is passed as a function, so it can be run again for a fresh start instead of
  // building on what an earlier row stored.
  ExpectEachItemStoredOnOkOnly(
      [] {
        // A conventional group without an FCC channel number is refused, so a number is needed
        // even in the rows that test other items. Ctcss with code 1 on both sides gives the code
        // items a real code to step from.
        OneSystem(SystemType::Conventional, [](GroupRecord& g) {
          g.fccChannel() = 100;
          g.rxToneType() = ToneType::Ctcss;
          g.rxToneCode() = 1;
          g.txToneType() = ToneType::Ctcss;
          g.txToneCode() = 1;
        });
      },
      screens::EditConventionalGroup, rows);
}

TEST_F(ItemsTableTest, LtrGroupStoresEachItemOnOkOnly) {
  // A row changes its own item and no other, so a block start of 7 has to be accepted without an
  // end typed beside it, and an end of 9 without a start.
  const std::vector<ItemRow> rows = {
      {"Group Tag", OnItem(1, Retype("NEWTAG")), [] { return Text(Stored().groupTag.str()); }},
      {"Home Channel", OnItem(2, {"+"}), [] { return Number(Stored().homeChannel()); }},
      {"TX ID", OnItem(3, Retype("7", 3)), [] { return Number(Stored().txId()); }},
      {"RX1 ID", OnItem(4, Retype("7", 3)), [] { return Number(Stored().rx1Id()); }},
      {"RX2 ID", OnItem(5, Retype("7", 3)), [] { return Number(Stored().rx2Id()); }},
      {"RX3 ID", OnItem(6, Retype("7", 3)), [] { return Number(Stored().rx3Id()); }},
      {"Block Decode Start", OnItem(7, Retype("7", 3)), [] { return Number(Stored().blockDecodeStart()); }},
      {"Block Decode End", OnItem(8, Retype("9", 3)), [] { return Number(Stored().blockDecodeEnd()); }},
      {"Group Type", OnItem(9, {" "}), [] { return Number(Stored().ltrGroupType()); }},
  };
  ExpectEachItemStoredOnOkOnly(
      [] {
        // The IDs set here start at 1, so the 7 typed by their rows is a visible change.
        OneSystem(SystemType::LtrTrunking, [](GroupRecord& g) {
          g.homeChannel() = 1;
          g.txId() = 1;
          g.rx1Id() = 1;
        });
      },
      screens::EditLtrGroup, rows);
}

TEST_F(ItemsTableTest, MotorolaGroupStoresEachItemOnOkOnly) {
  // The digits typed differ from the starting texts: 1 and 001 against 000, and 2 against subfleet
  // 1.
  const std::vector<ItemRow> rows = {
      {"Group Tag", OnItem(1, Retype("NEWTAG")), [] { return Text(Stored().groupTag.str()); }},
      {"Fleet Number", OnItem(2, Chars("1")), [] { return Text(Stored().fleetNumber.str()); }},
      {"Size Code", OnItem(3, {"+"}), [] { return Number(Stored().sizeCode); }},
      {"Unit Number", OnItem(4, Chars("001")), [] { return Text(Stored().unitNumber.str()); }},
      {"Subfleet", OnItem(5, Chars("2")), [] { return Text(Stored().subfleet.str()); }},
      {"Failsoft", OnItem(6, Chars("12")), [] { return Text(Stored().failsoft.str()); }},
  };
  ExpectEachItemStoredOnOkOnly(
      [] {
        // These values have to pass the screen's check together with any single change from the
        // rows, such as the next size code with the fleet, unit and subfleet left alone.
        OneSystem(SystemType::MotorolaTrunking, [](GroupRecord& g) {
          g.sizeCode = 1;
          g.fleetNumber = "000";
          g.unitNumber = "000";
          g.subfleet = "1";
        });
      },
      screens::EditMotorolaGroup, rows);
}

}  // namespace
}  // namespace screens_test
