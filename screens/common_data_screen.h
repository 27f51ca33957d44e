#pragma once
// The COMMON DATA screen: home system and group, system tag timer and the
// radio-wide switches, with the DTMF and SCAN screens below it.

namespace screens {

// Data > Common Data (F9), and after a failed home check before programming.
void EditCommonData();

}  // namespace screens
