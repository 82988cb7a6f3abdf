// RectExtensions::RandomPoint.
#include "core/RectExtensions.h"

#include "platform/random.h"

namespace RectExtensions {

platform::Vector3 RandomPoint(const platform::Rect& rect) {
    const float x = platform::Random::Range(rect.xMin(), rect.xMax());
    // The rectangle's y axis becomes world z: yMin 2 and yMax 6 give z from 2 to 6.
    const float z = platform::Random::Range(rect.yMin(), rect.yMax());
    return {x, 0.0f, z};
}

} // namespace RectExtensions
