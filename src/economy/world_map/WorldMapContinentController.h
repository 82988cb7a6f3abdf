// One continent's card on the world map: owned (enter button, income, passage markers),
// buyable (its predecessor is owned) or locked, and the reset sequence that pays the doubloons
// and resets the continent. A started sequence always commits, even when the card goes away.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

#include <limits>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Quavelo {
class UnlockContinentButton;
}
class ContinentComponent;
class ContinentSettings;

class WorldMapContinentController : public platform::Component {
public:
    static constexpr float RESET_START_DELAY = 0.2f;
    static constexpr float RESET_STEP_DELAY = 0.1f;
    static constexpr float INFO_PANEL_DELAY = 1.0f;

    struct Parts {
        std::string continentId;
        const ContinentSettings* continentSettings = nullptr;
        Quavelo::UnlockContinentButton* buyContinentButton = nullptr;
        platform::ui::Button* enterButton = nullptr;
        platform::GameObject* lockedButton = nullptr;
        platform::GameObject* headerObject = nullptr;
        platform::ui::Text* continentNameLabel = nullptr;
        platform::ui::Text* continentMoneyLabel = nullptr;
        platform::ui::Text* cotinentPriceLabel = nullptr;
        platform::ui::Image* continentImage = nullptr;
        platform::GameObject* notificationObject = nullptr;
        // One per passage record of the continent, by index.
        std::vector<platform::GameObject*> continentsTransforms;
        platform::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
        platform::Color notEnoughMoneyColor{1.0f, 0.3f, 0.3f, 1.0f};
    };

    explicit WorldMapContinentController(Parts parts) : _parts(std::move(parts)) {}

    const std::string& ContinentId() const { return _parts.continentId; }
    const ContinentSettings* Settings() const { return _parts.continentSettings; }
    ContinentComponent* Continent() const { return _continentComponent.Get(); }
    const Parts& View() const { return _parts; }

    void CheckState();
    void RefreshMarkers();
    void CheckNotifications();
    void OpenInfoPanel();

    // Starts the reset sequence paying `reward`; refused (false) while one runs or when the
    // continent is not owned.
    bool StartResetSequence(double reward);
    bool IsResetRunning() const { return _resetRunning; }
    // Passage effects played so far by the running sequence.
    int ResetEffectsPlayed() const { return _effectsPlayed; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // The income label, once a frame and only while the card is shown.
    void LateUpdate() override;

private:
    void FindContinent();
    void OnContinentBought(const std::string& continentId);
    void OnMoneyAmountChanged(const double& money);
    void RefreshIncome();
    void OnEnterClicked();
    void ListenToContinent(bool listen);
    void PlayResetEffect(std::size_t passageIndex);
    void CommitReset(bool refresh);

    Parts _parts;
    platform::Ref<ContinentComponent> _continentComponent;
    bool _listening = false;
    bool _listeningToContinent = false;
    // The reset sequence, stepped per frame so a disable or destroy can finish it at once.
    bool _resetRunning = false;
    double _resetReward = 0.0;
    float _resetElapsed = 0.0f;
    int _effectsPlayed = 0;
    std::vector<std::size_t> _resetPassages;
    float _infoPanelIn = -1.0f;
    // The income the label shows; NaN until it shows one.
    double _shownIncome = std::numeric_limits<double>::quiet_NaN();
    bool _moneyChanged = false;
};
