// The card's money buy control: price face, affordability and the guarded purchase.
#include "economy/world_map/UnlockContinentButton.h"

#include "core/DoubleConverter.h"
#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "economy/Purchases.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/UI.h"

namespace Quavelo {
namespace {
constexpr const char* TAG = "UnlockContinentButton";
constexpr platform::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

// Gives 0 when the card or its settings are absent. That figure only reaches the labels and the
// affordability check, because BuyContinent tests the same pointers itself and refuses.
double UnlockContinentButton::Price() const {
    const WorldMapContinentController* card = _parts.currentContinent;
    return card != nullptr && card->Settings() != nullptr ? card->Settings()->Price() : 0.0;
}

// Looks up the continent whose money pays, by targetContinentId among the controller's continents,
// and keeps it for later calls. If it is not found, nothing is subscribed and a later call can try
// again. Repeated calls add no second handlers but do refresh the price and state.
void UnlockContinentButton::Initialize() {
    if (_continentComponent.Get() == nullptr) {
        ContinentsController* controller = ContinentsController::InstanceIfAlive();
        if (controller == nullptr) return;
        for (ContinentComponent* c : controller->Continents())
            if (c->Settings().ContinentId() == _parts.targetContinentId) _continentComponent = c;
    }
    ContinentComponent* paying = _continentComponent.Get();
    if (paying == nullptr) return;
    if (_parts.buyButton != nullptr && !_listening)
        _parts.buyButton->onClick.Add(this, "buy", [this] { BuyContinent(); });
    if (!_listening)
        paying->ContinentDataController().OnMoneyAmountChanged.Add(
            this, &UnlockContinentButton::OnMoneyAmountChanged);
    _listening = true;
    if (_parts.priceLabelButton != nullptr)
        _parts.priceLabelButton->SetText(DoubleConverter::FormatDouble(Price(), 100.0));
    CheckState();
}

// Undoes Initialize. The paying continent may be gone by now, in which case there is no money
// event left to leave. The handle itself is kept, so a later Initialize can reuse it.
void UnlockContinentButton::DeInitialize() {
    if (!_listening) return;
    if (_parts.buyButton != nullptr) _parts.buyButton->onClick.Remove(this, "buy");
    if (ContinentComponent* paying = _continentComponent.Get())
        paying->ContinentDataController().OnMoneyAmountChanged.Remove(
            this, &UnlockContinentButton::OnMoneyAmountChanged);
    _listening = false;
}

void UnlockContinentButton::OnDestroy() {
    DeInitialize();
}

void UnlockContinentButton::OnMoneyAmountChanged(const double&) {
    // Payments arrive many times a frame; one check at the end of it is enough.
    _moneyChanged = true;
}

// Turns any number of balance changes since the last pass into one CheckState.
void UnlockContinentButton::LateUpdate() {
    if (!_moneyChanged) return;
    _moneyChanged = false;
    CheckState();
}

// Repaints everything that depends on the balance. It clears the pending flag first, so a direct
// call also settles changes that LateUpdate would otherwise handle again.
void UnlockContinentButton::CheckState() {
    _moneyChanged = false;
    ContinentComponent* paying = _continentComponent.Get();
    const double price = Price();
    // An exact balance is enough: a price of 500 is affordable with 500. Without a paying
    // continent the control shows its inactive face.
    _affordable = paying != nullptr && price <= paying->ContinentDataController().Money();
    if (_parts.priceLabel != nullptr) {
        _parts.priceLabel->SetText(DoubleConverter::FormatDouble(price, 100.0));
        // The authored pairing: the "not enough" colour marks the affordable face.
        const WorldMapContinentController* card = _parts.currentContinent;
        // The colour comes from the card's view, so without a card the label falls back to white.
        _parts.priceLabel->color =
            _affordable && card != nullptr ? card->View().notEnoughMoneyColor : WHITE;
    }
    if (_parts.buyButton != nullptr) _parts.buyButton->SetInteractable(_affordable);
    if (_parts.activeRoot != nullptr) _parts.activeRoot->SetActive(_affordable);
    if (_parts.inactiveRoot != nullptr) _parts.inactiveRoot->SetActive(!_affordable);
    // Set once the faces have been painted for the first time, and not cleared again by this
    // class.
    _buildingReady = true;
}

// Does not rely on the painted state: ownership is checked again here and the purchase itself can
// still refuse. The screen is hidden and the new continent selected only after the purchase
// succeeded, so every false return leaves the selection alone.
bool UnlockContinentButton::BuyContinent() {
    WorldMapContinentController* card = _parts.currentContinent;
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    if (card == nullptr || card->Settings() == nullptr || controller == nullptr) return false;
    if (card->IsResetRunning()) return false;
    // A local copy, so the id stays usable for the event after the purchase and the screen change,
    // whatever they do to the card.
    const std::string id = card->ContinentId();
    if (controller->Find(id) != nullptr) {
        platform::Log::Warningf(TAG, "{} is owned already; purchase ignored", id);
        return false;
    }
    if (!Purchases::BuyContinentForMoney(*controller, *card->Settings())) return false;
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->HideActive();
    GameEvents::OnSelectedContinentChanged.Raise(id);
    return true;
}

} // namespace Quavelo
