/*
 * Runs the two dialogs that edit a system's channel codes: 10 control channels, or 20 repeater
 * channels with marks. Both are one ChannelList steered by a ListKind that holds the layout and
 * texts. A run copies the codes of SystemTable[CurrentSystem] into SystemWork, changes them there
 * and copies them back on OK, so Cancel and Escape leave the table as it was. Typed text reaches
 * SystemWork through LeaveChannel, which has to succeed before the focus moves to another channel.
 * The focus itself lives in Config's FocusField and FocusButton, not in the list object.
 */
#include "screens/channel_lists.h"

#include <string>
#include <utility>
#include <vector>

#include "model/dialog_routines.h"
#include "model/field_labels.h"
#include "model/item_checks.h"
#include "model/message_catalogue.h"
#include "screens/fcc_code_screens.h"
#include "screens/screen_engine.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/edit_fields.h"
#include "toolkit/window_manager.h"

namespace screens {

using model::Config;
using model::Integer;

bool IsChannelCode(long code) { return model::IsChannelCode(code); }

// Code 0 means an empty channel and shows as one blank. Positive codes are padded to the three
// cells of the edit field: 7 gives "007", 602 stays "602".
std::string ChannelCodeText(Integer code) {
  if (code == 0) return " ";
  std::string digits = std::to_string(code);
  if (code > 0 && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

// Marks are bits, so both letters can appear, as "(IN)". A channel that is merely programmed gets
// no text.
std::string ChannelMarkText(Integer mark) {
  if (mark <= model::ChannelMark::Programmed) return {};
  std::string text = "(";
  if (mark & model::ChannelMark::Interconnect) text += "I";
  if (mark & model::ChannelMark::Network) text += "N";
  return text + ")";
}

// Tab moves across the columns of five, then to the next row; 0 tells the caller to go on to the
// buttons. With n = 20, channel 3 goes to 8, 16 goes to 16 - 14 = 2, and 20 gives 0.
int TabFromChannel(int channel, int n) {
  if (channel >= n) return 0;
  if (channel > n - 5) return channel - (n - 6);  // the last column goes to the next row
  return channel + 5;
}

// An ID of one to three zeros counts as not entered, just like a blank one.
bool InterconnectIdPresent(const model::SystemRecord& system) {
  const std::string id = system.interconnectId().trimmed();
  return id != "" && id != "0" && id != "00" && id != "000";
}

// The contains test comes first so that channelCodes is not indexed with a channel it does not
// hold.
bool IsProgrammedRepeater(const model::SystemRecord& system, long channel) {
  return system.channelCodes.contains(channel) && system.channelCodes[channel] > 0;
}

namespace {

using toolkit::CommandButtonState;
using toolkit::DialogEvent;
using toolkit::FieldKind;

// The values are the button numbers the toolkit reports and FocusButton holds. 0 is left free:
// FocusButton 0 means that a channel has the focus.
enum Button { kOk = 1, kCancel = 2, kHelp = 3 };

// Where a list stands and what it says.
struct ListKind {
  int channels = 0;
  bool marks = false;  // the repeater list's F6 and F7
  int top = 0, left = 0, bottom = 0, right = 0;
  int separatorRow = 0;
  StaticText prompt;
  std::vector<StaticText> labels;
  std::vector<StaticText> keyLines;
  std::vector<StaticText> keyNames;  // inside the key lines' brackets
  std::vector<int> fieldColumns;     // per column of five channels
  int buttonRow = 0;
  int buttonColumns[3] = {0, 0, 0};
  int labelScreen = 0;
  int helpTopic = 0;
  const char* invalidCode = "";
};

// Leaves marks at its default of false, which turns off F6, F7 and the mark drawing. Each label
// line names two channels, so the field columns must fit the text: "CH 06 :" starts at 3 + 18 = 21
// and ends at 27, ahead of the field at 29.
ListKind ControlList() {
  return {
      .channels = 10,
      .top = 7, .left = 30, .bottom = 20, .right = 70,
      .separatorRow = 13,
      .prompt = {2, 2, "Please enter the Control FCC code for:"},
      .labels = {{4, 3, "CH 01 :           CH 06 :"},
                 {5, 3, "CH 02 :           CH 07 :"},
                 {6, 3, "CH 03 :           CH 08 :"},
                 {7, 3, "CH 04 :           CH 09 :"},
                 {8, 3, "CH 05 :           CH 10 :"}},
      .keyLines = {{11, 5, "[  ] : Check the FCC code"}},
      .keyNames = {{11, 6, "F4"}},
      .fieldColumns = {11, 29},
      .buttonRow = 14,
      .buttonColumns = {5, 15, 29},
      .labelScreen = model::EditScreen::ControlChannelScreen,
      .helpTopic = model::HelpTopic::ControlChannelScreen,
      .invalidCode = "Invalid Control ID, Control ID range: 1-602",
  };
}

ListKind RepeaterList() {
  ListKind k{
      .channels = 20,
      .marks = true,
      .top = 6, .left = 8, .bottom = 22, .right = 78,
      .separatorRow = 16,
      .prompt = {2, 16, "Please enter the Repeater FCC code for:"},
      .labels = {},
      .keyLines = {{11, 13, "[  ]    : Check the FCC code"},
                   {12, 13, "[  ]    : Interconnect Enabled/Disabled"},
                   {13, 13, "[  ]    : Network Enabled/Disabled"}},
      .keyNames = {{11, 14, "F4"}, {12, 14, "F6"}, {13, 14, "F7"}},
      .fieldColumns = {10, 27, 44, 61},
      .buttonRow = 17,
      .buttonColumns = {16, 31, 50},
      .labelScreen = model::EditScreen::RepeaterChannelScreen,
      .helpTopic = model::HelpTopic::RepeaterChannelScreen,
      .invalidCode = "Invalid Repeater ID, Repeater ID range: 1-602",
  };
  // Uses the same five-row grid as Row and must stay in step with it. Channel 7 gets row 4 + 1 = 5
  // and label column 3 + 17 = 20; its field stands at column 27 of fieldColumns.
  for (int c = 1; c <= 20; ++c) {
    const std::string number = (c < 10 ? "0" : "") + std::to_string(c);
    k.labels.push_back({4 + (c - 1) % 5, 3 + 17 * ((c - 1) / 5), "CH " + number + ":"});
  }
  return k;
}

// One run of a list. Channel c is edit field c; the focus is FocusField (a
// channel) or FocusButton. Each pass waits for one dialog event and acts on
// it; OK with a valid channel, Cancel and Escape end the run. The repeater
// list's 20 fields and 3 buttons all take a click.
class ChannelList {
 public:
  explicit ChannelList(ListKind kind) : kind_(std::move(kind)) {}

  void Run() {
    model::Configuration& c = Config();
    for (int ch = 1; ch <= kind_.channels; ++ch) {
      // Channels are numbered from 1 here, as are the edit fields opened below.
      c.SystemWork.channelCodes[ch] = c.SystemTable[c.CurrentSystem].channelCodes[ch];
      if (kind_.marks) c.SystemWork.channelMarks[ch] = c.SystemTable[c.CurrentSystem].channelMarks[ch];
    }
    const int window = OpenScreenWindow(kind_.top, kind_.left, kind_.bottom, kind_.right);
    // Without a window the run ends here; SystemWork has been overwritten by then, but the stored
    // system has not changed.
    if (window == 0) return;
    DrawStatic();
    for (int ch = 1; ch <= kind_.channels; ++ch) {
      OpenChannel(ch, ChannelCodeText(c.SystemWork.channelCodes[ch]));
      if (kind_.marks) DrawMark(ch);
    }
    // Read once per run, from the working record rather than the stored one; the loop above copies
    // codes and marks but not the ID.
    interconnect_ = InterconnectIdPresent(c.SystemWork);
    c.FocusButton = 0;
    c.FocusField = 1;
    HighlightChannel();
    while (!done_) {
      const bool onChannel = c.FocusButton == 0;
      // With a button in focus the field number passed is 0 and the kind NoField, so the wait has
      // no channel to edit.
      toolkit::WaitForDialogEvent(c.FocusButton, onChannel ? c.FocusField : 0,
                                  onChannel ? FieldKind::Decimal : FieldKind::NoField, 0);
      HandleEvent(toolkit::QueryDialogEvent(toolkit::DialogQuery::Event));
    }
    toolkit::CloseWindow(window);
  }

 private:
  // Returns a reference, so assigning to focusField() or focusButton() changes the shared Config
  // value directly.
  static Integer& focusField() { return Config().FocusField; }
  static Integer& focusButton() { return Config().FocusButton; }
  bool OnChannel() const { return focusButton() == 0 && focusField() >= 1 && focusField() <= kind_.channels; }

  int Row(int ch) const { return 4 + (ch - 1) % 5; }
  // The index is not checked: fieldColumns needs one entry for every five channels, so 10 channels
  // take two and 20 take four.
  int Column(int ch) const { return kind_.fieldColumns[static_cast<size_t>((ch - 1) / 5)]; }

  void OpenChannel(int ch, const std::string& text) {
    toolkit::OpenEditField(ch, text, Row(ch), Column(ch), 0, 0, 3, 3);
  }

  void DrawStatic() {
    toolkit::DrawWindowSeparator(kind_.separatorRow);
    Print(kind_.prompt);
    for (const StaticText& t : kind_.labels) Print(t);
    for (const StaticText& t : kind_.keyLines) Print(t);
    if (Config().MonitorIsColour != 0)
      toolkit::SetWindowTextColour(4, 7);
    else
      toolkit::SetWindowTextColour(15, 0);
    for (const StaticText& t : kind_.keyNames) Print(t);
    toolkit::SetWindowTextColour(0, 7);
    model::OpenOkCancelHelpButtons(kind_.buttonRow, kind_.buttonColumns[0], kind_.buttonColumns[1],
                                   kind_.buttonColumns[2]);
  }

  static void Print(const StaticText& t) {
    PrintAt(t.row, t.column, toolkit::PrintMode::Truncate, t.text);
  }

  void DrawMark(int ch) {
    // Blanks the old mark first, as a shorter text would leave part of it behind, such as the end
    // of "(IN)" when "(N)" follows.
    PrintAt(Row(ch), Column(ch) + 3, toolkit::PrintMode::Truncate, "     ");
    PrintAt(Row(ch), Column(ch) + 3, toolkit::PrintMode::Truncate,
            ChannelMarkText(Config().SystemWork.channelMarks[ch]));
  }

  void HighlightChannel() {
    if (OnChannel()) model::DrawFieldLabel(DrawMode::Highlighted, kind_.labelScreen, focusField());
  }
  void NormalChannel() {
    if (OnChannel()) model::DrawFieldLabel(DrawMode::Plain, kind_.labelScreen, focusField());
  }
  void PlainText() {
    if (OnChannel()) model::ShowEditFieldText(focusField(), Row(focusField()), Column(focusField()));
  }

  // The focused channel's text into the working copy; false on an invalid code.
  bool LeaveChannel() {
    // With a button in focus there is nothing to store, and the caller may go on.
    if (!OnChannel()) return true;
    const int ch = focusField();
    model::SystemRecord& work = Config().SystemWork;
    bool valid = true;
    Integer& code = work.channelCodes[ch];
    if (TrimmedFieldText(ch).empty()) {
      code = 0;
    } else {
      const long n = FieldNumber(ch);
      // The code is stored even when the check fails. That stays in the working copy, and since
      // callers keep the focus here on false, the user has to correct it before OK can save.
      code = static_cast<Integer>(n);
      if (!IsChannelCode(n)) {
        model::ShowAlert(
            {.text = kind_.invalidCode, .frame = {.top = 9, .left = 27, .bottom = 12, .right = 78}});
        valid = false;
      }
    }
    if (kind_.marks) {
      Integer& mark = work.channelMarks[ch];
      // Emptying a channel drops its interconnect and network marks too; any other code keeps them
      // and adds Programmed.
      mark = code == 0 ? 0 : static_cast<Integer>(mark | model::ChannelMark::Programmed);
      if (valid) DrawMark(ch);
    }
    return valid;
  }

  void FocusChannel(int ch) {
    focusButton() = 0;
    focusField() = static_cast<Integer>(ch);
    HighlightChannel();
  }

  void FocusOk() {
    model::TakeDefaultButton(3);
    toolkit::SetButtonState(kOk, CommandButtonState::Default);
    focusButton() = kOk;
    focusField() = 0;
  }

  void HandleEvent(int event) {
    switch (event) {
      case DialogEvent::FieldClicked: {
        const int clicked = toolkit::QueryDialogEvent(toolkit::DialogQuery::EditField);
        if (OnChannel()) {
          // An invalid code keeps the focus where it is, so the click is ignored.
          if (!LeaveChannel()) return;
          NormalChannel();
        }
        if (clicked >= 1 && clicked <= kind_.channels) FocusChannel(clicked);
        return;
      }
      case DialogEvent::EscapeKey:
        done_ = true;
        return;
      case DialogEvent::EnterKey:
        if (!OnChannel()) {
          RunButton(model::TakeDefaultButton(3));
          return;
        }
        if (!LeaveChannel()) return;
        NormalChannel();
        PlainText();
        // Enter follows the channel numbers, 5 to 6, where Tab goes across, 5 to 10. After the
        // last channel it moves to OK.
        if (focusField() >= kind_.channels)
          FocusOk();
        else
          FocusChannel(focusField() + 1);
        return;
      case DialogEvent::ButtonPressed: {
        const int button = toolkit::QueryDialogEvent(toolkit::DialogQuery::Button);
        model::TakeDefaultButton(3);
        RunButton(button);
        return;
      }
      case DialogEvent::F1Key:
        model::TakeDefaultButton(3);
        RunButton(kHelp);
        return;
      case DialogEvent::TabKey:
        if (OnChannel()) {
          if (!LeaveChannel()) return;
          NormalChannel();
          if (const int next = TabFromChannel(focusField(), kind_.channels); next > 0)
            FocusChannel(next);
          else
            FocusOk();
        } else {
          model::CycleDialogFocus(focusField(), focusButton(), 3, 1, 1);
          // Does nothing while the focus is still on a button.
          HighlightChannel();
        }
        return;
      case DialogEvent::UpKey:
      case DialogEvent::DownKey:
        if (!OnChannel() || !LeaveChannel()) return;
        NormalChannel();
        // Moves the focus itself, within 1 to the number of channels. The old label must be set
        // back to plain before this, since NormalChannel works on whichever channel has the focus.
        model::StepValue(event, focusField(), 1, kind_.channels, 1);
        HighlightChannel();
        return;
      case DialogEvent::F4Key:
        CheckCode();
        return;
      case DialogEvent::F6Key:
      case DialogEvent::F7Key:
        if (kind_.marks && OnChannel()) Mark(event);
        return;
      default:
        return;
    }
  }

  void Mark(int event) {
    const int ch = focusField();
    model::SystemRecord& work = Config().SystemWork;
    // LeaveChannel runs first so that a code typed just now counts; an empty or invalid channel
    // takes no mark.
    if (LeaveChannel() && work.channelCodes[ch] != 0) {
      Integer& mark = work.channelMarks[ch];
      if (event == DialogEvent::F7Key) {
        // Exclusive or makes the key a toggle: a second press removes the mark.
        mark = static_cast<Integer>(mark ^ model::ChannelMark::Network);
      } else if (interconnect_) {
        mark = static_cast<Integer>(mark ^ model::ChannelMark::Interconnect);
      } else {
        model::ShowAlert({.text = "Please enter Interconnect ID before|marking any interconnect channel",
                          .frame = {.top = 9, .left = 35, .bottom = 13, .right = 78}});
      }
    }
    // LeaveChannel drew the mark as it was before the toggle, so it is drawn again.
    DrawMark(ch);
  }

  // F4: the checker, whose code lands in the channel that has the focus.
  // The checker needs an edit field of its own, and channel 1's is lent.
  void CheckCode() {
    model::Configuration& c = Config();
    const std::string kept = toolkit::GetEditFieldText(1);
    toolkit::CloseEditField(1);
    // Keeps channel 1's text visible while its edit field is closed.
    Print({Row(1), Column(1), kept});
    CheckFccCode();
    OpenChannel(1, OrBlank(kept));
    // Besides skipping an empty result, this guards the substr below: "00" alone has size 2, and 2
    // - 3 would wrap to an offset past the end, which throws.
    if (c.ScratchText.empty() || !OnChannel()) return;
    // Pads to three digits: "7" becomes "007" and "602" comes out of "00602" unchanged. The code
    // goes into the edit field and reaches SystemWork at the next LeaveChannel.
    const std::string code = "00" + c.ScratchText;
    OpenChannel(focusField(), code.substr(code.size() - 3));
  }

  void RunButton(int button) {
    NormalChannel();
    PlainText();
    model::Configuration& c = Config();
    switch (button) {
      case kOk:
        // The focused channel may hold text not stored yet; an invalid code cancels the OK and the
        // dialog stays open.
        if (!LeaveChannel()) break;
        for (int ch = 1; ch <= kind_.channels; ++ch) {
          // Takes over the whole list at once. Marks of channels without a code are saved as 0,
          // which also covers channels the focus never visited.
          model::SystemRecord& stored = c.SystemTable[c.CurrentSystem];
          stored.channelCodes[ch] = c.SystemWork.channelCodes[ch];
          if (kind_.marks)
            stored.channelMarks[ch] = c.SystemWork.channelCodes[ch] == 0 ? 0 : c.SystemWork.channelMarks[ch];
        }
        done_ = true;
        return;
      case kCancel:
        done_ = true;
        return;
      case kHelp:
        c.ContextCode = static_cast<Integer>(kind_.helpTopic);
        model::ShowContextHelp();
        break;
      default:
        break;
    }
    if (button >= kOk && button <= kHelp) toolkit::SetButtonState(button, CommandButtonState::Default);
    // Reached after Help or a refused OK. If a button had the focus, it returns to channel 1;
    // otherwise the same channel keeps it.
    if (focusField() == 0) {
      focusButton() = 0;
      focusField() = 1;
    }
    HighlightChannel();
  }

  ListKind kind_;
  bool interconnect_ = false;
  bool done_ = false;
};

}  // namespace

void EditControlChannels() { ChannelList(ControlList()).Run(); }
void EditRepeaterChannels() { ChannelList(RepeaterList()).Run(); }

}  // namespace screens
