// Random spots inside a point's areas, drawn from a stream of their own so that staging goods
// never shifts the draws the rest of a run makes.
#pragma once

#include "platform/random.h"
#include "transport/PierTargetAreaComponent.h"

namespace PointRandom {

inline platform::Random::Stream& Stream() {
    static platform::Random::Stream& s = platform::Random::Named("points");
    return s;
}

inline float Range(float min, float max) {
    return min + (max - min) * Stream().Value();
}

inline platform::Vector3 In(const RectArea& area) {
    return {Range(area._min.x, area._max.x), area._min.y, Range(area._min.z, area._max.z)};
}

inline int Index(int count) {
    return count <= 1 ? 0 : Stream().Range(0, count);
}

} // namespace PointRandom
