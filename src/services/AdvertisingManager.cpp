// The advertising stand-in: requests, the one-per-frame callback queue and the reward hand-off.
#include "services/AdvertisingManager.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "ui/ScriptedInput.h"

#include <utility>

namespace QuaveloAdvertising {
namespace {
constexpr const char* TAG = "AdvertisingManager";
AdvertisingManager* gInstance = nullptr;
std::optional<VideoOutcome> gOutcome;
float gVideoDuration = 0.0f;
} // namespace

void AdvertisingManager::SetVideoDuration(float seconds) {
    gVideoDuration = seconds > 0.0f ? seconds : 0.0f;
}

float AdvertisingManager::VideoDuration() {
    return gVideoDuration;
}

AdvertisingManager* AdvertisingManager::Instance() {
    return gInstance;
}

void AdvertisingManager::SetOutcome(std::optional<VideoOutcome> outcome) {
    gOutcome = outcome;
}

VideoOutcome AdvertisingManager::Outcome() {
    if (gOutcome) return *gOutcome;
    switch (Quavelo::ScriptedInput::VideoAnswer()) {
    case Quavelo::ScriptedInput::Video::Fail:
        return VideoOutcome::Fail;
    case Quavelo::ScriptedInput::Video::Unavailable:
        return VideoOutcome::Unavailable;
    case Quavelo::ScriptedInput::Video::Grant:
        break;
    }
    return VideoOutcome::Grant;
}

void AdvertisingManager::Awake() {
    if (gInstance != nullptr && gInstance != this) {
        platform::Log::Warning(TAG, "a second advertising manager removes itself");
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    _registered = true;
    _lastAvailable = IsRewardedVideoAvailable();
}

void AdvertisingManager::OnDestroy() {
    if (_registered && gInstance == this) gInstance = nullptr;
}

void AdvertisingManager::Initialize() {
    _lastAvailable = IsRewardedVideoAvailable();
}

bool AdvertisingManager::IsRewardedVideoAvailable() const {
    return Outcome() != VideoOutcome::Unavailable;
}

void AdvertisingManager::ShowRewardedVideo(std::function<void()> callback,
                                           const std::string& placeId,
                                           std::function<void()> onFailed) {
    // Like the adapter: a new request forgets the pending callback and its reward flag.
    _actionCallback = nullptr;
    _successRewardedVideo = false;
    _pendingRequest = 0;
    // The replaced request will never pay: its owner may stop waiting for it.
    if (std::function<void()> replaced = std::exchange(_failedCallback, nullptr)) replaced();
    if (!IsRewardedVideoAvailable()) {
        platform::Log::Infof(TAG, "Rewarded video not available ({})", placeId);
        if (onFailed) onFailed();
        return;
    }
    _rewardPlaceId = placeId;
    _actionCallback = std::move(callback);
    _failedCallback = std::move(onFailed);
    _pendingRequest = _nextRequest++;
    _requestFrame = platform::Time::frameCount();
    _requestTime = platform::Time::unscaledTimeAsDouble();
    _requestOutcome = Outcome();
    _answered = false;
}

void AdvertisingManager::ShowInterstitial(const std::string& placeId) {
    if (!_isInterstitialOn) return;
    platform::Log::Infof(TAG, "Interstitial shown ({})", placeId);
    _interstitialPlaceId = placeId;
    _showingInterstitial = true;
    Enqueue(CallbackTypes::InterstitialOpened, 0);
    Enqueue(CallbackTypes::InterstitialClosed, 0);
}

void AdvertisingManager::Enqueue(CallbackTypes type, std::uint64_t request) {
    if (_queueCount == _queue.size()) {
        platform::Log::Error(TAG, "callback queue full; oldest entry dropped");
        _queueHead = (_queueHead + 1) % _queue.size();
        --_queueCount;
    }
    _queue[(_queueHead + _queueCount) % _queue.size()] = Queued{type, request};
    ++_queueCount;
}

void AdvertisingManager::Update() {
    const bool available = IsRewardedVideoAvailable();
    if (available != _lastAvailable) {
        _lastAvailable = available;
        Enqueue(available ? CallbackTypes::RewardedAvailable : CallbackTypes::RewardedNotAvailable,
                0);
    }
    // Headless, the video "plays" for the frame after the request; in the window for its
    // duration.
    const bool played = platform::Time::frameCount() > _requestFrame &&
                        platform::Time::unscaledTimeAsDouble() - _requestTime >= gVideoDuration;
    if (!_answered && _pendingRequest != 0 && played) {
        _answered = true;
        Enqueue(CallbackTypes::RewardedOpened, _pendingRequest);
        if (_requestOutcome == VideoOutcome::Grant) {
            Enqueue(CallbackTypes::RewardedReward, _pendingRequest);
            Enqueue(CallbackTypes::RewardedClosed, _pendingRequest);
        } else {
            Enqueue(CallbackTypes::RewardedShowFailed, _pendingRequest);
        }
    }
    if (_queueCount == 0) return;
    const Queued entry = _queue[_queueHead];
    _queueHead = (_queueHead + 1) % _queue.size();
    --_queueCount;
    Dispatch(entry);
}

void AdvertisingManager::Dispatch(const Queued& entry) {
    // Entries of a replaced request are stale: they must not pay the newer one.
    const bool rewarded = entry.type == CallbackTypes::RewardedOpened ||
                          entry.type == CallbackTypes::RewardedReward ||
                          entry.type == CallbackTypes::RewardedClosed ||
                          entry.type == CallbackTypes::RewardedShowFailed;
    if (rewarded && entry.request != _pendingRequest) return;
    switch (entry.type) {
    case CallbackTypes::RewardedReward:
        _successRewardedVideo = true;
        break;
    case CallbackTypes::RewardedClosed: {
        std::function<void()> callback = std::move(_actionCallback);
        std::function<void()> failed = std::move(_failedCallback);
        const bool success = _successRewardedVideo;
        _actionCallback = nullptr;
        _failedCallback = nullptr;
        _successRewardedVideo = false;
        _pendingRequest = 0;
        if (success) {
            if (callback) callback();
            OnRewardedComplete.Raise(_rewardPlaceId);
        } else if (failed) {
            failed();
        }
        break;
    }
    case CallbackTypes::RewardedShowFailed: {
        std::function<void()> failed = std::move(_failedCallback);
        _actionCallback = nullptr;
        _failedCallback = nullptr;
        _successRewardedVideo = false;
        _pendingRequest = 0;
        if (failed) failed();
        break;
    }
    case CallbackTypes::RewardedAvailable:
        OnRewardedVideoAvailabilityChanged.Raise(true);
        break;
    case CallbackTypes::RewardedNotAvailable:
        OnRewardedVideoAvailabilityChanged.Raise(false);
        break;
    case CallbackTypes::InterstitialClosed:
        _showingInterstitial = false;
        OnInterstitialComplete.Raise(_interstitialPlaceId);
        break;
    case CallbackTypes::RewardedOpened:
    case CallbackTypes::RewardedEnded:
    case CallbackTypes::InterstitialOpened:
        break;
    }
}

} // namespace QuaveloAdvertising
