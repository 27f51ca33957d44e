/*
 * Two modal dialogs drawn in text windows: an alert with one to three buttons, and a scrolling
 * list to choose from. Both open a window, put up their buttons, then loop on WaitForDialogEvent
 * and read the details of each event through QueryDialogEvent until a key, a button or the loss of
 * the window ends the loop. Results are numbers from 1, for a button or a list item. The list
 * keeps its position in ListChooser, whose movement methods change the position and whose Draw
 * brings screen and scroll bar back in line with it.
 */
#include "toolkit/alert_box.h"

#include <algorithm>

#include "platform/fixed_text.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_loop.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window_manager.h"

namespace toolkit {

// Returns the number of the chosen button, 0 when Escape finds no Cancel button or the window
// disappears, and NotShown when the alert cannot be put up. The size checks come before the window
// is opened, so those early returns have nothing to close.
int ShowAlertBox(int style, const std::string& text, const Frame& frame, const std::string& label1,
                 const std::string& label2, const std::string& label3) {
  // Only rectangles the window manager accepts: any other would be waited on
  // without a window.
  if (frame.top < 3 || frame.bottom > 24 || frame.left < 2 || frame.right > 79) return AlertResult::NotShown;
  // The labels are made gapless: without a first label there is a single OK, without a second the
  // third is dropped. Button numbers 1 to n therefore match the label order.
  std::string labels[3] = {label1, label2, label3};
  if (labels[0].empty()) {
    labels[0] = "OK";
    labels[1].clear();
    labels[2].clear();
  }
  if (labels[1].empty()) labels[2].clear();

  int handle = GetFreeWindowHandle();
  if (handle == 0) return AlertResult::NotShown;
  int n = 0, lengths = 0, needed = 3;
  // Each button needs its label, 4 cells of its own and 3 of space, and 3 more close the row.
  // Retry and Cancel need 3 + 12 + 13 = 28 columns.
  for (const std::string& l : labels)
    if (!l.empty()) ++n, lengths += static_cast<int>(l.size()), needed += static_cast<int>(l.size()) + 7;
  const int w = frame.right - frame.left + 1, h = frame.bottom - frame.top + 1;
  if (needed > w || h < 3) return AlertResult::NotShown;

  OpenDialogWindow(handle, frame);
  DrawWindowSeparator(h - 1);
  // The bar added at the end makes the loop print the last piece like the others; an empty text
  // still prints one empty line.
  std::string rest = text + "|";
  for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
    PrintInWindow(style, rest.substr(0, bar));

  // Spreads the spare columns evenly before, between and after the buttons. Width 40 with Retry
  // and Cancel leaves (40 - 19) / 3 = 7, so they start at columns 8 and 24. The width test above
  // guarantees a gap of at least 3.
  const int g = (w - (lengths + 4 * n)) / (n + 1);
  int col = g + 1;
  for (int b = 0; b < n; ++b) {
    OpenButton(b + 1, b == 0 ? CommandButtonState::Default : CommandButtonState::Normal, labels[b], h, col, 0,
               0, ButtonKind::Command);
    col += static_cast<int>(labels[b].size()) + 4 + g;
  }

  int f = 1, result = 0;
  for (bool done = false; !done;) {
    WaitForDialogEvent(f, 0, 0, 0);
    switch (QueryDialogEvent(DialogQuery::Event)) {
      case DialogEvent::ButtonPressed:
        result = QueryDialogEvent(DialogQuery::Button);
        done = true;
        break;
      case DialogEvent::EnterKey:
        result = f;
        done = true;
        break;
      case DialogEvent::TabKey:
        SetButtonState(f, CommandButtonState::Normal);
        // Wraps from the last button to the first. With a single button f stays 1, and setting
        // Normal before Default leaves it highlighted.
        f = f % n + 1;
        SetButtonState(f, CommandButtonState::Default);
        break;
      case DialogEvent::ShiftTabKey:
        SetButtonState(f, CommandButtonState::Normal);
        // One step back with wrap-around: for three buttons, 1 gives (3 + 1 - 2) % 3 + 1 = 3.
        // Adding n keeps the left side of % from going negative.
        f = (n + f - 2) % n + 1;
        SetButtonState(f, CommandButtonState::Default);
        break;
      case DialogEvent::EscapeKey:
        result = 0;
        // Escape counts as pressing the button labelled Cancel, in upper or lower case, wherever
        // it stands.
        for (int b = 0; b < n; ++b)
          if (platform::Upper(labels[b]) == "CANCEL") result = b + 1;
        done = true;
        break;
      case 0:
        done = true;  // the window went away under the loop
        break;
      default:
        break;
    }
  }
  CloseWindow(handle);
  return result;
}

namespace {

constexpr int kLines = 12;   // list lines shown
// Two fewer than the 12 rows the bar spans in Run.
constexpr int kTrack = 10;   // scroll-bar positions
enum ChooserButton { kBar = 1, kOk = 2, kCancel = 3, kTopEdge = 4, kListLines = 5, kBottomEdge = 6 };

// Holds the position in the list while the dialog runs. The chosen item stays within 1 to count_,
// which must be at least 1, and a list longer than kLines is never scrolled so far that rows at
// the bottom are left empty.
class ListChooser {
 public:
  ListChooser(const std::vector<std::string>& items, int count, int width)
      : items_(items), count_(count), width_(width) {}
  int Run();

 private:
  // A reference, so the caller's list has to outlive the chooser.
  const std::vector<std::string>& items_;
  int count_, width_;
  // The item in the first row and the highlighted row, both counted from 1; items 9 to 20 are
  // showing when top_ is 9, and line_ 12 then means item 20. A focus_ of 0 is the list itself,
  // otherwise it is kOk or kCancel.
  int top_ = 1, line_ = 1, focus_ = 0;

  int Chosen() const { return top_ + line_ - 1; }
  void Draw();
  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();
  void JumpTo(int position);
  void Select(int areaRow);
  // Redraws when a line or page move changed the chosen item.
  template <typename Move>
  void MoveAndRedraw(Move move) {
    int before = Chosen();
    move();
    if (Chosen() != before) Draw();
  }
};

void ListChooser::Draw() {
  for (int k = 1; k <= kLines && top_ + k - 1 <= count_; ++k) {
    std::string text = items_[static_cast<size_t>(top_ + k - 2)];
    // Cuts long items and pads short ones to the same width, so that nothing of the text
    // previously in the row remains.
    text.resize(static_cast<size_t>(width_ + 1), ' ');
    if (k == line_)
      SetWindowTextColour(7, 0);
    else
      SetWindowTextColour(0, 7);
    SetWindowCursor(k + 1, 8);
    PrintInWindow(-1, text);
  }
  SetWindowTextColour(0, 7);
  // Scales the item to the track: item 20 of 40 gives 200 / 40 = 5. Item 1 is handled apart, since
  // in a list of two it would come out at 5 and not at the top.
  int position = Chosen() == 1 ? 1 : std::clamp(RoundHalfEven(Chosen() * kTrack, count_), 1, kTrack);
  SetButtonState(kBar, position);
}

void ListChooser::LineUp() {
  if (--line_ < 1) {
    line_ = 1;
    top_ = std::max(top_ - 1, 1);
  }
}

void ListChooser::LineDown() {
  if (count_ > kLines) {
    if (++line_ > kLines) {
      line_ = kLines;
      // Scrolls by one and takes it back if the last row would pass the end: with 15 items and
      // top_ 4, a top_ of 5 would need item 16.
      if (++top_ + kLines - 1 > count_) --top_;
    }
  } else if (line_ + 1 <= count_) {
    ++line_;
  }
}

// Keeps the highlighted row while a full page fits above: top_ 20 becomes 8. From 8 it would be
// -4, so the first item is chosen instead.
void ListChooser::PageUp() {
  top_ -= kLines;
  if (top_ < 1) top_ = 1, line_ = 1;
}

// The new top is tested, so the chosen item never lies past the list.
void ListChooser::PageDown() {
  if (count_ > kLines) {
    top_ += kLines;
    // Near the end the last item is chosen in the last row. With 25 items the first page down goes
    // from top_ 1 to 13, the next to 14 and row 12, item 25.
    if (top_ + kLines > count_) top_ = count_ - kLines + 1, line_ = kLines;
  } else {
    line_ = count_;
  }
}

// Goes to the item for a track position, with both ends exact: 5 in a list of 40 is item 20.
// Scrolls no further than needed, so from top_ 1 that item appears in the last row with top_ 9.
// The clamp lifts a product that rounds to 0 in a short list.
void ListChooser::JumpTo(int p) {
  int target = p <= 1 ? 1 : p >= kTrack ? count_ : RoundHalfEven(count_ * p, kTrack);
  target = std::clamp(target, 1, count_);
  if (target < top_) {
    top_ = target, line_ = 1;
  } else if (target > top_ + kLines - 1) {
    line_ = kLines, top_ = target - kLines + 1;
  } else {
    line_ = target - top_ + 1;
  }
  Draw();
}

void ListChooser::Select(int areaRow) {
  // A click below the end of a short list takes its last item.
  line_ = std::clamp(areaRow, 1, std::min(count_, kLines));
  Draw();
}

int ListChooser::Run() {
  const int c1 = 40 - (width_ + 14) / 2;
  OpenDialogWindow(1, {.top = 4, .left = c1, .bottom = 20, .right = c1 + width_ + 14});
  DrawBoxInWindow(1, 6, 14, width_ + 10);
  OpenButton(kBar, 1, "", 2, width_ + 10, 13, width_ + 10, ButtonKind::VerticalScrollBar);
  OpenButton(kOk, CommandButtonState::Default, "OK", 16, 6, 0, 0, ButtonKind::Command);
  OpenButton(kCancel, CommandButtonState::Normal, "Cancel", 16, width_ + 1, 0, 0, ButtonKind::Command);
  OpenButton(kTopEdge, 1, "", 1, 8, 1, width_ + 8, ButtonKind::Area);
  // Covers window rows 2 to 13, the rows Draw writes to, so the area row can serve directly as
  // line_. The one-row areas above and below it move by a line.
  OpenButton(kListLines, 1, "", 2, 7, 13, width_ + 9, ButtonKind::Area);
  OpenButton(kBottomEdge, 1, "", 14, 8, 14, width_ + 8, ButtonKind::Area);
  Draw();

  auto lineUp = [this] { LineUp(); };
  auto lineDown = [this] { LineDown(); };
  for (;;) {
    WaitForDialogEvent(focus_, 0, 0, 0);
    int event = QueryDialogEvent(DialogQuery::Event);
    switch (event) {
      case DialogEvent::ButtonPressed:
        switch (QueryDialogEvent(DialogQuery::Button)) {
          case kBar: {
            int value = QueryDialogEvent(DialogQuery::ScrollValue);
            if (value == ScrollBarHit::ArrowUpOrLeft)
              MoveAndRedraw(lineUp);
            else if (value == ScrollBarHit::ArrowDownOrRight)
              MoveAndRedraw(lineDown);
            else
              JumpTo(value);
            break;
          }
          case kOk: return Chosen();
          case kCancel: return ListChoice::Cancelled;
          case kTopEdge: MoveAndRedraw(lineUp); break;
          case kListLines: Select(QueryDialogEvent(DialogQuery::AreaRow)); break;
          case kBottomEdge: MoveAndRedraw(lineDown); break;
          default: break;
        }
        break;
      case DialogEvent::EnterKey:
        return focus_ == kCancel ? ListChoice::Cancelled : Chosen();
      case DialogEvent::TabKey:
        // OK stays highlighted while the list has the focus, as Enter there accepts the item too.
        // Moving between list and OK therefore toggles nothing; the two buttons are toggled
        // together just when Cancel gains or loses the focus.
        if (focus_ == 0) {
          focus_ = kOk;
        } else if (focus_ == kOk) {
          focus_ = kCancel;
          ToggleButton(kOk), ToggleButton(kCancel);
        } else {
          focus_ = 0;
          ToggleButton(kCancel), ToggleButton(kOk);
        }
        break;
      case DialogEvent::ShiftTabKey:
        if (focus_ == 0) {
          focus_ = kCancel;
          ToggleButton(kOk), ToggleButton(kCancel);
        } else if (focus_ == kOk) {
          focus_ = 0;
        } else {
          focus_ = kOk;
          ToggleButton(kCancel), ToggleButton(kOk);
        }
        break;
      case DialogEvent::EscapeKey:
        return ListChoice::Cancelled;
      case DialogEvent::UpKey:
      case DialogEvent::LeftKey:
        // The arrow keys move in the list when it has the focus, while Home, End and the page keys
        // work from the buttons as well.
        if (focus_ == 0) MoveAndRedraw(lineUp);
        break;
      case DialogEvent::DownKey:
      case DialogEvent::RightKey:
        if (focus_ == 0) MoveAndRedraw(lineDown);
        break;
      case DialogEvent::HomeKey: JumpTo(1); break;
      case DialogEvent::EndKey: JumpTo(kTrack); break;
      case DialogEvent::PageUpKey: MoveAndRedraw([this] { PageUp(); }); break;
      case DialogEvent::PageDownKey: MoveAndRedraw([this] { PageDown(); }); break;
      case 0: return ListChoice::Cancelled;  // the window went away under the loop
      default: break;
    }
  }
}

}  // namespace

int ChooseFromList(const std::vector<std::string>& items, int count, int width) {
  // These limits fit the window to the screen: width 55 spans columns 6 to 75, and at 14 there is
  // still room for Cancel beside OK.
  width = std::clamp(width, 14, 55);
  // A count beyond the vector would make Draw read past its end.
  count = std::min(count, static_cast<int>(items.size()));
  int result = ListChoice::Cancelled;
  if (count >= 1) {
    ListChooser chooser(items, count, width);
    result = chooser.Run();
  }
  // Run returns without closing the window it opened, so this call has to follow it; it is also
  // made when the list was empty and no dialog ran.
  CloseWindow(0);
  return result;
}

}  // namespace toolkit
