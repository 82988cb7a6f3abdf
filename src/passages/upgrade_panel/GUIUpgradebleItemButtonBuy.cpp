// Buy face: price label, affordability, and the purchase at the shown price.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuy.h"

#include "tutorial/TutorialEvents.h"

#include "economy/ContinentComponent.h"
#include "economy/Purchases.h"
#include "passages/IUpgradebleController.h"
#include "platform/object.h"
#include "platform/ui/button.h"

platform::ui::Button* GUIUpgradebleItemButtonBuy::ClickButton() {
    return _buyButton != nullptr ? _buyButton : gameObject().GetComponent<platform::ui::Button>();
}

void GUIUpgradebleItemButtonBuy::OnEnable() {
    GUIUpgradebleItemButtonBase::OnEnable();
    HookClick(ClickButton());
}

void GUIUpgradebleItemButtonBuy::OnDisable() {
    UnhookClick();
    GUIUpgradebleItemButtonBase::OnDisable();
}

void GUIUpgradebleItemButtonBuy::Initialize(IUpgradebleController* controller) {
    Bind(controller);
    if (controller == nullptr) {
        SetShown(false);
        return;
    }
    const int level = controller->CurrentLevel();
    const bool shown = ContinentLevel() >= controller->ContinentLevelToUnlock() && level == 0 &&
                       level < controller->MaxLevel();
    SetShown(shown);
    InitializeVariant();
    // Only a face on show can be bought from, by a tap or from code.
    _shownLevel = -1;
    if (!shown) return;
    _price = Purchases::ItemStepPrice(*controller, Purchases::ItemFace::Buy);
    _shownLevel = level;
    for (platform::ui::Text* label : _labelsBuyPrice) WritePrice(label, _price);
    UpdateAvailability();
}

void GUIUpgradebleItemButtonBuy::UpdateAvailability() {
    _available = _price <= Money();
    if (platform::ui::Button* b = ClickButton())
        if (b->interactable() != _available) b->SetInteractable(_available);
    OnAvailabilityChanged(_available);
    if (IUpgradebleController* c = LiveController())
        Quavelo::TutorialEvents::OnUpgradeTransportAvailabilityChanged.Raise(c->ObjectID(),
                                                                             _available);
}

void GUIUpgradebleItemButtonBuy::OnClick() {
    IUpgradebleController* controller = LiveController();
    if (controller == nullptr || !CanTakeStep(*controller, _shownLevel)) return;
    // The price on the label, whatever the purchase's listeners do to this button.
    const double price = _price;
    if (!(price <= Money())) return;
    Bounce(_bounceAnimator);
    const std::string objectId = controller->ObjectID();
    if (!Purchase(*controller, Purchases::ItemFace::Buy, price)) return;
    RefreshParentItem();
    // Before the follow-up closes the screen, so its tutorials still hear it.
    Quavelo::TutorialEvents::OnUpgradeTransportButton.Raise(objectId);
    FollowUp();
}
