// What the headless game says about the idle state when it ends: one line with game time,
// money, income per second and, per created continent, level, experience left and passages
// bought of those displayed. The sim prints the same figures.
#pragma once

#include <string>

class ContinentsController;

namespace IdleSummary {
// "game_time=600.0s money=1234.00 income/s=2.000 continent_1 L3 exp_left=50.00 passages 1/2
// doubloons=0"
std::string Line(const ContinentsController& controller, double gameTimeSeconds);
std::string Money(double value);
std::string IncomePerSecond(double value);
} // namespace IdleSummary
