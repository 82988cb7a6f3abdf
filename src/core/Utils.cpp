// RandomWithStep: the accumulated walk, guarded so it always ends.
#include "core/Utils.h"

#include "platform/log.h"
#include "platform/random.h"

#include <cmath>

namespace Utils {

// Draws r once and returns the first grid value at or above it: with 0, 1, 0.25 and a draw of 0.3,
// the walk passes 0 and 0.25 and returns 0.5.
float RandomWithStep(float minValue, float maxValue, float step) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || !std::isfinite(step) ||
        !(step > 0.0f)) {
        platform::Log::Errorf("random", "RandomWithStep({}, {}, {}) has no walk; returning {}",
                              minValue, maxValue, step, minValue);
        return minValue;
    }
    const float r = platform::Random::Range(minValue, maxValue);
    float v = minValue;
    // The slack keeps a last grid value that float addition pushed slightly past maxValue.
    while (v <= maxValue + 0.001f) {
        if (r <= v) return v;
        const float next = v + step;
        // An unchanged v would keep this loop running forever.
        if (next == v) {
            platform::Log::Errorf("random",
                                  "RandomWithStep({}, {}, {}) stalls at {}: the step is below the "
                                  "float spacing; returning {}",
                                  minValue, maxValue, step, v, minValue);
            return minValue;
        }
        v = next;
    }
    return minValue;
}

} // namespace Utils
