#include "screens/system_sub_screen.h"

namespace screens {
namespace {

model::SystemRecord& CurrentRecord() {
  model::Configuration& c = model::Config();
  return c.SystemTable[c.CurrentSystem];
}

}  // namespace

SystemSubScreen::SystemSubScreen()
    : EditingScreen(model::Config().FocusField, model::Config().FocusButton) {}

void SystemSubScreen::Edit() {
  Repair(CurrentRecord());
  CopyFields(model::Config().SystemWork, CurrentRecord());
  Run();
}

void SystemSubScreen::Store() { CopyFields(CurrentRecord(), model::Config().SystemWork); }

}  // namespace screens
