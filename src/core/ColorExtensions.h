// Colour helpers.
#pragma once

#include "platform/math.h"

namespace ColorExtensions {

// The same red, green and blue with the given alpha.
constexpr platform::Color SetAlpha(platform::Color color, float alpha) {
    color.a = alpha;
    return color;
}

} // namespace ColorExtensions
