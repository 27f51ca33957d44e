/*
 * Holds the one shared state object, created on first use; a reset closes any port before
 * restoring the defaults.
 */
#include "alignment/alignment_state.h"

namespace alignment {

namespace {
AlignmentState& Instance() {
  static AlignmentState state;
  return state;
}
}  // namespace

AlignmentState& State() { return Instance(); }

void ResetState() {
  AlignmentLink& link = Instance().Link;
  if (link.port) link.port->Close();
  Instance() = AlignmentState{};
}

}  // namespace alignment
