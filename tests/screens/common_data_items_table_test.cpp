// Every item of COMMON DATA, DTMF and SCAN ENABLE reaches the common data
// on OK and none on Esc.
#include <string>
#include <vector>

#include "screens/common_data_screen.h"
#include "screens/dtmf_screen.h"
#include "screens/scan_screen.h"
#include "tests/screens/items_table_fixture.h"
#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;

// The reader lambdas in the tables call this when they run, and it returns a reference into the
// live configuration. A reader therefore gives the value after the keys of its row, not one taken
// when the table was built.
const model::CommonDataRecord& Data() { return Config().CommonData; }

TEST_F(ItemsTableTest, CommonDataStoresEachItemOnOkOnly) {
  // Item 9 opens DTMF, which stores its own items (below).
  const std::vector<ItemRow> rows = {
      {"Home System", OnItem(1, {"+"}), [] { return Number(Data().homeSystem); }},
      {"Home Group", OnItem(2, Chars("5")), [] { return Number(Data().homeGroup); }},
      {"System Tag Timer", OnItem(3, {"+"}), [] { return Number(Data().systemTagTimer); }},
      {"Alert Tone", OnItem(4, {" "}), [] { return Number(Data().alertTone); }},
      {"Failsoft Alert", OnItem(5, {" "}), [] { return Number(Data().failsoftAlert); }},
      {"Auto Interconnect", OnItem(6, {" "}), [] { return Number(Data().autoInterconnect); }},
      {"Phone Time-out Timer", OnItem(7, {" "}), [] { return Number(Data().phoneTimeOutTimer); }},
      {"Scan", OnItem(8, {" "}), [] { return Number(Data().scanEnabled); }},
  };
  ExpectEachItemStoredOnOkOnly([] {}, screens::EditCommonData, rows);
}

TEST_F(ItemsTableTest, DtmfStoresEachItemOnOkOnly) {
  std::vector<ItemRow> rows;
  // Item 10 is labelled Memory 0: at k = 10 the label is kMemory[9] and the value is read from
  // dtmfMemory[10], since the labels count from 0 and the stored memories from 1.
  static const char* const kMemory[] = {"Memory 1", "Memory 2", "Memory 3", "Memory 4", "Memory 5",
                                        "Memory 6", "Memory 7", "Memory 8", "Memory 9", "Memory 0"};
  // Each reader captures k by value because it is called after the loop has ended; a reference
  // would then point to a variable that is gone.
  for (int k = 1; k <= 10; ++k)
    rows.push_back({kMemory[k - 1], OnItem(k, Chars("12*#P")), [k] { return Data().dtmfMemory[k].str(); }});
  // The ten memories take items 1 to 10, so the other items are numbered from 11. A change in the
  // number of memories moves these four numbers.
  rows.push_back({"First Digit Delay", OnItem(11, {"+"}), [] { return Number(Data().firstDigitDelay); }});
  rows.push_back({"PTT Hold Time", OnItem(12, {"+"}), [] { return Number(Data().pttHoldTime); }});
  rows.push_back({"Dial Speed", OnItem(13, {"+"}), [] { return Number(Data().dialSpeed); }});
  rows.push_back({"ANI code", OnItem(14, Chars("99")), [] { return Data().aniCode.str(); }});
  ExpectEachItemStoredOnOkOnly([] {}, screens::EditDtmf, rows);
}

TEST_F(ItemsTableTest, ScanStoresEachItemOnOkOnly) {
  // Items 5, 6 and 7 are scanTiming[1] to scanTiming[3], so the item number is the index plus 4.
  const std::vector<ItemRow> rows = {
      {"Scan Revert", OnItem(1, {" "}), [] { return Number(Data().scanRevert); }},
      {"RX Scan Resume Delay", OnItem(2, {"+"}), [] { return Number(Data().rxScanResumeDelay); }},
      {"TX Scan Revert", OnItem(3, {" "}), [] { return Number(Data().txScanRevert); }},
      {"TX Scan Resume Delay", OnItem(4, {"+"}), [] { return Number(Data().txScanResumeDelay); }},
      {"Scan Timing 1", OnItem(5, {"+"}), [] { return Number(Data().scanTiming[1]); }},
      {"Scan Timing 2", OnItem(6, {"+"}), [] { return Number(Data().scanTiming[2]); }},
      {"Scan Timing 3", OnItem(7, {"+"}), [] { return Number(Data().scanTiming[3]); }},
  };
  ExpectEachItemStoredOnOkOnly([] {}, screens::EditScan, rows);
}

}  // namespace
}  // namespace screens_test
