#include "transfer/read_protection.h"

#include "model/configuration.h"

namespace transfer {

ProtectionOutcome SettleReadProtection(ProgrammingLink&) {
  return model::Config().PasswordFlag == "AA" ? ProtectionOutcome::On : ProtectionOutcome::Off;
}

}  // namespace transfer
