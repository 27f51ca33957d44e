/*
 * Runs the alignment utility from its first question to its end with scripted keys and a simulated
 * radio. The tests follow the program's own order: connection check, opening of the port, start-up
 * questions, menu, and return from an item. Running out of keys stops a run where it waits, so
 * finished tells a program that ended from one still asking, and the page can be read at that
 * point. Frames() gives the lines sent so far.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/condition.h"
#include "utility_fixture.h"

namespace {

using alignment_test::Keys;
using alignment_test::Times;
using alignment_test::UtilityTest;
using alignment_test::operator+;
namespace headless = platform::headless;
namespace key = platform::key;

// Looks at all 25 * 80 cells, and at the colour as well as the character, so a blanked page in the
// wrong colours fails too.
bool PageIsBlank(uint8_t attr) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (headless::Char(r, c) != ' ' || headless::Attr(r, c) != attr) return false;
  return true;
}

TEST_F(UtilityTest, WithoutARadioTheProgramEndsSilentlyAfterFiveTries) {
  radio.options().silent = true;
  int64_t start = platform::NowMs();
  auto outcome = Run(StartKeys());
  ASSERT_TRUE(finished);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.stopReport, "");
  // 18 is the connection check. Five of them at one second each account for the 5000 ms, and the
  // upper bound leaves no room for a sixth.
  EXPECT_EQ(Frames(), Times("18", 5));
  int64_t took = platform::NowMs() - start;
  EXPECT_GE(took, 5000);
  EXPECT_LT(took, 5500);
  EXPECT_TRUE(PageIsBlank(0x07));
}

// Bypasses the fixture's Run and hands the utility an opener that throws, as a real port would.
// The condition must come back as a stop report and a separate reason, not as an exception, and
// the exit code stays 0.
TEST_F(UtilityTest, APortThatCannotBeOpenedStopsWithTheDeviceAndWhy) {
  struct Case { int number; std::string detail; };
  const Case cases[] = {
      {platform::kDeviceUnavailable, "no such device: /dev/ttyS1"},
      {platform::kPermissionDenied,
       "permission denied on /dev/ttyS1: add yourself to the dialout group and log in again"},
  };
  for (const Case& c : cases) {
    alignment::ResetState();
    // C answers the monitor question and 2 the port question; the port is opened right after that,
    // so no further key is needed.
    platform::headless::PushKeys({"C", "2"});
    auto outcome = alignment::RunAlignmentUtility([&](const std::string&) -> std::unique_ptr<alignment::AlignmentPort> {
      throw platform::Condition(c.number, "COM2", c.detail);
    });
    EXPECT_EQ(outcome.stopReport, "STOP in OpenRadioPort (error " + std::to_string(c.number) + ")");
    EXPECT_EQ(outcome.stopReason, "COM2: " + c.detail);
    EXPECT_EQ(outcome.exitCode, 0);
    // On the page too, the reason on a line of its own under the report.
    const std::string page = headless::Dump();
    const std::size_t report = page.find("(error " + std::to_string(c.number) + ")");
    ASSERT_NE(report, std::string::npos) << page;
    // The search starts at the report, so the reason must come below it at the start of a row.
    // Only 40 characters of the detail are compared, because the permission text is longer than an
    // 80-column row.
    EXPECT_NE(page.find("\nCOM2: " + c.detail.substr(0, 40), report), std::string::npos) << page;
  }
}

TEST_F(UtilityTest, ARadioThatAnswersTheThirdCheckOpensTheMenu) {
  radio.options().silent = true;
  int checks = 0;
  // The hook runs after the radio has handled the line, so the second check still goes unanswered
  // and the third is the first to get a reply.
  onLine = [&](const std::string& line) {
    if (line == "18" && ++checks == 2) radio.options().silent = false;
  };
  Run(StartKeys());
  EXPECT_FALSE(finished);  // waiting in the menu
  EXPECT_EQ(Frames(), Times("18", 3));
  EXPECT_EQ(headless::Text(9, 25, 30), "ADJUSTMENT MENU FOR THE QV472R");
}

// Each question must ignore keys that are not among its answers. Every run stops at the question
// under test, since its keys are used up there.
TEST_F(UtilityTest, StartUpQuestionsTakeOnlyTheirKeys) {
  // Stops at the monitor question.
  Run({"x", "1"});
  EXPECT_EQ(headless::Text(2, 25, 7), "KELDARA");
  EXPECT_EQ(headless::Text(3, 32, 16), "QV472R  VER 1.5S");
  EXPECT_EQ(headless::Text(10, 10, 61), "Color or Monochrome monitor ? (C: Color   M: Monochrome) :   ");
  EXPECT_EQ(headless::Attr(10, 41), 0x0F);
  EXPECT_EQ(headless::Attr(10, 42), 0x07);
  EXPECT_TRUE(platform::Page().cursorVisible);
  // The cursor position counts from 0, unlike the rows and columns of Text and Attr: 9 is row 10.
  EXPECT_EQ(platform::Page().cursorRow0, 9);
  EXPECT_EQ(platform::Page().cursorCol0, 68);

  struct Case {
    std::vector<std::string> keys;
    uint8_t normal, highlight;
  };
  // In the first scheme c answers the monitor question, and C is then no answer to the COM
  // question, so the run stays there. The port has not been opened yet, hence the empty settings.
  const Case schemes[] = {{{"c", "C"}, 0x17, 0x13}, {{"m"}, 0x07, 0x0F}};
  for (const auto& c : schemes) {
    Run(c.keys);  // stops at the COM question
    EXPECT_EQ(headless::Text(10, 17, 46), "Using COM1 or COM2 ? (1: COM1    2: COM2) :   ");
    EXPECT_EQ(headless::Attr(10, 17), c.normal);
    EXPECT_EQ(headless::Attr(10, 39), c.highlight);
    EXPECT_EQ(headless::Attr(10, 50), c.highlight);
    EXPECT_EQ(settings_, "");
  }

  // "3" is no answer; "2" opens COM2 with two stop bits.
  Run({"c", "3", "2", "x"});
  EXPECT_EQ(settings_, "COM2:9600,N,8,2,BIN,CS0,DS0,RS");
  EXPECT_EQ(headless::Text(10, 16, 47), "Please connect the radio, hold down VOL.SET key");
  EXPECT_EQ(headless::Text(11, 16, 48), "while turning on the QV472R then press ENTER key");
  EXPECT_EQ(headless::Attr(10, 52), 0x13);
  EXPECT_EQ(headless::Attr(11, 55), 0x13);
  // The x at the end is ignored by the connect prompt, which waits for Enter.
  EXPECT_TRUE(radio.frames.empty());  // nothing is sent before Enter
}

// Up from item 1 goes to 7, but Down from 7 goes to 2, so seven Downs end on 2. Keys such as x and
// Left leave the highlight alone.
TEST_F(UtilityTest, MenuStepsAndWraps) {
  struct Case {
    std::vector<std::string> keys;
    int highlighted;
  };
  const Case cases[] = {
      {{}, 1},
      {{key::Down}, 2},
      {Times(key::Down, 6), 7},
      {Times(key::Down, 7), 2},  // past the last entry comes the second, not the first
      {{key::Up}, 7},
      {{key::Down, key::Up}, 1},
      {{key::Up, key::Up, "x", key::Left}, 6},
  };
  for (const auto& c : cases) {
    Run(StartKeys() + c.keys);
    ASSERT_FALSE(finished);
    // Item n stands in row n + 12, so the menu covers rows 13 to 19. Checking all seven also
    // proves that the highlight left the previous item.
    for (int item = 1; item <= 7; ++item) {
      EXPECT_EQ(headless::Text(item + 12, 27, 27), alignment::MenuText(item));
      EXPECT_EQ(headless::Attr(item + 12, 30), item == c.highlighted ? 0x71 : 0x17)
          << "item " << item << " after " << c.keys.size() << " keys";
    }
  }
  EXPECT_EQ(headless::Text(3, 25, 7), "KELDARA");
  EXPECT_EQ(headless::Text(4, 32, 16), "QV472R  VER 1.5S");
  EXPECT_EQ(headless::Text(24, 31, 17), "PRESS ESC TO EXIT");
  // Code page 437 double-line characters: top left corner, bottom right corner and left side of
  // the menu frame.
  EXPECT_EQ(headless::Char(11, 26), 201);
  EXPECT_EQ(headless::Char(21, 55), 188);
  EXPECT_EQ(headless::Char(15, 26), 186);
}

TEST_F(UtilityTest, EscOnTheMenuPreparesTheRadioAndLeaves) {
  auto outcome = Run(StartKeys() + std::vector<std::string>{key::Escape});
  ASSERT_TRUE(finished);
  EXPECT_EQ(outcome.exitCode, 0);
  // After the check 18, leaving sends the same six lines as PrepareRadio, from 3101 to 61.
  const std::vector<std::string> want = {"18", "3101", "21006C0", "21006D3", "21006EF", "21006F0", "61"};
  EXPECT_EQ(Frames(), want);
  EXPECT_TRUE(PageIsBlank(0x07));
}

// Down and Enter choose item 2, and one Esc for each of the three bands ends it. No key is left
// for the menu, so the run stops there with item 2, row 14, highlighted.
TEST_F(UtilityTest, AfterAnItemTheMenuComesBackWithItHighlightedAndTheRadioUnkeyed) {
  Run(StartKeys() + std::vector<std::string>{key::Down, key::Enter, key::Escape, key::Escape, key::Escape});
  ASSERT_FALSE(finished);
  EXPECT_EQ(headless::Attr(14, 30), 0x71);
  EXPECT_EQ(headless::Attr(13, 30), 0x17);
  EXPECT_FALSE(mode->Keyed());
  EXPECT_EQ(mode->TxRxPath(), tools::AdjustmentMode::Path::Receive);
  const std::vector<std::string> frames = Frames();
  // The last four lines switch the transmitter off first and then select the receive path; nothing
  // may be sent after them while the menu waits.
  const std::vector<std::string> tail(frames.end() - 4, frames.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"21006E1", "21006F0", "51", "210FFEE"}));
}

}  // namespace
