/*
 * Creates the shared configuration on first use and keeps it.
 */
#include "model/configuration.h"

namespace model {

Configuration& Config() {
  static Configuration configuration;
  return configuration;
}

}  // namespace model
