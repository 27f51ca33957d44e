// What a system costs in memory units, counted three ways: the status line's
// Free Memory, the Radio Configuration screen's layout and the blocks of the
// radio image; and the count the refusal of an oversized configuration names.
#include <gtest/gtest.h>

#include <string>

#include "config_builder.h"
#include "model/radio_layout.h"
#include "model/record_operations.h"
#include "platform/headless.h"
#include "tests/support/fresh_program.h"
#include "transfer/programming.h"
#include "transfer/radio_image.h"

namespace {

using model::SystemType;
using transfer_test::ConfigBuilder;

class MemoryUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::FreshProgram(); }
  void TearDown() override { model::Config() = model::Configuration{}; }
};

TEST_F(MemoryUnitsTest, EveryTypeCostsTheSameInTheCountersTheLayoutAndTheImage) {
  const struct {
    model::Integer type;
    int cost;
  } cases[] = {{SystemType::Conventional, 1}, {SystemType::MotorolaTrunking, 2}, {SystemType::LtrTrunking, 4},
               {3, 4},  {-1, 4}, {99, 4}};
  for (const auto& k : cases) {
    SCOPED_TRACE("type " + std::to_string(k.type));
    SetUp();
    ConfigBuilder b(model::Config());
    b.AddSystem(SystemType::Conventional, 1);
    b.AddSystem(k.type, 2);
    const int want = 1 + 1 + k.cost + 2;
    EXPECT_EQ(model::kMemoryBudget - model::RecountFreeUnits(), want) << "Free Memory";
    EXPECT_EQ(model::LayoutUnits(model::CurrentLayout()), want) << "Radio Configuration";
    EXPECT_EQ(static_cast<int>(transfer::AllocateUnits(model::Config()).blocks.size()), want) << "the radio";
  }
}

// The screen of the refusal's alert, "" when it showed none.
std::string RefusalOf(int budget, bool& refused) {
  try {
    refused = transfer::RefuseOversizedConfiguration(budget);
    return "";
  } catch (const platform::headless::ScriptEnded&) {
    refused = true;
    return platform::headless::Dump();
  }
}

TEST_F(MemoryUnitsTest, TheRefusalNamesTheCountItDecidedOn) {
  const struct {
    const char* name;
    model::Integer type;
    int systems, groups, budget;
    std::string alert;  // "" when it passes
  } cases[] = {
      // Ten systems the radio takes as LTR, ten groups each: 140 units.
      {"ten systems of type 3", 3, 10, 10, model::kMemoryBudget, "The configuration needs 140 units,"},
      {"exactly the budget", 3, 10, 7, model::kMemoryBudget, ""},
      {"one past the budget", 3, 10, 8, model::kMemoryBudget, "The configuration needs 120 units,"},
      {"past the budget that read protection leaves", SystemType::Conventional, 1, 108,
       model::kMemoryBudget - model::kReadProtectionUnits, "The configuration needs 109 units,"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    ConfigBuilder b(model::Config());
    for (int s = 0; s < k.systems; ++s) b.AddSystem(k.type, k.groups);
    bool refused = false;
    const std::string screen = RefusalOf(k.budget, refused);
    EXPECT_EQ(refused, !k.alert.empty());
    if (!k.alert.empty()) {
      EXPECT_NE(screen.find(k.alert), std::string::npos) << screen;
    }
  }
}

}  // namespace
