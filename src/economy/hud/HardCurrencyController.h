// Shows a hard currency as a plain integer and follows its changes while enabled: the hard-box
// currency, or the doubloons (the continent map's counter, which the chests' effect flies to).
#pragma once

#include "platform/component.h"

#include <cstdint>

namespace platform::ui {
class Text;
}

class HardCurrencyController : public platform::Component {
public:
    enum class Source { HardCurrency, Doubloons };

    explicit HardCurrencyController(platform::ui::Text* hardCurrencyLabel,
                                    Source source = Source::HardCurrency)
        : _hardCurrencyLabel(hardCurrencyLabel), _source(source) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChanged(const std::int32_t& value);
    void OnDoubloonsChanged(const double& value);
    void Show(std::int64_t value);

    platform::ui::Text* _hardCurrencyLabel;
    Source _source;
};
