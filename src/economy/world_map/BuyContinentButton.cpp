// The doubloon buy control of a card.
#include "economy/world_map/BuyContinentButton.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "economy/Purchases.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "ui/UI.h"

using Modules::Saves::Saves;

namespace {
// Keeps a card's buy control in step with the doubloon balance and carries out the purchase.
// CheckState runs on enable and on each balance change, and sets the button and the two roots from
// one flag. Buy repeats the checks that matter at click time, then hides the active screen and
// selects the new continent.
constexpr const char* TAG = "BuyContinentButton";
}

void BuyContinentButton::OnEnable() {
    if (!_listening) {
        Saves::Doubloon().OnChanged.Add(this, &BuyContinentButton::OnDoubloonChanged);
        if (_parts.buyButton != nullptr)
            _parts.buyButton->onClick.Add(this, "buy", [this] { Buy(); });
        _listening = true;
    }
    // Runs on each enable, because balance changes made while disabled did not reach this object.
    CheckState();
}

void BuyContinentButton::OnDisable() {
    if (!_listening) return;
    Saves::Doubloon().OnChanged.Remove(this, &BuyContinentButton::OnDoubloonChanged);
    if (_parts.buyButton != nullptr) _parts.buyButton->onClick.Remove(this, "buy");
    _listening = false;
}

void BuyContinentButton::OnDoubloonChanged(const double&) {
    CheckState();
}

void BuyContinentButton::CheckState() {
    const ContinentSettings* settings =
        _parts.controller != nullptr ? _parts.controller->Settings() : nullptr;
    // A missing card or missing settings counts as unaffordable; a balance equal to the price is
    // enough.
    _affordable = settings != nullptr && settings->Price() <= Saves::Doubloon().Value();
    if (_parts.buyButton != nullptr) _parts.buyButton->SetInteractable(_affordable);
    if (_parts.activeRoot != nullptr) _parts.activeRoot->SetActive(_affordable);
    if (_parts.inactiveRoot != nullptr) _parts.inactiveRoot->SetActive(!_affordable);
}

bool BuyContinentButton::Buy() {
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    WorldMapContinentController* card = _parts.controller;
    if (controller == nullptr || card == nullptr || card->Settings() == nullptr) return false;
    if (card->IsResetRunning()) return false;
    const std::string id = card->ContinentId();
    // CheckState looks only at the price, so the button can be clickable for a continent that is
    // already owned.
    if (controller->Find(id) != nullptr) {
        platform::Log::Warningf(TAG, "{} is owned already; purchase ignored", id);
        return false;
    }
    // A failed purchase returns here, before the screen is hidden or the continent selected.
    if (!Purchases::BuyContinentForDoubloons(*controller, *card->Settings())) return false;
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->HideActive();
    GameEvents::OnSelectedContinentChanged.Raise(id);
    return true;
}
