// The state of a video button: clickable with its play icon while a rewarded video is ready,
// otherwise not clickable with a spinning indicator. It follows availability only; the screens
// keep their own guards against a second tap while a video is pending.
#pragma once

#include "platform/component.h"

namespace platform {
class GameObject;
namespace ui {
class Button;
}
} // namespace platform

namespace Quavelo {

class RewardedAdsAbilityControl : public platform::Component {
public:
    // Degrees per second of unscaled time; negative turns clockwise.
    static constexpr float SPIN_DEGREES_PER_SECOND = -55.0f;

    RewardedAdsAbilityControl(platform::GameObject* adsIcon, platform::GameObject* indicator)
        : _adsIcon(adsIcon), _indicator(indicator) {}

    float Angle() const { return _rotationEuler; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(bool available);

    platform::ui::Button* _button = nullptr;
    platform::GameObject* _adsIcon = nullptr;
    platform::GameObject* _indicator = nullptr;
    float _rotationEuler = 0.0f;
    bool _listening = false;
};

} // namespace Quavelo
