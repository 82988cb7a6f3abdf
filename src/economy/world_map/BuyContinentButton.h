// A card's alternative buy control, paying doubloons: shown active while the balance covers the
// price; a purchase enters the new continent. Does nothing for a continent already owned.
#pragma once

#include "platform/component.h"

namespace platform::ui {
class Button;
}
class UiAnimator;
class WorldMapContinentController;

class BuyContinentButton : public platform::Component {
public:
    struct Parts {
        platform::GameObject* activeRoot = nullptr;
        platform::GameObject* inactiveRoot = nullptr;
        platform::ui::Button* buyButton = nullptr;
        UiAnimator* activeAnimator = nullptr;
        WorldMapContinentController* controller = nullptr;
    };

    explicit BuyContinentButton(Parts parts) : _parts(parts) {}

    void CheckState();
    bool Buy();
    bool IsAffordable() const { return _affordable; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDoubloonChanged(const double& value);

    Parts _parts;
    bool _listening = false;
    bool _affordable = false;
};
