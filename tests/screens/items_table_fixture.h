#pragma once
// One row per item of an editing screen: the keys that change item k and
// the stored field it edits. The field must differ after OK and stay after
// Esc: an item whose value the screen forgets to store, or stores on Esc,
// fails its row.
#include <functional>
#include <string>
#include <vector>

#include "tests/screens/screens_fixture.h"

namespace screens_test {

struct ItemRow {
  const char* item;
  std::vector<std::string> keys;        // from the screen's first focus: to item k, and its change
  std::function<std::string()> stored;  // the stored record field item k edits
  std::function<void()> also = {};      // what this item needs beyond the screen's start
};

class ItemsTableTest : public ScreenTest {
 protected:
  // For each row, from a fresh program and `prepare`: the keys, then Tab
  // (to OK) and Enter; and again the keys, then Esc.
  void ExpectEachItemStoredOnOkOnly(const std::function<void()>& prepare, void (*screen)(),
                                    const std::vector<ItemRow>& rows) {
    for (const ItemRow& row : rows) {
      for (const bool ok : {true, false}) {
        SetUp();
        prepare();
        if (row.also) row.also();
        const std::string before = row.stored();
        std::vector<std::string> keys = row.keys;
        if (ok) {
          keys.insert(keys.end(), {key::Tab, key::Enter});
        } else {
          keys.push_back(key::Escape);
        }
        PlayToEnd(screen, keys);
        if (ok)
          EXPECT_NE(row.stored(), before) << row.item << ": not stored on OK";
        else
          EXPECT_EQ(row.stored(), before) << row.item << ": stored on Esc";
      }
    }
  }
  static std::string Number(model::Integer n) { return std::to_string(n); }
};

// n times Down, then the change.
inline std::vector<std::string> OnItem(int item, std::vector<std::string> change) {
  std::vector<std::string> keys(static_cast<size_t>(item - 1), key::Down);
  keys.insert(keys.end(), change.begin(), change.end());
  return keys;
}

}  // namespace screens_test
