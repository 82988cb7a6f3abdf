// Binding, refreshing and the free-video offer of the passage-wide buttons.
#include "passages/upgrade_panel/GeneralTransportUpgradesController.h"

#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/PurchaseGuards.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "passages/upgrade_panel/UpgradeButton.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"

namespace {
// Keeps the passage-wide buttons tied to one passage at a time. Enabling and every change of
// passage go through Bind, which first undoes the old binding with Unbind, then hooks the passage,
// its money and its mechanic, and initialises the buttons. Money changes, a purchase of the
// passage and mechanic upgrades then lead to CheckVideo, which either puts back the offer recorded
// on the passage or starts a countdown. Update watches that countdown and MakeOffer picks the
// line.
PassageComponent* RuntimeOf(ActivePassageComponent* scene) {
    return scene != nullptr ? scene->GetPassageComponent() : nullptr;
}
} // namespace

void GeneralTransportUpgradesController::OnEnable() {
    // Inactive children are included because ShowButtons hides a button by deactivating its
    // object; without them, hidden buttons would be lost on the next enable.
    _upgradeButtons = gameObject().GetComponentsInChildren<UpgradeButton>(true);
    _candidates.reserve(_upgradeButtons.size());
    // The flag keeps the three static events subscribed once, however often enabling runs before a
    // disable.
    if (!_listening) {
        GameEvents::OnActiveContinentChanged.Add(
            this, &GeneralTransportUpgradesController::OnActiveContinentChanged);
        UpgradeButton::OnVideoUpgradeTaken.Add(
            this, &GeneralTransportUpgradesController::OnVideoUpgradeTaken);
        PassagesManager::OnActivePassageChanged.Add(
            this, &GeneralTransportUpgradesController::OnActivePassageChanged);
        _listening = true;
    }
    // The passage on screen when there is a map; otherwise the one set last.
    if (PassageComponent* shown = RuntimeOf(PassagesManager::CurrentActivePassage()))
        _activePassageComponent = shown;
    Bind(_activePassageComponent.Get());
}

void GeneralTransportUpgradesController::OnDisable() {
    if (_listening) {
        GameEvents::OnActiveContinentChanged.Remove(
            this, &GeneralTransportUpgradesController::OnActiveContinentChanged);
        UpgradeButton::OnVideoUpgradeTaken.Remove(
            this, &GeneralTransportUpgradesController::OnVideoUpgradeTaken);
        PassagesManager::OnActivePassageChanged.Remove(
            this, &GeneralTransportUpgradesController::OnActivePassageChanged);
        _listening = false;
    }
    // Read before Unbind, which resets the handle.
    PassageComponent* keep = _activePassageComponent.Get();
    Unbind();
    // Remembered so the next enable binds the same passage again.
    _activePassageComponent = keep;
}

void GeneralTransportUpgradesController::SetCurrentPassage(PassageComponent* passage) {
    // A countdown started for the previous passage must not produce an offer on the new one.
    _offerDeadline = -1.0;
    // While disabled the passage is only remembered; OnEnable does the binding, unless a passage
    // on screen takes precedence.
    if (!isActiveAndEnabled()) {
        _activePassageComponent = passage;
        return;
    }
    Bind(passage);
}

void GeneralTransportUpgradesController::OnActivePassageChanged(
    ActivePassageComponent* const& passage) {
    // Null when the map goes: the buttons unbind and hide.
    SetCurrentPassage(RuntimeOf(passage));
}

void GeneralTransportUpgradesController::Unbind() {
    if (_crewMemberMechanicComponent != nullptr)
        _crewMemberMechanicComponent->OnUpgraded.Remove(this, "mechanic");
    _crewMemberMechanicComponent = nullptr;
    // The handlers are removed through the handle, so this has to come before the Reset below.
    if (PassageComponent* p = _activePassageComponent.Get()) {
        p->OnBought.Remove(this, &GeneralTransportUpgradesController::OnPassageBought);
        p->OnDestroying.Remove(this, &GeneralTransportUpgradesController::OnPassageDestroying);
    }
    _activePassageComponent.Reset();
    ListenMoney(nullptr);
    _offerDeadline = -1.0;
    for (UpgradeButton* b : _upgradeButtons) b->Unbind();
    ShowButtons(false);
}

void GeneralTransportUpgradesController::Bind(PassageComponent* passage) {
    // Unbinding first makes it harmless to bind the same passage twice: no handler is added a
    // second time. It also means a null or dead passage leaves the buttons unbound and hidden.
    Unbind();
    if (!PurchaseGuards::IsPassageAlive(passage)) return;
    _activePassageComponent = passage;
    passage->OnBought.Add(this, &GeneralTransportUpgradesController::OnPassageBought);
    passage->OnDestroying.Add(this, &GeneralTransportUpgradesController::OnPassageDestroying);
    ListenMoney(passage->Continent());
    // Stays null when the passage has no mechanic or the member is of another type; the buttons
    // receive it either way.
    const CrewMemberMechanic* mechanic = nullptr;
    if (CrewMemberDataController* crew = passage->GetCrewMemberDataById(CrewIds::MECHANIC)) {
        _crewMemberMechanicComponent = crew;
        crew->OnUpgraded.Add(this, "mechanic", [this] { OnMechanicUpgraded(); });
        mechanic =
            dynamic_cast<const CrewMemberMechanic*>(passage->GetCrewMemberById(CrewIds::MECHANIC));
    }
    // Initialised before they are shown, so the buttons do not appear with the previous passage's
    // data.
    for (UpgradeButton* b : _upgradeButtons)
        b->Initialize(passage->GetGeneralUpgradeData(b->UpgradeId()), mechanic, passage);
    ShowButtons(passage->Passage().IsBought);
    RefreshAll();
}

void GeneralTransportUpgradesController::ShowButtons(bool on) {
    bool changed = false;
    for (UpgradeButton* b : _upgradeButtons) {
        if (b->gameObject().activeSelf() == on) continue;
        b->gameObject().SetActive(on);
        changed = true;
    }
    // Scripted runs check from the log that no move leaves the HUD without its buttons.
    if (changed) platform::Log::Infof("hud", "upgrade buttons {}", on ? "shown" : "hidden");
}

// Moves the money subscription from the old continent to the new one; null only drops the old one.
void GeneralTransportUpgradesController::ListenMoney(ContinentComponent* continent) {
    if (ContinentComponent* old = _continentComponent.Get())
        old->ContinentDataController().OnMoneyAmountChanged.Remove(
            this, &GeneralTransportUpgradesController::OnMoneyChanged);
    _continentComponent = continent;
    if (continent != nullptr)
        continent->ContinentDataController().OnMoneyAmountChanged.Add(
            this, &GeneralTransportUpgradesController::OnMoneyChanged);
}

void GeneralTransportUpgradesController::RefreshAll() {
    for (UpgradeButton* b : _upgradeButtons) b->UpdateData();
    CheckVideo();
}

void GeneralTransportUpgradesController::OnMoneyChanged(const double&) {
    // Levels and prices did not move: only affordability, markers and the offer.
    for (UpgradeButton* b : _upgradeButtons) {
        // Cleared on every button first; CheckVideo turns it on again if the offered line is still
        // out of reach.
        b->SetIsVideoUpgrade(false);
        b->UpdateMoney();
    }
    CheckVideo();
}

// A standing offer survives only while its line is unaffordable and below its cap. Otherwise, or
// when no button carries that line, it is dropped and a new countdown may start.
void GeneralTransportUpgradesController::CheckVideo() {
    PassageComponent* passage = _activePassageComponent.Get();
    if (!PurchaseGuards::IsPassageAlive(passage) || !passage->Passage().IsBought) return;
    if (PassageTransportUpgradesData* offered = passage->VideoPassageTransportUpgrade) {
        for (UpgradeButton* b : _upgradeButtons) {
            if (b->Data() == nullptr || b->Data()->Settings.Id != offered->Settings.Id) continue;
            if (!b->IsEnoughMoney() && !b->IsMaxLevel()) {
                b->SetIsVideoUpgrade(true);
                return;
            }
        }
        passage->VideoPassageTransportUpgrade = nullptr;
    }
    // A running countdown is left alone, so a steady flow of money cannot keep pushing the offer
    // back. Refreshes at 10.0, 11.0 and 12.0 seconds still give an offer at 13.0.
    if (_offerDeadline < 0.0) _offerDeadline = platform::Time::timeAsDouble() + OFFER_DELAY_SECONDS;
}

void GeneralTransportUpgradesController::Update() {
    if (_offerDeadline < 0.0 || platform::Time::timeAsDouble() < _offerDeadline) return;
    // Cleared before the offer is made, so each countdown leads to one attempt.
    _offerDeadline = -1.0;
    MakeOffer();
}

void GeneralTransportUpgradesController::MakeOffer() {
    PassageComponent* passage = _activePassageComponent.Get();
    if (!PurchaseGuards::IsPassageAlive(passage) || !passage->Passage().IsBought) return;
    _candidates.clear();
    for (UpgradeButton* b : _upgradeButtons)
        if (b->Data() != nullptr && !b->IsEnoughMoney() && !b->IsMaxLevel())
            _candidates.push_back(b);
    // With every line affordable or at its cap nothing is offered, and no countdown runs until the
    // next CheckVideo starts one.
    if (_candidates.empty()) return;
    UpgradeButton* chosen = _candidates[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(_candidates.size())))];
    // Recorded on the passage rather than here, so the offer can be restored by CheckVideo after a
    // money change or when the passage is bound again.
    passage->VideoPassageTransportUpgrade = chosen->Data();
    chosen->SetIsVideoUpgrade(true);
}

void GeneralTransportUpgradesController::OnMechanicUpgraded() {
    RefreshAll();
}

void GeneralTransportUpgradesController::OnPassageBought(PassageComponent* const& passage) {
    // The buttons were bound while the passage was still locked, so showing and refreshing them is
    // enough; no rebind is needed.
    if (passage == _activePassageComponent.Get()) {
        ShowButtons(true);
        RefreshAll();
    }
}

void GeneralTransportUpgradesController::OnPassageDestroying(PassageComponent* const&) {
    Unbind();
}

void GeneralTransportUpgradesController::OnActiveContinentChanged(
    ContinentComponent* const& continent) {
    ListenMoney(continent);
}

void GeneralTransportUpgradesController::OnVideoUpgradeTaken() {
    // Cleared before the refresh: CheckVideo would otherwise offer the same line again if its next
    // level is also unaffordable.
    if (PassageComponent* p = _activePassageComponent.Get())
        p->VideoPassageTransportUpgrade = nullptr;
    RefreshAll();
}
