#pragma once
// The system screen of a Motorola trunked system.

namespace screens {

void EditMotorolaSystem();

}  // namespace screens
