// The mediation adapter: SDK callbacks that change the game's state are queued; load bookkeeping
// acts directly, as the SDK reports it.
#include "services/ApplovinAdapter.h"

#include "platform/content_json.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>

namespace Modules::ApplovinSDK {
namespace {
// Runs a load and show cycle for rewarded ads and another for interstitials against the ads SDK.
// Start or Init subscribes, Init then initializes the SDK, and OnSdkInitialized sets _sdkReady,
// without which nothing loads or shows. An ad that is hidden or fails to display leads back to
// Load, with the progress of each kind kept in _state. Show callbacks become queue entries tagged
// with the id of the ad on show, and Update pumps the SDK, starts due retries and dispatches one
// entry. The interstitial pause is a separate time stamp, checked when a show is requested.
constexpr const char* TAG = "AdvertisingManager";
using Modules::Mediation::ShowResult;
using platform::AdKind;
using QuaveloAdvertising::CallbackTypes;

// Unscaled time ignores the game's time scale, so back-off and pacing go on while the game is
// slowed or stopped.
double Now() {
    return platform::Time::unscaledTimeAsDouble();
}
} // namespace

void ReadContent(const platform::ContentReader& r, ApplovinSettings& out) {
    r.Field("MaxSdkKey", out.MaxSdkKey);
    r.Field("RewardedAdUnitIdiOS", out.RewardedAdUnitIdiOS);
    r.Field("InterstitialAdUnitIdiOS", out.InterstitialAdUnitIdiOS);
    r.Field("BannerAdUnitIdiOS", out.BannerAdUnitIdiOS);
    r.Field("RewardedAdUnitIdAndroid", out.RewardedAdUnitIdAndroid);
    r.Field("InterstitialAdUnitIdAndroid", out.InterstitialAdUnitIdAndroid);
    r.Field("BannerAdUnitIdAndroid", out.BannerAdUnitIdAndroid);
    r.Optional("bannerPosition", out._bannerPosition);
    r.Optional("bannerBackground", out._bannerBackground);
    r.Optional("enableBanner", out._enableBanner);
    r.Optional("loadBannerAtStart", out._loadBannerAtStart);
    r.Optional("interstitialTimer", out._interstitialTimer);
    r.Optional("rewardedResetsInterstitial", out._rewardedResetsInterstitial);
    r.Optional("autoInitialize", out._autoInitialize);
    r.Done();
    // Zero is accepted and means no pause between interstitials; only negative values are refused.
    if (out._interstitialTimer < 0) r.Child("interstitialTimer").Fail("must be 0 or more seconds");
}

void ApplovinAdapter::Configure(const ApplovinSettings& settings) {
    _settings = settings;
}

const std::string& ApplovinAdapter::UnitId(AdKind kind) const {
    return kind == AdKind::Rewarded ? _rewardedAdUnitId : _interstitialAdUnitId;
}

void ApplovinAdapter::Awake() {
    Advertising::Awake();
}

void ApplovinAdapter::Subscribe() {
    // Both Start and Init come here, in either order, and a second pass would add every handler
    // twice. It also means the unit ids are fixed by the first pass, so Configure has to run
    // earlier.
    if (_subscribed != nullptr) return;
    // The Android ids are the active ones.
    _rewardedAdUnitId = _settings.RewardedAdUnitIdAndroid;
    _interstitialAdUnitId = _settings.InterstitialAdUnitIdAndroid;
    _bannerAdUnitId = _settings.BannerAdUnitIdAndroid;
    platform::AdsSdk& sdk = platform::GetAdsSdk();
    _subscribed = &sdk;
    sdk.OnSdkInitialized.Add(this, &ApplovinAdapter::OnSdkInitialized);
    sdk.OnAdLoaded.Add(this, &ApplovinAdapter::OnLoaded);
    sdk.OnAdLoadFailed.Add(this, &ApplovinAdapter::OnLoadFailed);
    sdk.OnAdDisplayed.Add(this, &ApplovinAdapter::OnDisplayed);
    sdk.OnAdHidden.Add(this, &ApplovinAdapter::OnHidden);
    sdk.OnAdDisplayFailed.Add(this, &ApplovinAdapter::OnDisplayFailed);
    // The reward takes the id of the video on show; with no video on show it is ignored.
    sdk.OnRewardReceived.Add(this, "reward", [this] {
        if (_showingRewarded != 0) Enqueue(CallbackTypes::RewardedReward, _showingRewarded);
    });
}

// The SDK's events hold this pointer, so the handlers must be gone before the adapter is. The null
// _subscribed then turns later loads and availability checks into refusals.
void ApplovinAdapter::Unsubscribe() {
    if (_subscribed == nullptr) return;
    _subscribed->OnSdkInitialized.RemoveAll(this);
    _subscribed->OnAdLoaded.RemoveAll(this);
    _subscribed->OnAdLoadFailed.RemoveAll(this);
    _subscribed->OnAdDisplayed.RemoveAll(this);
    _subscribed->OnAdHidden.RemoveAll(this);
    _subscribed->OnAdDisplayFailed.RemoveAll(this);
    _subscribed->OnRewardReceived.RemoveAll(this);
    _subscribed = nullptr;
}

void ApplovinAdapter::Start() {
    if (_started) return;
    _started = true;
    Subscribe();
    if (_settings._autoInitialize) Init();
}

void ApplovinAdapter::OnDestroy() {
    Unsubscribe();
    Advertising::OnDestroy();
}

void ApplovinAdapter::Init() {
    if (_initCalled) {
        platform::Log::Warning(TAG, "advertising Init called twice; ignored");
        return;
    }
    // Marks that Init was called, which is what IsInitialized reports; the SDK itself is ready
    // only once OnSdkInitialized has run.
    _initCalled = true;
    Subscribe();
    // Logs the length of the key, not its text.
    platform::Log::Infof(TAG, "initializing the ads SDK (key of {} characters)",
                         _settings.MaxSdkKey.size());
    _subscribed->Initialize(_settings.MaxSdkKey);
}

void ApplovinAdapter::OnSdkInitialized() {
    // A repeated SDK event must not create the banner again or start more loads.
    if (_sdkReady) return;
    _sdkReady = true;
    _subscribed->SetHasUserConsent(true);
    _subscribed->SetIsAgeRestrictedUser(false);
    Load(AdKind::Interstitial);
    Load(AdKind::Rewarded);
    if (_settings._enableBanner) {
        _subscribed->CreateBanner(_bannerAdUnitId, _settings._bannerPosition,
                                  _settings._bannerBackground);
        if (_settings._loadBannerAtStart) LoadBanner();
    }
}

void ApplovinAdapter::Load(AdKind kind) {
    if (!_sdkReady || _subscribed == nullptr) return;
    // One slot per kind: at most one load in flight or one retry waiting, never both.
    LoadState& s = _state[Index(kind)];
    // Offline, every tap would otherwise start its own retry chain.
    if (s.inFlight || s.retryAt >= 0.0) return;
    // Set before the call, so an answer that arrives inside Load is not overwritten afterwards.
    s.inFlight = true;
    _subscribed->Load(kind, UnitId(kind));
}

void ApplovinAdapter::OnLoaded(AdKind kind) {
    LoadState& s = _state[Index(kind)];
    s.inFlight = false;
    // A success resets the back-off, so the next failure waits 2 s again.
    s.attempts = 0;
    if (kind == AdKind::Rewarded) Enqueue(CallbackTypes::RewardedAvailable);
}

void ApplovinAdapter::OnLoadFailed(AdKind kind, int code) {
    LoadState& s = _state[Index(kind)];
    s.inFlight = false;
    ++s.attempts;
    // The wait is 2 to the power of the failure count, capped: 2 s after the first failure, 4 s
    // after the second, 64 s from the sixth on.
    const int exponent = std::min(MAX_BACKOFF_EXPONENT, s.attempts);
    s.retryAt = Now() + std::ldexp(1.0, exponent);
    if (kind == AdKind::Interstitial) {
        platform::Log::Infof(TAG, "Interstitial failed to load with error code: {}", code);
    } else {
        platform::Log::Infof(TAG, "Rewarded ad failed to load with error code: {}", code);
        Enqueue(CallbackTypes::RewardedNotAvailable);
    }
}

void ApplovinAdapter::OnDisplayed(AdKind kind) {
    if (kind == AdKind::Rewarded) {
        if (_showingRewarded != 0) Enqueue(CallbackTypes::RewardedOpened, _showingRewarded);
    } else if (_showingInterstitial != 0) {
        Enqueue(CallbackTypes::InterstitialOpened, _showingInterstitial);
    }
}

void ApplovinAdapter::OnHidden(AdKind kind) {
    if (kind == AdKind::Rewarded) {
        // Queue first, then clear: the entry needs the id, and 0 marks that no video is on show.
        if (_showingRewarded != 0) Enqueue(CallbackTypes::RewardedClosed, _showingRewarded);
        _showingRewarded = 0;
    } else {
        if (_showingInterstitial != 0)
            Enqueue(CallbackTypes::InterstitialClosed, _showingInterstitial);
        _showingInterstitial = 0;
    }
    Load(kind);
}

void ApplovinAdapter::OnDisplayFailed(AdKind kind, int code) {
    platform::Log::Infof(TAG, "{} failed to display with error code: {}",
                         kind == AdKind::Rewarded ? "Rewarded ad" : "Interstitial", code);
    if (kind == AdKind::Rewarded) {
        // The request must end, or a screen waiting for it would stay blocked.
        if (_showingRewarded != 0) Enqueue(CallbackTypes::RewardedShowFailed, _showingRewarded);
        _showingRewarded = 0;
    } else {
        // A failed interstitial travels as a closed one with failedShow set, since the queue has
        // no separate type for it.
        if (_showingInterstitial != 0)
            Enqueue(CallbackTypes::InterstitialClosed, _showingInterstitial, true);
        _showingInterstitial = 0;
    }
    // The ad could not be shown, so a new load is asked for; Load refuses if one is already
    // running or waiting.
    Load(kind);
}

bool ApplovinAdapter::IsRewardedVideoAvailable() const {
    return _sdkReady && _subscribed != nullptr &&
           _subscribed->IsReady(AdKind::Rewarded, _rewardedAdUnitId);
}

void ApplovinAdapter::ShowRewardedVideo(std::function<void()> callback, const std::string&,
                                        std::function<void()> onFailed) {
    // The callbacks are stored before the checks, so a refused request also ends through
    // AbandonRewarded and its onFailed runs inside this call.
    const std::uint64_t request = BeginRewarded(std::move(callback), std::move(onFailed));
    if (IsInterstitialShowing() || !IsRewardedVideoAvailable()) {
        Load(AdKind::Rewarded);
        AbandonRewarded();
        return;
    }
    // Set before Show, so a callback raised inside that call already finds the id.
    _showingRewarded = request;
    _subscribed->Show(AdKind::Rewarded, _rewardedAdUnitId);
}

ShowResult ApplovinAdapter::ShowInterstitial(const std::string& placeId) {
    // Full-screen ads exclude each other; a rewarded request counts until it has ended, not just
    // until the video is hidden.
    if (IsInterstitialShowing() || IsRewardedPending()) {
        platform::Log::Infof(TAG, "Interstitial refused ({}): an ad is on screen", placeId);
        return ShowResult::Busy;
    }
    // Checked before the pause, so a request made during the pause can still start a missing load.
    if (!_sdkReady || _subscribed == nullptr ||
        !_subscribed->IsReady(AdKind::Interstitial, _interstitialAdUnitId)) {
        platform::Log::Infof(TAG, "Interstitial not ready ({}); loading", placeId);
        Load(AdKind::Interstitial);
        return ShowResult::NotReady;
    }
    const double now = Now();
    if (now < _timeNextInterstitialAllowed) {
        // Rounded up for the log: 10.2 s left is reported as 11.
        platform::Log::Infof(TAG, "Interstitial paced ({}): next allowed in {} s", placeId,
                             static_cast<long long>(std::ceil(_timeNextInterstitialAllowed - now)));
        return ShowResult::Paced;
    }
    platform::Log::Infof(TAG, "Interstitial shown ({})", placeId);
    _showingInterstitial = BeginInterstitial(placeId);
    _subscribed->Show(AdKind::Interstitial, _interstitialAdUnitId);
    return ShowResult::Shown;
}

void ApplovinAdapter::RestartInterstitialTimer(int seconds) {
    // Negative seconds count as 0, which allows an interstitial at once.
    _timeNextInterstitialAllowed = Now() + std::max(0, seconds);
}

void ApplovinAdapter::LoadBanner() {
    if (_subscribed != nullptr) _subscribed->ShowBanner(_bannerAdUnitId);
    BannerPresented.Raise();
}

void ApplovinAdapter::DestroyBanner() {
    if (_subscribed != nullptr) _subscribed->DestroyBanner(_bannerAdUnitId);
}

void ApplovinAdapter::SetIsAgeRestrictedUser(bool restricted) {
    if (_subscribed != nullptr) _subscribed->SetIsAgeRestrictedUser(restricted);
}

void ApplovinAdapter::Update() {
    // Runs before DispatchOne, so an entry queued by the SDK in this call can go out in the same
    // frame if none is ahead of it.
    if (_subscribed != nullptr) _subscribed->Update();
    const double now = Now();
    for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
        LoadState& s = _state[Index(kind)];
        if (s.retryAt >= 0.0 && now >= s.retryAt) {
            // Cleared first, because Load refuses while a retry time is set.
            s.retryAt = -1.0;
            Load(kind);
        }
    }
    DispatchOne();
}

} // namespace Modules::ApplovinSDK
