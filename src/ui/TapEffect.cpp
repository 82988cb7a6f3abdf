// TapEffect animation values.
#include "ui/TapEffect.h"

#include "platform/time.h"

#include <algorithm>

float TapEffect::RingRadius() const {
    float k = std::clamp(Progress(), 0.0f, 1.0f);
    // Fast out, slow in: most of the growth happens early.
    return MAX_RING_RADIUS * (1.0f - (1.0f - k) * (1.0f - k));
}

float TapEffect::Alpha() const {
    return 1.0f - std::clamp(Progress(), 0.0f, 1.0f);
}

void TapEffect::Update() {
    _age = std::min(LIFETIME, _age + platform::Time::deltaTime());
}
