// Evolve face: price with the coefficient, the video slot, and the step for money or a video.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolve.h"

#include "economy/ContinentComponent.h"
#include "economy/Purchases.h"
#include "passages/IUpgradebleController.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "passages/upgrade_panel/GUIUpgradebleItem.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/ADSPlaceIds.h"
#include "services/AdvertisingManager.h"
#include "transport/ActivePassageComponent.h"
#include "tutorial/ImproveButtonsController.h"
#include "ui/UiAnimator.h"

namespace {
// Draws the evolve step of an owned object and takes it either for money or for a rewarded video.
// Initialize decides whether the face shows and which of the two it offers, and records the level
// and price that a later tap is held to. OnClick then goes to the shared Purchase or to
// RequestVideo, whose callback repeats the checks before granting the step. Both routes end by
// refreshing the parent item, which runs Initialize again for the next level.
constexpr const char* TAG = "GUIUpgradebleItemButtonEvolve";

void Show(platform::GameObject* o, bool on) {
    if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}

// The passage on screen; the item's own passage where no map is built.
std::string CurrentPassageId(const platform::GameObject& button) {
    if (ActivePassageComponent* active = PassagesManager::CurrentActivePassage())
        if (PassageComponent* p = active->GetPassageComponent())
            return p->PassageSettings().PassageId();
    if (const GUIUpgradebleItem* item = GUIUpgradebleItem::Of(button))
        if (PassageComponent* p = item->Owner()) return p->PassageSettings().PassageId();
    return {};
}
} // namespace

platform::ui::Button* GUIUpgradebleItemButtonEvolve::ClickButton() {
    // The video button, when set, receives the taps for money steps as well.
    return _videoButton != nullptr ? _videoButton
                                   : gameObject().GetComponent<platform::ui::Button>();
}

void GUIUpgradebleItemButtonEvolve::OnEnable() {
    GUIUpgradebleItemButtonBase::OnEnable();
    HookClick(ClickButton());
}

void GUIUpgradebleItemButtonEvolve::OnDisable() {
    UnhookClick();
    GUIUpgradebleItemButtonBase::OnDisable();
}

void GUIUpgradebleItemButtonEvolve::Initialize(IUpgradebleController* controller) {
    Bind(controller);
    if (controller == nullptr) {
        SetShown(false);
        return;
    }
    const int level = controller->CurrentLevel();
    _isEvolve = controller->IsEvolve();
    _currentPassage = CurrentPassageId(gameObject());
    _improveButtonsController = gameObject().GetComponent<ImproveButtonsController>();
    const bool shown = level > 0 && _isEvolve && level < controller->MaxLevel();
    // Cleared first so that an offer from an earlier binding cannot carry over; EvolveLogic is
    // asked only for a face on show with a known passage.
    _showAdsButton = false;
    if (shown && _improveButtonsController != nullptr && !_currentPassage.empty())
        _showAdsButton =
            _improveButtonsController->EvolveLogic(_currentPassage, controller->ObjectID());
    _price = Purchases::ItemStepPrice(*controller, Face());
    // Only a face on show can be bought from, by a tap or from code.
    _shownLevel = shown ? level : -1;
    WritePrice(_priceLabel, _price);
    SetShown(shown);
    // Follows SetShown because Bounce ignores an animator that is not yet active.
    Bounce(_bounceAnimator);
    if (shown) InitializeVariant(*controller);
    RefreshLook();
}

void GUIUpgradebleItemButtonEvolve::RefreshLook() {
    Show(_softCurrencyRoot, !_showAdsButton);
    Show(_videoRoot, _showAdsButton);
    if (_rewardedAdsAbilityControl != nullptr &&
        _rewardedAdsAbilityControl->enabled() != _showAdsButton)
        _rewardedAdsAbilityControl->SetEnabled(_showAdsButton);
    // A video offer looks active at any balance. Otherwise the balance must cover the price: at a
    // price of 50, exactly 50 is enough and 49 is not.
    const bool active = _showAdsButton || _price <= Money();
    const std::string& sprite = active ? _activeSprite : _inactiveSprite;
    if (_buttonImage != nullptr && _buttonImage->sprite != sprite) _buttonImage->sprite = sprite;
    if (_showAdsButton || _bounceAnimator == nullptr) return;
    if (_bounceAnimator->enabled() != active) _bounceAnimator->SetEnabled(active);
}

void GUIUpgradebleItemButtonEvolve::OnClick() {
    IUpgradebleController* controller = LiveController();
    if (controller == nullptr || !CanTakeStep(*controller, _shownLevel)) return;
    if (_showAdsButton) {
        Bounce(_bounceAnimator);
        RequestVideo(*controller);
        return;
    }
    // The price on the label, captured before the step's effects.
    const double price = _price;
    // On a refusal nothing is left to do here, since Purchase itself redraws a face whose price
    // went stale.
    if (!Purchase(*controller, Face(), price, [this] { BeforeLevel(); })) return;
    RefreshParentItem();
}

// The price drawn, the money step and the video grant all take their face from here, so they agree
// on which step is meant.
Purchases::ItemFace GUIUpgradebleItemButtonEvolve::Face() const {
    return Purchases::ItemFace::Evolve;
}

void GUIUpgradebleItemButtonEvolve::RequestVideo(IUpgradebleController& controller) {
    auto* ads = QuaveloAdvertising::AdvertisingManager::Instance();
    if (ads == nullptr) {
        platform::Log::Info(TAG, "no advertising manager; evolve video not shown");
        return;
    }
    // The grant may come after the screen was rebound or the continent reset: it keeps weak
    // handles and the ids it was asked for, and checks them all when it arrives.
    platform::Ref<GUIUpgradebleItemButtonEvolve> self(this);
    // The callback only compares this bare pointer until LiveController() has returned the same
    // address; reading through it earlier could touch a destroyed controller.
    IUpgradebleController* target = &controller;
    std::string objectId = controller.ObjectID();
    std::string passage = _currentPassage;
    // Copied because a redraw while the video plays changes _shownLevel, and the grant must be
    // held to the level it was asked for.
    const int level = _shownLevel;
    ads->ShowRewardedVideo(
        [self, target, objectId, passage, level] {
            GUIUpgradebleItemButtonEvolve* button = self.Get();
            if (button == nullptr || button->LiveController() != target) {
                platform::Log::Infof(TAG, "evolve video for {} in {} dropped: its item is gone",
                                     objectId, passage);
                return;
            }
            // A matching address does not prove it is the same object, so the id is compared too.
            // If the video was asked for at level 3 and the object has since reached 4, the grant
            // is dropped.
            if (target->ObjectID() != objectId || !CanTakeStep(*target, level)) {
                platform::Log::Infof(TAG, "evolve video for {} in {} dropped: level moved on",
                                     objectId, passage);
                return;
            }
            // Taken off the list before the redraw below, whose Initialize asks EvolveLogic again.
            if (button->_improveButtonsController != nullptr)
                button->_improveButtonsController->RemoveEvolveFromList(passage, objectId);
            // No continent or price is passed here, unlike in Purchase: the video stands in for
            // the payment.
            if (Purchases::GrantItemEvolve(*target, button->Face(),
                                           [button] { button->BeforeLevel(); }))
                button->RefreshParentItem();
        },
        QuaveloAdvertising::ADSPlaceIds::FERRY_EVOLVE);
}
