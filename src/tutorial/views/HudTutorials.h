// The HUD's tutorials: the first passage-wide upgrade button, and the world-map button that
// the tutorial unlocks.
#pragma once

#include "platform/handle.h"
#include "tutorial/TutorialComponent.h"
#include "tutorial/views/HintRoutine.h"

#include <string>

namespace platform::ui {
class Button;
}
class LvlUpPopupScreen;

namespace Quavelo {

class TutorialPointer;

// Shows the upgrade buttons and, after the delay, a hand on one; the first upgrade completes.
class ButtonUpgradeTutorial : public TutorialComponent {
public:
    ButtonUpgradeTutorial(platform::GameObject* buttonsParent, std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Action() override;
    TutorialPointer* Hand() const { return _animation.Get(); }

private:
    void OnUpgradeButton();
    void OnVisibility(const bool& visible);
    void EnsureHand();

    platform::GameObject* _buttonsParent;
    std::string _hint;
    platform::Ref<TutorialPointer> _animation;
    HintRoutine _routine;
    bool _listening = false;
};

// Shows the world-map button once the current continent's money reaches the first
// continent's price, with a hand; its click opens the world map for good and completes.
class UnlockGlobalMapButtonTutorial : public TutorialComponent {
public:
    UnlockGlobalMapButtonTutorial(platform::ui::Button* button, std::string continentId,
                                  std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Action() override;
    void Click();

private:
    void OnMoneyChanged(const double& money);
    void Refresh();
    double Threshold() const;

    platform::ui::Button* _button;
    std::string _continentId;
    std::string _hint;
    platform::Ref<TutorialPointer> _animation;
    HintRoutine _routine;
    bool _listening = false;
};

// On the level-up popup: while pending, a free ×5 button takes the claim button's place; its
// tap pays the popup's whole reward, saves, and only then completes, so a kill never loses the
// gift while keeping it recorded as given.
class LevelUpTutorial : public TutorialComponent {
public:
    LevelUpTutorial(TutorialID id, LvlUpPopupScreen* popup, platform::ui::Button* adsButton,
                    platform::ui::Button* claimButton, std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Action() override;
    void Click();

private:
    LvlUpPopupScreen* _upPopupScreen;
    platform::ui::Button* _adsButton;
    platform::ui::Button* _claimButton;
    std::string _hint;
    platform::Ref<TutorialPointer> _animation;
    HintRoutine _routine;
    bool _listening = false;
};

} // namespace Quavelo
