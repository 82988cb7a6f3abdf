// Straight-leg piers: a rectangle on the ground the vehicle runs out to, alternating with the
// pier itself on successive legs (`_isBackpath` flips on every request).
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/transform.h"

#include <algorithm>

struct RectArea {
    platform::Vector3 _min{-0.5f, 0.0f, -0.5f};
    platform::Vector3 _max{0.5f, 0.0f, 0.5f};

    platform::Vector3 RandomPoint() const {
        return {platform::Random::Range(_min.x, _max.x), 0.0f,
                platform::Random::Range(_min.z, _max.z)};
    }
};

class PierTargetAreaComponent : public platform::Component {
public:
    bool IsBackpath() const { return _isBackpath; }

    // A random point of the area when the flag was set before the call, else the pier itself;
    // the flag flips every call.
    platform::Vector3 GetTargetPoint() {
        const bool wasBackpath = _isBackpath;
        _isBackpath = !_isBackpath;
        return wasBackpath ? _targetArea.RandomPoint() : transform().position();
    }

    RectArea _targetArea;
    bool _isBackpath = true;
};
