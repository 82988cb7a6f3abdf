// The evolve face of an owned object whose next level reaches a new stage: "${0}" with the price
// times the evolve coefficient, or, while the passage's evolve slots admit the object, a
// rewarded-video face ("ferry_evolve"). An evolve here raises the coefficient; the crew variant
// leaves it alone and stays on its screen.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBase.h"

#include <string>

namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui
class ImproveButtonsController;
namespace Purchases {
enum class ItemFace;
}

class GUIUpgradebleItemButtonEvolve : public GUIUpgradebleItemButtonBase {
public:
    void Initialize(IUpgradebleController* controller) override;
    double ShownPrice() const { return _price; }
    bool ShowsAdsButton() const { return _showAdsButton; }
    const std::string& CurrentPassage() const { return _currentPassage; }

    void OnEnable() override;
    void OnDisable() override;

    // Defaults to the button on the same object.
    platform::ui::Button* _videoButton = nullptr;
    UiAnimator* _bounceAnimator = nullptr;
    platform::GameObject* _softCurrencyRoot = nullptr;
    platform::GameObject* _videoRoot = nullptr;
    platform::ui::Text* _priceLabel = nullptr;
    // The video button's availability control; enabled only on the video face.
    platform::Component* _rewardedAdsAbilityControl = nullptr;
    platform::ui::Image* _buttonImage = nullptr;
    std::string _activeSprite;
    std::string _inactiveSprite;

protected:
    void OnClick() override;
    void OnMoneyChanged() override { RefreshLook(); }
    virtual void InitializeVariant(IUpgradebleController& controller) { (void)controller; }
    // The face the step is bought through; it decides the coefficient move.
    virtual Purchases::ItemFace Face() const;
    // Runs right before the level-up: vehicles and the lighthouse go back to the game screen.
    virtual void BeforeLevel() { OpenMain(); }
    void RefreshLook();

    bool _isEvolve = false;
    bool _showAdsButton = false;
    ImproveButtonsController* _improveButtonsController = nullptr;
    std::string _currentPassage;

private:
    platform::ui::Button* ClickButton();
    void RequestVideo(IUpgradebleController& controller);

    double _price = 0.0;
    int _shownLevel = -1;
};
