/*
 * Loads a sub-screen's fields from the current record into SystemWork, runs the engine over them
 * and on OK stores them straight into the record, where Cancel on the system screen can still undo
 * them.
 */
#include "screens/system_sub_screen.h"

#include <string>

#include "model/dialog_routines.h"
#include "model/message_catalogue.h"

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
  fields_.Load(model::Config().SystemWork, CurrentRecord());
  Run();
}

bool SystemSubScreen::LeaveDisconnectCode(int field) {
  model::Configuration& c = model::Config();
  const std::string typed = TrimmedFieldText(field);
  c.SystemWork.disconnectCode = typed.substr(0, 1);
  // ScratchText hands the whole typed text to the dial check, though just its first character is
  // kept: typing 12 stores 1.
  c.ScratchText = typed;
  if (model::HasInvalidDialCharacters() == 0) return true;
  model::ShowMessage(model::CatalogueMessage::InvalidDisconnectCode, 0);
  return false;
}

void SystemSubScreen::Store() { fields_.Store(CurrentRecord(), model::Config().SystemWork); }

}  // namespace screens
