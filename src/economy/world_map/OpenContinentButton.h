// A card's shortcut into its continent: selects it and unloads the world map.
#pragma once

#include "platform/component.h"

namespace platform::ui {
class Button;
}
class WorldMapContinentController;

class OpenContinentButton : public platform::Component {
public:
    OpenContinentButton(WorldMapContinentController* card, platform::ui::Button* button)
        : _card(card), _button(button) {}

    bool Click();

    void OnEnable() override;
    void OnDisable() override;

private:
    WorldMapContinentController* _card = nullptr;
    platform::ui::Button* _button = nullptr;
    bool _listening = false;
};
