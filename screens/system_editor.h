#pragma once
// The system editor: the screen of the current system's type, opened again
// and again while a screen asks for another system (Previous, Next, Add,
// Delete, a type change) and ended by OK, Cancel or Escape.

namespace screens {

// Runs while ReenterSystemEditor is 1, from CurrentSystem. Each pass takes
// new backups of the system and the groups unless SkipSystemBackup asks
// to keep those of the pass before (a type change).
void RunSystemEditor();

}  // namespace screens
