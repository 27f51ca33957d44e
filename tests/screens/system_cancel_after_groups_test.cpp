// Cancel of a system screen after work on its group screen: the groups, the
// counts and the free units come back as they were when the system opened.
#include <string>
#include <vector>

#include "tests/screens/system_editor_fixture.h"

namespace screens_test {
namespace {

using model::Config;
using model::SystemType;

class SystemCancelAfterGroups : public SystemEditorTest {};

TEST_F(SystemCancelAfterGroups, EscapeOnTheSystemScreenUndoesTheGroupScreensStores) {
  struct Case {
    const char* name;
    int groupsOfSystem2;
    std::vector<std::string> groupKeys;  // on the group screen, ending it
  };
  const std::vector<std::string> fcc7 = {key::Down, key::Delete, key::Delete, key::Delete, "7"};
  const Case cases[] = {
      {"a first group stored by OK", 0, Keys({fcc7, {key::Tab, key::Enter}})},
      {"a first group stored by Next", 0, Keys({fcc7, {key::PageDown, key::Escape}})},
      {"a first group and a copy of it", 0,
       Keys({fcc7, {key::End, "1", key::Enter, "2", key::Enter, key::Enter, key::Escape}})},
      {"a group added", 2, {key::Insert, key::Escape}},
      {"a group deleted", 2, {key::F(3), key::Enter, key::Escape}},
      {"a group copied over another", 2, {key::End, "2", key::Enter, "1", key::Enter, key::Enter, key::Escape}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    StoredSystem(SystemType::Conventional, "FIRST", 2);
    StoredSystem(SystemType::Conventional, "SECOND", k.groupsOfSystem2);
    StoredSystem(SystemType::Conventional, "THIRD", 3);
    Config().CurrentSystem = 2;
    const Tables before = TakeTables();
    Close(Keys({{key::Home}, k.groupKeys, {key::Escape}}));
    EXPECT_TRUE(TakeTables() == before) << "systems " << Config().SystemCount << ", groups "
                                        << Config().GroupCount << ", free " << Config().FreeUnits;
  }
}

}  // namespace
}  // namespace screens_test
