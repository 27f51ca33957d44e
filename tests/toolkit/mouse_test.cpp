/*
 * Checks the mouse routines against the headless driver: finding it, the pointer's show and hide
 * counter, the conversion between pixels and text cells, and the limits of movement. Events are
 * queued with PushMouse and read back through PollMouse or a direct driver call. A cell is 8
 * pixels each way and numbered from 1, while pixels start at 0. The last test repeats the calls
 * with no driver present.
 */
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "tests/toolkit/toolkit_fixture.h"

namespace toolkit_test {
namespace {

using namespace toolkit;
namespace hl = platform::headless;

using Mouse = ToolkitTest;

TEST_F(Mouse, ResetFindsTheDriver) {
  EXPECT_EQ(State().MenuState.mousePresent, -1);
  EXPECT_EQ(State().MouseDriverChecked, -1);
  ShowMousePointer();
  // The counter starts at -1 and the pointer is visible at 0. Two hides take it to -2, so one show
  // brings it back to -1 only.
  EXPECT_EQ(platform::MousePointerCounter(), 0);
  HideMousePointer();
  HideMousePointer();
  ShowMousePointer();
  EXPECT_EQ(platform::MousePointerCounter(), -1) << "two hides need two shows";
}

TEST_F(Mouse, PollGivesTextCellsAndButtons) {
  struct Case { int row, col; bool left, right; int wantLeft, wantRight; };
  const Case cases[] = {
      {1, 1, false, false, 0, 0}, {25, 80, true, false, -1, 0}, {12, 40, false, true, 0, -1},
      {7, 3, true, true, -1, -1}};
  for (const Case& c : cases) {
    hl::PushMouse(c.row, c.col, c.left, c.right);
    int row = 0, col = 0, left = 0, right = 0;
    PollMouse(row, col, left, right);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(left, c.wantLeft);
    EXPECT_EQ(right, c.wantRight);
  }
  // The driver reports pixel (632, 192) for the bottom-right cell.
  hl::PushMouse(25, 80, false);
  // Function 3 asks the driver for position and buttons; it answers in pixels, which PollMouse
  // turns into cells as 632 / 8 + 1 = 80.
  int ax = 3, bx = 0, cx = 0, dx = 0;
  CallMouseDriver(ax, bx, cx, dx);
  EXPECT_EQ(cx, 79 * 8);
  EXPECT_EQ(dx, 24 * 8);
}

TEST_F(Mouse, RangeKeepsThePointerInside) {
  // The arguments are top row, left column, bottom row, right column. Column 10 becomes (10 - 1) *
  // 8 = 72, and row 5 becomes 32.
  SetMouseRange(3, 10, 5, 20);
  const platform::MouseState& ms = platform::TheMachine().mouse;
  EXPECT_EQ(ms.minX, 72);
  EXPECT_EQ(ms.maxX, 152);
  EXPECT_EQ(ms.minY, 16);
  EXPECT_EQ(ms.maxY, 32);
  hl::PushMouse(25, 80, false);
  int row = 0, col = 0, left = 0, right = 0;
  PollMouse(row, col, left, right);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 20);
}

class NoMouse : public ToolkitTest {
  bool WithMouse() const override { return false; }
};

TEST_F(NoMouse, EveryRoutineReturnsAtOnce) {
  EXPECT_EQ(State().MenuState.mousePresent, 0);
  // The check for a driver counts as done even when it found none.
  EXPECT_EQ(State().MouseDriverChecked, -1);
  int ax = 3, bx = 5, cx = 6, dx = 7;
  CallMouseDriver(ax, bx, cx, dx);
  EXPECT_EQ(ax, 3);
  EXPECT_EQ(bx, 5);
  EXPECT_EQ(cx, 6);
  EXPECT_EQ(dx, 7);
  // The position comes from what the caller passed in; both buttons read released.
  hl::PushMouse(5, 5, true);
  int row = 80, col = 160, left = 9, right = 9;
  PollMouse(row, col, left, right);
  // The values passed in are treated as pixels: 80 / 8 + 1 = 11 and 160 / 8 + 1 = 21. The queued
  // event at (5, 5) has no effect.
  EXPECT_EQ(row, 11);
  EXPECT_EQ(col, 21);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
}

}  // namespace
}  // namespace toolkit_test
