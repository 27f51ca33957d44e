#include "screens/group_screens.h"

namespace screens {

// Until its screen is built, Group Information opens nothing on an LTR
// system.
void EditLtrGroup() {}

}  // namespace screens
