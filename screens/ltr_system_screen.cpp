#include "screens/ltr_system_screen.h"

#include "model/field_labels.h"
#include "screens/system_screen.h"

namespace screens {
namespace {

// For now the frame with System Type and System Tag only.
class LtrSystemScreen : public SystemScreen {
 public:
  LtrSystemScreen()
      : SystemScreen({.bottom = 21, .separatorRow = 14,
                      .labelScreen = model::EditScreen::LtrSystemScreen}) {
    items_ = {TypeItem(), TagItem()};
  }
};

}  // namespace

void EditLtrSystem() {
  LtrSystemScreen screen;
  screen.Edit();
}

}  // namespace screens
