// The HUD's tutorials: the first passage-wide upgrade button, and the world-map button that
// the tutorial unlocks.
#pragma once

#include "tutorial/views/HintTutorial.h"

#include <string>

namespace platform::ui {
class Button;
}
class LvlUpPopupScreen;

namespace Quavelo {

// Shows the upgrade buttons and, after the delay, a hand on one; the first upgrade completes.
class ButtonUpgradeTutorial : public HintTutorial {
public:
    ButtonUpgradeTutorial(platform::GameObject* buttonsParent, std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;

private:
    void OnUpgradeButton();
    void OnVisibility(const bool& visible);

    platform::GameObject* _buttonsParent;
    bool _listening = false;
};

// A hand on an upgrade button, without a buttons parent to show: the first upgrade completes.
class UpgradeBoatTutorial : public HintTutorial {
public:
    UpgradeBoatTutorial(TutorialID id, std::string hint) : HintTutorial(id, std::move(hint)) {}
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;

private:
    void OnUpgradeButton();
    bool _listening = false;
};

// Shows the world-map button once the current continent's money reaches the first
// continent's price, with a hand; its click opens the world map for good and completes.
class UnlockGlobalMapButtonTutorial : public HintTutorial {
public:
    UnlockGlobalMapButtonTutorial(platform::ui::Button* button, std::string continentId,
                                  std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;
    void Click();

private:
    void OnMoneyChanged(const double& money);
    void Refresh();
    double Threshold() const;

    platform::ui::Button* _button;
    std::string _continentId;
    bool _listening = false;
};

// On the level-up popup: while pending, a free ×5 button takes the claim button's place; its
// tap pays the popup's whole reward, saves, and only then completes, so a kill never loses the
// gift while keeping it recorded as given.
class LevelUpTutorial : public HintTutorial {
public:
    LevelUpTutorial(TutorialID id, LvlUpPopupScreen* popup, platform::ui::Button* adsButton,
                    platform::ui::Button* claimButton, std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;
    void Click();

private:
    LvlUpPopupScreen* _upPopupScreen;
    platform::ui::Button* _adsButton;
    platform::ui::Button* _claimButton;
    bool _listening = false;
};

} // namespace Quavelo
