// The offline-reward popup: the earnings of the time the game was away, paid as the base
// amount for a tap or as the multiplied amount for a rewarded video. It is a single panel that
// destroys itself after the one claim; a pending video blocks both buttons and a grant that
// arrives after the popup is gone pays nothing.
#pragma once

#include "platform/component.h"
#include "ui/IDataConsumer.h"
#include "ui/IPanel.h"
#include "ui/RewardedClaim.h"

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

class OfflineRewardPopupScreen : public platform::Component,
                                 public Modules::UI::IPanel,
                                 public Modules::UI::IDataConsumer {
public:
    struct Parts {
        platform::ui::Button* claimButton = nullptr;
        platform::ui::Button* videoButton = nullptr;
        platform::ui::Text* rewardLabel = nullptr;
        platform::ui::Text* rewardADSLabel = nullptr;
        platform::ui::Text* videoCoeffLabel = nullptr;
    };

    explicit OfflineRewardPopupScreen(Parts parts, int panelId = 7)
        : _parts(parts), _panelId(panelId) {}

    int Id() const override { return _panelId; }
    // Nothing to animate: ends at once.
    platform::Routine Show() override;
    // Destroys the popup's object.
    platform::Routine Hide() override;
    platform::Component& PanelComponent() override { return *this; }

    // The provider's double is the summed offline value of every continent.
    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void Initialize(double reward);

    void OnClaimClicked();
    void OnVideoClicked();

    double CurrentReward() const { return _currentReward; }
    int Multiplier() const { return _multiplier; }
    bool IsClaimed() const { return _claim.IsClaimed(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Claim(double money);

    Parts _parts;
    int _panelId;
    int _multiplier = 1;
    double _currentReward = 0.0;
    RewardedClaim _claim;
    bool _listening = false;
};
