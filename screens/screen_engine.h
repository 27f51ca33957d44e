#pragma once
// The way every editing screen works, written once. A screen is a window
// layout, a table of items and the few hooks where it really differs; one
// event loop does the rest: the focused item in inverse video, Up and Down
// wrapping through the items, Tab through items and command buttons, Space
// and "+"/"-" stepping values with wrap-around, a run button becoming the
// default, Escape leaving without storing, F1 for help, and a failed leave
// check keeping the focus on its item.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/configuration.h"
#include "model/dialog_routines.h"

namespace screens {

using model::Integer;

// How an item's label and value are drawn: in the window's colours, or in
// inverse video while it has the focus.
struct DrawMode {
  enum : int { Plain = 1, Highlighted = 2 };
};

// The buttons every editing screen opens first, in this order.
struct ScreenButton {
  enum : int { Ok = 1, Cancel = 2, Help = 3 };
};

// What an item is on screen.
enum class ItemKind {
  Selector,   // a blank edit field with the value drawn over it as text
  Text,       // an edit field holding the value as typed text
  SubScreen,  // an "EDIT" field that opens another screen
};

// Which keys change a selector's value.
enum StepKeys : int { NoSteps = 0, SpaceSteps = 1, PlusMinusSteps = 2 };

// How a selector's value is shown: DrawFieldValue with the kind chosen for
// the value, and for the delays a unit beside it that a value of 0 blanks.
struct ValueView {
  int row = 0, column = 0, width = 0;
  std::function<int(int value)> kind;
  // The width to blank when it depends on what is shown (a tone's text is
  // wider than a DCS code's); none: width.
  std::function<int(int value)> widthFor;
  int unitColumn = 0;
  std::string unit;
};

struct ScreenItem {
  int item = 0;  // focus number and label item
  ItemKind kind = ItemKind::Selector;
  // Edit-field handle: a sub-screen item's own; for the others the item
  // number, to which the layout's fieldOffset is added.
  int field = 0;
  int fieldKind = 0;  // toolkit FieldKind while the item has the focus
  int row = 0, column = 0, length = 7;  // the edit field
  int maxLength = 7;
  std::function<std::string()> text;  // what a text or sub-screen field opens with
  Integer* value = nullptr;           // a selector's value in the working copy
  int minimum = 0, maximum = 0;
  int steps = NoSteps;
  ValueView view;
  // A second " EDIT " field beside the item that opens a sub-screen, there
  // only while present() says so.
  int subField = 0;
  int subRow = 0, subColumn = 0, subLength = 6;
  std::string subText;
  std::function<bool()> subPresent;
  // An item that is on screen only at times (no field, no value while absent).
  std::function<bool()> present;
  // The item's own drawing of its value, in place of the engine's; the label
  // is still the engine's.
  std::function<void(int mode)> draw;
  bool Present() const { return !present || present(); }
  // The item's own check when it loses the focus (and before OK): stores
  // what was typed and tells whether the focus may leave.
  std::function<bool()> leave;
};

// Items built the common ways.
ScreenItem SelectorItem(int item, int row, int column, Integer& value, int minimum, int maximum,
                        int steps, ValueView view, int length = 7);
ScreenItem TextItem(int item, int fieldKind, int row, int column, int length,
                    std::function<std::string()> text);
ScreenItem SubScreenItem(int item, int field, int row, int column, int length, std::string text);
// An 8-character tag: opens with the stored tag trimmed, stores what was
// typed when left. Its field is the item number (no field offset).
ScreenItem TagItem(int item, int row, int column, model::FixedText<8>& tag);

ValueView ShowValue(int row, int column, int width, std::function<int(int)> kind,
                    int unitColumn = 0, std::string unit = {});

// Value kinds: always the same, or another one for 0.
std::function<int(int)> AlwaysKind(int kind);
std::function<int(int)> ZeroKind(int zeroKind, int otherKind);
// An Enable / Disable switch.
ValueView OnOff(int row, int column, int width = 7);

// The fields a screen stores, each named once: loaded from the stored
// record into the working copy when the screen opens and stored back on OK.
// A field is a member of both records, or a word reached through an
// accessor that serves as getter on a const record and as setter on a
// plain one (a word the record keeps under several names).
template <class Work, class Record = Work>
class StoredFields {
 public:
  // Members of the same name in both records; with two record types, each
  // field as its pair of members.
  template <class T>
  StoredFields& Member(T Work::*member) {
    static_assert(std::is_same_v<Work, Record>);
    return Member(member, member);
  }
  template <class T>
  StoredFields& Member(T Work::*work, T Record::*record) {
    load_.push_back([work, record](Work& to, const Record& from) { to.*work = from.*record; });
    store_.push_back([work, record](Record& to, const Work& from) { to.*record = from.*work; });
    return *this;
  }
  // A word through the accessor: [](auto& r) -> decltype(auto) { return r.word(); }.
  template <class Access>
  StoredFields& Word(Access access) {
    load_.push_back([access](Work& to, const Record& from) { access(to) = access(from); });
    store_.push_back([access](Record& to, const Work& from) { access(to) = access(from); });
    return *this;
  }
  void Load(Work& work, const Record& record) const {
    for (const auto& copy : load_) copy(work, record);
  }
  void Store(Record& record, const Work& work) const {
    for (const auto& copy : store_) copy(record, work);
  }

 private:
  std::vector<std::function<void(Work&, const Record&)>> load_;
  std::vector<std::function<void(Record&, const Work&)>> store_;
};

// The common data's fields, between its working copy and the record.
using CommonFields = StoredFields<model::CommonWorkRecord, model::CommonDataRecord>;

// An Enable / Disable item stepped by Space: its field at row, column, its
// value drawn from valueColumn.
ScreenItem OnOffItem(int item, int row, int column, Integer& value, int valueColumn, int width = 7,
                     int length = 7);

// What a text field opens with for a stored text: a lone blank for none.
std::string OrBlank(const std::string& text);
// The same for a stored number: a lone blank for 0.
std::string NumberOrBlank(long number);

// A window of the screens and their dialogs (single border, black on white),
// with its separator when separatorRow is not 0; its handle, or 0 when no
// window could be opened.
int OpenScreenWindow(int top, int left, int bottom, int right, int separatorRow = 0);
// Text at row, column of the current window.
void PrintAt(int row, int column, int mode, const std::string& text);

struct StaticText {
  int row = 0, column = 0;
  std::string text;
  int item = 0;  // printed only while this item is present; 0 always
};

struct ScreenLayout {
  int top = 0, left = 0, bottom = 0, right = 0;  // the window's interior on the screen
  int separatorRow = 0;
  int titleColumn = 0;
  std::string title{};  // on the top border
  std::vector<StaticText> texts{};
  int labelScreen = 0;  // EditScreen of the label catalogue
  int fieldOffset = 0;  // added to the item number of selector and text items
  int helpTopic = 0;
  // The command bar, its first row at buttonRow; none: OK, Cancel and
  // "F1: Help" (F1) at buttonColumns.
  std::vector<model::BarButton> bar{};
  int buttonRow = 0;
  int buttonColumns[3] = {0, 0, 0};
};

// A value stepped by a key, wrapping at the bounds. A value that came from a
// file or the radio outside the bounds steps back into them.
void StepWithin(int event, Integer& value, int minimum, int maximum);

// A text read as a whole number; blanks between the digits are skipped.
// Empty gives 0; any other character gives -1.
long TextNumber(const std::string& text);
// The text of an edit field read as a whole number, as TextNumber.
long FieldNumber(int field);
// An edit field's text without leading and trailing blanks.
std::string TrimmedFieldText(int field);
// Whether a text holds nothing but blanks (or nothing).
bool IsBlank(const std::string& text);

class EditingScreen {
 public:
  EditingScreen(Integer& focusField, Integer& focusButton)
      : focusField_(focusField), focusButton_(focusButton) {}
  virtual ~EditingScreen() = default;
  EditingScreen(const EditingScreen&) = delete;
  EditingScreen& operator=(const EditingScreen&) = delete;

  // Opens the window, runs the event loop until the screen is done, closes it.
  void Run();

 protected:
  // --- Hooks ---
  // The check when an item loses the focus (and before OK); false keeps the
  // focus. By default the item's own leave check from the table.
  virtual bool LeaveItem(int item);
  // After Space, "+" or "-" stepped an item's value, with the value it had
  // before; false puts that value back (and ValueChanged is not called).
  virtual bool StepAccepted(int item, Integer before) { (void)item, (void)before; return true; }
  // After Space, "+" or "-" changed an item's value, before it is redrawn.
  virtual void ValueChanged(int item) { (void)item; }
  // The title on the top border, at open; a screen may call it again when
  // what the title shows has changed.
  virtual void DrawTitle();
  // Right on an item, or a click on its " EDIT " field, when it has a sub-screen.
  virtual void OpenSubScreen(int item) { (void)item; }
  // The item Enter moves to; 0 gives the focus to OK. By default the next
  // present item by number.
  virtual int NextItem(int item);
  // Up and Down: the focus wraps over the present items.
  virtual void MoveFocus(int event);
  // The highest value "+", "-" and Space step an item to; by default its own.
  virtual int StepMaximum(const ScreenItem& it) { return it.maximum; }
  // Tab after the focused item passed its check: items, then the buttons in
  // turn, then back to item 1.
  virtual void Tab();
  // The focus a click on an edit field gives: the item of a selector or
  // text field, otherwise the field's handle.
  virtual int FocusForField(int field);
  // The edit field the loop types into while an item has the focus: the
  // item's own for a selector or text item, otherwise the item number.
  virtual int WaitField(int item);
  // OK, Cancel and Help; other buttons do nothing.
  virtual void PerformButton(int button);
  // The button a key stands for on the bar, 0 for none; takes the default mark off.
  virtual int ButtonForKey(int event);
  virtual void Escape() { done_ = true; }
  // The screen's own write-back on OK.
  virtual void Store() {}
  // The command bar on the layout's row.
  virtual void OpenButtons();
  // Any event the loop has no rule for.
  virtual void OtherEvent(int event) { (void)event; }
  // Every event; a screen that handles one its own way first calls this for the rest.
  virtual void HandleEvent(int event);

  // --- Services for the hooks ---
  ScreenItem* FindItem(int item);
  // Whether the focus may be on an item: no absent item ever has it.
  bool Focusable(int item) const;
  int LastItemNumber() const;
  // A focus left on an item now absent goes to the first present item.
  void KeepFocusOnPresentItem();
  // The edit-field handle of an item.
  int FieldOf(const ScreenItem& it) const;
  // Label and value (or the field text) of an item, in a DrawMode.
  void DrawItem(int item, int mode);
  void Highlight() { if (focusField_ > 0) DrawItem(focusField_, DrawMode::Highlighted); }
  // The mode an item is drawn in now: highlighted while it has the focus.
  int ModeOf(int item) const {
    return focusButton_ == 0 && focusField_ == item ? DrawMode::Highlighted : DrawMode::Plain;
  }
  // Opens every item's edit field, draws the values and highlights the focus.
  // Run again (a reload), it also closes the fields of items now absent.
  void OpenFields();
  // Closes an item's edit field and opens it again at its place with text
  // (a blank when empty): a value handed back from another dialog.
  void ReopenField(int item, const std::string& text);
  void CloseFields();
  // After what present() reads has changed: an item that came back gets its
  // texts, its field and its value; one that went loses its field, and its
  // texts and value are blanked.
  void UpdateShownItems();
  void OpenSubField(const ScreenItem& it);
  void RunButton(int button);
  // Gives the focus to button 1 with the default mark.
  void FocusOk();
  // The width a selector's value is blanked to before it is drawn.
  int ValueWidth(const ScreenItem& it);
  // Draws a delay's unit, or blanks it for 0.
  static void DrawUnit(const ValueView& view, int value);
  int ButtonCount() const { return static_cast<int>(bar_.size()); }

  Integer& focusField_;
  Integer& focusButton_;
  ScreenLayout layout_;
  std::vector<ScreenItem> items_;
  bool done_ = false;

 private:
  void DrawStatic();
  // Enter on an item: its check, then the next item or OK.
  void EnterOnItem();
  // Right on an item with a sub-screen opens it; false for any other item.
  bool OpenFocusedSubScreen();
  // Space, "+" or "-" on an item they step; false for any other item.
  bool StepFocusedItem(int event);
  void OpenItemField(const ScreenItem& it);
  void FieldClicked(int field);
  // The item whose sub-screen a click on this field opens, or 0.
  int SubScreenOfField(int field) const;
  int window_ = 0;
  std::vector<model::BarButton> bar_;  // the layout's, from Run on
};

}  // namespace screens
