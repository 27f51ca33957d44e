#pragma once
// The start every test fixture takes: a fresh headless machine and the
// toolkit as the program has it after start-up. Fixtures of the units above
// the toolkit take FreshProgram (tests/support/fresh_program.h), which adds
// the configuration.
#include "platform/headless.h"
#include "platform/machine.h"
#include "toolkit/mouse.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace test_support {

struct Start {
  bool mouse = true;         // the mouse driver is present
  bool keepMachine = false;  // the fixture installed a console of its own
};

inline void FreshToolkit(Start start = {}) {
  if (!start.keepMachine) platform::headless::Install(start.mouse);
  toolkit::ResetToolkitState();
  toolkit::ResetMouse();  // the start-up call that decides whether a mouse exists
  toolkit::InitWindows();
}

}  // namespace test_support
