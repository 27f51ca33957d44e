// Every item of the system screens and their sub-screens that the screen
// stores reaches the system's record on OK and none on Esc. The type item
// ends the screen on its own (the system changes type) and the EDIT items
// open the sub-screens, each with its own table here.
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "screens/conventional_system_screen.h"
#include "screens/ltr_system_screen.h"
#include "screens/motorola_system_screen.h"
#include "screens/tx_time_out_screen.h"
#include "tests/screens/items_table_fixture.h"
#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::SystemType;

// Both functions fetch slot 1 of the live configuration at each call, so a row reads what the
// screen left there and not an earlier copy. Stored is const for the readers, while Record is for
// preparing the start state.
const model::SystemRecord& Stored() { return Config().SystemTable[1]; }
model::SystemRecord& Record() { return Config().SystemTable[1]; }

// System 1 of the type with three groups, a control or repeater channel so
// that OK passes, and the backups the system editor takes on entry.
void OneSystem(model::Integer type) {
  model::Configuration& c = Config();
  StoredSystem(type, "FIRST", 3);
  model::SystemRecord& s = Record();
  s.channelCodes[1] = 5;
  s.txTimeOutTime = 4;
  for (int slot = 1; slot <= 3; ++slot) c.GroupTable[slot].homeChannel() = 1;
  c.CurrentSystem = 1;
  c.CurrentGroup = 1;
  // The two copies come last so that the backups match the live record and group table. Taken
  // earlier, they would lack channel code 5, the time of 4 and the home channels of slots 1 to 3.
  c.SystemBackup = s;
  c.GroupTableBackup = c.GroupTable;
}

// Floating items need a system with groups to float to.
void FloatOnSystemOne() {
  // Starting from group 1 lets the 2 typed in the Floating Group rows show as a change, and 2 is a
  // group that system 1 has, since OneSystem gives it three.
  Record().floatingSystem = 1;
  Record().floatingGroup = 1;
}

// The brackets make blanks at either end of a fixed-width text visible when a comparison fails.
std::string Text(const std::string& s) { return "[" + s + "]"; }

// A row holds a name, the keys that reach and change one item, a reader for the field behind it
// and, where needed, a preparation of its own. The number given to OnItem is the item's place on
// the screen, so an item inserted there shifts the numbers of those after it. Places 1 (the type)
// and 5 (the timer's EDIT) have no row.
TEST_F(ItemsTableTest, ConventionalSystemStoresEachItemOnOkOnly) {
  const std::vector<ItemRow> rows = {
      {"System Tag", OnItem(2, Retype("OTHER")), [] { return Text(Stored().systemTag.str()); }},
      {"Talk Around Key", OnItem(3, {" "}), [] { return Number(Stored().talkAroundKey); }},
      {"Border Offset", OnItem(4, {" "}), [] { return Number(Stored().borderOffset); }},
      {"End of TX Tone", OnItem(6, {" "}), [] { return Number(Stored().endOfTxTone); }},
      {"Busy Lockout", OnItem(7, {" "}), [] { return Number(Stored().busyLockout); }},
  };
  // The start state is handed over as a function and not set up here, so that it can be laid down
  // afresh before the keys run.
  ExpectEachItemStoredOnOkOnly([] { OneSystem(SystemType::Conventional); }, screens::EditConventionalSystem, rows);
}

TEST_F(ItemsTableTest, ConventionalAdvancedStoresEachItemOnOkOnly) {
  // Monitor starts from 0, a value that opening the screen leaves alone, so a change seen after
  // Esc could not come from that adjustment. Phone Connect is typed with * and # as well as
  // digits.
  const std::vector<ItemRow> rows = {
      {"Group Memory", OnItem(1, {" "}), [] { return Number(Stored().groupMemory); }},
      // A stored Monitor above 1 becomes 1 as the screen opens, Esc or not.
      {"Monitor", OnItem(2, {" "}), [] { return Number(Stored().monitor()); }, [] { Record().monitor() = 0; }},
      {"Phone Interconnect", OnItem(3, {" "}), [] { return Number(Stored().phoneInterconnect); }},
      {"Phone Connect", OnItem(4, Chars("12*#")), [] { return Text(Stored().phoneConnect().str()); }},
      {"Disconnect Code", OnItem(5, Chars("5")), [] { return Text(Stored().disconnectCode.str()); }},
  };
  ExpectEachItemStoredOnOkOnly([] { OneSystem(SystemType::Conventional); }, screens::EditConventionalAdvanced,
                               rows);
}

// These rows spell out their keys instead of using OnItem. The Time row turns the timer on in the
// record beforehand and not with a key, so that its keys change just the time, which starts from
// the 4 that OneSystem stored.
TEST_F(ItemsTableTest, TxTimeOutStoresEachItemOnOkOnly) {
  // Inhibit is reached with Down; the time sits right of the timer and is
  // there while the timer is on.
  const std::vector<ItemRow> rows = {
      {"TX Time-out Timer", {" "}, [] { return Number(Stored().txTimeOutEnabled); }},
      {"TX Inhibit", {key::Down, " "}, [] { return Number(Stored().txInhibit); }},
      {"Time", {key::Right, "+"}, [] { return Number(Stored().txTimeOutTime); },
       [] { Record().txTimeOutEnabled = 1; }},
  };
  ExpectEachItemStoredOnOkOnly([] { OneSystem(SystemType::Conventional); }, screens::EditTxTimeOut, rows);
}

TEST_F(ItemsTableTest, MotorolaSystemStoresEachItemOnOkOnly) {
  // Places 1, 4 and 7 are passed over, so an item's number cannot be read off its position in this
  // list. Connect Tone is stepped with + where the switches take a blank.
  const std::vector<ItemRow> rows = {
      {"System Tag", OnItem(2, Retype("OTHER")), [] { return Text(Stored().systemTag.str()); }},
      {"System ID", OnItem(3, Chars("12")), [] { return Text(Stored().systemId().str()); }},
      {"Connect Tone", OnItem(5, {"+"}), [] { return Number(Stored().connectTone); }},
      {"Border Offset", OnItem(6, {" "}), [] { return Number(Stored().borderOffset); }},
      {"End of TX Tone", OnItem(8, {" "}), [] { return Number(Stored().endOfTxTone); }},
      {"Talk Permit Tone", OnItem(9, {" "}), [] { return Number(Stored().talkPermit); }},
  };
  ExpectEachItemStoredOnOkOnly([] { OneSystem(SystemType::MotorolaTrunking); }, screens::EditMotorolaSystem, rows);
}

TEST_F(ItemsTableTest, MotorolaAdvancedStoresEachItemOnOkOnly) {
  // Floating System starts from what OneSystem left, but Floating Group needs a system to float
  // to: with FloatOnSystemOne run for its row, typing 2 takes the group from 1 to 2.
  const std::vector<ItemRow> rows = {
      {"Group Memory", OnItem(1, {" "}), [] { return Number(Stored().groupMemory); }},
      {"Busy Lockout", OnItem(2, {" "}), [] { return Number(Stored().busyLockout); }},
      {"5-Channel Restriction", OnItem(3, {" "}), [] { return Number(Stored().fiveChannelRestriction); }},
      {"Phone Interconnect", OnItem(4, {" "}), [] { return Number(Stored().phoneInterconnect); }},
      {"Floating System", OnItem(5, {"+"}), [] { return Number(Stored().floatingSystem); }},
      {"Floating Group", OnItem(6, Chars("2")), [] { return Number(Stored().floatingGroup); }, FloatOnSystemOne},
      {"Quick Access", OnItem(7, {" "}), [] { return Number(Stored().quickAccess); }},
      {"Busy Scan Hold", OnItem(8, {" "}), [] { return Number(Stored().busyScanHold); }},
  };
  ExpectEachItemStoredOnOkOnly([] { OneSystem(SystemType::MotorolaTrunking); }, screens::EditMotorolaAdvanced,
                               rows);
}

TEST_F(ItemsTableTest, LtrSystemStoresEachItemOnOkOnly) {
  // Interconnect ID is tried with the Interconnect mark on the first repeater. The mark is added
  // with |= so that other marks on that repeater stay.
  const std::vector<ItemRow> rows = {
      {"System Tag", OnItem(2, Retype("OTHER")), [] { return Text(Stored().systemTag.str()); }},
      {"Area", OnItem(3, {" "}), [] { return Number(Stored().area); }},
      {"Interconnect ID", OnItem(4, Chars("12")), [] { return Text(Stored().interconnectId().str()); },
       [] { Record().channelMarks[1] |= model::ChannelMark::Interconnect; }},
      {"Border Offset", OnItem(6, {" "}), [] { return Number(Stored().borderOffset); }},
      {"End of TX Tone", OnItem(8, {" "}), [] { return Number(Stored().endOfTxTone); }},
      {"Talk Permit Tone", OnItem(9, {" "}), [] { return Number(Stored().talkPermit); }},
  };
  ExpectEachItemStoredOnOkOnly([] { OneSystem(SystemType::LtrTrunking); }, screens::EditLtrSystem, rows);
}

// In the Data Rate row Ctrl-F10 has to come before the moves, since place 9 cannot be reached
// until the key has brought the item up. The other rows do not press it, so they cover places 1 to
// 8 without it.
TEST_F(ItemsTableTest, LtrAdvancedStoresEachItemOnOkOnly) {
  // The Data Rate is there after Ctrl-F10.
  const std::vector<ItemRow> rows = {
      {"Group Memory", OnItem(1, {" "}), [] { return Number(Stored().groupMemory); }},
      {"Talk Around Key", OnItem(2, {" "}), [] { return Number(Stored().talkAroundKey); }},
      {"Disconnect Code", OnItem(3, Chars("5")), [] { return Text(Stored().disconnectCode.str()); }},
      {"Floating System", OnItem(4, {"+"}), [] { return Number(Stored().floatingSystem); }},
      {"Floating Group", OnItem(5, Chars("2")), [] { return Number(Stored().floatingGroup); }, FloatOnSystemOne},
      {"Busy Call Back", OnItem(6, {" "}), [] { return Number(Stored().busyCallBack); }},
      {"Auto TX on Floating", OnItem(7, {" "}), [] { return Number(Stored().autoTxOnFloating); }},
      {"Block Decode Time", OnItem(8, {"+"}), [] { return Number(Stored().blockDecodeTime()); }},
      {"Data Rate", Join({{key::CtrlF10}, OnItem(9, {"+"})}), [] { return Number(Stored().dataRate); }},
  };
  ExpectEachItemStoredOnOkOnly([] { OneSystem(SystemType::LtrTrunking); }, screens::EditLtrAdvanced, rows);
}

}  // namespace
}  // namespace screens_test
