// Small random helpers of the game.
#pragma once

namespace Utils {

// A uniform draw in [minValue, maxValue] rounded up to the grid minValue + k·step, the grid
// walked by repeated float addition. Inputs that make no walk (step ≤ 0, a non-finite argument,
// or a step too small to move the value) return minValue at once, with an error logged.
float RandomWithStep(float minValue, float maxValue, float step);

} // namespace Utils
