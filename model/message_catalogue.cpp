/*
 * Supplies the wording, window corners and buttons of the numbered alerts and the help pages, and
 * shows them in the toolkit's alert box. An alert's text comes from CatalogueMessageText and its
 * window and buttons from FindEntry, both keyed by the same number, and ShowMessage joins the two.
 * HelpText assembles a help page from shared line fragments and returns it with its own corners;
 * ShowContextHelp picks the page by Config().ContextCode. A vertical bar in a text ends a line.
 */
#include "model/message_catalogue.h"

#include "platform/fixed_text.h"
#include "platform/sound.h"
#include "toolkit/alert_box.h"

namespace model {
namespace {

// The integer text writes a blank in front of a non-negative number.
std::string IntegerText(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

}  // namespace

// Two messages use value. InvalidGroupRange inserts it bare, so 12 gives "[1..12]";
// InvalidFloatingSystem relies on the leading blank of IntegerText for the space after "Only", so
// 3 gives "Only 3 systems".
std::string CatalogueMessageText(int number, int value) {
  switch (number) {
    case CatalogueMessage::NoSystemAvailable: return "No system available";
    case CatalogueMessage::ComPortUnavailable: return "COM port is unavailable";
    case CatalogueMessage::InvalidGroupRange:
      return "Invalid Group|Group must be within the range [1.." + std::to_string(value) + "]";
    case CatalogueMessage::OutOfMemory: return "Out Of Memory";
    case CatalogueMessage::InvalidDisconnectCode:
      return "Invalid Disconnect Code|Code should only contain 0-9, *, #";
    case CatalogueMessage::ConfirmDeleteSystem: return "Delete this system ???";
    case CatalogueMessage::InvalidFloatingSystem:
      return "Invalid Floating System|Only" + IntegerText(value) + " systems are now available";
    case CatalogueMessage::InvalidFccCode:
      return "Invalid FCC Code|FCC Code must be within the|range  [1-602]";
    case CatalogueMessage::RxIdRequired:
      return "  At least one RX ID must be entered.|"
             "  For 'interconnect only', enter the|"
             "     interconnect ID as the RX ID|";
    case CatalogueMessage::ConfirmDeleteGroup: return "Delete this group ???";
    case CatalogueMessage::InvalidFloatingGroup: return "Invalid Floating Group";
    default: return {};
  }
}

namespace {

// These fragments are joined as they stand, so each ends with a bar. They are built during static
// initialisation, so HelpText must not be called from the initialiser of a global in another
// source file.
const std::string kHelpLine = "  Help   : Display this help file|";
const std::string kPlusLine = "  +      : Increase value of selected item|";
const std::string kMinusLine = "  -      : Decrease value of selected item|";
const std::string kToggleLine = "  space  : Toggle between DISABLE and ENABLE|";
// Stops in the middle of a sentence; kNoSaving has to follow it.
const std::string kToPrevious = "  Cancel : Go back to the previous menu without|";
const std::string kNoSaving = "           saving any data|";
const std::string kSystemMenuLines =
    "  OK     : Save all of data & go back to|"
    "           system menu|"
    "  Cancel : Go back to system menu without|"
    "           saving any data|";
// The system and group pages list longer button names such as "Previous Sys", so their colons
// stand further right and they need their own help and step lines.
const std::string kEditorHelpLine = "  Help         : Display this help file|";
const std::string kEditorStepLines =
    "  +/-          : Increase/Decrease value of selected item|"
    "  space        : Toggle between DISABLE and ENABLE|";

// Help pages are shown left-aligned, so the blanks push the heading towards the middle. The second
// bar leaves an empty line under it.
std::string Heading(int blanks) { return platform::Blanks(blanks) + "HELP FILE||"; }

}  // namespace

// Each result is the text followed by top, left, bottom and right. On the pages that start with
// Heading the window has two rows more than the text has lines: TxTimeOutScreen puts 10 lines in
// rows 11 to 22. Adding or removing a line therefore means moving a corner as well.
AlertText HelpText(int topic) {
  switch (topic) {
    case HelpTopic::MainMenu:
      return {" File       : Load    - Loads a programming data file from disk|"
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
              5, 3, 21, 77};
    case HelpTopic::CommonDataScreen:
      return {Heading(19) + kToggleLine + kPlusLine + kMinusLine +
                  "  EDIT   : Change values of submenu|"
                  "  OK     : Save  all of  common data then go|"
                  "           back to main menu|"
                  "  Cancel : Go back  to  main menu  without|"
                  "           saving any data|" +
                  kHelpLine,
              9, 33, 21, 78};
    case HelpTopic::TxTimeOutScreen:
      return {Heading(16) + kPlusLine + kMinusLine + kToggleLine +
                  "  OK     : Save current values of TX Time-out|"
                  "           Timer & exit to the previous menu|" +
                  kToPrevious + kNoSaving + kHelpLine,
              11, 27, 22, 78};
    case HelpTopic::DtmfScreen:
      // The lone bar after kHelpLine puts an empty line before the note.
      return {Heading(16) + kPlusLine + kMinusLine +
                  "  OK     : Save current values of DTMF &|"
                  "           exit to the previous menu|" +
                  kToPrevious + kNoSaving + kHelpLine + "|" +
                  "  NOTE   : Memory 0-9 or ANI code can contain|"
                  "           maximum 16 digits/characters (0-9, *, #)",
              10, 26, 23, 78};
    case HelpTopic::ScanScreen:
      return {Heading(16) + kPlusLine + kMinusLine +
                  "  space  : Toggle between Busy and Home|"
                  "  OK     : Save current values of Scan Delay & Scan|"
                  "           Revert then exit to the previous menu|" +
                  kToPrevious + kNoSaving + kHelpLine,
              11, 27, 22, 78};
    case HelpTopic::MotorolaAdvancedScreen:
      return {Heading(19) + kPlusLine + kMinusLine + kToggleLine + kSystemMenuLines + kHelpLine +
                  "|" + "  NOTE   : System ID is a 4-digit-hexadecimal-number",
              10, 25, 23, 78};
    case HelpTopic::AdvancedScreen:
      // The space key has its own line here because it toggles between 0 and 1. Without a note the
      // page needs two rows fewer than the Motorola one.
      return {Heading(19) + kPlusLine + kMinusLine + "  space  : Toggle between 0 and 1|" +
                  kSystemMenuLines + kHelpLine,
              12, 35, 23, 78};
    case HelpTopic::ControlChannelScreen:
    case HelpTopic::RepeaterChannelScreen:
      // The two channel pages differ only in their first sentence. The blanks set the range under
      // it, and the two bars leave an empty line after the range.
      return {Heading(19) +
                  (topic == HelpTopic::ControlChannelScreen
                       ? "  Control code must be within the range of|"
                       : "  Repeater code must be within the range of|") +
                  platform::Blanks(15) + "[1 - 602]||" + kSystemMenuLines + kHelpLine,
              12, 33, 23, 78};
    case HelpTopic::SystemScreen:
      return {Heading(16) + kEditorStepLines +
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
              5, 6, 23, 78};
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
      // The shared text ends with a bar, so the second note can be appended directly. Its two
      // extra lines are why this window starts at row 4 and the trunked one at row 6.
      if (topic == HelpTopic::ConventionalGroupScreen) {
        text += "     2. FCC Channel Number: A valid FCC code within the|"
                "        range [1-602]";
        return {text, 4, 6, 23, 78};
      }
      return {text, 6, 6, 23, 78};
    }
    default:
      return {};
  }
}

namespace {

// A style of 0 marks a number without a message, so the real styles have to be non-zero. Unused
// buttons are empty strings, not null.
struct CatalogueEntry {
  int style;
  int top, left, bottom, right;
  const char* buttons[3];
};

// Window and buttons of each catalogue message; number 0 and 11 have none.
bool FindEntry(int number, CatalogueEntry& entry) {
  using toolkit::AlertStyle;
  // Indexed by message number, so the order must follow CatalogueMessage, with elements 0 and 11
  // as fillers. The height follows the text: one-button messages have three rows more than their
  // text has lines (InvalidFccCode: 3 lines, rows 16 to 21), the two Yes/No questions two more.
  static const CatalogueEntry entries[13] = {
      {0, 0, 0, 0, 0, {"", "", ""}},
      {AlertStyle::Centred, 8, 28, 11, 52, {"OK", "", ""}},
      {AlertStyle::Centred, 6, 22, 9, 58, {"Cancel", "", ""}},
      {AlertStyle::Centred, 8, 20, 12, 60, {"Cancel", "", ""}},
      {AlertStyle::Centred, 9, 32, 12, 49, {"Cancel", "", ""}},
      {AlertStyle::Centred, 17, 30, 21, 72, {"OK", "", ""}},
      {AlertStyle::Centred, 9, 25, 11, 55, {"Yes", "No", ""}},
      {AlertStyle::Centred, 16, 36, 20, 72, {"OK", "", ""}},
      {AlertStyle::Centred, 16, 36, 21, 72, {"OK", "", ""}},
      {AlertStyle::LeftAligned, 12, 21, 17, 60, {"OK", "", ""}},
      {AlertStyle::Centred, 9, 25, 11, 55, {"Yes", "No", ""}},
      {0, 0, 0, 0, 0, {"", "", ""}},
      {AlertStyle::Centred, 16, 46, 19, 72, {"OK", "", ""}},
  };
  // The range is tested before the array is indexed; on failure entry is left untouched.
  if (number < 1 || number > 12 || entries[number].style == 0) return false;
  entry = entries[number];
  return true;
}

}  // namespace

// For the two delete questions 1 is Yes and 2 is No. Since 0 can also mean that no alert appeared,
// a caller should delete only on 1.
Integer ShowMessage(int number, int value) {
  CatalogueEntry entry;
  // entry is uninitialised until FindEntry succeeds, so the lookup has to come first; it also
  // keeps an unknown number from beeping.
  if (!FindEntry(number, entry)) return toolkit::AlertResult::NotShown;
  platform::Beep();
  return static_cast<Integer>(toolkit::ShowAlertBox(entry.style, CatalogueMessageText(number, value),
                                                    entry.top, entry.left, entry.bottom, entry.right,
                                                    entry.buttons[0], entry.buttons[1],
                                                    entry.buttons[2]));
}

void ShowContextHelp() {
  const AlertText help = HelpText(Config().ContextCode);
  if (help.text.empty()) return;
  toolkit::ShowAlertBox(toolkit::AlertStyle::LeftAligned, help.text, help.top, help.left,
                        help.bottom, help.right, "OK", "", "");
}

// For alerts without a catalogue number: the caller supplies wording and corners. No result is
// returned, as there is only one button to choose.
void ShowCentredAlert(const std::string& text, int top, int left, int bottom, int right,
                      const std::string& button) {
  platform::Beep();
  toolkit::ShowAlertBox(toolkit::AlertStyle::Centred, text, top, left, bottom, right, button, "", "");
}

}  // namespace model
