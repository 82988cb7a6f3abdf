// Upgrade face: price with the evolve coefficient, affordability, and the purchase at the shown
// price through the shared purchase function (coefficient, level, charge), then the refresh.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgrade.h"

#include "economy/ContinentComponent.h"
#include "economy/Purchases.h"
#include "passages/IUpgradebleController.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "tutorial/TutorialEvents.h"

platform::ui::Button* GUIUpgradebleItemButtonUpgrade::ClickButton() {
    return _upgradeButton != nullptr ? _upgradeButton
                                     : gameObject().GetComponent<platform::ui::Button>();
}

void GUIUpgradebleItemButtonUpgrade::OnEnable() {
    GUIUpgradebleItemButtonBase::OnEnable();
    HookClick(ClickButton());
}

void GUIUpgradebleItemButtonUpgrade::OnDisable() {
    UnhookClick();
    GUIUpgradebleItemButtonBase::OnDisable();
}

void GUIUpgradebleItemButtonUpgrade::Initialize(IUpgradebleController* controller) {
    Bind(controller);
    if (controller == nullptr) {
        SetShown(false);
        return;
    }
    const bool evolve = controller->IsEvolve();
    if ((_disableIfEvolve && evolve) || (_disableIfNotEvolve && !evolve)) {
        // Hidden by its flags: nothing it showed before may be bought from code either.
        _shownLevel = -1;
        SetShown(false);
        return;
    }
    const int level = controller->CurrentLevel();
    _isEvolve = evolve;
    _upgradePrice = Purchases::ItemStepPrice(*controller, Purchases::ItemFace::Upgrade);
    const bool shown = level > 0 && level < controller->MaxLevel();
    _shownLevel = shown ? level : -1;
    for (platform::ui::Text* label : _labelsUpgradePrice) WritePrice(label, _upgradePrice);
    SetShown(shown);
    UpdateAvailability();
    Bounce(_bounceAnimator);
    if (shown) InitializeVariant(*controller);
    Quavelo::TutorialEvents::OnInitButton.Raise(controller->ObjectID());
}

void GUIUpgradebleItemButtonUpgrade::UpdateAvailability() {
    _available = _upgradePrice <= Money();
    if (platform::ui::Button* b = ClickButton())
        if (b->interactable() != _available) b->SetInteractable(_available);
    OnAvailabilityChanged(_available);
    if (IUpgradebleController* c = LiveController())
        Quavelo::TutorialEvents::OnUpgradeTransportAvailabilityChanged.Raise(c->ObjectID(),
                                                                             _available);
}

void GUIUpgradebleItemButtonUpgrade::OnClick() {
    IUpgradebleController* controller = LiveController();
    if (controller == nullptr) return;
    // Every press is announced, paid or not; a copy, since the purchase may rebind the button.
    const std::string objectId = controller->ObjectID();
    struct Announce {
        const std::string& id;
        ~Announce() { Quavelo::TutorialEvents::OnUpgradeTransportButton.Raise(id); }
    } announce{objectId};
    if (!CanTakeStep(*controller, _shownLevel)) return;
    // Captured before any effect: a listener of the level-up may re-initialise this button.
    const double price = _upgradePrice;
    const bool evolve = _isEvolve;
    const bool closes = evolve && _closeWindowIfEvolve;
    if (!Purchase(*controller, Purchases::ItemFace::Upgrade, price,
                  closes ? std::function<void()>(OpenMain) : std::function<void()>()))
        return;
    RefreshParentItem();
    Bounce(_bounceAnimator);
}
