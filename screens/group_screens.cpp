#include "screens/group_screens.h"

namespace screens {

// Until its screen is built, Group Information opens nothing on a
// Motorola system.
void EditMotorolaGroup() {}

}  // namespace screens
