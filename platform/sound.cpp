/*
 * Counts each beep and logs each tone on the machine, then rings any console's bell.
 */
#include "platform/sound.h"

#include "platform/machine.h"

namespace platform {

void Beep() {
  Machine& m = TheMachine();
  ++m.beeps;
  if (m.console) m.console->Bell();
}

void Tone(int hz, int ticks) {
  Machine& m = TheMachine();
  m.tones.emplace_back(hz, ticks);
  if (m.console) m.console->Bell();
}

}  // namespace platform
