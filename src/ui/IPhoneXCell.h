// IPhoneXCell: a top-bar cell that grows upwards into the notch area, moving its button down to
// match. The base height and button position are taken once, so enabling it again (every time
// its panel is shown) never grows it further.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace platform::ui {
class RectTransform;
}

class IPhoneXCell : public platform::Component {
public:
    static constexpr float BUTTON_BASE_HEIGHT = 220.0f;

    explicit IPhoneXCell(platform::ui::RectTransform* button = nullptr) : _button(button) {}

    void OnEnable() override;

private:
    platform::ui::RectTransform* _button;
    bool _recorded = false;
    float _baseHeight = 0.0f;
    platform::Vector2 _baseButtonPosition{0.0f};
};
