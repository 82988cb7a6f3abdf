// The HUD's top bar on the continent map: the shared money balance with the current
// continent's money icon, and the switch between the level progress bar and the level-up
// button, following whichever continent is current.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

class ContinentComponent;
class GetLevelButton;
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class ContinentMapInfoBar : public platform::Component {
public:
    struct Parts {
        // Optional: the HUD may show the balance through its own label.
        platform::ui::Text* moneyLabel = nullptr;
        GetLevelButton* getLevelButton = nullptr;
        platform::GameObject* progressBarObject = nullptr;
        platform::GameObject* lvlUpButtonObject = nullptr;
        platform::ui::Image* moneyIcon = nullptr;
    };

    explicit ContinentMapInfoBar(Parts parts) : _parts(parts) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWorldMoneyChanged(const double& money);
    void OnMoneyAmountChanged(const double& money);
    void OnActivityChanged(const bool& active);
    void OnActiveContinentChanged(ContinentComponent* const& continent);
    void Bind(ContinentComponent* continent);
    void Unbind();
    void ShowMoney(double money);

    Parts _parts;
    platform::Ref<ContinentComponent> _currentContinent;
};
