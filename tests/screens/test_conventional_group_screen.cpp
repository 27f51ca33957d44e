/*
 * Binds the one-screen test fixture to the conventional group editor, so tests written on it open
 * that screen.
 */
#include "screens/group_screens.h"

#include <cstdio>
#include <string>
#include <vector>

#include "model/record_operations.h"
#include "tests/screens/screens_fixture.h"

namespace screens_test {
namespace {

using model::Config;

class ConventionalGroupScreen : public OneScreenTest<screens::EditConventionalGroup> {};

}  // namespace
}  // namespace screens_test
