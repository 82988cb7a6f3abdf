// The game screen's passage-wide upgrade buttons follow the passage on screen (the passages
// manager's current passage): they are bound to its upgrade lines and its mechanic, shown when it
// is bought, refreshed on money changes, and three seconds after a refresh one unaffordable line
// may be offered free for a video. With no current passage they unbind and hide.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

#include <vector>

class ActivePassageComponent;
class ContinentComponent;
class CrewMemberDataController;
class PassageComponent;
class UpgradeButton;

class GeneralTransportUpgradesController : public platform::Component {
public:
    static constexpr double OFFER_DELAY_SECONDS = 3.0;

    // The current passage changed (null: there is none; the buttons unbind and hide).
    void SetCurrentPassage(PassageComponent* passage);
    PassageComponent* CurrentPassage() const { return _activePassageComponent.Get(); }
    void RefreshAll();
    void CheckVideo();
    const std::vector<UpgradeButton*>& Buttons() const { return _upgradeButtons; }
    bool IsOfferPending() const { return _offerDeadline >= 0.0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(PassageComponent* passage);
    void Unbind();
    void ShowButtons(bool on);
    void ListenMoney(ContinentComponent* continent);
    void OnMoneyChanged(const double& money);
    void OnMechanicUpgraded();
    void OnPassageBought(PassageComponent* const& passage);
    void OnPassageDestroying(PassageComponent* const& passage);
    void OnActiveContinentChanged(ContinentComponent* const& continent);
    void OnActivePassageChanged(ActivePassageComponent* const& passage);
    void OnVideoUpgradeTaken();
    void MakeOffer();

    std::vector<UpgradeButton*> _upgradeButtons;
    std::vector<UpgradeButton*> _candidates;
    platform::Ref<PassageComponent> _activePassageComponent;
    CrewMemberDataController* _crewMemberMechanicComponent = nullptr;
    platform::Ref<ContinentComponent> _continentComponent;
    // The pending offer as a deadline in game time; negative when none is pending.
    double _offerDeadline = -1.0;
    bool _listening = false;
};
