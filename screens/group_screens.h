#pragma once
// The group screens of a system, one per system type, run from the system
// screen's Group Information on CurrentGroup.

namespace screens {

void EditConventionalGroup();
void EditMotorolaGroup();
void EditLtrGroup();

}  // namespace screens
