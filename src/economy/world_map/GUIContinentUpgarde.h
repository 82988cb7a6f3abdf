// One row of the continent info panel's upgrade list: what the continent upgrade gives at its
// level, its doubloon price, and a buy button that is shown below the cap (a max-level button
// at or above it). A purchase writes the continent record at once.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

#include <string>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
class ContinentComponent;
class IContinentUpgrade;

class GUIContinentUpgarde : public platform::Component {
public:
    struct Parts {
        platform::ui::Text* descriptionLabel = nullptr;
        platform::ui::Text* valuesLabel = nullptr;
        platform::ui::Text* upgradeLevelLabel = nullptr;
        platform::ui::Text* priceLabel = nullptr;
        platform::ui::Button* button = nullptr;
        platform::GameObject* maxLevelButton = nullptr;
    };

    explicit GUIContinentUpgarde(Parts parts) : _parts(parts) {}

    void Initialize(IContinentUpgrade* upgrade, ContinentComponent* continent);
    void UpdateData();
    void Buy();
    IContinentUpgrade* Upgrade() const { return _continentUpgrade; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnDataChanged(IContinentUpgrade* const& upgrade);
    void OnDoubloonChanged(const double& value);
    void Unlisten();

    Parts _parts;
    IContinentUpgrade* _continentUpgrade = nullptr;
    platform::Ref<ContinentComponent> _continent;
    std::string _defaultValueTemplate;
    bool _listening = false;
};
