#pragma once
// The Radio Configuration screen: the type and the number of groups of all
// ten system slots at once; OK rebuilds the systems and the group table to
// match, Cancel and Escape leave the configuration untouched.

namespace screens {

// Data > Radio Configuration.
void EditRadioConfiguration();

}  // namespace screens
