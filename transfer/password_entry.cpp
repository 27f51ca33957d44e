/*
 * Takes typed text from the keyboard through a small entry box and passes it, once OK is chosen,
 * into the shared configuration or a comparison. Each dialog first runs the box, which reads keys
 * itself until the entry ends, and then loops on NextAction, which turns toolkit events into one
 * Action per turn. Whether the field or a button has the focus is kept in FocusField and
 * FocusButton of the configuration, so these must be set before a loop starts or resumes. Window
 * and box clean up in their destructors, which lets the loops return from any branch.
 */
#include "transfer/password_entry.h"

#include <algorithm>
#include <string>

#include "model/configuration.h"
#include "model/dialog_routines.h"
#include "model/message_catalogue.h"
#include "platform/fixed_text.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "toolkit/alert_box.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/window_manager.h"
#include "transfer/image_encoding.h"
#include "transfer/radio_image.h"
#include "transfer/transfer_alerts.h"

namespace transfer {

namespace {

using model::Configuration;
using toolkit::CommandButtonState;
using toolkit::DialogEvent;

constexpr int kPasswordCells = 8;
constexpr int kMessageCells = 23;
// The entry box sits on the line of "Enter PASSWORD:", on the screen itself.
constexpr int kBoxRow = 8;
// The label column lies three to the left of the first cell, so clearing from here leaves a blank
// margin at columns 25 to 27 before the box.
constexpr int kBoxLabelColumn = 25;
constexpr int kBoxColumn = 28;

// Numbering starts at 1 because a FocusButton of 0 means that the entry field, not a button, has
// the focus.
enum Button { kOk = 1, kCancel = 2, kHelp = 3 };

// A secret is overwritten before it is let go.
void Wipe(std::string& secret) {
  // The fill has to come before clear: once the size is 0 the range is empty and nothing would be
  // overwritten.
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

// Finds blanks inside the text, since the callers' text has already been trimmed at both ends: "
// ab " arrives as "ab" and passes, "a b" does not.
bool HasBlank(const std::string& text) { return text.find(' ') != std::string::npos; }

// The entry box of one dialog.
class EntryBox {
 public:
  // The dialogs fill this by position (cells, secret, first, blankOnLeave), so a change in the
  // order of the fields must be carried into each EntryBox::Kind{...}.
  struct Kind {
    int cells;
    bool secret;         // echoes "*"
    char first;          // lowest code accepted (a blank or not)
    bool blankOnLeave;   // Esc and Tab blank the cells (PASSWORD CLEARANCE)
  };
  explicit EntryBox(Kind kind) : kind_(kind) {}
  // Covers the ways out that never call Take, such as Cancel with characters still in the box.
  ~EntryBox() { Wipe(typed_); }
  // A copy would hold a second set of the typed characters, with a lifetime of its own.
  EntryBox(const EntryBox&) = delete;
  EntryBox& operator=(const EntryBox&) = delete;

  // One entry from an empty box; ends on Enter, Esc, Tab or a full box.
  void Enter() {
    Wipe(typed_);
    // Clears two columns more than the box has cells, starting at the label column, before the
    // cells are drawn over it in swapped colours. For a password that is columns 25 to 34, and the
    // cells then take 28 to 35.
    toolkit::PrintAt(kBoxRow, kBoxLabelColumn, std::string(static_cast<size_t>(kind_.cells + 2), ' '), 0, 7);
    for (int k = 0; k < kind_.cells; ++k) toolkit::PrintAt(kBoxRow, kBoxColumn + k, " ", 7, 0);
    platform::SetCursorVisible(true);
    Cursor();
    // The last cell ends the entry without Enter: the eighth password character leaves the loop at
    // once, so Backspace can't reach a full box. Correcting it means tabbing back to the field,
    // which starts from empty.
    while (static_cast<int>(typed_.size()) < kind_.cells) {
      const std::string key = platform::WaitKey();
      if (key == platform::key::Enter) break;
      if (key == platform::key::Escape || key == platform::key::Tab) {
        // Only the cells on the screen are blanked here; typed_ is not touched until Take or the
        // next Enter.
        if (kind_.blankOnLeave)
          for (int k = 0; k < kind_.cells; ++k) toolkit::PrintAt(kBoxRow, kBoxColumn + k, " ", 7, 0);
        break;
      }
      if (key == platform::key::Backspace) {
        if (typed_.empty()) continue;
        typed_.pop_back();
        // After pop_back the size is the index of the cell just freed: with "abc" typed, Backspace
        // leaves size 2 and blanks column 30.
        toolkit::PrintAt(kBoxRow, kBoxColumn + static_cast<int>(typed_.size()), " ", 7, 0);
        Cursor();
        continue;
      }
      // Keys reported as more than one character, such as function keys, are dropped, and so are
      // codes outside first to 126. A byte above 127 fails one of the two comparisons whether char
      // is signed or not.
      if (key.size() != 1 || key[0] < kind_.first || key[0] > 126) continue;
      toolkit::PrintAt(kBoxRow, kBoxColumn + static_cast<int>(typed_.size()), kind_.secret ? "*" : key, 7, 0);
      typed_ += key;
      Cursor();
    }
    platform::SetCursorVisible(false);
    // The focus goes to OK.
    toolkit::SetButtonState(kOk, CommandButtonState::Default);
    // The next turn of the dialog loop thus starts on OK, so Enter there accepts what was typed.
    model::Config().FocusButton = kOk;
  }

  // The typed text without leading and trailing blanks; the box forgets it.
  std::string Take() {
    // Trimming applies to the first entry and to the repeated one alike, so a stray blank at
    // either end does not make them differ.
    std::string text = platform::Trim(typed_);
    Wipe(typed_);
    return text;
  }

 private:
  void Cursor() {
    // Held on the last cell when the box is full: with 8 of 8 typed the column is 35, not 36. The
    // call below takes positions counted from 0, hence the two subtractions.
    const int col = kBoxColumn + std::min(static_cast<int>(typed_.size()), kind_.cells - 1);
    platform::SetCursorPosition(kBoxRow - 1, col - 1);
  }

  Kind kind_;
  std::string typed_;
};

// The dialog window, closed again whatever way the dialog is left.
class DialogWindow {
 public:
  // Handle 0 means that no window was to be had; nothing is opened then, and the destructor has
  // nothing to close.
  DialogWindow() : handle_(toolkit::GetFreeWindowHandle()) {
    if (handle_ == 0) return;
    toolkit::OpenDialogWindow(handle_, {.top = 5, .left = 8, .bottom = 12, .right = 72});
    toolkit::DrawWindowSeparator(7);
  }
  ~DialogWindow() {
    // The window may already have been closed elsewhere, so its state is asked again before
    // closing it.
    if (handle_ != 0 && toolkit::IsWindowOpen(handle_)) toolkit::CloseWindow(handle_);
    platform::SetCursorVisible(false);
  }
  // Two objects with the same handle would both try to close the window.
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  bool open() const { return handle_ != 0 && toolkit::IsWindowOpen(handle_); }

  // The title on the top border, row 2 and row 4 (an empty text is kept).
  void Texts(const std::string& title, const std::string& row2, const std::string& row4) {
    toolkit::SetWindowCursor(0, 25);
    toolkit::PrintInWindow(toolkit::PrintMode::WrapAtWidth, title);
    toolkit::SetWindowCursor(2, 2);
    toolkit::PrintInWindow(toolkit::PrintMode::Truncate, row2);
    // Skipping an empty row4 leaves the earlier prompt standing, which the verify stage uses to
    // keep "Enter PASSWORD:" beside the box.
    if (!row4.empty()) {
      toolkit::SetWindowCursor(4, 2);
      toolkit::PrintInWindow(toolkit::PrintMode::Truncate, row4);
    }
  }
  static void Buttons() {
    using toolkit::ButtonKind;
    toolkit::OpenButton(kOk, CommandButtonState::Default, "OK", 8, 14, 0, 0, ButtonKind::Command);
    toolkit::OpenButton(kCancel, CommandButtonState::Normal, "Cancel", 8, 26, 0, 0, ButtonKind::Command);
    toolkit::OpenButton(kHelp, CommandButtonState::Normal, "Help", 8, 42, 0, 0, ButtonKind::Command);
  }

 private:
  int handle_;
};

// What the dialog loop brings: a button to act on, Escape, or a window that
// went away (the dialog then ends as cancelled rather than wait on nothing).
enum class Action { None, Ok, Cancel, Help, Escape, Gone };

// One turn of the dialog loop; a Tab back onto the field starts a new entry.
Action NextAction(EntryBox& box) {
  // The focus lives in the shared configuration, so it carries over from one call to the next and
  // a dialog must set it before its first turn.
  Configuration& c = model::Config();
  toolkit::WaitForDialogEvent(c.FocusButton, c.FocusField, 0, 0);
  int button = 0;
  switch (toolkit::QueryDialogEvent(toolkit::DialogQuery::Event)) {
    case 0: return Action::Gone;
    case DialogEvent::EnterKey: button = model::TakeDefaultButton(3); break;
    case DialogEvent::ButtonPressed: button = toolkit::QueryDialogEvent(toolkit::DialogQuery::Button); break;
    case DialogEvent::TabKey:
      model::CycleDialogFocus(c.FocusField, c.FocusButton, 3, 1, 1);
      // FocusButton 0 after the cycle means the Tab landed on the field. Enter runs the whole new
      // entry before returning, so the caller only sees None and goes round again.
      if (c.FocusButton == 0) box.Enter();
      return Action::None;
    case DialogEvent::EscapeKey: return Action::Escape;
    default: return Action::None;
  }
  // Reached from Enter and from a pressed button, so both lead to the same Action; a number that
  // is no button here gives None.
  switch (button) {
    case kOk: return Action::Ok;
    case kCancel: return Action::Cancel;
    case kHelp: return Action::Help;
    default: return Action::None;
  }
}

// Back into the box after an alert: the field has the focus again.
void EnterAgain(EntryBox& box) {
  Configuration& c = model::Config();
  model::TakeDefaultButton(3);
  c.FocusButton = 0;
  c.FocusField = 1;
  box.Enter();
}

// The rows are given by the caller to suit the length of the text; the columns are the same for
// all the help texts.
void HelpAlert(const std::string& text, int row1, int row2) {
  model::ShowAlert({.text = text,
                    .frame = {.top = row1, .left = 28, .bottom = row2, .right = 75},
                    .style = toolkit::AlertStyle::LeftAligned,
                    .beep = false});
}

const std::string kPasswordHelp =
    "                --- HELP ---                   "
    " --- Pass Word Protection Option on reading---|"
    " OK     : Lets you create a new pass word |"
    "          for radio reading protection.|"
    " Cancel : Cancel password process.|"
    " Help   : Display this help file.|"
    " Note   :  1. Only up to 8 characters any valid |"
    "            characters are allowed for password.|"
    "            2. No blanks in the password. |";
const std::string kVerifyHelp =
    "             --- HELP ----      |"
    "         Verify PassWord for identifcation  |"
    " OK     : Accepts verified password |"
    " Cancel : Cancel PassWord process.|"
    " Help   : Display this help file.|";
const std::string kMessageHelp =
    "              --- HELP ----            |"
    "         Message for identifcation  |"
    " OK     : Lets you create a new Message ID|"
    " Cancel : Continuing to programming with no ID.|"
    " Help   : Display this help file.|"
    " Note   :  1. Only up to 23 characters any valid|"
    "            characters are  allowed for message.|";
const std::string kClearanceHelp =
    "             --- HELP ----      |"
    "         Verify PassWord for identifcation  |"
    " OK     : Accepts PassWord input|"
    " Cancel : Cancel PassWord process.|"
    " Help   : Display this help file.|"
    " Note   :  1. Only up to 8 characters any valid |"
    "            characters are allowed for password.|"
    "            2. No blanks in the password. |";

const std::string kVerifyMismatch = "Cancel: Verify did not match password|";

// The VERIFY PASSWORD stage in the window of PASSWORD OPTION.
int VerifyPassword(DialogWindow& window, EntryBox& box) {
  Configuration& c = model::Config();
  window.Texts("VERIFY PASSWORD", "Re-Enter your PASSWORD! :                   ", "");
  // The buttons come back with OK the default, as at the first entry.
  DialogWindow::Buttons();
  c.FocusButton = 0;
  c.FocusField = 1;
  box.Enter();
  for (int attempts = 0;;) {
    switch (NextAction(box)) {
      case Action::Ok: {
        c.TypedPassword = box.Take();
        const bool same = c.TypedPassword == c.RadioPassword;
        // The typed copy is wiped before the result is acted on, so no alert is shown while it is
        // still in the configuration.
        Wipe(c.TypedPassword);
        if (same) return 0;
        // attempts counts the earlier misses: 0 and 1 lead to a retry, and the third wrong entry
        // finds 2 and ends the stage.
        if (attempts == 2) {
          model::ShowAlert({.text = kVerifyMismatch,
                            .frame = {.top = 9, .left = 28, .bottom = 12, .right = 78},
                            .buttons = {"Cancel"}});
          return 1;
        }
        model::ShowAlert({.text = "You have entered wrong verify password.|Please try again.|",
                          .frame = {.top = 9, .left = 20, .bottom = 13, .right = 73},
                          .buttons = {"Retry"}});
        ++attempts;
        EnterAgain(box);
        break;
      }
      case Action::Cancel:
      case Action::Gone: return 1;
      // Help costs no attempt and does not restart the entry, so OK afterwards still takes the
      // text in the box.
      case Action::Help:
        toolkit::SetButtonState(kHelp, CommandButtonState::Default);
        HelpAlert(kVerifyHelp, 5, 20);
        break;
      default: break;
    }
  }
}

}  // namespace

int EditPasswordOrMessage(int kind) {
  Configuration& c = model::Config();
  c.ErrorClass = 0;
  // Any kind other than Password is handled as the message dialog.
  const bool password = kind == PasswordDialog::Password;
  DialogWindow window;
  if (password)
    window.Texts("PASSWORD OPTION", "Enter up to 8 characters PASSWORD code! ", "Enter PASSWORD:");
  else
    window.Texts("MESSAGE OPTION", "Enter MESSAGE up to 23 characters. :", "Enter Message :");
  DialogWindow::Buttons();
  // Both kinds accept a blank as a key. For a password this lets the check after OK refuse it with
  // an alert rather than drop the key silently.
  EntryBox box(password ? EntryBox::Kind{kPasswordCells, true, ' ', false}
                        : EntryBox::Kind{kMessageCells, false, ' ', false});
  c.FocusButton = 0;
  c.FocusField = 1;
  box.Enter();
  for (;;) {
    const Action action = NextAction(box);
    if (action == Action::Cancel || action == Action::Escape || action == Action::Gone) {
      // A single blank marks a cancelled message, because an empty one is a valid result of OK:
      // Take trims, so a typed message never comes back as " ".
      if (!password) c.IdMessage = " ";
      return 1;
    }
    if (action == Action::Help) {
      if (password) {
        toolkit::SetButtonState(kHelp, CommandButtonState::Normal);
        HelpAlert(kPasswordHelp, 8, 20);
      } else {
        toolkit::SetButtonState(kHelp, CommandButtonState::Default);
        HelpAlert(kMessageHelp, 8, 20);
      }
      continue;
    }
    if (action != Action::Ok) continue;
    if (!password) {
      c.IdMessage = box.Take();
      return 0;
    }
    c.RadioPassword = box.Take();
    // An entry of blanks alone is trimmed to nothing and refused as well. These refusals are not
    // counted, so the user may try until Cancel or Esc.
    if (c.RadioPassword.empty() || HasBlank(c.RadioPassword)) {
      Wipe(c.RadioPassword);
      model::ShowAlert({.text = "Invalid Pass Word, No Blanks",
                        .frame = {.top = 9, .left = 40, .bottom = 12, .right = 73},
                        .buttons = {"Cancel"}});
      EnterAgain(box);
      continue;
    }
    if (VerifyPassword(window, box) == 0) return 0;
    // A password that was not confirmed must not stay in the configuration, where a later step
    // could take it as the accepted one.
    Wipe(c.RadioPassword);
    return 1;
  }
}

// Needs a link that collects its replies into the configuration's ScratchText, because the answers
// are picked up from there after each QueryByte.
int CheckRadioPassword(ProgrammingLink& link, int helpFlag) {
  Configuration& c = model::Config();
  // Results of an earlier radio are dropped first, so an unprotected one leaves both texts empty.
  Wipe(c.RadioPassword);
  // The digits follow SOH and "12", so they are characters 3 and 4 counted from 0. The size test
  // is needed because substr throws when its start lies beyond the end.
  c.IdMessage.clear();
  // The two digits of a ReadByte answer, whatever they are.
  auto answer = [&c] { return c.ScratchText.size() > 3 ? c.ScratchText.substr(3, 2) : std::string(); };
  link.QueryByte(kPasswordFlagAddress);
  c.PasswordFlag = answer();
  if (c.PasswordFlag != "AA") return 0;

  std::string secret;
  // The area is 32 bytes long: the password comes first, then the flag byte, then the message up
  // to the end. The two loops read either side of the flag, which has been read already.
  for (int a = kPasswordAreaAddress; a < kPasswordFlagAddress; ++a) {
    link.QueryByte(a);
    secret += static_cast<char>(ByteValue(answer()));
  }
  // Typed text is trimmed by Take, so a stored password that still had its trailing blanks could
  // never match.
  secret = platform::TrimRight(secret);
  std::string message;
  for (int a = kPasswordFlagAddress + 1; a < kPasswordAreaAddress + 32; ++a) {
    link.QueryByte(a);
    message += static_cast<char>(ByteValue(answer()));
  }
  c.IdMessage = PrintableText(message);

  c.ErrorClass = 0;
  DialogWindow window;
  window.Texts("PASSWORD CLEARANCE", "What's your PASSWORD? :             ", "Enter PASSWORD:");
  toolkit::SetWindowCursor(6, 23);
  toolkit::PrintInWindow(toolkit::PrintMode::Truncate, c.IdMessage);
  DialogWindow::Buttons();
  c.FocusButton = 0;
  c.FocusField = 1;
  toolkit::ResetMouse();
  toolkit::ShowMousePointer();
  // The lowest key here is "!", so a blank can't be typed at all, and leaving with Esc or Tab
  // blanks the echoed stars.
  EntryBox box(EntryBox::Kind{kPasswordCells, true, '!', true});
  box.Enter();
  for (int attempts = 0;;) {
    switch (NextAction(box)) {
      case Action::Ok: {
        c.TypedPassword = box.Take();
        const bool right = c.TypedPassword == secret;
        Wipe(c.TypedPassword);
        if (right) {
          // On success the configuration keeps the radio's password for the caller, while the
          // local copy is wiped on this and the other ways out of the loop.
          c.RadioPassword = secret;
          Wipe(secret);
          return 0;
        }
        // Same count as in the verify stage: two retries, and the third wrong password sets
        // ReadLockout before the alert. Nothing in these dialogs resets it.
        if (attempts == 2) {
          Wipe(secret);
          c.ReadLockout = 1;
          model::ShowAlert({.text = kVerifyMismatch,
                            .frame = {.top = 9, .left = 28, .bottom = 12, .right = 78},
                            .buttons = {"Cancel"}});
          return 1;
        }
        c.ErrorClass = 0;
        model::ShowAlert({.text = "You have entered wrong PASSWORD.|Please try again.|",
                          .frame = {.top = 9, .left = 20, .bottom = 13, .right = 73},
                          .buttons = {"Retry"}});
        ++attempts;
        toolkit::ResetMouse();
        toolkit::ShowMousePointer();
        EnterAgain(box);
        break;
      }
      case Action::Cancel:
      case Action::Gone: Wipe(secret); return 1;
      case Action::Help:
        // With a nonzero helpFlag the Help button does nothing and the dialog simply waits for the
        // next event.
        if (helpFlag == 0) {
          toolkit::SetButtonState(kHelp, CommandButtonState::Default);
          HelpAlert(kClearanceHelp, 5, 20);
        }
        break;
      // Esc ends up here too, so at this stage it does not close the dialog; Cancel does.
      default: break;
    }
  }
}

}  // namespace transfer
