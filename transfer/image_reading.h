#pragma once
// The radio image turned back into a configuration, block by block in the
// order Transfer > Read asks for them. Nothing here talks to the radio: the
// blocks come from a source, which the reader feeds from the link and the
// image checks from a memory, so both decode the image the same way.
#include <optional>
#include <string>

#include "model/configuration.h"
#include "transfer/radio_image.h"

namespace transfer {

// Where the blocks of an image come from.
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  // The 32 data digits of MemoryBlock n; nullopt when the block did not come
  // whole, which ends the read: nothing more is asked.
  virtual std::optional<std::string> Block(int n) = 0;
  // Asked between runs of blocks: after each of blocks 1-12, after each
  // system's SystemBlocks and after its GroupBlocks (also an empty run of
  // them). True abandons the read.
  virtual bool Abandon() { return false; }
};

struct ImageReading {
  enum class Outcome {
    Read,       // the whole image, up to the group memory block
    Empty,      // block 1 carries the empty-radio mark
    Refused,    // a directory this program could not have written
    Failed,     // a block did not come
    Abandoned,  // the source abandoned the read between two blocks
  };
  Outcome outcome = Outcome::Read;
  std::optional<DirectoryFault> refusal;  // set when Refused
};

// Reads the image from the source into config, which holds beforehand what
// no block carries (the reader passes a copy of the configuration in
// memory). An empty radio leaves every system reset and every group slot
// cleared; a whole image has its tags made printable. After another outcome
// config holds what was decoded up to the end and is not to be taken.
ImageReading ReadRadioImage(model::Configuration& config, ImageSource& source);

}  // namespace transfer
