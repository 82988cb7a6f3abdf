// Crowd place positions and their content reader.
#include "crowds/CrowdPositioningSettings.h"

#include "platform/random.h"

#include <cmath>

// Turns a place index into a random offset on the ground. The index, as a fraction of the maximum
// count, reads a spread and a setback from the two curves; a random point in that disc is then
// pushed back against the forward axis.
platform::Vector3 CrowdPositioningSettings::GetPosition(int n, platform::Vector3 right,
                                                        platform::Vector3 forward) const {
    const float t = _maxCount > 0 ? static_cast<float>(n) / static_cast<float>(_maxCount) : 0.0f;
    const float r = _radiusByCount.Evaluate(t) * _maxRadius;
    const float o = _offsetByCount.Evaluate(t) * _maxOffset;
    // The square root spreads points evenly over the disc; a plain random radius would bunch them
    // at the centre.
    const float u = std::sqrt(platform::Random::Value());
    const float a = platform::Random::Value() * 6.2831855f;
    // The spread is a diameter, hence the half: r of 2 keeps points within 1 of the centre.
    const float px = u * std::cos(a) * r * 0.5f;
    const float py = u * std::sin(a) * r * 0.5f;
    platform::Vector3 p = right * px + forward * py - forward * o;
    p.y = 0.0f;
    return p;
}

void ReadContent(const platform::ContentReader& r, CrowdPositioningSettings& out) {
    r.ExpectObject();
    r.Optional("maxCount", out._maxCount);
    r.Optional("radiusByCount", out._radiusByCount);
    r.Optional("maxRadius", out._maxRadius);
    r.Optional("offsetByCount", out._offsetByCount);
    r.Optional("maxOffset", out._maxOffset);
    r.Done();
}
