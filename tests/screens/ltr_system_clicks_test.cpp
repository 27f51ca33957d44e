// Clicks on the LTR system screen: each EDIT field opens its sub-screen and
// gives the focus back to its own item.
#include <string>
#include <vector>

#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;

class LtrSystemClicks : public SystemEditorTest {
 protected:
  void SetUp() override {
    SystemEditorTest::SetUp();
    model::SystemRecord& s = StoredSystem(model::SystemType::LtrTrunking, "HARBOUR ");
    s.channelCodes[1] = 100;
    s.channelMarks[1] = model::ChannelMark::Programmed;
    Config().CurrentSystem = 1;
    Config().CurrentGroup = Config().GroupCount + 1;
  }
};

TEST_F(LtrSystemClicks, EachEditFieldOpensItsSubScreenAndTheFocusComesBackToItsItem) {
  struct Case {
    int item;  // the EDIT field on window row item + 1
    std::string shows;
  };
  const Case cases[] = {
      {5, "Please enter the Repeater FCC code for:"},
      {7, "TX TIME-OUT TIMER"},
      {10, " Group 1 Of System 1 "},
      {11, "LTR SYSTEM'S ADVANCED FEATURES"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    SetUp();
    hl::PushClick(kSystemWindow.top + k.item, kSystemWindow.left + 50);
    Open({});
    EXPECT_TRUE(Shows(k.shows)) << hl::Dump();
    SetUp();
    hl::PushClick(kSystemWindow.top + k.item, kSystemWindow.left + 50);
    Open({key::Escape});
    EXPECT_FALSE(Shows(k.shows)) << hl::Dump();
    EXPECT_EQ(Config().ScreenFocusField, k.item);
    EXPECT_TRUE(Highlighted(k.item)) << hl::Dump();
    EXPECT_EQ(TagShown(), "HARBOUR ") << "the system screen's fields are open again";
  }
}

}  // namespace
}  // namespace screens_test
