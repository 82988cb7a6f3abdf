// The world-map card's buy control: the next continent for money, affordable when its price is
// at most the balance of the paying continent. Buying enters the new continent at once.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

#include <string>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
class ContinentComponent;
class UiAnimator;
class WorldMapContinentController;

namespace Quavelo {

class UnlockContinentButton : public platform::Component {
public:
    struct Parts {
        WorldMapContinentController* currentContinent = nullptr;
        std::string targetContinentId;
        platform::GameObject* activeRoot = nullptr;
        platform::GameObject* inactiveRoot = nullptr;
        platform::ui::Button* buyButton = nullptr;
        UiAnimator* activeAnimator = nullptr;
        platform::ui::Text* priceLabel = nullptr;
        platform::ui::Text* priceLabelButton = nullptr;
    };

    explicit UnlockContinentButton(Parts parts) : _parts(std::move(parts)) {}
    void SetCard(WorldMapContinentController* card) { _parts.currentContinent = card; }

    void Initialize();
    void DeInitialize();
    void CheckState();
    // True when the continent was bought (and entered).
    bool BuyContinent();
    bool IsAffordable() const { return _affordable; }
    bool BuildingReady() const { return _buildingReady; }

    void OnDestroy() override;
    // Affordability follows the balance once a frame, while the control is shown.
    void LateUpdate() override;

private:
    double Price() const;
    void OnMoneyAmountChanged(const double& money);

    Parts _parts;
    platform::Ref<ContinentComponent> _continentComponent;
    bool _listening = false;
    bool _affordable = false;
    bool _buildingReady = false;
    bool _moneyChanged = false;
};

} // namespace Quavelo
