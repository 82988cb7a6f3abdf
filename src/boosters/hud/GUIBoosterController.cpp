// The booster HUD and its proposal icon.
#include "boosters/hud/GUIBoosterController.h"

#include "boosters/BoosterBase.h"
#include "boosters/BoosterSettings.h"
#include "boosters/ContinentBoosterProposal.h"
#include "boosters/ContinentBoostersController.h"
#include "boosters/hud/BoosterButton.h"
#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "ui/UI.h"

namespace Booster {

// Shows the current continent's booster proposal and running boosters on the HUD. Enabling the HUD
// or switching continent leads to Attach, which resets the icon and buttons, subscribes to the
// continent's events and restores a pending proposal. StartDisplay then shows the icon, Update
// runs its time down, and FinishDisplay tells the proposal and raises OnShowProposalFinished.
// Detach has to run before the next Attach, because it unsubscribes through the references that
// Attach overwrites.
void GUIBooster::Show(const BoosterSettings* settings) {
    _currentBoosterSettings = settings;
    if (_icon != nullptr && settings != nullptr) _icon->sprite = settings->_iconSprite;
    SetFill(1.0f);
    gameObject().SetActive(true);
}

void GUIBooster::SetFill(float amount) {
    if (_fillingImage != nullptr) _fillingImage->SetFillAmount(amount);
}

void GUIBooster::Click() {
    // HideIcon clears these settings, so a click that arrives without a displayed proposal opens
    // nothing.
    if (_currentBoosterSettings == nullptr) return;
    auto* ui = Modules::UI::UI::Instance();
    if (ui == nullptr) return;
    // Open receives a raw pointer, so the provider is kept in a member and outlives this call; the
    // next click replaces it.
    _data = std::make_unique<Modules::UI::DataProvider>(_currentBoosterSettings);
    ui->Open(_currentBoosterSettings->_openPanelId, _data.get());
}

void GUIBooster::Awake() {
    if (auto* button = gameObject().GetComponent<platform::ui::Button>())
        button->onClick.Add(this, &GUIBooster::Click);
}

void GUIBooster::OnDestroy() {
    if (auto* button = gameObject().GetComponent<platform::ui::Button>())
        button->onClick.Remove(this, &GUIBooster::Click);
}

void GUIBoosterController::Bind() {
    // The children are collected on the first enable only, so buttons added to the hierarchy later
    // are not picked up.
    if (_bound) return;
    _bound = true;
    _boosterButtons = gameObject().GetComponentsInChildren<BoosterButton>(true);
    _guiBooster = gameObject().GetComponentInChildren<GUIBooster>(true);
}

void GUIBoosterController::OnEnable() {
    // Must come before Attach, which walks the collected buttons and hides the icon.
    Bind();
    GameEvents::OnActiveContinentChanged.Add(this, &GUIBoosterController::OnActiveContinentChanged);
    Attach(ContinentsController::CurrentContinent());
}

void GUIBoosterController::OnDisable() {
    GameEvents::OnActiveContinentChanged.Remove(this,
                                                &GUIBoosterController::OnActiveContinentChanged);
    Detach();
    // Attach clears _currentBoosterSettings on the next enable, so the interrupted proposal is
    // remembered separately. _remainProposalTime stays untouched while the HUD is disabled and
    // supplies the time to resume with.
    if (_isStarted) _interruptedSettings = _currentBoosterSettings;
    _isStarted = false;
}

// A running display is dropped here without FinishDisplay, so the old continent's proposal gets no
// ProposalFinished call from the switch.
void GUIBoosterController::OnActiveContinentChanged(ContinentComponent* const& continent) {
    Detach();
    _interruptedSettings = nullptr;
    _isStarted = false;
    Attach(continent);
}

// A null continent is valid: the icon and buttons end up hidden, both references are null and
// nothing is subscribed.
void GUIBoosterController::Attach(ContinentComponent* continent) {
    for (BoosterButton* b : _boosterButtons) b->gameObject().SetActive(true);
    HideIcon();
    _currentBoosterSettings = nullptr;
    for (BoosterButton* b : _boosterButtons) b->gameObject().SetActive(false);

    ContinentBoostersController* boosters = continent ? continent->BoostersController() : nullptr;
    ContinentBoosterProposal* proposal =
        continent ? continent->gameObject().GetComponent<ContinentBoosterProposal>() : nullptr;
    _continentBoostersController = boosters;
    _continentBoosterProposal = proposal;
    if (boosters != nullptr) {
        if (const auto& list = boosters->ActiveBoosters()) {
            for (const auto& b : *list) {
                auto* booster = dynamic_cast<BoosterBase*>(b.get());
                // Only boosters that derive from BoosterBase and are still running get a countdown
                // button.
                if (booster == nullptr || !booster->IsRunning()) continue;
                for (BoosterButton* button : _boosterButtons) {
                    if (button->Type() != booster->BoosterType) continue;
                    button->gameObject().SetActive(true);
                    button->Initialize(booster, boosters);
                    // One button per booster: the first whose type matches is used.
                    break;
                }
            }
        }
        boosters->OnBoosterActivated.Add(this, &GUIBoosterController::OnBoosterActivated);
    }
    if (proposal != nullptr) {
        proposal->OnBoosterProposalReady.Add(this, &GUIBoosterController::OnBoosterProposalReady);
        // A proposal that became ready before the subscription above raised its event unheard, so
        // it is asked for directly.
        if (const BoosterSettings* pending = proposal->ReadyToShowSettings()) {
            // Resuming needs both conditions: the proposal was already on screen and it is the one
            // OnDisable interrupted. If 4 of 10 seconds were left, it continues with 4; otherwise
            // it starts again with 10.
            if (proposal->PendingWasShown() && pending == _interruptedSettings) {
                StartDisplay(pending, _remainProposalTime);
            } else {
                // Never on screen yet: the whole show time, and now it counts as shown.
                proposal->MarkShown();
                StartDisplay(pending, pending->_proposalShowTime);
            }
        }
    }
    // The saved display is good for one attach only; a later one must not resume it with an
    // outdated time.
    _interruptedSettings = nullptr;
}

void GUIBoosterController::Detach() {
    // The reference gives null once the continent's object is gone, and then there is nothing to
    // unsubscribe from.
    if (ContinentBoostersController* boosters = _continentBoostersController.Get())
        boosters->OnBoosterActivated.Remove(this, &GUIBoosterController::OnBoosterActivated);
    if (ContinentBoosterProposal* proposal = _continentBoosterProposal.Get())
        proposal->OnBoosterProposalReady.Remove(this,
                                                &GUIBoosterController::OnBoosterProposalReady);
    _continentBoostersController = nullptr;
    _continentBoosterProposal = nullptr;
}

// The settings are dereferenced at once, so the event must carry a non-null pointer.
void GUIBoosterController::OnBoosterProposalReady(const BoosterSettings* const& settings) {
    StartDisplay(settings, settings->_proposalShowTime);
}

void GUIBoosterController::OnBoosterActivated(IBooster* const& booster) {
    // An activated booster ends the display of any proposal. Clearing _isStarted stops Update, so
    // FinishDisplay does not run for it.
    HideIcon();
    _isStarted = false;
    _currentBoosterSettings = nullptr;
    // A newly started timed booster shows its countdown.
    auto* base = dynamic_cast<BoosterBase*>(booster);
    if (base == nullptr || !base->IsRunning()) return;
    for (BoosterButton* button : _boosterButtons) {
        if (button->Type() != base->BoosterType) continue;
        button->gameObject().SetActive(true);
        button->Initialize(booster, _continentBoostersController);
        break;
    }
}

void GUIBoosterController::StartDisplay(const BoosterSettings* settings, float remaining) {
    _currentBoosterSettings = settings;
    // The full time is kept beside the remaining one so that a resumed ring continues at its old
    // fraction: Show fills it to 1, and with 4 of 10 seconds left the next Update brings it to
    // just under 0.4.
    _proposalShowTime = settings->_proposalShowTime;
    _remainProposalTime = remaining;
    if (_guiBooster != nullptr) _guiBooster->Show(settings);
    _isStarted = true;
}

void GUIBoosterController::Update() {
    if (!_isStarted) return;
    if (_remainProposalTime > 0.0f) {
        // Unscaled time keeps the countdown independent of the game's time scale.
        _remainProposalTime -= platform::Time::unscaledDeltaTime();
        // The check avoids dividing by a zero show time, and the clamp covers the last frame:
        // 0.010 left minus a 0.016 frame gives -0.006, drawn as 0.
        if (_guiBooster != nullptr && _proposalShowTime > 0.0f)
            _guiBooster->SetFill(std::max(0.0f, _remainProposalTime) / _proposalShowTime);
        // The frame that uses up the time falls through and finishes at once; a display started
        // with 0 finishes on its first Update.
        if (_remainProposalTime > 0.0f) return;
    }
    FinishDisplay();
}

void GUIBoosterController::FinishDisplay() {
    // The state is cleared before the proposal and the listeners are told, so a display started
    // from inside those calls is not wiped afterwards.
    _currentBoosterSettings = nullptr;
    HideIcon();
    _isStarted = false;
    if (ContinentBoosterProposal* proposal = _continentBoosterProposal.Get()) {
        proposal->ProposalFinished();
        OnShowProposalFinished.Raise(proposal);
    }
}

void GUIBoosterController::HideIcon() {
    if (_guiBooster != nullptr) {
        _guiBooster->_currentBoosterSettings = nullptr;
        _guiBooster->gameObject().SetActive(false);
    }
}

} // namespace Booster
