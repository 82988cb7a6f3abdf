// The continent map's button to the world map: swaps the map scenes and hides the panel.
#pragma once

#include "platform/component.h"

namespace platform::ui {
class Button;
}

class WorldMapButton : public platform::Component {
public:
    explicit WorldMapButton(platform::ui::Button* button) : _button(button) {}

    void Click();
    platform::ui::Button* Button() const { return _button; }

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ui::Button* _button = nullptr;
    bool _listening = false;
};
