/*
 * Drives the platform layer through its headless backend, with no real screen, mouse or clock. A
 * test installs the backend, queues input or moves the clock, calls the platform functions, then
 * reads cells, registers or counters back. The backend is shared state, so Install comes first in
 * each test. Cursor and scroll calls count rows and columns from 0, while the headless readers and
 * pushed mouse positions count from 1.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/mouse.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

namespace headless = platform::headless;

// Gives each row its own letter so a moved row can be recognised: r = 1 writes "B.B.B.", which the
// headless readers call row 2. The last row fills the bottom right cell, so the pattern depends on
// PutText not scrolling there.
void Fill(char c, uint8_t attr) {
  for (int r = 0; r < 25; ++r) {
    platform::SetCursorPosition(r, 0);
    std::string line(80, c);
    for (int col = 0; col < 80; col += 2) line[col] = static_cast<char>('A' + r);
    platform::PutText(line.data(), 80, attr);
  }
}

TEST(BiosScroll, UpDownAndClear) {
  headless::Install();
  Fill('.', 0x07);
  platform::BiosScroll(1, 2, 4, 9, 1, 0x10);  // rows 2..5, columns 3..10, up one line
  EXPECT_EQ(headless::Text(2, 1, 3), "B.C");   // row 3 moved up inside the window only
  EXPECT_EQ(headless::Char(5, 3), ' ');
  EXPECT_EQ(headless::Attr(5, 10), 0x10);
  EXPECT_EQ(headless::Attr(5, 11), 0x07);  // outside the window untouched

  Fill('.', 0x07);
  // A negative count moves the rows down: B goes from row 2 to 4, C from 3 to 5, and the two rows
  // freed at the top take the new attribute.
  platform::BiosScroll(1, 0, 4, 0, -2, 0x40);  // column 1, rows 2..5, down two
  EXPECT_EQ(headless::Text(2, 1, 1), " ");
  EXPECT_EQ(headless::Text(3, 1, 1), " ");
  EXPECT_EQ(headless::Text(4, 1, 1), "B");
  EXPECT_EQ(headless::Text(5, 1, 1), "C");
  EXPECT_EQ(headless::Attr(2, 1), 0x40);

  Fill('.', 0x07);
  platform::BiosScroll(0, 0, 24, 79, 0, 0x1F);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(headless::Row(r), std::string(80, ' '));
}

TEST(PutText, WrapsAndOnlyScrollsPastTheLastCell) {
  headless::Install();
  platform::SetCursorPosition(24, 78);
  platform::PutText("xy", 2, 0x07);
  EXPECT_EQ(headless::Text(25, 79, 2), "xy");
  EXPECT_EQ(headless::Char(24, 1), ' ');  // no scroll for text that ends in the last cell
  platform::SetCursorPosition(0, 79);
  platform::PutText("ab", 2, 0x07);
  EXPECT_EQ(headless::Text(1, 80, 1), "a");
  EXPECT_EQ(headless::Text(2, 1, 1), "b");
}

struct Poll {
  int bx, cx, dx;
};

// Function 3 of the mouse interrupt returns the buttons in bx and the position in cx and dx, 8
// units to a cell. A call takes at most one queued event, so tests count polls to step through a
// press and its release.
Poll PollMouse() {
  int ax = 3, bx = 0, cx = 0, dx = 0;
  platform::MouseInterrupt(ax, bx, cx, dx);
  return {bx, cx, dx};
}

TEST(MouseDriver, APressAndReleaseInOneReadAreSeenOnTwoPolls) {
  headless::Install();
  int ax = 0, bx = 0, cx = 0, dx = 0;
  platform::MouseInterrupt(ax, bx, cx, dx);
  EXPECT_EQ(ax, -1);  // FFFFh: installed
  headless::PushMouse(5, 10, false);  // a move first
  headless::PushClick(3, 7);
  Poll p = PollMouse();
  EXPECT_EQ(p.bx, 0);
  EXPECT_EQ(p.dx, 4 * 8);
  p = PollMouse();
  EXPECT_EQ(p.bx, 1);
  EXPECT_EQ(p.cx, 6 * 8);
  EXPECT_EQ(p.dx, 2 * 8);
  p = PollMouse();
  EXPECT_EQ(p.bx, 0);
  EXPECT_EQ(PollMouse().bx, 0);
}

TEST(MouseDriver, EveryStepOfADragIsSeen) {
  headless::Install();
  headless::PushMouse(2, 2, true);
  headless::PushMouse(2, 3, true);
  headless::PushMouse(2, 4, true);
  headless::PushMouse(2, 4, false);
  for (int col : {2, 3, 4}) {
    Poll p = PollMouse();
    EXPECT_EQ(p.bx, 1);
    EXPECT_EQ(p.cx, (col - 1) * 8);
  }
  EXPECT_EQ(PollMouse().bx, 0);
}

TEST(ScriptedInput, KeysAndMouseKeepTheirOrderAndAKeyComesAPollAfterTheClick) {
  headless::Install();
  headless::PushKey("a");
  headless::PushClick(3, 3);
  headless::PushKey("b");
  headless::PushClick(4, 4);
  // A key queued with PushKey after a click costs one empty ReadKey once the release is seen, as
  // "b" shows below; this one is there at once.
  headless::PushKeyTogether("c");
  EXPECT_EQ(PollMouse().bx, 0);  // "a" comes first: the click waits behind it
  EXPECT_EQ(platform::ReadKey(), "a");
  EXPECT_EQ(PollMouse().bx, 1);
  EXPECT_EQ(platform::ReadKey(), "");  // not while the button is down
  EXPECT_EQ(PollMouse().bx, 0);
  EXPECT_EQ(platform::ReadKey(), "");  // a hand types after the release is seen
  EXPECT_EQ(platform::ReadKey(), "b");
  EXPECT_EQ(PollMouse().bx, 1);
  EXPECT_EQ(PollMouse().bx, 0);
  EXPECT_EQ(platform::ReadKey(), "c");  // typed with the release
}

TEST(MouseDriver, CornersAndLimits) {
  headless::Install();
  headless::PushMouse(25, 80, true);
  Poll p = PollMouse();
  EXPECT_EQ(p.cx, 632);
  EXPECT_EQ(p.dx, 192);
  // Functions 7 and 8 limit x to 80..160 and y to 16..40. Cell 1,1 would be 0,0, so the next poll
  // reports the lower limits 80 and 16.
  int ax = 7, bx = 0, cx = 80, dx = 160;
  platform::MouseInterrupt(ax, bx, cx, dx);
  ax = 8, cx = 16, dx = 40;
  platform::MouseInterrupt(ax, bx, cx, dx);
  headless::PushMouse(1, 1, false);
  p = PollMouse();
  EXPECT_EQ(p.cx, 80);
  EXPECT_EQ(p.dx, 16);
}

TEST(MouseDriver, NoDriverLeavesRegistersAlone) {
  headless::Install(false);
  EXPECT_FALSE(platform::MouseDriverInstalled());
  // ax must stay 0, which is how a caller of function 0 learns that there is no driver.
  int ax = 0, bx = 5, cx = 6, dx = 7;
  platform::MouseInterrupt(ax, bx, cx, dx);
  EXPECT_EQ(ax, 0);
  EXPECT_EQ(bx, 5);
}

TEST(MouseDriver, ShowHideIsACounter) {
  headless::Install();
  int ax = 0, bx = 0, cx = 0, dx = 0;
  platform::MouseInterrupt(ax, bx, cx, dx);
  EXPECT_EQ(platform::MousePointerCounter(), -1);
  // From -1 these calls give 0, -1, -2, -1. Of the two shows after the loop the first reaches 0
  // and the second stays there, because the counter does not rise above 0.
  for (int f : {1, 2, 2, 1}) {
    ax = f;
    platform::MouseInterrupt(ax, bx, cx, dx);
  }
  EXPECT_EQ(platform::MousePointerCounter(), -1);  // hidden twice needs two shows
  ax = 1;
  platform::MouseInterrupt(ax, bx, cx, dx);
  ax = 1;
  platform::MouseInterrupt(ax, bx, cx, dx);
  EXPECT_EQ(platform::MousePointerCounter(), 0);
}

TEST(Timer, HandlerRunsAtTheNextPollAfterItsInterval) {
  headless::Install();
  int fired = 0;
  platform::SetTimer(1000, [&] { ++fired; });
  platform::TimerOn();
  headless::AdvanceClock(999);
  platform::RunDueTimer();
  EXPECT_EQ(fired, 0);
  headless::AdvanceClock(1);
  (void)platform::ShiftFlags();  // any poll runs it
  EXPECT_EQ(fired, 1);
  platform::TimerOff();
  // Five intervals pass with the timer off, and fired stays 1.
  headless::AdvanceClock(5000);
  platform::RunDueTimer();
  EXPECT_EQ(fired, 1);
}

}  // namespace
