// RandomWithStep: the accumulated walk, guarded so it always ends.
#include "core/Utils.h"

#include "platform/log.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace Utils {

namespace {
bool HasWalk(float minValue, float maxValue, float step) {
    // Infinite bounds could keep the walk from ending, and a zero or negative step would never
    // climb past the maximum.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || !std::isfinite(step) ||
        !(step > 0.0f)) {
        platform::Log::Errorf("random", "RandomWithStep({}, {}, {}) has no walk; returning {}",
                              minValue, maxValue, step, minValue);
        return false;
    }
    return true;
}

float Walk(float minValue, float maxValue, float step, float r) {
    float v = minValue;
    // The tolerance admits a last point that repeated addition pushed slightly over: ten float
    // steps of 0.1 from 0 end just above 1.
    while (v <= maxValue + 0.001f) {
        // Returns the first grid point not below r: for 0, 1, 0.25 and r = 0.6 that is 0.75.
        if (r <= v) return v;
        const float next = v + step;
        if (next == v) {
            platform::Log::Errorf("random",
                                  "RandomWithStep({}, {}, {}) stalls at {}: the step is below the "
                                  "float spacing; returning {}",
                                  minValue, maxValue, step, v, minValue);
            return minValue;
        }
        v = next;
    }
    // Reached when no grid point within the maximum covers r: step 0.4 up to 1 stops at 0.8, so r
    // = 0.9 gives minValue.
    return minValue;
}
} // namespace

float RandomWithStep(float minValue, float maxValue, float step) {
    if (!HasWalk(minValue, maxValue, step)) return minValue;
    return Walk(minValue, maxValue, step, platform::Random::Range(minValue, maxValue));
}

float RandomWithStep(platform::Random::Stream& stream, float minValue, float maxValue, float step) {
    if (!HasWalk(minValue, maxValue, step)) return minValue;
    const float v = minValue + (maxValue - minValue) * stream.Value();
    // Keeps rounding from carrying the draw past a bound; the bounds are ordered first because
    // std::clamp requires low ≤ high.
    const float r = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return Walk(minValue, maxValue, step, r);
}

} // namespace Utils
