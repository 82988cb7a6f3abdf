// Layout of a waiting crowd: later places lie further back and more spread out, following two
// curves of the place index over `_maxCount`.
#pragma once

#include "platform/math.h"
#include "transport/KeyframeCurve.h"

class CrowdPositioningSettings {
public:
    // Offset from the crowd anchor for the n-th place, on the ground; `right` and `forward` are
    // the anchor's axes.
    platform::Vector3 GetPosition(int n, platform::Vector3 right, platform::Vector3 forward) const;

    int _maxCount = 400;
    KeyframeCurve _radiusByCount = KeyframeCurve::Linear(0.0f, 1.0f);
    float _maxRadius = 2.0f;
    KeyframeCurve _offsetByCount = KeyframeCurve::Linear(0.0f, 1.0f);
    float _maxOffset = 2.0f;
};

void ReadContent(const platform::ContentReader& r, CrowdPositioningSettings& out);
