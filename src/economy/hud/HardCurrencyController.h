// Shows the hard-box currency as a plain integer and follows its changes while enabled.
#pragma once

#include "platform/component.h"

#include <cstdint>

namespace platform::ui {
class Text;
}

class HardCurrencyController : public platform::Component {
public:
    explicit HardCurrencyController(platform::ui::Text* hardCurrencyLabel)
        : _hardCurrencyLabel(hardCurrencyLabel) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChanged(const std::int32_t& value);

    platform::ui::Text* _hardCurrencyLabel;
};
