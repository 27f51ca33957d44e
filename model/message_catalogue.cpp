/*
 * Holds the wording and windows of the shared alerts and help texts and hands them to the
 * toolkit's alert box. Numbered messages are looked up in a constant table, and a value is written
 * into the copy where the entry asks for it. Help texts are put together from shared lines
 * according to a topic. Both ways end in an AlertText, which ShowAlert passes on, so beep and
 * buttons are handled in one place. The lookups show nothing themselves, so an alert's text can be
 * used without opening a window.
 */
#include "model/message_catalogue.h"

#include "model/value_texts.h"
#include "platform/fixed_text.h"
#include "platform/sound.h"

namespace model {

Integer ShowAlert(const AlertText& alert) {
  // The beep has to come before the box, whose call gives back the user's answer and so returns
  // only when the box is done.
  if (alert.beep) platform::Beep();
  return static_cast<Integer>(toolkit::ShowAlertBox(alert.style, alert.text, alert.frame, alert.buttons[0],
                                                    alert.buttons[1], alert.buttons[2]));
}

namespace {

using toolkit::AlertStyle;

// How a message writes the number it is given, where "{}" stands in its text.
enum class Inserted { None, Digits, IntegerText };

struct CatalogueEntry {
  // Rows are found by this number and not by their place, so their order is free. Of two rows with
  // the same number only the first would ever be found.
  int number;
  AlertText alert;
  // A value other than None requires "{}" in the text. Without it find gives npos and replace
  // throws std::out_of_range.
  Inserted inserted = Inserted::None;
};

// Numbers 0 and 11 are none.
const CatalogueEntry kCatalogue[] = {
    {CatalogueMessage::NoSystemAvailable,
     {.text = "No system available", .frame = {.top = 8, .left = 28, .bottom = 11, .right = 52}}},
    {CatalogueMessage::ComPortUnavailable,
     {.text = "COM port is unavailable",
      .frame = {.top = 6, .left = 22, .bottom = 9, .right = 58},
      .buttons = {"Cancel"}}},
    {CatalogueMessage::InvalidGroupRange,
     {.text = "Invalid Group|Group must be within the range [1..{}]",
      .frame = {.top = 8, .left = 20, .bottom = 12, .right = 60},
      .buttons = {"Cancel"}},
     Inserted::Digits},
    {CatalogueMessage::OutOfMemory,
     {.text = "Out Of Memory",
      .frame = {.top = 9, .left = 32, .bottom = 12, .right = 49},
      .buttons = {"Cancel"}}},
    {CatalogueMessage::InvalidDisconnectCode,
     {.text = "Invalid Disconnect Code|Code should only contain 0-9, *, #",
      .frame = {.top = 17, .left = 30, .bottom = 21, .right = 72}}},
    {CatalogueMessage::ConfirmDeleteSystem,
     {.text = "Delete this system ???",
      .frame = {.top = 9, .left = 25, .bottom = 11, .right = 55},
      .buttons = {"Yes", "No"}}},
    {CatalogueMessage::InvalidFloatingSystem,
     {.text = "Invalid Floating System|Only{} systems are now available",
      .frame = {.top = 16, .left = 36, .bottom = 20, .right = 72}},
     Inserted::IntegerText},
    {CatalogueMessage::InvalidFccCode,
     {.text = "Invalid FCC Code|FCC Code must be within the|range  [1-602]",
      .frame = {.top = 16, .left = 36, .bottom = 21, .right = 72}}},
    {CatalogueMessage::RxIdRequired,
     {.text = "  At least one RX ID must be entered.|"
              "  For 'interconnect only', enter the|"
              "     interconnect ID as the RX ID|",
      .frame = {.top = 12, .left = 21, .bottom = 17, .right = 60},
      .style = AlertStyle::LeftAligned}},
    {CatalogueMessage::ConfirmDeleteGroup,
     {.text = "Delete this group ???",
      .frame = {.top = 9, .left = 25, .bottom = 11, .right = 55},
      .buttons = {"Yes", "No"}}},
    {CatalogueMessage::InvalidFloatingGroup,
     {.text = "Invalid Floating Group", .frame = {.top = 16, .left = 46, .bottom = 19, .right = 72}}},
};

}  // namespace

std::optional<AlertText> CatalogueAlert(int number, int value) {
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.number != number) continue;
    // A copy, because the placeholder in the table has to stay for the next call.
    AlertText alert = entry.alert;
    // Digits turns "[1..{}]" with 12 into "[1..12]". IntegerText brings its own blank, which is
    // why the floating system text has none before "{}": 3 gives "Only 3 systems". Only the first
    // placeholder is filled, and entries without one ignore the value.
    if (entry.inserted != Inserted::None)
      alert.text.replace(alert.text.find("{}"), 2,
                         entry.inserted == Inserted::Digits ? std::to_string(value) : IntegerText(value));
    return alert;
  }
  return std::nullopt;
}

std::string CatalogueMessageText(int number, int value) {
  const std::optional<AlertText> alert = CatalogueAlert(number, value);
  return alert ? alert->text : std::string();
}

Integer ShowMessage(int number, int value) {
  const std::optional<AlertText> alert = CatalogueAlert(number, value);
  // A caller cannot tell an unknown number from an alert that could not be shown, as both give 0.
  return alert ? ShowAlert(*alert) : static_cast<Integer>(toolkit::AlertResult::NotShown);
}

namespace {

// Each shared piece ends in a bar, so pieces can be joined with plain +. They are built at program
// start, so HelpText must not be called while objects of another source file are being
// initialised, when they may not exist yet.
const std::string kHelpLine = "  Help   : Display this help file|";
const std::string kPlusLine = "  +      : Increase value of selected item|";
const std::string kMinusLine = "  -      : Decrease value of selected item|";
const std::string kToggleLine = "  space  : Toggle between DISABLE and ENABLE|";
// Stops in the middle of a sentence, so kNoSaving has to follow directly.
const std::string kToPrevious = "  Cancel : Go back to the previous menu without|";
const std::string kNoSaving = "           saving any data|";
const std::string kSystemMenuLines =
    "  OK     : Save all of data & go back to|"
    "           system menu|"
    "  Cancel : Go back to system menu without|"
    "           saving any data|";
// The editor screens use a wider name column, with the colon six places further right, which fits
// names such as "Previous Sys". Lines of the two widths do not line up in one text.
const std::string kEditorHelpLine = "  Help         : Display this help file|";
const std::string kEditorStepLines =
    "  +/-          : Increase/Decrease value of selected item|"
    "  space        : Toggle between DISABLE and ENABLE|";

// Help is shown left-aligned, so the title is moved in with leading blanks. The second bar leaves
// an empty line below it.
std::string Heading(int blanks) { return platform::Blanks(blanks) + "HELP FILE||"; }

// Sets what the help texts have in common, so a topic gives only its text and window. The buttons
// keep AlertText's default.
AlertText Help(std::string text, toolkit::Frame frame) {
  return {.text = std::move(text), .frame = frame, .style = toolkit::AlertStyle::LeftAligned, .beep = false};
}

}  // namespace

// A frame has to grow with its text: the TX time-out help has ten lines in rows 11 to 22, which
// are twelve, and the other topics except the main menu also have two rows more than lines. A line
// added to a shared piece therefore changes the count in each topic that uses it.
AlertText HelpText(int topic) {
  switch (topic) {
    case HelpTopic::MainMenu:
      return Help(
          " File       : Load    - Loads a programming data file from disk|"
          "              Save    - Saves programming data to disk|"
          "              Delete  - Erases a programming data file|"
          "              Print   - Prints programming data|"
          "              Help    - Displays this help file|"
          "              Exit    - Quits program and Returns to DOS|"
          " Data       : Clear   - Clears data of all systems and groups|"
          "              Common Data - Allows entries of the common data|"
          "              System Data - Allows entries of the system data|"
          "              Radio Config. - Checks number of systems and groups|"
          " Transfer   : Program - Programs data to the radio|"
          "              Read    - Reads data from the radio|"
          " SetUp      : Select the monitor and COM port|"
          " MOUSE      : Only use the left mouse button",
          {.top = 5, .left = 3, .bottom = 21, .right = 77});
    case HelpTopic::CommonDataScreen:
      return Help(Heading(19) + kToggleLine + kPlusLine + kMinusLine +
                      "  EDIT   : Change values of submenu|"
                      "  OK     : Save  all of  common data then go|"
                      "           back to main menu|"
                      "  Cancel : Go back  to  main menu  without|"
                      "           saving any data|" +
                      kHelpLine,
                  {.top = 9, .left = 33, .bottom = 21, .right = 78});
    case HelpTopic::TxTimeOutScreen:
      return Help(Heading(16) + kPlusLine + kMinusLine + kToggleLine +
                      "  OK     : Save current values of TX Time-out|"
                      "           Timer & exit to the previous menu|" +
                      kToPrevious + kNoSaving + kHelpLine,
                  {.top = 11, .left = 27, .bottom = 22, .right = 78});
    // kHelpLine already ends its own line, so the single bar after it makes an empty line before
    // the note.
    case HelpTopic::DtmfScreen:
      return Help(Heading(16) + kPlusLine + kMinusLine +
                      "  OK     : Save current values of DTMF &|"
                      "           exit to the previous menu|" +
                      kToPrevious + kNoSaving + kHelpLine + "|" +
                      "  NOTE   : Memory 0-9 or ANI code can contain|"
                      "           maximum 16 digits/characters (0-9, *, #)",
                  {.top = 10, .left = 26, .bottom = 23, .right = 78});
    // The space key switches between Busy and Home here, so kToggleLine, which speaks of DISABLE
    // and ENABLE, does not fit.
    case HelpTopic::ScanScreen:
      return Help(Heading(16) + kPlusLine + kMinusLine +
                      "  space  : Toggle between Busy and Home|"
                      "  OK     : Save current values of Scan Delay & Scan|"
                      "           Revert then exit to the previous menu|" +
                      kToPrevious + kNoSaving + kHelpLine,
                  {.top = 11, .left = 27, .bottom = 22, .right = 78});
    case HelpTopic::MotorolaAdvancedScreen:
      return Help(Heading(19) + kPlusLine + kMinusLine + kToggleLine + kSystemMenuLines + kHelpLine + "|" +
                      "  NOTE   : System ID is a 4-digit-hexadecimal-number",
                  {.top = 10, .left = 25, .bottom = 23, .right = 78});
    case HelpTopic::AdvancedScreen:
      return Help(Heading(19) + kPlusLine + kMinusLine + "  space  : Toggle between 0 and 1|" +
                      kSystemMenuLines + kHelpLine,
                  {.top = 12, .left = 35, .bottom = 23, .right = 78});
    // Only the kind of code named in the first line differs, and either variant takes one line, so
    // one frame fits both topics. The conditional needs its parentheses because + binds tighter.
    case HelpTopic::ControlChannelScreen:
    case HelpTopic::RepeaterChannelScreen:
      return Help(
          Heading(19) +
              (topic == HelpTopic::ControlChannelScreen ? "  Control code must be within the range of|"
                                                        : "  Repeater code must be within the range of|") +
              platform::Blanks(15) + "[1 - 602]||" + kSystemMenuLines + kHelpLine,
          {.top = 12, .left = 33, .bottom = 23, .right = 78});
    case HelpTopic::SystemScreen:
      return Help(Heading(16) + kEditorStepLines +
                      "  OK           : Save current values of this system|"
                      "                 then exit to the main menu|"
                      "  Cancel       : Go back to the main menu without saving any data|" +
                      kEditorHelpLine +
                      "  Delete       : Delete this system and related groups|"
                      "  Add          : Add a new system|"
                      "  Group Info   : Go to group menu|"
                      "  Previous Sys : Go to the previous system|"
                      "  Next Sys     : Go to the next system|"
                      "  NOTE :|"
                      "     1. System Tag: A 8-character-tag-name of a system|"
                      "     2. Phone Connect: 7-digit-code, contains only 0-9, *, #|"
                      "     3. Disconnect Code: 1-digit-code, contains only 0-9, *, #",
                  {.top = 5, .left = 6, .bottom = 23, .right = 78});
    // The shared text ends in a bar after the first note, so that a further note can be added to
    // it.
    case HelpTopic::ConventionalGroupScreen:
    case HelpTopic::TrunkedGroupScreen: {
      std::string text = Heading(16) + kEditorStepLines +
                         "  OK           : Save current values of this group|"
                         "                 then exit to the system menu|"
                         "  Cancel       : Go back to the system menu without saving any data|" +
                         kEditorHelpLine +
                         "  Delete       : Delete this group|"
                         "  Add          : Add a new group|"
                         "  Copy         : Copy from a group to another group|"
                         "  Previous Grp : Go to the previous group|"
                         "  Next Grp     : Go to the next group|"
                         "  Goto Grp     : Go to another group|"
                         "  NOTE :|"
                         "     1. Group Tag: A 8-character-tag-name of a group|";
      // The channel note adds two lines, so this window starts at row 4 instead of 6 while both
      // end at row 23: 18 lines in 20 rows against 16 in 18.
      if (topic == HelpTopic::ConventionalGroupScreen) {
        text +=
            "     2. FCC Channel Number: A valid FCC code within the|"
            "        range [1-602]";
        return Help(text, {.top = 4, .left = 6, .bottom = 23, .right = 78});
      }
      return Help(text, {.top = 6, .left = 6, .bottom = 23, .right = 78});
    }
    default:
      // The empty text is the only sign of a topic without help, since beep and "OK" keep their
      // defaults in this result. A caller has to test it before showing the alert, as
      // ShowContextHelp does.
      return {};
  }
}

void ShowContextHelp() {
  // The topic is whatever ContextCode holds at this moment, so it has to be set before help is
  // asked for.
  const AlertText help = HelpText(Config().ContextCode);
  if (!help.text.empty()) ShowAlert(help);
}

}  // namespace model
