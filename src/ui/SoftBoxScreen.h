// The soft-currency reward box: a passage event's reward, paid once per box either plain (with
// an interstitial afterwards) or multiplied after a rewarded video. While the video runs the box
// takes no other claim; a failed video gives the plain claim back, and an answer that arrives
// for an earlier box, or after the box or its continent went, pays nothing.
#pragma once

#include "platform/event.h"
#include "platform/handle.h"
#include "ui/GUIScreen.h"
#include "ui/IEventRewardScreen.h"
#include "ui/RewardedClaim.h"

#include <cstdint>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
class ContinentComponent;

class SoftBoxScreen : public Modules::UI::GUIScreen, public IEventRewardScreen {
public:
    struct Parts {
        platform::ui::Text* rewardLabel = nullptr;
        platform::ui::Text* rewardLabelX5 = nullptr;
        platform::ui::Text* multiplierCoeffLabel = nullptr;
        platform::ui::Button* claimButton = nullptr;
        platform::ui::Button* claimX5Button = nullptr;
        double videoMultiplier = 5.0;
        double baseMultiplier = 3.0;
    };

    // A multiplier that is not a positive finite number is a content fault: logged, and the
    // class default takes its place.
    explicit SoftBoxScreen(Parts parts,
                           int panelId = Modules::UI::ToInt(Modules::UI::PanelIds::SoftBox));

    void Initialize(double reward) override;

    void OnClaimClicked();
    void OnClaimX5Clicked();

    double RewardValue() const { return _rewardValue; }
    bool IsClaimed() const { return _claim.IsClaimed(); }
    // The multiplied claim's video was asked for and has not answered yet.
    bool IsVideoPending() const { return _claim.IsVideoPending(); }

    static inline platform::Event<> OnHide;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Claim(double amount);

private:
    Parts _parts;
    double _rewardValue = 0.0;
    // Opened by every Initialize: a video answer for an earlier box is not this one's.
    RewardedClaim _claim;
    bool _listening = false;
    platform::Ref<ContinentComponent> _continentComponent;
};
