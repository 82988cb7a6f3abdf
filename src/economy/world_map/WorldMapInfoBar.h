// The world map's HUD strip: the doubloon balance, kept current.
#pragma once

#include "platform/component.h"

namespace platform::ui {
class Text;
}

class WorldMapInfoBar : public platform::Component {
public:
    explicit WorldMapInfoBar(platform::ui::Text* doubloonsLabel)
        : _doubloonsLabel(doubloonsLabel) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDoubloonChanged(const double& value);

    platform::ui::Text* _doubloonsLabel = nullptr;
    bool _listening = false;
};
