// The callback queue and the rewarded request's one-time ending.
#include "services/Advertising.h"

#include "platform/log.h"

#include <utility>

namespace Modules::Mediation {
namespace {
constexpr const char* TAG = "Advertising";

// These entries belong to one rewarded request and are checked against the pending one in
// Dispatch; availability changes belong to no request and always pass.
bool IsRewardedEntry(CallbackTypes type) {
    return type == CallbackTypes::RewardedOpened || type == CallbackTypes::RewardedReward ||
           type == CallbackTypes::RewardedClosed || type == CallbackTypes::RewardedShowFailed;
}
} // namespace

void Advertising::Awake() {
    // The first instance to wake stays the shared one; a later one doesn't replace it, and
    // OnDestroy clears the pointer only for its holder.
    if (_instance == nullptr) _instance = this;
}

void Advertising::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    // A request cut short by teardown still ends for its owner.
    if (_pendingRequest != 0) EndRewarded(false);
}

std::size_t Advertising::QueuedCount() const {
    std::lock_guard<std::mutex> lock(_queueLock);
    return _queueCount;
}

// Stores the entry in a fixed ring under the lock; nothing is raised here, since handlers run only
// from DispatchOne. The write slot follows from head and count: in a ring of 8 with head 6 and 3
// entries, it is (6 + 3) % 8 = 1.
void Advertising::Enqueue(CallbackTypes type, std::uint64_t request, bool failedShow) {
    std::lock_guard<std::mutex> lock(_queueLock);
    if (_queueCount == _callbacksToDispatch.size()) {
        platform::Log::Error(TAG, "callback queue full; oldest entry dropped");
        // Moving the head on frees the slot that the write below then reuses.
        _queueHead = (_queueHead + 1) % _callbacksToDispatch.size();
        --_queueCount;
    }
    _callbacksToDispatch[(_queueHead + _queueCount) % _callbacksToDispatch.size()] =
        Queued{type, request, failedShow};
    ++_queueCount;
}

void Advertising::DispatchOne() {
    Queued entry;
    {
        // The lock covers only the copy. Handlers run after it is released, because one that
        // reached Enqueue or QueuedCount would otherwise lock the same non-recursive mutex twice.
        std::lock_guard<std::mutex> lock(_queueLock);
        if (_queueCount == 0) return;
        entry = _callbacksToDispatch[_queueHead];
        _queueHead = (_queueHead + 1) % _callbacksToDispatch.size();
        --_queueCount;
    }
    Dispatch(entry);
}

std::uint64_t Advertising::BeginRewarded(std::function<void()> callback,
                                         std::function<void()> onFailed) {
    // A new request forgets the pending one; its owner may stop waiting for it.
    if (_pendingRequest != 0) EndRewarded(false);
    // Stored only after the old request has ended, since EndRewarded empties both callbacks.
    _actionCallback = std::move(callback);
    _failedCallback = std::move(onFailed);
    _successRewardedVideo = false;
    // Both kinds of ad draw from one counter, so their requests get different numbers; 0 stands
    // for no request.
    _pendingRequest = _nextRequest++;
    return _pendingRequest;
}

void Advertising::AbandonRewarded() {
    if (_pendingRequest != 0) EndRewarded(false);
}

std::uint64_t Advertising::BeginInterstitial(const std::string& placeId) {
    _interstitialPlaceId = placeId;
    _interstitialRequest = _nextRequest++;
    return _interstitialRequest;
}

void Advertising::EndRewarded(bool rewarded) {
    // Everything is taken out and reset before either callback runs, so a callback can begin a new
    // request without having it cleared here. At most one of the two is called.
    std::function<void()> callback = std::exchange(_actionCallback, nullptr);
    std::function<void()> failed = std::exchange(_failedCallback, nullptr);
    _successRewardedVideo = false;
    _pendingRequest = 0;
    if (rewarded) {
        if (callback) callback();
    } else if (failed) {
        failed();
    }
}

void Advertising::Dispatch(const Queued& entry) {
    // With request 7 abandoned and 8 pending, a late close of 7 is dropped instead of ending 8.
    // Once a request has ended, a repeated close no longer matches either.
    if (IsRewardedEntry(entry.type) && entry.request != _pendingRequest) {
        platform::Log::Infof(TAG, "stale callback {} of request {} dropped",
                             static_cast<int>(entry.type), entry.request);
        return;
    }
    const bool interstitialEntry = entry.type == CallbackTypes::InterstitialOpened ||
                                   entry.type == CallbackTypes::InterstitialClosed;
    if (interstitialEntry && entry.request != _interstitialRequest) {
        platform::Log::Infof(TAG, "stale callback {} of request {} dropped",
                             static_cast<int>(entry.type), entry.request);
        return;
    }
    switch (entry.type) {
    case CallbackTypes::RewardedOpened:
        OnRewardedAdOpened.Raise();
        break;
    case CallbackTypes::RewardedReward:
        // Only marks the reward; the owner's callback waits for the close. A close without this
        // mark ends as a failure.
        _successRewardedVideo = true;
        RewardedVideoAdReward.Raise();
        break;
    case CallbackTypes::RewardedClosed: {
        // Read before EndRewarded, which resets the flag.
        const bool success = _successRewardedVideo;
        if (success && RewardedResetsInterstitial()) RestartInterstitialTimer();
        EndRewarded(success);
        OnRewardedAdClosed.Raise();
        break;
    }
    case CallbackTypes::RewardedShowFailed:
        EndRewarded(false);
        break;
    case CallbackTypes::RewardedAvailable:
        RewardedVideoAvailabilityChanged.Raise(true);
        break;
    case CallbackTypes::RewardedNotAvailable:
        RewardedVideoAvailabilityChanged.Raise(false);
        break;
    case CallbackTypes::InterstitialOpened:
        InterstitialAdOpened.Raise();
        break;
    case CallbackTypes::InterstitialClosed: {
        // Reset first, so a second close of the same ad is dropped as stale.
        _interstitialRequest = 0;
        // A show that failed ends the ad on screen but is no completed interstitial.
        if (entry.failedShow) break;
        RestartInterstitialTimer();
        // A copy, because a handler may begin another interstitial and overwrite the stored place
        // while the event is being raised.
        const std::string place = _interstitialPlaceId;
        InterstitialAdClosed.Raise(place);
        break;
    }
    case CallbackTypes::RewardedEnded:
        break;
    }
}

} // namespace Modules::Mediation
