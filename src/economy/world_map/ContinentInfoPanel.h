// The panel of an owned continent opened from its world-map card: name, level, what a reset
// would pay now (kept current while money or the reset upgrade changes), the continent-upgrade
// rows, and the enter, reset and close buttons.
#pragma once

#include "platform/handle.h"
#include "ui/GUIScreen.h"
#include "ui/IDataConsumer.h"

#include <vector>

namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
class ContinentComponent;
class GUIContinentUpgarde;
class IContinentUpgrade;
class WorldMapContinentController;

class ContinentInfoPanel : public Modules::UI::GUIScreen, public Modules::UI::IDataConsumer {
public:
    struct Parts {
        platform::ui::Button* enterContinentButton = nullptr;
        platform::ui::Button* resetButton = nullptr;
        platform::GameObject* resetForbidButton = nullptr;
        platform::ui::Button* closeButton = nullptr;
        platform::ui::Text* continentNameLabel = nullptr;
        platform::ui::Text* resetValueLabel = nullptr;
        platform::ui::Text* continentLevelLabel = nullptr;
        platform::ui::Text* resetButtonContinentLabel = nullptr;
        std::vector<GUIContinentUpgarde*> createdUpgrades;
        platform::ui::Image* resetButtonImage = nullptr;
    };

    explicit ContinentInfoPanel(Parts parts);

    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void SetCard(WorldMapContinentController* card);
    void UpdateResetData();
    void Enter();
    void Reset();
    void Close();

    double ResetDoubloonsValue() const { return _resetDoubloonsValue; }
    // The reset button shows the good-reset face (level 48, or above every earlier reset).
    bool IsGoodReset() const { return _goodReset; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlisten();
    void OnMoneyAmountChanged(const double& money);
    void OnResetUpgradeChanged(IContinentUpgrade* const& upgrade);

    Parts _parts;
    platform::Ref<WorldMapContinentController> _worldMapContinentController;
    platform::Ref<ContinentComponent> _continentComponent;
    IContinentUpgrade* _continentUpgradeReset = nullptr;
    double _resetDoubloonsValue = 0.0;
    bool _goodReset = false;
    bool _buttonsListening = false;
    bool _dataListening = false;
};
