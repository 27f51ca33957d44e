#include "screens/group_screens.h"

namespace screens {

// Until their screens are built, Group Information opens nothing on a
// Motorola or LTR system.
void EditMotorolaGroup() {}
void EditLtrGroup() {}

}  // namespace screens
