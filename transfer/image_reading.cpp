#include "transfer/image_reading.h"

#include <array>
#include <cstddef>

#include "transfer/group_blocks.h"
#include "transfer/system_blocks.h"
#include "transfer/transfer_alerts.h"

namespace transfer {

namespace {

using Outcome = ImageReading::Outcome;

void EmptyConfiguration(model::Configuration& r) {
  r.SystemCount = 0;
  r.GroupCount = 0;
  r.FreeUnits = model::kMemoryBudget;
  r.GroupRange.fill(0);
  r.SystemTable.fill(model::SystemRecord{});
  r.GroupTable.fill(model::GroupRecord{});
}

}  // namespace

ImageReading ReadRadioImage(model::Configuration& r, ImageSource& source) {
  std::array<std::string, kDirectoryBlocks> directory;
  for (int n = 1; n < kFirstUnitBlock; ++n) {
    const std::optional<std::string> digits = source.Block(n);
    if (!digits) return {Outcome::Failed, std::nullopt};
    if (n == 1 && digits->compare(0, 4, "FFFF") == 0) {
      EmptyConfiguration(r);
      return {Outcome::Empty, std::nullopt};
    }
    if (n <= kDirectoryBlocks) {
      directory[n - 1] = *digits;
      if (n == kDirectoryBlocks) {
        // Refused whole, before anything of it is decoded.
        if (std::optional<DirectoryFault> fault = CheckDirectory(directory)) return {Outcome::Refused, fault};
        DecodeDirectory(r, directory);
        for (int g = r.GroupCount + 1; g <= model::kMaxGroups; ++g) r.GroupTable[g] = model::GroupRecord{};
      }
    } else if (n == kCommonBlock) {
      DecodeCommonBlock(r, *digits);
    } else if (n == kAniBlock) {
      DecodeAniBlock(r, *digits);
    } else {
      DecodeDtmfBlock(r, n - kFirstDtmfBlock, *digits);
    }
    if (source.Abandon()) return {Outcome::Abandoned, std::nullopt};
  }

  // The unit blocks in the order programming writes them: each system's
  // SystemBlocks, then its GroupBlocks, with a pause after each run (after
  // the groups too when the range is set but empty).
  const UnitAllocation units = AllocateUnits(r);
  std::size_t next = 0;
  for (int s = 1; s <= r.SystemCount; ++s) {
    for (const UnitBlock::Kind kind : {UnitBlock::System, UnitBlock::Group}) {
      if (kind == UnitBlock::Group && !HasGroupRange(r, s)) continue;
      for (; next < units.blocks.size() && units.blocks[next].system == s && units.blocks[next].kind == kind; ++next) {
        const UnitBlock& u = units.blocks[next];
        const std::optional<std::string> digits = source.Block(u.block);
        if (!digits) return {Outcome::Failed, std::nullopt};
        if (kind == UnitBlock::System)
          DecodeSystemBlock(r.SystemTable[s], u.index, *digits);
        else
          DecodeGroupBlock(r, s, u.index, *digits);
      }
      if (source.Abandon()) return {Outcome::Abandoned, std::nullopt};
    }
  }

  const std::optional<std::string> digits = source.Block(kGroupMemoryBlock);
  if (!digits) return {Outcome::Failed, std::nullopt};
  DecodeGroupMemoryBlock(r, *digits);
  // What came from the radio reaches the screen, the reports and the files
  // as printable characters only.
  for (model::SystemRecord& s : r.SystemTable) s.systemTag = PrintableText(s.systemTag.view());
  for (model::GroupRecord& g : r.GroupTable) g.groupTag = PrintableText(g.groupTag.view());
  return {Outcome::Read, std::nullopt};
}

}  // namespace transfer
