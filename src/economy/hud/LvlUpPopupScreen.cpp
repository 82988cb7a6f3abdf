// The level-up popup's figures and its guarded claim paths.
#include "economy/hud/LvlUpPopupScreen.h"

#include "core/DoubleConverter.h"
#include "core/GameEvents.h"
#include "economy/BalanceSettings.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentLevelSettings.h"
#include "economy/ContinentsController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ADSPlaceIds.h"
#include "services/AdvertisingManager.h"
#include "ui/UI.h"

#include <cmath>

#include <fmt/format.h>

namespace {
constexpr const char* TAG = "LvlUpPopupScreen";

double AtLeastOne(double value, const char* field) {
    if (value >= 1.0) return value;
    platform::Log::Errorf(TAG, "content: {} = {} is below 1; using 1", field, value);
    return 1.0;
}

void SetText(platform::ui::Text* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}
} // namespace

LvlUpPopupScreen::LvlUpPopupScreen(Parts parts, double adsMultiplier, double baseMultiplier)
    : Modules::UI::GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::LvlUpPopup)),
      _parts(parts),
      _adsMultiplier(AtLeastOne(adsMultiplier, "_adsMultiplier")),
      _baseMultiplier(baseMultiplier) {}

void LvlUpPopupScreen::OnEnable() {
    // The flag keeps a repeated enable from adding the click handlers again; OnDisable removes
    // them and clears it.
    if (!_listening) {
        if (_parts.claimButton != nullptr)
            _parts.claimButton->onClick.Add(this, "claim", [this] { OnClaimClicked(); });
        if (_parts.videoButton != nullptr)
            _parts.videoButton->onClick.Add(this, "video", [this] { OnVideoClicked(); });
        _listening = true;
    }
    if (_parts.videoIcon != nullptr && !_parts.videoIcon->activeSelf())
        _parts.videoIcon->SetActive(true);
    Initialize();
}

// Runs however the popup goes away, so listeners hear of the closing whether or not the reward was
// claimed.
void LvlUpPopupScreen::OnDisable() {
    if (_listening) {
        if (_parts.claimButton != nullptr) _parts.claimButton->onClick.Remove(this, "claim");
        if (_parts.videoButton != nullptr) _parts.videoButton->onClick.Remove(this, "video");
        _listening = false;
    }
    // A video still playing belongs to this opening only.
    _claim.Close();
    GameEvents::OnLevelUpPopupClosed.Raise();
}

// Starts a new opening and works out its figures. The stored reward is the full, video-sized one:
// a level reward of 100 with base 3 and a balance factor of 1 gives 300, and with an ads
// multiplier of 3 the plain claim shows 100.
void LvlUpPopupScreen::Initialize() {
    _claim.Open();
    _softReward = 0.0;
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    _continentComponent = continent;
    if (continent == nullptr) {
        platform::Log::Warning(TAG, "opened without a current continent");
        return;
    }
    // The popup names the level about to be reached, since the record moves up only when the
    // reward is claimed.
    const int next = continent->Record().Level + 1;
    try {
        _softReward = continent->Settings().ContinentLevelSettings().CalculateRewardForLevel(next) *
                      _baseMultiplier *
                      Balance::Settings().Continent(continent->Settings().ContinentId(),
                                                    Quavelo::ContinentEntity::RewardForLevel);
    } catch (const std::exception& e) {
        // A failed lookup leaves the reward at 0 and the popup usable, so the level itself can
        // still be claimed.
        platform::Log::Errorf(TAG, "{}: no reward for level {}: {}",
                              continent->Settings().ContinentId(), next, e.what());
        _softReward = 0.0;
    }
    SetText(_parts.labelReachedLevel, fmt::format("LEVEL {}!", next));
    SetText(_parts.labelSoftReward,
            DoubleConverter::FormatDouble(_softReward / _adsMultiplier, 100));
    const std::string full = DoubleConverter::FormatDouble(_softReward, 100);
    SetText(_parts.labelSoftRewardADS, full);
    SetText(_parts.labelSoftRewardADS2, full);
    SetText(_parts.adsMultiplierLabel, fmt::format("X{}", _adsMultiplier));
}

void LvlUpPopupScreen::OnClaimClicked() {
    if (!_claim.CanPress()) return;
    Claim(_softReward / _adsMultiplier);
    // Claim can refuse, for want of a continent or because the level is not complete; the
    // interstitial follows only a claim that went through.
    if (!_claim.IsClaimed()) return;
    if (auto* ads = QuaveloAdvertising::AdvertisingManager::Instance())
        ads->ShowInterstitial(QuaveloAdvertising::ADSPlaceIds::LVL_UP_POPUP);
}

void LvlUpPopupScreen::OnVideoClicked() {
    if (!_claim.CanPress()) return;
    auto* ads = QuaveloAdvertising::AdvertisingManager::Instance();
    if (ads == nullptr) {
        platform::Log::Warning(TAG, "no advertising manager; level video ignored");
        return;
    }
    // The video may finish after the popup is gone or has been opened again. The reference tells
    // whether the object still exists, and the ticket whether this is still the opening that
    // started the video.
    const platform::Ref<LvlUpPopupScreen> self(this);
    const RewardedClaim::Ticket opening = _claim.BeginVideo();
    ads->ShowRewardedVideo(
        [self, opening] {
            LvlUpPopupScreen* popup = self.Get();
            if (popup == nullptr || !popup->_claim.EndVideo(opening)) {
                platform::Log::Warning(TAG, "level video granted after its popup closed; dropped");
                return;
            }
            popup->Claim(popup->_softReward);
        },
        QuaveloAdvertising::ADSPlaceIds::LVL_UP_POPUP,
        [self, opening] {
            LvlUpPopupScreen* popup = self.Get();
            // Ends the wait for the video without paying anything.
            if (popup != nullptr) popup->_claim.EndVideo(opening);
        });
}

// Pays the full, video-sized reward without showing a video.
void LvlUpPopupScreen::FreeReward() {
    if (!_claim.CanPress()) return;
    Claim(_softReward);
}

// The plain, video and free paths all meet here. The checks come before TryClaim, so a refused
// attempt does not use up this opening's claim.
void LvlUpPopupScreen::Claim(double money) {
    if (_claim.IsClaimed()) return;
    ContinentComponent* continent = _continentComponent.Get();
    if (continent == nullptr) {
        platform::Log::Warning(TAG, "claim without a continent; nothing paid");
        return;
    }
    const Continent& record = continent->Record();
    // Checked again at payment, because the record may have changed since the popup opened;
    // without it a second level-up could be taken for the same experience.
    if (record.Level >= ContinentLevelSettings::MAX_LEVEL || record.RemainingExp > 0.0) {
        platform::Log::Warningf(TAG, "{}: level {} is not complete; nothing claimed", record.Id,
                                record.Level + 1);
        return;
    }
    _claim.TryClaim();
    auto& data = continent->ContinentDataController();
    data.LvlUp();
    // The balance is read after LvlUp, so the reward is added to whatever money LvlUp leaves.
    data.SetMoney(data.Money() + money);
    platform::Log::Infof(TAG, "{}: level {} claimed, {} paid", record.Id, record.Level, money);
    if (auto* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}
