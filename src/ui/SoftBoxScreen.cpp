// The soft box's figures and its once-per-box claims.
#include "ui/SoftBoxScreen.h"

#include "core/DoubleConverter.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentDataController.h"
#include "economy/ContinentsController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ADSPlaceIds.h"
#include "services/AdvertisingManager.h"
#include "ui/UI.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

namespace {
constexpr const char* TAG = "SoftBoxScreen";

// Returns the configured value when it is finite and above zero, otherwise logs the field and
// returns the fallback. NaN fails both tests. The result matters because videoMultiplier is later
// a divisor in Initialize and OnClaimClicked, where zero would yield NaN or infinity.
double CheckedMultiplier(double value, const char* field, double fallback) {
    if (std::isfinite(value) && value > 0.0) return value;
    platform::Log::Errorf(TAG, "content: {} = {} is not a positive number; using {}", field, value,
                          fallback);
    return fallback;
}

std::string Money(double value) {
    return DoubleConverter::FormatDouble(value, 100.0);
}
} // namespace

SoftBoxScreen::SoftBoxScreen(Parts parts, int panelId)
    : Modules::UI::GUIScreen(panelId), _parts(parts) {
    // Runs on the stored copy, so every later read of _parts sees a usable multiplier.
    _parts.videoMultiplier = CheckedMultiplier(_parts.videoMultiplier, "_videoMultiplier", 5.0);
    _parts.baseMultiplier = CheckedMultiplier(_parts.baseMultiplier, "_baseMultiplier", 3.0);
}

// Fixes both payouts for this box before a button is pressed: _rewardValue is the video amount and
// the plain claim pays it divided by videoMultiplier. With multipliers 3 and 5, a reward of 7
// gives 21, raised to 25, so the labels show 5 and 25; a reward of 10 gives 30, raised to 35, so
// they show 7 and 35.
void SoftBoxScreen::Initialize(double reward) {
    _claim.Open();
    const double multiplier = _parts.videoMultiplier;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    double value = std::nearbyint(reward) * _parts.baseMultiplier;
    // Always up to the next multiple, so a value that already is one gains a whole step.
    value += multiplier - std::fmod(value, multiplier);
    _rewardValue = value;
    // The continent is taken once here, and Claim pays this one even if the current continent
    // changes while the box is open.
    _continentComponent = ContinentsController::CurrentContinent();
    if (_continentComponent.Get() == nullptr)
        platform::Log::Warningf(TAG, "box of {} opened without a current continent", reward);
    if (_parts.rewardLabel != nullptr)
        _parts.rewardLabel->SetText(fmt::format("${}", Money(_rewardValue / multiplier)));
    if (_parts.rewardLabelX5 != nullptr) _parts.rewardLabelX5->SetText(Money(_rewardValue));
}

void SoftBoxScreen::OnEnable() {
    if (_parts.multiplierCoeffLabel != nullptr)
        _parts.multiplierCoeffLabel->SetText(fmt::format("{}", _parts.videoMultiplier));
    // The label above is refreshed on every enable, but the handlers are added only once until
    // OnDisable removes them; a second registration could pay twice for one click.
    if (_listening) return;
    if (_parts.claimButton != nullptr)
        _parts.claimButton->onClick.Add(this, "claim", [this] { OnClaimClicked(); });
    if (_parts.claimX5Button != nullptr)
        _parts.claimX5Button->onClick.Add(this, "claimX5", [this] { OnClaimX5Clicked(); });
    _listening = true;
}

void SoftBoxScreen::OnDisable() {
    if (_listening) {
        if (_parts.claimButton != nullptr) _parts.claimButton->onClick.Remove(this, "claim");
        if (_parts.claimX5Button != nullptr) _parts.claimX5Button->onClick.Remove(this, "claimX5");
        _listening = false;
    }
    // Raised even when no handlers were registered.
    OnHide.Raise();
}

void SoftBoxScreen::OnClaimClicked() {
    if (!_claim.CanPress()) return;
    // The payment comes before the interstitial, so it does not depend on an ad being available or
    // shown.
    Claim(_rewardValue / _parts.videoMultiplier);
    if (auto* ads = QuaveloAdvertising::AdvertisingManager::Instance())
        ads->ShowInterstitial(QuaveloAdvertising::ADSPlaceIds::SOFT_BOX);
}

void SoftBoxScreen::OnClaimX5Clicked() {
    if (!_claim.CanPress()) return;
    auto* ads = QuaveloAdvertising::AdvertisingManager::Instance();
    // This check precedes BeginVideo, so a missing manager leaves no video pending that nothing
    // would end.
    if (ads == nullptr) {
        platform::Log::Warning(TAG, "no advertising manager; video claim ignored");
        return;
    }
    const RewardedClaim::Ticket initialization = _claim.BeginVideo();
    // The callbacks may run after the box or continent is destroyed, so they hold Refs and test
    // them instead of using a raw this. The amount is copied, so a later Initialize cannot change
    // what this video pays.
    const platform::Ref<SoftBoxScreen> self(this);
    const platform::Ref<ContinentComponent> continent = _continentComponent;
    const double amount = _rewardValue;
    ads->ShowRewardedVideo(
        [self, continent, initialization, amount] {
            SoftBoxScreen* box = self.Get();
            if (box == nullptr || continent.Get() == nullptr) {
                platform::Log::Warningf(TAG,
                                        "video reward of {} granted after its {} went; "
                                        "dropped",
                                        amount, box == nullptr ? "box" : "continent");
                return;
            }
            // The ticket ties the grant to the opening that started the video. A reused box may
            // have been initialized again meanwhile, and a stale grant must not pay into it.
            if (!box->_claim.IsVideoPending() || !box->_claim.EndVideo(initialization)) {
                platform::Log::Warningf(TAG,
                                        "video reward of {} granted for an earlier box; "
                                        "dropped",
                                        amount);
                return;
            }
            box->Claim(amount);
        },
        QuaveloAdvertising::ADSPlaceIds::SOFT_BOX,
        [self, initialization] {
            // The video gave no reward: the pending state ends under the same ticket and nothing
            // is paid.
            SoftBoxScreen* box = self.Get();
            if (box != nullptr) box->_claim.EndVideo(initialization);
        });
}

// Shared end of both claim paths. The amount is added to money and experience alike; without a
// continent it is lost, yet the main panel still opens so the player is not left on the box.
void SoftBoxScreen::Claim(double amount) {
    _claim.TryClaim();
    ContinentComponent* continent = _continentComponent.Get();
    if (continent == nullptr) {
        platform::Log::Warningf(TAG, "claim of {} without a continent; nothing paid", amount);
    } else {
        ContinentDataController& data = continent->ContinentDataController();
        data.SetMoney(data.Money() + amount);
        data.AddExp(amount);
        platform::Log::Infof(TAG, "{} paid {}", Modules::UI::PanelName(Id()), amount);
    }
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}
