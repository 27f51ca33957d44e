// What the user changed on a system screen stays on it while its sub-screens
// come and go, and OK stores it with what the sub-screens stored.
#include <string>
#include <vector>

#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::SystemType;

class SystemWorkAcrossSubScreens : public SystemEditorTest {};

TEST_F(SystemWorkAcrossSubScreens, MainScreenEditsSurviveEverySubScreen) {
  struct Case {
    const char* name;
    model::Integer type;
    std::vector<std::string> keys;  // from item 1, ending the screen
  };
  const std::vector<std::string> down = {key::Down};
  const Case cases[] = {
      // Conventional: tag, Talk Around (3) and Border Offset (4) on; then the
      // timer (5), the advanced features (9) and the groups (8).
      {"conventional", SystemType::Conventional,
       Keys({down, Retype("EDITED"), {key::Down, " ", key::Down, " ", key::Down, key::Right, " ", key::Tab,
                                      key::Enter, key::Down, key::Down, key::Down, key::Down, key::Right,
                                      key::Escape, key::Up, key::Right, key::Escape, key::Tab, key::Enter}})},
      // LTR: tag, Area (3), Border Offset (6) on; then the repeater list (5),
      // the timer (7), the groups (10) and the advanced features (11).
      {"LTR", SystemType::LtrTrunking,
       Keys({down, Retype("EDITED"), {key::Down, " ", key::Down, key::Down, key::Right, key::Tab, key::Tab,
                                      key::Tab, key::Tab, key::Tab, key::Tab, key::Tab, key::Tab, key::Tab,
                                      key::Tab, key::Tab, key::Tab, key::Tab, key::Tab, key::Tab, key::Tab,
                                      key::Tab, key::Tab, key::Tab, key::Tab, key::Enter,
                                      key::Down, " ", key::Down, key::Right, " ", key::Tab, key::Enter,
                                      key::Down, key::Down, key::Down, key::Right, key::Escape,
                                      key::Down, key::Right, key::Tab, key::Enter, key::Tab, key::Enter}})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    model::SystemRecord& s = StoredSystem(k.type, "HARBOUR ");
    s.channelCodes[1] = 100;
    s.channelMarks[1] = model::ChannelMark::Programmed;
    Config().CurrentSystem = 1;
    Close(k.keys);
    const model::SystemRecord& stored = Config().SystemTable[1];
    EXPECT_EQ(stored.systemTag, "EDITED  ") << hl::Dump();
    EXPECT_EQ(stored.borderOffset, 1);
    EXPECT_EQ(stored.txTimeOutEnabled, 1) << "the timer's OK stored";
    if (k.type == SystemType::Conventional) {
      EXPECT_EQ(stored.talkAroundKey, 1);
    }
    if (k.type == SystemType::LtrTrunking) {
      EXPECT_EQ(stored.area, 1);
    }
  }
}

}  // namespace
}  // namespace screens_test
