#pragma once

namespace platform {

void Beep();
// A tone of hz for ticks of the 18.2 Hz timer; the terminal can only ring its bell.
void Tone(int hz, int ticks);

}  // namespace platform
