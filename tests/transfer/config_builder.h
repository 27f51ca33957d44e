#pragma once
// Small configurations for the image tests, built the way the record
// operations leave them: systems in slots 1.., their groups consecutive.
#include <memory>

#include "model/configuration.h"
#include "transfer/radio_image.h"

namespace transfer_test {

struct ConfigBuilder {
  std::unique_ptr<model::Configuration> config = std::make_unique<model::Configuration>();
  model::Configuration& c = *config;

  model::SystemRecord& AddSystem(model::Integer type, int groups = 0) {
    const int s = ++c.SystemCount;
    c.SystemTable[s] = model::SystemRecord{};
    c.SystemTable[s].systemType = type;
    for (int g = 0; g < groups; ++g) AddGroup(s);
    return c.SystemTable[s];
  }
  model::GroupRecord& AddGroup(int s) {
    const int slot = ++c.GroupCount;
    c.GroupTable[slot] = model::GroupRecord{};
    c.GroupTable[slot].ownerSystem = static_cast<model::Integer>(s);
    if (c.GroupRange[s] == 0) c.GroupRange[s] = static_cast<model::Integer>(slot);
    c.GroupRange[s + 10] = static_cast<model::Integer>(slot);
    return c.GroupTable[slot];
  }
  std::array<std::string, transfer::kDirectoryBlocks> Directory() const {
    const auto units = transfer::AllocateUnits(c);
    std::array<std::string, transfer::kDirectoryBlocks> blocks;
    for (int b = 1; b <= transfer::kDirectoryBlocks; ++b) blocks[b - 1] = transfer::EncodeDirectoryBlock(c, units, b);
    return blocks;
  }
};

}  // namespace transfer_test
