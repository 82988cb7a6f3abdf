// TopInsetShift: a HUD piece hung under the top bar moves down by the notch inset the top bar
// grows by (IPhoneXCell), so the grown bar never covers it. The base position is taken once,
// so enabling it again (every time its panel is shown) never moves it further.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class TopInsetShift : public platform::Component {
public:
    void OnEnable() override;

private:
    bool _recorded = false;
    platform::Vector2 _basePosition{0.0f};
};
