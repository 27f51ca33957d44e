#pragma once
// Two complete modal dialogs: the alert box (a message of "|"-separated lines
// with up to three command buttons) and the list chooser.
#include <string>
#include <vector>

#include "toolkit/window_manager.h"

namespace toolkit {

struct AlertStyle {
  enum Value : int { LeftAligned = 1, Centred = 4 };
};

struct AlertResult {
  enum Value : int { NotShown = 0 };  // otherwise the number 1..3 of the button chosen
};

struct ListChoice {
  enum Value : int { Cancelled = 0 };  // otherwise the 1-based index of the item chosen
};

// The frame is the window's interior; an empty label means no button (an
// empty first label gives "OK" alone). Returns the button chosen, 0 when
// nothing could be shown or on Escape without a "Cancel" button.
int ShowAlertBox(int style, const std::string& text, const Frame& frame, const std::string& label1,
                 const std::string& label2, const std::string& label3);

// items[0] is item 1; count items are offered (at most items.size()). width
// is brought into 14..55. Returns the item chosen or 0. Every open window is
// closed when it returns.
int ChooseFromList(const std::vector<std::string>& items, int count, int width);

}  // namespace toolkit
