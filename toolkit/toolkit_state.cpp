/*
 * Holds the one program-wide toolkit state, built on first use.
 */
#include "toolkit/toolkit_state.h"

namespace toolkit {

ToolkitState& State() {
  static ToolkitState state;
  return state;
}

void ResetToolkitState() { State() = ToolkitState{}; }

}  // namespace toolkit
