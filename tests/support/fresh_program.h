#pragma once
// FreshToolkit and the configuration as at program start: a reset
// configuration with its lookup tables filled.
#include "model/configuration.h"
#include "model/reset_tables.h"
#include "tests/support/fresh_toolkit.h"

namespace test_support {

inline void FreshConfiguration() {
  model::Config() = model::Configuration{};
  model::InitRadioData();
}

inline void FreshProgram(Start start = {}) {
  FreshToolkit(start);
  FreshConfiguration();
}

}  // namespace test_support
