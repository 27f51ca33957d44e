// Clicks on the LTR group screen: a clicked item takes the focus once the
// item left passes its check, and the command bar takes clicks.
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "screens/group_screens.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;

// The window's interior starts at screen row 9, column 2; item n's field at
// window row n + 2, column 53.
const WindowView kGroup{9, 2};
void ClickItem(int item) { hl::PushClick(kGroup.top + item + 1, kGroup.left + 53); }

class LtrGroupClicks : public OneScreenTest<screens::EditLtrGroup> {
 protected:
  void SetUp() override {
    OneScreenTest::SetUp();
    model::Configuration& c = Config();
    c.SystemCount = 1;
    c.CurrentSystem = 1;
    c.SystemTable[1].systemType = model::SystemType::LtrTrunking;
    c.GroupTable[1].ownerSystem = 1;
    c.GroupTable[1].homeChannel() = 1;
    c.GroupTable[1].rx1Id() = 10;
    model::RebuildGroupRanges();
    c.SystemWork = c.SystemTable[1];
    c.CurrentGroup = 1;
  }
  static bool Highlighted(int item) { return kGroup.Attr(item + 2, 12) == kInverse; }
};

TEST_F(LtrGroupClicks, AClickedItemTakesTheFocusAndItsKeys) {
  ClickItem(9);
  Open({" "});
  EXPECT_TRUE(Highlighted(9)) << hl::Dump();
  EXPECT_FALSE(Highlighted(1));
  EXPECT_EQ(kGroup.Text(11, 52, 8), " NETWORK") << hl::Dump();

  SetUp();
  ClickItem(2);
  Open({"+"});
  EXPECT_TRUE(Highlighted(2));
  EXPECT_EQ(kGroup.Text(4, 52, 4), " 2  ") << hl::Dump();
}

TEST_F(LtrGroupClicks, AnIdOutOfRangeKeepsTheFocusAgainstAClick) {
  ClickItem(3);
  hl::PushKeys({"2", "5", "1"});
  ClickItem(9);
  Open({key::Enter});  // the alert's OK
  EXPECT_TRUE(Highlighted(3)) << hl::Dump();
  EXPECT_FALSE(Highlighted(9));
}

TEST_F(LtrGroupClicks, TheOkButtonTakesAClickAndStores) {
  ClickItem(5);
  hl::PushKeys({"2", "2"});
  hl::PushClick(kGroup.top + 14 - 1, kGroup.left + 3);  // "< OK >"
  Close({});
  EXPECT_EQ(Config().GroupTable[1].rx2Id(), 22);
  EXPECT_EQ(Config().GroupTable[1].rx1Id(), 10);
}

}  // namespace
}  // namespace screens_test
