// Doubloons a reset of a continent pays before any video factor: a fixed 15 for the very first
// reset of the game, later the reset upgrade's value times the levels above 1.
#pragma once

class ContinentDataController;

namespace ContinentReset {
inline constexpr double FIRST_RESET_VALUE = 15.0;

double ResetValue(const ContinentDataController& data);
} // namespace ContinentReset
