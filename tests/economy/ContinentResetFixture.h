// The one fixture of the ContinentReset suite, shared by every file that adds cases to it (the
// test framework requires one fixture type per suite). Files name it with a using-declaration.
#pragma once

#include "support/IdleGameHarness.h"

namespace resettest {
class ContinentReset : public idletest::IdleTest {};
} // namespace resettest
