#pragma once
// The configuration turned into the radio image, block by block in the order
// Transfer > Program sends them. Nothing here talks to the radio: the blocks
// go to a sink, which programming feeds to the link and the image checks to a
// memory, so both write the image the same way.
#include <string>

#include "model/configuration.h"

namespace transfer {

// Where the blocks of an image go.
class ImageSink {
 public:
  virtual ~ImageSink() = default;
  // MemoryBlock n and its 32 data digits.
  virtual void Block(int n, const std::string& digits) = 0;
  // Asked after each of blocks 1-12 and after each unit block; not after the
  // one block of an empty configuration, nor between the group memory block
  // and the closing block, which go together. True abandons the write.
  virtual bool Abandon() { return false; }
};

enum class ImageWriting {
  Written,    // every block, up to the closing block
  Empty,      // no system: the empty directory block alone
  Abandoned,  // the sink abandoned the write between two blocks
};

// Writes the image of config to the sink, which the caller has made sure
// fits the radio (AllocateUnits). Each system block is mended in config
// before it is encoded (PrepareSystemBlock), so the configuration keeps what
// the radio was given.
ImageWriting WriteRadioImage(model::Configuration& config, ImageSink& sink);

}  // namespace transfer
