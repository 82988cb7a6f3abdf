// Moves the upgrade and evolve buttons out of the way while a panel is shown (a bar that covers
// their usual place): the Changed insets on enable, the Default ones on disable.
#pragma once

#include "platform/component.h"

namespace platform::ui {
class RectTransform;
}

namespace Rizuvev::UI {

struct ButtonInsets {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

struct ButtonPositionSettings {
    ButtonInsets Default;
    ButtonInsets Changed;
};

class UpdateUpgradeButtonsPosition : public platform::Component {
public:
    UpdateUpgradeButtonsPosition(ButtonPositionSettings settings,
                                 platform::ui::RectTransform* upgradeButton,
                                 platform::ui::RectTransform* evolveButton)
        : _settings(settings), _upgradeButton(upgradeButton), _evolveButton(evolveButton) {}

    void OnEnable() override;
    void OnDisable() override;

    // Places `rect` so its edges sit the given insets inside its anchors' rectangle, whatever
    // its pivot.
    static void ApplyInsets(platform::ui::RectTransform& rect, const ButtonInsets& insets);

private:
    void Apply(const ButtonInsets& insets);

    ButtonPositionSettings _settings;
    platform::ui::RectTransform* _upgradeButton;
    platform::ui::RectTransform* _evolveButton;
};

} // namespace Rizuvev::UI
