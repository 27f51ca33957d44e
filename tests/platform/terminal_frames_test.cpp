// The terminal backend on a pseudo-terminal: what reaches the line while a
// program waits for a key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/terminal.h"
#include "platform/video.h"
#include "tests/support/pty_process.h"

namespace {

using testsupport::PtyProcess;

// A program waiting for keys; each key asks for one change of the page.
void WaitingProgram() {
  platform::InstallTerminal();
  platform::PutText("ready", 5, 0x1F);
  for (;;) {
    std::string k = platform::WaitKey();
    platform::VideoPage& page = platform::Page();
    if (k == "c") {  // the cursor set where it is
      platform::SetCursorPosition(page.cursorRow0, page.cursorCol0);
      platform::SetCursorVisible(page.cursorVisible);
      platform::SetCursorShape(page.cursorStart, page.cursorEnd);
    } else if (k == "w") {
      platform::PutText("w", 1, 0x1F);
    } else if (k == "u" || k == "b") {  // a cell written, the cursor shown elsewhere
      platform::SetCursorPosition(0, 70);
      platform::PutText(k.c_str(), 1, 0x1F);
      platform::SetCursorPosition(12, 40);
      platform::SetCursorShape(k == "b" ? 0 : 6, 7);  // block or underline
    } else if (k == platform::key::Escape) {
      platform::PutText("escape", 6, 0x1F);
    } else if (k == "q") {
      break;
    }
  }
  platform::TheMachine().console->Restore();
  _exit(0);
}

TEST(TerminalFrames, AKeyThatChangesNothingSendsNothing) {
  PtyProcess p(WaitingProgram);
  ASSERT_TRUE(p.WaitFor("ready"));
  p.Settle(300);
  struct Case {
    const char* key;
    const char* what;
    bool sends;
  };
  const Case cases[] = {
      {"x", "a key the program ignores", false},
      {"c", "the cursor set where it stands", false},
      {"w", "a cell written", true},
      {"x", "a key the program ignores, again", false},
  };
  for (const Case& c : cases) {
    size_t mark = p.Size();
    p.Send(c.key);
    p.Settle(200);
    EXPECT_EQ(p.Size() > mark, c.sends) << c.what << ": " << p.Since(mark).size() << " bytes";
  }
  p.Send("q");
}

// A cursor shown with a new shape: the shape is sent with the cursor already
// in its place, and nothing moves it after.
TEST(TerminalFrames, ACursorOfANewShapeIsPlacedBeforeTheShapeIsSent) {
  PtyProcess p(WaitingProgram);
  ASSERT_TRUE(p.WaitFor("ready"));
  p.Settle(300);
  struct Case {
    const char* key;
    const char* what;
    const char* shape;  // what the frame must end with
  };
  const Case cases[] = {
      {"b", "a block cursor", "\x1b[2 q"},
      {"u", "the underline again", "\x1b[4 q"},
  };
  for (const Case& c : cases) {
    size_t mark = p.Size();
    p.Send(c.key);
    p.Settle(200);
    const std::string sent = p.Since(mark);
    EXPECT_NE(sent.find("\x1b[13;41H"), std::string::npos) << c.what << ": the cursor address";
    const size_t shape = sent.rfind(c.shape);
    ASSERT_NE(shape, std::string::npos) << c.what;
    EXPECT_EQ(sent.substr(shape), c.shape) << c.what << ": nothing after the shape";
  }
  p.Send("q");
}

TEST(TerminalFrames, AResizeEndsAWaitForKeys) {
  PtyProcess p(WaitingProgram);
  ASSERT_TRUE(p.WaitFor("ready"));
  p.Settle(300);
  size_t mark = p.Size();
  p.Resize(100, 30);
  // The program repaints on its own: its wait for a key has ended.
  EXPECT_TRUE(p.WaitFor("ready", mark, 2000));
  p.Send("q");
}

// The decoder's deadline ends the wait: a lone Esc is a key once its 50 ms
// have passed, with nothing typed after it.
TEST(TerminalFrames, ALoneEscIsTakenWhileTheProgramWaits) {
  PtyProcess p(WaitingProgram);
  ASSERT_TRUE(p.WaitFor("ready"));
  p.Settle(300);
  size_t mark = p.Size();
  p.Send("\x1b");
  EXPECT_TRUE(p.WaitFor("escape", mark, 1000));
  p.Send("q");
}

}  // namespace
