// The offline-reward popup's figures and its once-only claim.
#include "economy/hud/OfflineRewardPopupScreen.h"

#include "core/DoubleConverter.h"
#include "core/GameEvents.h"
#include "economy/BalanceSettings.h"
#include "economy/OfflineReward.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ADSPlaceIds.h"
#include "services/AdvertisingManager.h"

#include <fmt/format.h>

namespace {
// Works out two payouts from one offline amount and raises the chosen one through
// GameEvents::OnOfflineReward. Initialize stores the video amount, and the plain amount is that
// figure divided by _multiplier. A tap claims at once, while a video first takes a ticket from
// _claim and claims in its grant callback. Both paths end in Claim, which destroys the popup after
// paying.
constexpr const char* TAG = "OfflineRewardPopupScreen";

// The result is at least 1, so it can serve as a divisor: a setting of 0 is logged and gives 1, a
// setting of 3 stays 3.
int ContentMultiplier() {
    const int m = Balance::Settings().OfflineRewardAdsMultiplier();
    if (m >= 1) return m;
    platform::Log::Errorf(TAG, "content: _offlineRewardAdsMultiplier = {} is below 1; using 1", m);
    return 1;
}
} // namespace

void OfflineRewardPopupScreen::OnEnable() {
    if (!_listening) {
        if (_parts.claimButton != nullptr)
            _parts.claimButton->onClick.Add(this, "claim", [this] { OnClaimClicked(); });
        if (_parts.videoButton != nullptr)
            _parts.videoButton->onClick.Add(this, "video", [this] { OnVideoClicked(); });
        _listening = true;
    }
    _multiplier = ContentMultiplier();
    if (_parts.videoCoeffLabel != nullptr)
        _parts.videoCoeffLabel->SetText(fmt::format("X{}", _multiplier));
    // A video still playing keeps its opening, so its grant still pays.
    if (!_claim.IsVideoPending()) _claim.Open();
}

void OfflineRewardPopupScreen::OnDisable() {
    // The claim state is left alone here, so a video still pending through a disable keeps its
    // ticket.
    if (!_listening) return;
    if (_parts.claimButton != nullptr) _parts.claimButton->onClick.Remove(this, "claim");
    if (_parts.videoButton != nullptr) _parts.videoButton->onClick.Remove(this, "video");
    _listening = false;
}

platform::Routine OfflineRewardPopupScreen::Show() {
    co_return;
}

platform::Routine OfflineRewardPopupScreen::Hide() {
    platform::GameObject::Destroy(&gameObject());
    co_return;
}

void OfflineRewardPopupScreen::SetData(const Modules::UI::IDataProvider& dataProvider) {
    Initialize(dataProvider.GetData<double>());
}

void OfflineRewardPopupScreen::Initialize(double reward) {
    if (_multiplier < 1) _multiplier = ContentMultiplier();
    const OfflineReward::Offer offer = OfflineReward::MakeOffer(reward, _multiplier);
    // Only the video amount is stored. With a multiplier of 3 and a video amount of 300, the plain
    // label and a plain claim both come to 100.
    _currentReward = offer.Video;
    if (_parts.rewardLabel != nullptr)
        _parts.rewardLabel->SetText(
            DoubleConverter::FormatDouble(_currentReward / _multiplier, 100));
    if (_parts.rewardADSLabel != nullptr)
        _parts.rewardADSLabel->SetText(DoubleConverter::FormatDouble(_currentReward, 100));
}

void OfflineRewardPopupScreen::OnClaimClicked() {
    if (!_claim.CanPress()) return;
    Claim(_currentReward / _multiplier);
}

void OfflineRewardPopupScreen::OnVideoClicked() {
    if (!_claim.CanPress()) return;
    auto* ads = QuaveloAdvertising::AdvertisingManager::Instance();
    // Tested before BeginVideo, so a missing manager leaves no video pending and the plain claim
    // stays possible.
    if (ads == nullptr) {
        platform::Log::Warning(TAG, "no advertising manager; offline video ignored");
        return;
    }
    // The callbacks may run after this object is destroyed, so they capture a Ref and the ticket
    // instead of this.
    const RewardedClaim::Ticket opening = _claim.BeginVideo();
    const platform::Ref<OfflineRewardPopupScreen> self(this);
    ads->ShowRewardedVideo(
        [self, opening] {
            OfflineRewardPopupScreen* popup = self.Get();
            if (popup == nullptr || !popup->_claim.EndVideo(opening)) {
                platform::Log::Warning(TAG, "offline video granted after its popup went; dropped");
                return;
            }
            popup->Claim(popup->_currentReward);
        },
        QuaveloAdvertising::ADSPlaceIds::OFFLINE_INCOME_POPUP,
        [self, opening] {
            // This callback pays nothing; it only ends the pending video so that the buttons can
            // respond again.
            if (OfflineRewardPopupScreen* popup = self.Get()) popup->_claim.EndVideo(opening);
        });
}

void OfflineRewardPopupScreen::Claim(double money) {
    // The claim is taken before the event is raised, so a listener that leads back here cannot
    // cause a second payment.
    if (!_claim.TryClaim()) return;
    platform::Log::Infof(TAG, "offline reward claimed: {}", money);
    GameEvents::OnOfflineReward.Raise(money);
    platform::GameObject::Destroy(&gameObject());
}
