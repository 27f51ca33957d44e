/*
 * Sends a configuration to the sink block by block: the fixed blocks, then each system and group
 * block, then the group memory and closing blocks. The directory and the unit loop share one
 * allocation, so the directory describes the blocks that follow. Abandoning leaves the closing
 * block unsent.
 */
#include "transfer/image_writing.h"

#include "transfer/group_blocks.h"
#include "transfer/radio_image.h"
#include "transfer/system_blocks.h"

namespace transfer {

ImageWriting WriteRadioImage(model::Configuration& c, ImageSink& sink) {
  const UnitAllocation units = AllocateUnits(c);
  // Without systems a single block goes out, and the sink is not asked about abandoning.
  if (c.SystemCount <= 0) {
    sink.Block(kFirstDirectoryBlock, kEmptyDirectoryBlock);
    return ImageWriting::Empty;
  }
  for (int n = 1; n < kFirstUnitBlock; ++n) {
    if (n <= kDirectoryBlocks)
      sink.Block(n, EncodeDirectoryBlock(c, units, n));
    else if (n == kCommonBlock)
      sink.Block(n, EncodeCommonBlock(c));
    else if (n == kAniBlock)
      sink.Block(n, EncodeAniBlock(c));
    else
      sink.Block(n, EncodeDtmfBlock(c, n - kFirstDtmfBlock));
    if (sink.Abandon()) return ImageWriting::Abandoned;
  }

  for (const UnitBlock& u : units.blocks) {
    if (u.kind == UnitBlock::System) {
      model::SystemRecord& system = c.SystemTable[u.system];
      // Runs before the encoding, which must see the system as prepared.
      PrepareSystemBlock(system, u.index);
      sink.Block(u.block, EncodeSystemBlock(system, u.index));
    } else {
      sink.Block(u.block, EncodeGroupBlock(c, u.system, u.index));
    }
    if (sink.Abandon()) return ImageWriting::Abandoned;
  }

  // The closing block follows a refused group memory block all the same.
  sink.Block(kGroupMemoryBlock, EncodeGroupMemoryBlock(c));
  sink.Block(kClosingBlock, EncodeClosingBlock());
  return ImageWriting::Written;
}

}  // namespace transfer
