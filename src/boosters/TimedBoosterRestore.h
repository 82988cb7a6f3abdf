// The check a timed booster's saved time left passes on restore: a value that cannot run down
// (not finite, or already ≤ 0) retires it; one above the full duration is brought down to it.
#pragma once

#include <cmath>

namespace TimedBoosterRestore {

inline bool Accept(float& remainTime, float duration) {
    if (!std::isfinite(remainTime) || remainTime <= 0.0f) return false;
    if (remainTime > duration) remainTime = duration;
    return true;
}

} // namespace TimedBoosterRestore
