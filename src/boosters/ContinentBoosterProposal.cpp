// The proposal timer and the choice of the proposed kind.
#include "boosters/ContinentBoosterProposal.h"

#include "boosters/BoosterBase.h"
#include "boosters/BoosterSettings.h"
#include "boosters/ContinentBoostersController.h"
#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "ui/PanelIds.h"
#include "ui/UI.h"

namespace {
constexpr const char* TAG = "Boosters";

// The stream is looked up by name on the first call and the same reference serves later calls, so
// successive proposals continue one random sequence.
platform::Random::Stream& ProposalRandom() {
    static platform::Random::Stream& stream = platform::Random::Named("boosters");
    return stream;
}
} // namespace

// The components are fetched before Listen, which subscribes to the boosters controller only if it
// is set and does nothing on a second call. Running this again rebuilds the list but does not
// restart a countdown in progress.
void ContinentBoosterProposal::Initialize() {
    _continentComponent = gameObject().GetComponent<ContinentComponent>();
    _boostersController = gameObject().GetComponent<ContinentBoostersController>();
    _availableBoostersSettings.clear();
    const BoostersSettings* all = ContinentBoostersController::Settings();
    if (_continentComponent != nullptr && all != nullptr) {
        for (BoosterType type : _continentComponent->Settings().AvailableBoosterTypes())
            if (const BoosterSettings* s = all->GetSettingsByType(type))
                _availableBoostersSettings.push_back(s);
    }
    // The event reports only later changes, so the present state has to be read here; otherwise a
    // continent already shown would never start counting.
    _isContinentActive = _continentComponent != nullptr &&
                         ContinentsController::CurrentContinent() == _continentComponent;
    Listen();
    Check();
}

void ContinentBoosterProposal::Listen() {
    if (_listening) return;
    _listening = true;
    GameEvents::OnActiveContinentChanged.Add(this,
                                             &ContinentBoosterProposal::OnActiveContinentChanged);
    if (_boostersController != nullptr) {
        _boostersController->OnBoosterActivated.Add(this,
                                                    &ContinentBoosterProposal::OnBoosterActivated);
        _boostersController->OnBoosterDiactivated.Add(
            this, &ContinentBoosterProposal::OnBoosterDiactivated);
    }
}

// Must mirror Listen exactly: a subscription left behind would call into a destroyed component.
void ContinentBoosterProposal::Unlisten() {
    if (!_listening) return;
    _listening = false;
    GameEvents::OnActiveContinentChanged.Remove(
        this, &ContinentBoosterProposal::OnActiveContinentChanged);
    if (_boostersController != nullptr) {
        _boostersController->OnBoosterActivated.Remove(
            this, &ContinentBoosterProposal::OnBoosterActivated);
        _boostersController->OnBoosterDiactivated.Remove(
            this, &ContinentBoosterProposal::OnBoosterDiactivated);
    }
}

void ContinentBoosterProposal::OnDestroy() {
    Unlisten();
}

// Being listed is not enough: a booster counts only between its Initialize and Diactivate, and
// entries that are not a BoosterBase are passed over.
bool ContinentBoosterProposal::HasRunningBooster() const {
    if (_boostersController == nullptr) return false;
    const auto& list = _boostersController->ActiveBoosters();
    if (!list) return false;
    for (const auto& b : *list) {
        const auto* booster = dynamic_cast<const BoosterBase*>(b.get());
        if (booster != nullptr && booster->IsRunning()) return true;
    }
    return false;
}

// Loads the full cooldown only when availability turns from false to true, so extra calls do not
// prolong a countdown that is under way.
void ContinentBoosterProposal::Check() {
    if (_isAvailable) return;
    _isAvailable = !HasRunningBooster();
    if (_isAvailable) _currentDelay = _showProposalCooldownSec;
}

// Leaving the continent pauses the countdown rather than resetting it: with 25 of 60 seconds left,
// it goes on from 25 when the continent is shown again.
void ContinentBoosterProposal::Update() {
    if (!_isContinentActive || !_isAvailable || _isReady) return;
    _currentDelay -= platform::Time::deltaTime();
    if (_currentDelay > 0.0f) return;
    // Cleared before Generate, which may call Check; with the flag still set, Check would return
    // early and not reload the delay.
    _isAvailable = false;
    Generate();
}

void ContinentBoosterProposal::Generate(const BoosterSettings* forced) {
    const BoosterSettings* chosen = forced;
    if (chosen == nullptr) {
        int candidates = 0;
        for (const BoosterSettings* s : _availableBoostersSettings)
            if (s->Type() != _lasShownBoosterType) ++candidates;
        if (candidates > 0) {
            // The index counts only the kinds that differ from the last shown one. With Autotap,
            // Income2X and Collect1 listed and Income2X shown last, there are 2 candidates; a pick
            // of 1 drops to 0 at Autotap, skips Income2X and selects Collect1.
            int pick = ProposalRandom().Range(0, candidates);
            for (const BoosterSettings* s : _availableBoostersSettings) {
                if (s->Type() == _lasShownBoosterType) continue;
                if (pick-- == 0) {
                    chosen = s;
                    break;
                }
            }
        } else if (!_availableBoostersSettings.empty()) {
            // Only the kind shown last is left: offering it again beats offering nothing.
            chosen = _availableBoostersSettings.front();
        }
    }
    if (chosen == nullptr) {
        // Nothing this continent can offer: start over rather than sit pending.
        _isReady = false;
        _readyToShowSettings = nullptr;
        Check();
        return;
    }
    _isReady = true;
    _readyToShowSettings = chosen;
    _pendingShown = false;
    platform::Log::Infof(TAG, "booster proposed {}", platform::EnumName(chosen->Type()));
    const Modules::UI::UI* ui = Modules::UI::UI::Instance();
    // On another panel the proposal stays pending and unmarked until the HUD calls MarkShown. Here
    // marking precedes the event, since a handler that ends the proposal clears the settings
    // MarkShown needs.
    if (ui != nullptr && ui->CurrentPanelId() == static_cast<int>(Modules::UI::PanelIds::Main)) {
        MarkShown();
        OnBoosterProposalReady.Raise(chosen);
    }
}

void ContinentBoosterProposal::MarkShown() {
    if (_readyToShowSettings == nullptr) return;
    _lasShownBoosterType = _readyToShowSettings->Type();
    _pendingShown = true;
}

// If a booster is running, Check leaves the timer stopped and OnBoosterDiactivated starts it
// later.
void ContinentBoosterProposal::ProposalFinished() {
    _isReady = false;
    _readyToShowSettings = nullptr;
    _pendingShown = false;
    Check();
}

void ContinentBoosterProposal::ForceProposal(BoosterType type) {
    const BoostersSettings* all = ContinentBoostersController::Settings();
    const BoosterSettings* settings = all != nullptr ? all->GetSettingsByType(type) : nullptr;
    if (settings == nullptr) {
        platform::Log::Errorf(TAG, "no settings to propose a {} booster", platform::EnumName(type));
        return;
    }
    // Stops the timer and replaces a pending proposal. The last shown kind is not excluded here,
    // as the choice is skipped when settings are passed in.
    _isAvailable = false;
    Generate(settings);
}

void ContinentBoosterProposal::OnActiveContinentChanged(ContinentComponent* const& continent) {
    _isContinentActive = continent != nullptr && continent == _continentComponent;
}

// Starting a booster drops the pending proposal, shown or not. Check then restarts the full
// cooldown at once if no listed booster is running.
void ContinentBoosterProposal::OnBoosterActivated(IBooster* const&) {
    _isAvailable = false;
    _isReady = false;
    _readyToShowSettings = nullptr;
    _pendingShown = false;
    Check();
}

// Check looks through the list again, so the timer stays stopped while another booster runs. A
// forced proposal still pending also holds it, through _isReady in Update.
void ContinentBoosterProposal::OnBoosterDiactivated(IBooster* const&) {
    Check();
}
