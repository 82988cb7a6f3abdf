// Video button availability and its spinner.
#include "services/views/RewardedAdsAbilityControl.h"

#include "platform/math.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "services/AdvertisingManager.h"

#include <cmath>

namespace Quavelo {
using QuaveloAdvertising::AdvertisingManager;

// Keeps a video button in step with rewarded-ad availability. OnEnable subscribes to the manager
// and applies the current state; Apply makes the button clickable with its icon, or blocks it and
// shows the spinner. Update retries the subscription until a manager exists and turns the visible
// spinner.
void RewardedAdsAbilityControl::Awake() {
    _button = gameObject().GetComponent<platform::ui::Button>();
}

void RewardedAdsAbilityControl::OnEnable() {
    AdvertisingManager* ads = AdvertisingManager::Instance();
    if (ads != nullptr && !_listening) {
        _listening = true;
        ads->OnRewardedVideoAvailabilityChanged.Add(this, "ability",
                                                    [this](const bool& on) { Apply(on); });
    }
    // The event reports changes only, so the present state is applied by hand; no manager counts
    // as unavailable.
    Apply(ads != nullptr && ads->IsRewardedVideoAvailable());
}

void RewardedAdsAbilityControl::OnDisable() {
    if (_listening) {
        if (AdvertisingManager* ads = AdvertisingManager::Instance())
            ads->OnRewardedVideoAvailabilityChanged.Remove(this, "ability");
        // Cleared even if the manager is gone, so the next OnEnable can subscribe again.
        _listening = false;
    }
    if (_adsIcon != nullptr) _adsIcon->SetActive(false);
    if (_indicator != nullptr) _indicator->SetActive(false);
}

void RewardedAdsAbilityControl::Apply(bool available) {
    if (_button != nullptr) _button->SetInteractable(available);
    if (_adsIcon != nullptr) _adsIcon->SetActive(available);
    if (_indicator != nullptr) _indicator->SetActive(!available);
}

void RewardedAdsAbilityControl::Update() {
    // The availability event may be missed while the manager did not exist yet.
    if (!_listening && AdvertisingManager::Instance() != nullptr) OnEnable();
    if (_indicator == nullptr || !_indicator->activeSelf()) return;
    // Unscaled time keeps the spinner turning while game time is paused. fmod wraps the angle: 350
    // plus 20 gives 10.
    _rotationEuler = std::fmod(
        _rotationEuler + SPIN_DEGREES_PER_SECOND * platform::Time::unscaledDeltaTime(), 360.0f);
    // A quaternion takes half the angle, in radians: 90 degrees gives about 0.785, so cosine and
    // sine are both about 0.707, a turn about the z axis.
    const float half = _rotationEuler * 0.5f * 3.14159265f / 180.0f;
    _indicator->transform().SetLocalRotation(
        platform::Quaternion{std::cos(half), 0.0f, 0.0f, std::sin(half)});
}

} // namespace Quavelo
