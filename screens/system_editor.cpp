#include "screens/system_editor.h"

#include "model/configuration.h"
#include "screens/conventional_system_screen.h"
#include "screens/ltr_system_screen.h"
#include "screens/motorola_system_screen.h"

namespace screens {

// One pass per screen: take the backups (or keep them), open the screen of
// the system's type, and go round again when the screen set the flag.
void RunSystemEditor() {
  model::Configuration& c = model::Config();
  while (c.ReenterSystemEditor == 1) {
    c.ReenterSystemEditor = 0;
    if (!c.SystemTable.contains(c.CurrentSystem)) c.CurrentSystem = 1;
    if (c.SkipSystemBackup == 0) {
      c.SystemBackup = c.SystemTable[c.CurrentSystem];
      c.GroupTableBackup = c.GroupTable;
    } else {
      c.SkipSystemBackup = 0;
    }
    switch (c.SystemTable[c.CurrentSystem].systemType) {
      case model::SystemType::Conventional: EditConventionalSystem(); break;
      case model::SystemType::MotorolaTrunking: EditMotorolaSystem(); break;
      default: EditLtrSystem(); break;  // any other value too
    }
  }
}

}  // namespace screens
