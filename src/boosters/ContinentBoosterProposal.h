// The booster offer of one continent: while the continent is shown and runs no booster, a
// timer runs; when it expires a booster kind other than the one offered last is proposed, and
// the HUD shows it (at once on the main panel, otherwise when the HUD next opens).
#pragma once

#include "boosters/BoosterType.h"
#include "platform/component.h"
#include "platform/event.h"

#include <vector>

class BoosterSettings;
class ContinentBoostersController;
class ContinentComponent;
class IBooster;

class ContinentBoosterProposal : public platform::Component {
public:
    // A proposal is to be shown now.
    platform::Event<const BoosterSettings*> OnBoosterProposalReady;

    ContinentBoostersController* _boostersController = nullptr;
    ContinentComponent* _continentComponent = nullptr;
    float _showProposalCooldownSec = 60.0f;
    std::vector<const BoosterSettings*> _availableBoostersSettings;
    BoosterType _lasShownBoosterType = BoosterType::None;
    const BoosterSettings* _readyToShowSettings = nullptr;
    bool _isContinentActive = false;
    bool _isAvailable = false;
    float _currentDelay = 0.0f;
    bool _isReady = false;

    const BoosterSettings* ReadyToShowSettings() const { return _readyToShowSettings; }
    // Whether the pending proposal has been on screen yet (a never-shown one gets its full time).
    bool PendingWasShown() const { return _pendingShown; }

    // From the boosters controller's Initialize: the continent's available kinds that have
    // settings, in content order.
    void Initialize();
    // The HUD shows the pending proposal: it becomes the last shown kind.
    void MarkShown();
    // The HUD's display of this continent's proposal ended (ring empty): the timer restarts.
    void ProposalFinished();
    // Development: propose `type` now, even while a booster runs.
    void ForceProposal(BoosterType type);

    void Update() override;
    void OnDestroy() override;

private:
    void Check();
    void Generate(const BoosterSettings* forced = nullptr);
    void Listen();
    void Unlisten();
    void OnActiveContinentChanged(ContinentComponent* const& continent);
    void OnBoosterActivated(IBooster* const& booster);
    void OnBoosterDiactivated(IBooster* const& booster);
    bool HasRunningBooster() const;

    bool _pendingShown = false;
    bool _listening = false;
};
