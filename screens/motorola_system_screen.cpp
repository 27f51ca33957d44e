#include "screens/motorola_system_screen.h"

#include "model/field_labels.h"
#include "screens/system_screen.h"

namespace screens {
namespace {

// For now the frame with System Type and System Tag only.
class MotorolaSystemScreen : public SystemScreen {
 public:
  MotorolaSystemScreen()
      : SystemScreen({.bottom = 21, .separatorRow = 14,
                      .labelScreen = model::EditScreen::MotorolaSystemScreen}) {
    items_ = {TypeItem(), TagItem()};
  }
};

}  // namespace

void EditMotorolaSystem() {
  MotorolaSystemScreen screen;
  screen.Edit();
}

}  // namespace screens
