// The world map's way back: returns to the continent the player last played.
#pragma once

#include "platform/component.h"

namespace platform::ui {
class Button;
}
class WorldMap;

namespace Quavelo {

class BackToLocationButton : public platform::Component {
public:
    BackToLocationButton(platform::ui::Button* button, WorldMap* worldMap = nullptr)
        : _button(button), _worldMap(worldMap) {}

    void Click();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ui::Button* _button = nullptr;
    WorldMap* _worldMap = nullptr;
    bool _listening = false;
};

} // namespace Quavelo
