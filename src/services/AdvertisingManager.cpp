// The game-facing advertising manager: start-up wiring, remote pacing values and the reward
// hand-off to the game's events.
#include "services/AdvertisingManager.h"

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/remote_config.h"
#include "platform/scene.h"
#include "services/ApplovinAdapter.h"
#include "services/GameAnalyticsRemotesController.h"
#include "services/RemoteInt.h"
#include "ui/ScriptedInput.h"

#include <memory>
#include <utility>

namespace QuaveloAdvertising {
namespace {
// Sits between the game's screens and the ad adapter that Awake creates on the manager's own
// object. Requests go down through ShowRewardedVideo and ShowInterstitial; results come back as
// adapter events or the wrapped reward callback and leave mostly as static events. Awake must make
// the adapter before Start wires pacing and remote values, and Initialize starts the SDK once. Two
// pause lengths are kept here, and handlers put one or the other into the adapter as ads open or
// complete. A duplicate manager never sets _registered, so Start, Initialize and OnDestroy do
// nothing for it.
constexpr const char* TAG = "AdvertisingManager";
AdvertisingManager* gInstance = nullptr;
std::optional<VideoOutcome> gOutcome;

// Reads the outcome afresh at each call, so a SetOutcome made after Awake still counts. Grant
// leaves the switch and takes the final return.
platform::AdsOutcome StandInOutcome() {
    switch (AdvertisingManager::Outcome()) {
    case VideoOutcome::Fail:
        return platform::AdsOutcome::Fail;
    case VideoOutcome::Unavailable:
        return platform::AdsOutcome::Unavailable;
    case VideoOutcome::Closed:
        return platform::AdsOutcome::Closed;
    case VideoOutcome::Grant:
        break;
    }
    return platform::AdsOutcome::Grant;
}
} // namespace

void AdvertisingManager::SetVideoDuration(float seconds) {
    platform::AdsStandIn::Instance().SetShowDuration(seconds);
}

float AdvertisingManager::VideoDuration() {
    return platform::AdsStandIn::Instance().ShowDuration();
}

AdvertisingManager* AdvertisingManager::Instance() {
    return gInstance;
}

void AdvertisingManager::SetOutcome(std::optional<VideoOutcome> outcome) {
    gOutcome = outcome;
}

// A value from SetOutcome wins over the script: with Fail set and the script answering Grant, the
// result is Fail.
VideoOutcome AdvertisingManager::Outcome() {
    if (gOutcome) return *gOutcome;
    switch (Quavelo::ScriptedInput::VideoAnswer()) {
    case Quavelo::ScriptedInput::Video::Fail:
        return VideoOutcome::Fail;
    case Quavelo::ScriptedInput::Video::Unavailable:
        return VideoOutcome::Unavailable;
    case Quavelo::ScriptedInput::Video::Closed:
        return VideoOutcome::Closed;
    case Quavelo::ScriptedInput::Video::Grant:
        break;
    }
    return VideoOutcome::Grant;
}

void AdvertisingManager::Awake() {
    // Leaving before any wiring keeps the first manager registered; the copy's _adapter stays
    // null.
    if (gInstance != nullptr && gInstance != this) {
        platform::Log::Warning(TAG, "a second advertising manager removes itself");
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    _registered = true;
    platform::SceneManager::KeepAcrossSceneLoads(&gameObject());
    platform::AdsStandIn::Instance().SetOutcomeSource(&StandInOutcome);
    _adapter = gameObject().AddComponent<Modules::ApplovinSDK::ApplovinAdapter>();
    // The adapter copies its unit ids when it subscribes, so settings handed over before Awake
    // have to go in here.
    if (_pendingSettings) _adapter->Configure(*_pendingSettings);
    // Relayed from the start, so a manager used before Initialize still reports its ads.
    _adapter->RewardedVideoAvailabilityChanged.Add(
        this, "available",
        [this](const bool& available) { OnRewardedVideoAvailabilityChanged.Raise(available); });
    _adapter->InterstitialAdClosed.Add(
        this, "closed", [](const std::string& place) { OnInterstitialComplete.Raise(place); });
}

void AdvertisingManager::ConfigureAdapter(const Modules::ApplovinSDK::ApplovinSettings& settings) {
    // Keeps its own copy, because the caller's settings need not live until Awake makes the
    // adapter.
    _pendingSettings = std::make_shared<const Modules::ApplovinSDK::ApplovinSettings>(settings);
    if (_adapter != nullptr) _adapter->Configure(settings);
}

void AdvertisingManager::SetInterstitialPause(int seconds) {
    // Negative input counts as 0: -5 makes both pauses 0, while 30 makes both 30.
    _interstitialTimer = _interstRewrd = seconds < 0 ? 0 : seconds;
    // Keeps Start from replacing these values with the adapter's authored timer.
    _pauseSet = true;
    if (_adapter != nullptr) {
        _adapter->SetInterstitialTimer(_interstitialTimer);
        _adapter->RestartInterstitialTimer(0);
    }
}

void AdvertisingManager::Start() {
    // A duplicate has no adapter, so this check also guards the uses of _adapter below.
    if (!_registered || _started) return;
    _started = true;
    // One authored number seeds both pauses: an adapter timer of 45 replaces the defaults 60 and
    // 120 with 45 and 45, until remote values arrive.
    if (!_pauseSet) _interstitialTimer = _interstRewrd = _adapter->GetInterstitialTimer();
    // Listen first: an update that arrives with the initialisation is not missed.
    Quavelo::GameAnalyticsRemotesController::Instance()->OnRemoteConfigUpdated.Add(
        this, &AdvertisingManager::OnRemoteConfigUpdated);
    Quavelo::GameAnalyticsRemotesController::InitializeServices();
    // Puts the interstitial length back, since a completed rewarded video may have left the other
    // length in the adapter.
    _adapter->InterstitialAdOpened.Add(
        this, "pace", [this] { _adapter->SetInterstitialTimer(_interstitialTimer); });
    OnRewardedComplete.Add(this, "pace", [this](const std::string&) {
        _adapter->SetInterstitialTimer(_interstRewrd);
    });
}

void AdvertisingManager::OnDestroy() {
    if (!_registered) return;
    // The event is static and outlives this object, so the handler that captured this must go.
    OnRewardedComplete.Remove(this, "pace");
    if (auto* remotes = Quavelo::GameAnalyticsRemotesController::InstanceIfAlive())
        remotes->OnRemoteConfigUpdated.RemoveAll(this);
    // Listeners that went quiet for an ad get their closing false here, as Update will not run
    // again to send it.
    if (_adShowing) {
        _adShowing = false;
        OnAdShowingChanged.Raise(false);
    }
    if (gInstance == this) gInstance = nullptr;
}

void AdvertisingManager::Initialize() {
    if (!_registered) return;
    if (_initialized) {
        platform::Log::Warning(TAG, "Initialize called twice; ignored");
        return;
    }
    _initialized = true;
    // Init may already have run by itself (an adapter without authored settings).
    if (!_adapter->IsInitialized()) _adapter->Init();
}

bool AdvertisingManager::IsRewardedVideoAvailable() const {
    return _adapter != nullptr && _adapter->IsRewardedVideoAvailable();
}

bool AdvertisingManager::IsShowingVideo() const {
    return _adapter != nullptr && _adapter->IsRewardedPending();
}

bool AdvertisingManager::IsShowingInterstitial() const {
    return _adapter != nullptr && _adapter->IsInterstitialShowing();
}

void AdvertisingManager::ShowRewardedVideo(std::function<void()> callback,
                                           const std::string& placeId,
                                           std::function<void()> onFailed) {
    if (_adapter == nullptr) {
        if (onFailed) onFailed();
        return;
    }
    // Only logs. The request still goes to the adapter, which starts a load if it can and ends the
    // request through onFailed.
    if (!IsRewardedVideoAvailable())
        platform::Log::Infof(TAG, "Rewarded video not available ({})", placeId);
    _rewardPlaceId = placeId;
    // The screen's callback first, then the game's completion event, with the place bound now:
    // a later request cannot rename this one's reward.
    auto combined = [callback = std::move(callback), placeId] {
        if (callback) callback();
        OnRewardedComplete.Raise(placeId);
    };
    _adapter->ShowRewardedVideo(std::move(combined), "", std::move(onFailed));
}

void AdvertisingManager::ShowInterstitial(const std::string& placeId) {
    // The remote switch stops interstitials only; a dropped call raises no completion event.
    if (!_isInterstitialOn || _adapter == nullptr) return;
    _interstitialPlaceId = placeId;
    _adapter->ShowInterstitial(placeId);
}

void AdvertisingManager::ApplyRemoteInt(const char* key, int& target, bool clampNegative) {
    auto* remotes = Quavelo::GameAnalyticsRemotesController::InstanceIfAlive();
    if (remotes == nullptr) return;
    // The current value goes along as text for the fallback. With target 60, a remote "90" gives
    // 90, "abc" keeps 60, and "-5" gives 0 when clampNegative is set.
    const std::string text = remotes->Value(key, std::to_string(target));
    std::optional<int> value = Quavelo::ParseRemoteInt(text);
    if (!value) {
        platform::Log::Warningf(TAG, "remote \"{}\" = \"{}\" is not a whole number; {} kept", key,
                                text, target);
        return;
    }
    if (clampNegative && *value < 0) {
        platform::Log::Warningf(TAG, "remote \"{}\" = {} is negative; 0 s used", key, *value);
        *value = 0;
    }
    target = *value;
}

void AdvertisingManager::OnRemoteConfigUpdated() {
    ApplyRemoteInt("interstTimer", _interstitialTimer, true);
    // Changes the stored length only; a pause already running keeps its end time.
    _adapter->SetInterstitialTimer(_interstitialTimer);
    // The flag travels as an int so it can use the same parser. Only 1 means on: 0 or 2 turns
    // interstitials off, and unreadable text keeps the current state.
    int on = _isInterstitialOn ? 1 : 0;
    ApplyRemoteInt("interstOn", on, false);
    _isInterstitialOn = on == 1;
    // Reaches the adapter when the next rewarded video completes.
    ApplyRemoteInt("interstRewrd", _interstRewrd, true);
    platform::Log::Infof(TAG, "remote pacing: interstTimer {} s, interstOn {}, interstRewrd {} s",
                         _interstitialTimer, _isInterstitialOn ? 1 : 0, _interstRewrd);
}

void AdvertisingManager::Update() {
    const bool showing = IsShowingAd();
    // Raises on a change only, so an ad that stays up for many frames gives one true and later one
    // false.
    if (showing != _adShowing) {
        _adShowing = showing;
        OnAdShowingChanged.Raise(showing);
    }
}

} // namespace QuaveloAdvertising
