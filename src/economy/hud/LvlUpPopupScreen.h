// The level-up popup: the next level with its money reward, paid in part for a tap or in full
// for a rewarded video. One opening takes at most one level and pays at most once: a claimed
// popup ignores its buttons, a pending video blocks both, and a video grant that arrives after
// the popup closed or was destroyed pays nothing.
#pragma once

#include "platform/handle.h"
#include "ui/GUIScreen.h"
#include "ui/RewardedClaim.h"

#include <cstdint>

class ContinentComponent;
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

class LvlUpPopupScreen : public Modules::UI::GUIScreen {
public:
    struct Parts {
        platform::GameObject* videoIcon = nullptr;
        platform::ui::Button* claimButton = nullptr;
        platform::ui::Button* videoButton = nullptr;
        platform::ui::Text* labelSoftReward = nullptr;
        platform::ui::Text* labelReachedLevel = nullptr;
        platform::ui::Text* labelSoftRewardADS = nullptr;
        platform::ui::Text* labelSoftRewardADS2 = nullptr;
        platform::ui::Text* adsMultiplierLabel = nullptr;
    };

    // Multipliers below 1 are content faults: logged, and 1 is used.
    LvlUpPopupScreen(Parts parts, double adsMultiplier, double baseMultiplier);

    void OnClaimClicked();
    void OnVideoClicked();
    // The whole reward without a video (the tutorial's claim).
    void FreeReward();

    double SoftReward() const { return _softReward; }
    double AdsMultiplier() const { return _adsMultiplier; }
    bool IsClaimed() const { return _claim.IsClaimed(); }
    bool IsVideoPending() const { return _claim.IsVideoPending(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void Claim(double money);

    Parts _parts;
    double _adsMultiplier;
    double _baseMultiplier;
    double _softReward = 0.0;
    platform::Ref<ContinentComponent> _continentComponent;
    RewardedClaim _claim;
    bool _listening = false;
};
