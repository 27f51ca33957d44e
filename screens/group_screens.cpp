#include "screens/group_screens.h"

namespace screens {

// Until the group editor is built, Group Information opens nothing.
void EditConventionalGroup() {}
void EditMotorolaGroup() {}
void EditLtrGroup() {}

}  // namespace screens
