// Small random helpers of the game.
#pragma once

#include "platform/random.h"

namespace Utils {

// A uniform draw in [minValue, maxValue] rounded up to the grid minValue + k·step, the grid
// walked by repeated float addition. Inputs that make no walk (step ≤ 0, a non-finite argument,
// or a step too small to move the value) return minValue at once, with an error logged.
float RandomWithStep(float minValue, float maxValue, float step);
// The same walk with the draw taken from a named stream.
float RandomWithStep(platform::Random::Stream& stream, float minValue, float maxValue, float step);

} // namespace Utils
