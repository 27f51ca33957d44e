#pragma once
// The system screen of an LTR trunked system, also shown for a system whose
// type is none of the three.

namespace screens {

void EditLtrSystem();

}  // namespace screens
