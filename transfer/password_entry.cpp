#include "transfer/password_entry.h"

namespace transfer {

int CheckRadioPassword(ProgrammingLink&, int) { return 0; }

}  // namespace transfer
