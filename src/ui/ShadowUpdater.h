// Blob shadows that follow a moving object without turning with it: after each frame's movement
// the shadow goes to the followed position plus the light direction times the offset.
// ShadowUpdater follows its object's parent, ShadowUpdater_2 an explicit target.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace platform {
class Transform;
}

class ShadowUpdater : public platform::Component {
public:
    ShadowUpdater(platform::Transform* shadow, platform::Vector3 lightDirection, float maxOffset)
        : _shadow(shadow), _lightDirection(lightDirection), _maxOffset(maxOffset) {}

    void Start() override;
    void LateUpdate() override;

    static platform::Vector3 ShadowPosition(platform::Vector3 followed,
                                            platform::Vector3 lightDirection, float maxOffset) {
        return followed + lightDirection * maxOffset;
    }

protected:
    // The transform whose position the shadow takes; null leaves the shadow where it is.
    virtual const platform::Transform* Followed() const;

    platform::Transform* _shadow;
    platform::Vector3 _lightDirection;
    float _maxOffset;
};

class ShadowUpdater_2 : public ShadowUpdater {
public:
    ShadowUpdater_2(platform::Transform* shadow, const platform::Transform* target,
                    platform::Vector3 lightDirection, float maxOffset)
        : ShadowUpdater(shadow, lightDirection, maxOffset), _target(target) {}

protected:
    const platform::Transform* Followed() const override { return _target; }

private:
    const platform::Transform* _target;
};
