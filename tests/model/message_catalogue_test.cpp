/*
 * Checks the numbered alert messages and the context help, first as data and then as they appear
 * on a headless screen. The data tests split each text at "|" and hold its lines against the frame
 * they must fit. The tests on the Alerts fixture start from a fresh program, queue key presses,
 * run the alert and read back the character grid, the beep count or the returned button number.
 * When the queued keys run out, the wait for input throws, which leaves an open alert on the
 * screen to be examined.
 */
#include "model/message_catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "model/reset_tables.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "tests/support/fresh_program.h"
#include "toolkit/window_manager.h"

namespace model {
namespace {

TEST(MessageCatalogue, TextsWithTheirInsertedNumbers) {
  struct Case {
    // The value matters just where a message has a place for it: 12 gives "[1..12]", while
    // OutOfMemory ignores its 99. In the floating system text the blank belongs to the number, so
    // 3 reads "Only 3" and -1 reads "Only-1". Numbers 0, 11 and 13 have no message and give an
    // empty text.
    int number, value;
    std::string want;
  };
  const Case cases[] = {
      {CatalogueMessage::InvalidGroupRange, 12, "Invalid Group|Group must be within the range [1..12]"},
      {CatalogueMessage::InvalidFloatingSystem, 3,
       "Invalid Floating System|Only 3 systems are now available"},
      {CatalogueMessage::InvalidFloatingSystem, -1,
       "Invalid Floating System|Only-1 systems are now available"},
      {CatalogueMessage::OutOfMemory, 99, "Out Of Memory"},
      {CatalogueMessage::InvalidFccCode, 0, "Invalid FCC Code|FCC Code must be within the|range  [1-602]"},
      {CatalogueMessage::RxIdRequired, 0,
       "  At least one RX ID must be entered.|  For 'interconnect only', enter the|"
       "     interconnect ID as the RX ID|"},
      {CatalogueMessage::InvalidFloatingGroup, 0, "Invalid Floating Group"},
      {11, 0, ""},
      {0, 0, ""},
      {13, 0, ""},
  };
  for (const auto& k : cases)
    EXPECT_EQ(CatalogueMessageText(k.number, k.value), k.want) << "message " << k.number;
}

// Starts with one empty line, so back() is valid from the first character and an empty text gives
// one line, not none. A closing "|" adds an empty last line: "a|" gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char ch : text) {
    if (ch == '|') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}

// The alert box prints a line per "|" piece above its separator and button
// row: a message longer or wider than its window would be cut or overprinted.
TEST(MessageCatalogue, EveryMessageFitsItsWindow) {
  // Number 11 is left out because the catalogue has no message there.
  for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
    SCOPED_TRACE(number);
    // A three-digit value makes the inserted number wide, so the width check also covers texts
    // that grow with it.
    const std::optional<AlertText> alert = CatalogueAlert(number, 109);
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->text, CatalogueMessageText(number, 109));
    EXPECT_TRUE(alert->beep);
    const auto lines = Lines(alert->text);
    const toolkit::Frame& f = alert->frame;
    // An empty last piece takes no row: RxIdRequired ends in "|", so its four pieces need three
    // rows.
    const std::size_t shown = lines.size() - (lines.back().empty() ? 1 : 0);
    // Both edges are inclusive: top 9 and bottom 13 make five rows, and the separator and buttons
    // leave 13 - 9 - 1 = 3 for text.
    EXPECT_LE(shown, static_cast<std::size_t>(f.bottom - f.top - 1)) << alert->text;
    for (const auto& line : lines) EXPECT_LE(line.size(), static_cast<std::size_t>(f.right - f.left + 1)) << line;
  }
  // An unknown number gives no alert at all, where CatalogueMessageText() gives an empty text.
  for (int number : {0, 11, 13, -1}) EXPECT_FALSE(CatalogueAlert(number, 0).has_value()) << number;
  EXPECT_EQ(CatalogueAlert(CatalogueMessage::RxIdRequired, 0)->style, toolkit::AlertStyle::LeftAligned);
  EXPECT_EQ(CatalogueAlert(CatalogueMessage::ConfirmDeleteGroup, 0)->buttons,
            (std::array<std::string, 3>{"Yes", "No", ""}));
}

TEST(HelpTexts, TopicsWithTheirWindowsAndLines) {
  struct Case {
    int topic;
    int top, left, bottom, right;
    // Counts an empty last piece too: ScanScreen has 11 lines but shows 10, which exactly fills
    // its 22 - 11 - 1 = 10 text rows.
    std::size_t lines;
    std::string first, last;
  };
  const std::string heading16 = std::string(16, ' ') + "HELP FILE";
  const std::string heading19 = std::string(19, ' ') + "HELP FILE";
  const Case cases[] = {
      {HelpTopic::MainMenu, 5, 3, 21, 77, 14,
       " File       : Load    - Loads a programming data file from disk",
       " MOUSE      : Only use the left mouse button"},
      {HelpTopic::CommonDataScreen, 9, 33, 21, 78, 12, heading19, ""},
      {HelpTopic::TxTimeOutScreen, 11, 27, 22, 78, 11, heading16, ""},
      {HelpTopic::DtmfScreen, 10, 26, 23, 78, 12, heading16,
       "           maximum 16 digits/characters (0-9, *, #)"},
      {HelpTopic::ScanScreen, 11, 27, 22, 78, 11, heading16, ""},
      {HelpTopic::MotorolaAdvancedScreen, 10, 25, 23, 78, 12, heading19,
       "  NOTE   : System ID is a 4-digit-hexadecimal-number"},
      {HelpTopic::AdvancedScreen, 12, 35, 23, 78, 11, heading19, ""},
      {HelpTopic::ControlChannelScreen, 12, 33, 23, 78, 11, heading19, ""},
      {HelpTopic::RepeaterChannelScreen, 12, 33, 23, 78, 11, heading19, ""},
      {HelpTopic::SystemScreen, 5, 6, 23, 78, 17, heading16,
       "     3. Disconnect Code: 1-digit-code, contains only 0-9, *, #"},
      {HelpTopic::ConventionalGroupScreen, 4, 6, 23, 78, 18, heading16, "        range [1-602]"},
      // Topic 16 ends with the empty line after the tag note.
      {HelpTopic::TrunkedGroupScreen, 6, 6, 23, 78, 17, heading16, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.topic);
    const AlertText help = HelpText(k.topic);
    EXPECT_EQ(help.frame.top, k.top);
    EXPECT_EQ(help.frame.left, k.left);
    EXPECT_EQ(help.frame.bottom, k.bottom);
    EXPECT_EQ(help.frame.right, k.right);
    const auto lines = Lines(help.text);
    // Ends the test on a wrong count, because the index below relies on the lines being there.
    ASSERT_EQ(lines.size(), k.lines) << help.text;
    EXPECT_EQ(lines.front(), k.first);
    EXPECT_EQ(lines.back(), k.last);
    // MainMenu opens directly with its entries, so it has no blank line under a heading to check.
    if (k.first == heading16 || k.first == heading19) {
      EXPECT_EQ(lines[1], "");
    }
    // Below the text come the separator and the OK row: a text line more
    // than the window holds would be printed over the separator.
    const std::size_t shown = lines.size() - (lines.back().empty() ? 1 : 0);
    EXPECT_LE(shown, static_cast<std::size_t>(k.bottom - k.top - 1)) << help.text;
  }
  // Indexes count from 0: [15] is the sixteenth of 17 lines, just before the closing empty one.
  EXPECT_EQ(Lines(HelpText(HelpTopic::TrunkedGroupScreen).text)[15],
            "     1. Group Tag: A 8-character-tag-name of a group");
  EXPECT_EQ(Lines(HelpText(HelpTopic::RepeaterChannelScreen).text)[2],
            "  Repeater code must be within the range of");
  EXPECT_EQ(Lines(HelpText(HelpTopic::RepeaterChannelScreen).text)[3],
            "               [1 - 602]");
  EXPECT_EQ(Lines(HelpText(HelpTopic::AdvancedScreen).text)[4], "  space  : Toggle between 0 and 1");
  EXPECT_EQ(Lines(HelpText(HelpTopic::SystemScreen).text)[3],
            "  space        : Toggle between DISABLE and ENABLE");
}

TEST(HelpTexts, OtherContextCodesHaveNone) {
  // These codes cover gaps below topic 16 as well as values outside the topics.
  for (int topic : {0, 2, 7, 13, 14, 17, 100, -1, 200})
    EXPECT_EQ(HelpText(topic).text, "") << topic;
}

namespace hl = platform::headless;

// Tests with several cases call SetUp() again in their loop: googletest runs it once per test, and
// an alert cut short by ScriptEnded would otherwise carry over into the next case.
class Alerts : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::FreshProgram();
  }
  // The screen as it stands while the alert waits for an answer.
  static std::string ScreenWhileWaiting(const std::function<void()>& show) {
    // With no key queued, the alert draws itself and throws at its first wait, before it can
    // close. A call that returned without waiting fails here.
    EXPECT_THROW(show(), hl::ScriptEnded);
    return hl::Dump();
  }
};

TEST_F(Alerts, MessagesShowTheirTextsAndButtons) {
  struct Case {
    int number, value;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {CatalogueMessage::InvalidGroupRange, 12,
       {"Invalid Group", "Group must be within the range [1..12]", "< Cancel >"}},
      {CatalogueMessage::InvalidFloatingSystem, 3,
       {"Invalid Floating System", "Only 3 systems are now available", "< OK >"}},
      {CatalogueMessage::ConfirmDeleteSystem, 0, {"Delete this system ???", "< Yes >", "< No >"}},
      {CatalogueMessage::OutOfMemory, 0, {"Out Of Memory", "< Cancel >"}},
      {CatalogueMessage::RxIdRequired, 0,
       {"  At least one RX ID must be entered.", "     interconnect ID as the RX ID"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.number);
    SetUp();
    const std::string screen = ScreenWhileWaiting([&] { ShowMessage(k.number, k.value); });
    for (const auto& text : k.shown) EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
    // Expecting exactly one beep in each case relies on SetUp() starting the count anew.
    EXPECT_EQ(hl::Beeps(), 1);
  }
}

TEST_F(Alerts, MessageResultsByKey) {
  // The result is the chosen button, counted from 1: Tab then Enter on the delete question picks
  // No and gives 2. Escape gives 0 for the questions, but 1 for InvalidGroupRange, which shows a
  // Cancel button.
  struct Case {
    int number;
    std::vector<std::string> keys;
    int want;
  };
  using namespace platform::key;
  const Case cases[] = {
      {CatalogueMessage::InvalidGroupRange, {Enter}, 1},
      {CatalogueMessage::InvalidGroupRange, {Escape}, 1},
      {CatalogueMessage::ConfirmDeleteSystem, {Enter}, 1},
      {CatalogueMessage::ConfirmDeleteSystem, {Tab, Enter}, 2},
      {CatalogueMessage::ConfirmDeleteGroup, {Escape}, 0},
      {CatalogueMessage::NoSystemAvailable, {Escape}, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.number);
    SetUp();
    hl::PushKeys(k.keys);
    EXPECT_EQ(ShowMessage(k.number, 0), k.want);
    EXPECT_EQ(toolkit::GetCurrentWindow(), 0) << "the alert is closed";
  }
  // A number outside the catalogue shows nothing and does not beep.
  SetUp();
  // No key is queued, so a call that waited would throw ScriptEnded instead of returning 0.
  EXPECT_EQ(ShowMessage(11, 0), 0);
  EXPECT_EQ(ShowMessage(0, 0), 0);
  EXPECT_EQ(hl::Beeps(), 0);
}

TEST_F(Alerts, AnAlertShowsItsLinesInItsFrameWithItsButtons) {
  const AlertText alert{.text = "Left|Aligned",
                        .frame = {.top = 9, .left = 20, .bottom = 13, .right = 60},
                        .style = toolkit::AlertStyle::LeftAligned,
                        .buttons = {"Yes", "No"}};
  ScreenWhileWaiting([&] { ShowAlert(alert); });
  // The frame is the inside of the window: text starts at row 9, column 20, and the border corner
  // sits one row and one column further out. The buttons take the bottom row, 13.
  EXPECT_EQ(hl::Text(8, 19, 3), "┌──");
  EXPECT_EQ(hl::Text(9, 20, 4), "Left");
  EXPECT_EQ(hl::Text(10, 20, 7), "Aligned");
  EXPECT_NE(hl::Row(13).find("< Yes >"), std::string::npos) << hl::Row(13);
  EXPECT_NE(hl::Row(13).find("< No >"), std::string::npos) << hl::Row(13);
  EXPECT_EQ(hl::Beeps(), 1);

  SetUp();
  hl::PushKeys({platform::key::Tab, platform::key::Enter});
  AlertText quiet = alert;
  // The alert above left this flag unset and beeped once, so silence has to be asked for.
  quiet.beep = false;
  EXPECT_EQ(ShowAlert(quiet), 2);
  EXPECT_EQ(hl::Beeps(), 0);
  EXPECT_EQ(toolkit::GetCurrentWindow(), 0) << "the alert is closed";
}

TEST_F(Alerts, HelpIsShownWithoutABeep) {
  // The topic reaches ShowContextHelp() through the configuration, so it has to be set after
  // SetUp() has reset the program.
  Config().ContextCode = HelpTopic::TrunkedGroupScreen;
  const std::string screen = ScreenWhileWaiting([] { ShowContextHelp(); });
  EXPECT_NE(screen.find("  Goto Grp     : Go to another group"), std::string::npos) << screen;
  EXPECT_EQ(hl::Beeps(), 0);
  SetUp();
  hl::PushKey(platform::key::Enter);
  Config().ContextCode = HelpTopic::MainMenu;
  ShowContextHelp();
  // An empty queue shows that the help waited and took the Enter; returning at once would leave
  // one key pending.
  EXPECT_EQ(hl::PendingInput(), 0u);
}

TEST_F(Alerts, ContextsWithoutHelpReturnAtOnce) {
  // Taken once before the loop, so whatever a code draws and leaves behind shows in the comparison
  // at the end.
  const std::string before = hl::Dump();
  for (int code : {0, 2, 7, 13, 14, 17, -1}) {
    Config().ContextCode = static_cast<Integer>(code);
    ShowContextHelp();  // would wait for a key if it showed anything
  }
  EXPECT_EQ(hl::Dump(), before);
  EXPECT_EQ(hl::Beeps(), 0);
}

}  // namespace
}  // namespace model
