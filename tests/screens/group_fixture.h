#pragma once
// Conventional systems with groups that name themselves (tag S2G3 and FCC
// channel 203 for the third group of system 2), and the group screen's
// window as a user sees it.
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "platform/fixed_text.h"
#include "screens/group_screens.h"
#include "tests/screens/screens_fixture.h"
#include "tests/screens/system_editor_fixture.h"

namespace screens_test {

class GroupScreenTest : public OneScreenTest<screens::EditConventionalGroup> {
 protected:
  // System s (1 up) gets groups[s - 1] groups, in system order; the editor
  // is on system `current` and its first group (or the slot after every
  // group when it has none).
  static void Systems(const std::vector<int>& groups, int current = 1) {
    model::Configuration& c = model::Config();
    c.SystemCount = static_cast<model::Integer>(groups.size());
    int slot = 1;
    for (int s = 1; s <= static_cast<int>(groups.size()); ++s) {
      c.SystemTable[s].systemType = model::SystemType::Conventional;
      for (int g = 1; g <= groups[static_cast<size_t>(s - 1)]; ++g, ++slot) {
        model::GroupRecord& r = c.GroupTable[slot];
        r.ownerSystem = static_cast<model::Integer>(s);
        r.groupTag = Tag(s, g);
        r.fccChannel() = static_cast<model::Integer>(100 * s + g);
      }
    }
    model::RebuildGroupRanges();
    OnSystem(current);
  }
  static void OnSystem(int s) {
    model::Configuration& c = model::Config();
    c.CurrentSystem = static_cast<model::Integer>(s);
    c.SystemWork = c.SystemTable[s];
    const int first = model::FirstGroupSlot(s);
    c.CurrentGroup = static_cast<model::Integer>(first > 0 ? first : c.GroupCount + 1);
  }
  static std::string Tag(int s, int g) { return "S" + std::to_string(s) + "G" + std::to_string(g); }
  // The tags of the stored slots in table order, owner before each: "1:S1G1".
  static std::vector<std::string> Table() {
    std::vector<std::string> out;
    for (const model::GroupRecord& r : model::Config().GroupTable)
      if (r.ownerSystem != 0) out.push_back(std::to_string(r.ownerSystem) + ":" + r.groupTag.trimmed());
    return out;
  }

  // The window's interior starts at screen row 9, column 2.
  static constexpr WindowView kGroup{9, 2};
  static std::string Title() { return Trim(kGroup.Text(1, 1, 77)); }
  static std::string TagShown() { return kGroup.Text(3, 39, 8); }
  static std::string FccShown() { return kGroup.Text(4, 39, 3); }
  static bool Highlighted(int item) { return kGroup.Attr(item + 2, 2) == kInverse; }
  // Anywhere on the screen, for alerts.
  static bool Shows(const std::string& text) { return hl::Dump().find(text) != std::string::npos; }
  static std::string Trim(const std::string& s) { return platform::Trim(s); }
};

}  // namespace screens_test
