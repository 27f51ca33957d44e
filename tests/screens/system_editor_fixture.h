#pragma once
// The system editor run as Data > System Data runs it, on configurations
// built as the record operations leave them.
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/record_operations.h"
#include "screens/system_editor.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {

// The system screens' window: interior from screen row 5, column 2; the
// title on the border above, System Type's value at (6, 49), the tag at (7, 50).
inline const WindowView kSystemWindow{5, 2};

// A counted system of a type; its n groups follow the groups already there.
inline model::SystemRecord& StoredSystem(model::Integer type, const std::string& tag, int groups = 0) {
  model::Configuration& c = model::Config();
  const int s = ++c.SystemCount;
  c.SystemTable[s].systemType = type;
  c.SystemTable[s].systemTag = tag;
  int slot = 1;
  for (int k = 1; k <= groups; ++k) {
    while (c.GroupTable[slot].ownerSystem != 0) ++slot;
    c.GroupTable[slot].ownerSystem = static_cast<model::Integer>(s);
    c.GroupTable[slot].groupTag = "G" + std::to_string(k);
    c.GroupTable[slot].fccChannel() = static_cast<model::Integer>(k);
  }
  model::RebuildGroupRanges();
  return c.SystemTable[s];
}

// Keys that empty a field of the length and type the text into it.
inline std::vector<std::string> Retype(const std::string& text, int length = 8) {
  std::vector<std::string> keys(static_cast<size_t>(length), key::Delete);
  for (char ch : text) keys.emplace_back(1, ch);
  return keys;
}
inline std::vector<std::string> Keys(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// What a command may change, compared as a whole.
struct Tables {
  model::Integer systems, groups, free;
  model::OneBased<model::SystemRecord, model::kMaxSystems> systemTable;
  model::OneBased<model::GroupRecord, model::kMaxGroups> groupTable;
  bool operator==(const Tables&) const = default;
};
inline Tables TakeTables() {
  const model::Configuration& c = model::Config();
  return {c.SystemCount, c.GroupCount, c.FreeUnits, c.SystemTable, c.GroupTable};
}

class SystemEditorTest : public ScreenTest {
 protected:
  // From CurrentSystem, as the dispatcher and the transfer frame enter it.
  static void Editor() {
    model::Config().ReenterSystemEditor = 1;
    model::Config().SkipSystemBackup = 0;
    screens::RunSystemEditor();
  }
  static void Open(const std::vector<std::string>& keys) { PlayUntilIdle(Editor, keys); }
  static void Close(const std::vector<std::string>& keys) { PlayToEnd(Editor, keys); }

  static bool TitleIs(const std::string& title) {
    return hl::Row(4).find("─" + title + "─") != std::string::npos;
  }
  static std::string TypeShown() { return kSystemWindow.Text(2, 48, 16); }
  static std::string TagShown() { return kSystemWindow.Text(3, 49, 8); }
  static bool Shows(const std::string& text) { return hl::Dump().find(text) != std::string::npos; }
  static bool Highlighted(int item) { return kSystemWindow.Attr(item + 1, 8) == kInverse; }
};

}  // namespace screens_test
