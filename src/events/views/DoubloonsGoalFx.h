// The effect a collected chest plays: a burst of gold sparkles at the chest that flies to the
// doubloon counter on the HUD, trailing sparkles as it goes, and is gone once they fade.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace platform {
class ParticleSystem;
class Template;
} // namespace platform

class DoubloonsGoalFx : public platform::Component {
public:
    // Where the sparkles go: the doubloon icon of Main's counter.
    static constexpr const char* TARGET_NODE = "Canvas/Main/TopBar/DoubloonBar/Icon";

    explicit DoubloonsGoalFx(platform::ParticleSystem* sparkles) : _sparkles(sparkles) {}

    float _flightSeconds = 0.8f;
    // After arrival, while the last sparkles fade.
    float _fadeSeconds = 0.6f;

    // The chests' goal effect template (registered on first use).
    static const platform::Template& Template();

    // Where the flight ends, in the world; without a camera or a counter, a short rise.
    platform::Vector3 Target() const { return _to; }
    bool Arrived() const { return _elapsed >= _flightSeconds; }

    void Start() override;
    void Update() override;

private:
    platform::ParticleSystem* _sparkles;
    platform::Vector3 _from{0.0f};
    platform::Vector3 _to{0.0f};
    float _elapsed = 0.0f;
};
