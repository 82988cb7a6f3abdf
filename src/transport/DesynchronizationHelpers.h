// Keeps identical figures from moving in step: an animator state restarted at a random point on
// its first entry, a skeleton idle started at a random time, or after a short random delay.
// They draw from the looks-only random stream, so adding them changes no simulation result.
#pragma once

#include "platform/component.h"

#include <string>

namespace platform {
class Animator;
class SkeletonAnimation;
} // namespace platform

class DesynchronizationStateBehaviour : public platform::Component {
public:
    // Attaches to `state` of the object's animator.
    void Start() override;
    void OnDestroy() override;
    std::string _state = "Idle";

private:
    bool _entered = false;
};

class SkeletonIdleDesynchronization : public platform::Component {
public:
    void OnEnable() override;
};

class IdleAnimationStartDelay : public platform::Component {
public:
    void OnEnable() override;
    float _minDelay = 0.0f;
    float _maxDelay = 0.2f;
};

// Uniform in [min, max] from the looks-only stream.
float LooksRange(float min, float max);
