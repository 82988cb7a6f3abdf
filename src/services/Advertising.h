// The abstract advertising module between the mediation SDK and the game: SDK callbacks become
// queued `CallbackTypes` entries dispatched one per frame on the frame thread, a rewarded
// request keeps its callbacks until it ends exactly once, and every entry carries the request
// it belongs to, so a replaced request's late callbacks can never pay a newer one.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace QuaveloAdvertising {

enum class CallbackTypes : int {
    RewardedOpened = 0,
    RewardedClosed = 1,
    RewardedEnded = 2,
    RewardedReward = 3,
    RewardedShowFailed = 4,
    RewardedAvailable = 5,
    RewardedNotAvailable = 6,
    InterstitialOpened = 7,
    InterstitialClosed = 8,
};

} // namespace QuaveloAdvertising

namespace Modules::Mediation {

using QuaveloAdvertising::CallbackTypes;

// What a show request came to.
enum class ShowResult { Shown, NotReady, Paced, Busy };

class Advertising : public platform::Component {
public:
    static Advertising* Instance() { return _instance; }

    // Slot order as the module defines it.
    virtual void Init() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // `callback` runs once if the video grants its reward; `onFailed` once if the request ends
    // any other way: not available (inside this call), failed, closed early or replaced.
    virtual void ShowRewardedVideo(std::function<void()> callback, const std::string& placement,
                                   std::function<void()> onFailed) = 0;
    virtual ShowResult ShowInterstitial(const std::string& placeId) = 0;
    virtual void LoadBanner() = 0;
    virtual void SetInterstitialTimer(int seconds) = 0;
    virtual int GetInterstitialTimer() const = 0;

    // A rewarded request is pending (shown and not yet ended).
    bool IsRewardedPending() const { return _pendingRequest != 0; }
    // An interstitial is on screen (shown and not yet closed or failed).
    bool IsInterstitialShowing() const { return _interstitialRequest != 0; }
    std::size_t QueuedCount() const;

    platform::Event<> InterstitialAdOpened;
    // The place id of the interstitial that closed.
    platform::Event<std::string> InterstitialAdClosed;
    platform::Event<bool> RewardedVideoAvailabilityChanged;
    platform::Event<> OnRewardedAdOpened;
    platform::Event<> OnRewardedAdClosed;
    platform::Event<> BannerPresented;
    platform::Event<> RewardedVideoAdReward;

    void Awake() override;
    void OnDestroy() override;

protected:
    // Safe from any thread: entries are taken under one lock.
    void Enqueue(CallbackTypes type, std::uint64_t request = 0, bool failedShow = false);
    // Dequeues and dispatches at most one entry (once per frame).
    void DispatchOne();
    // Starts a rewarded request: returns its id after storing the callbacks.
    std::uint64_t BeginRewarded(std::function<void()> callback, std::function<void()> onFailed);
    // Ends a pending rewarded request that never reached the SDK.
    void AbandonRewarded();
    std::uint64_t BeginInterstitial(const std::string& placeId);

    // Hooks of the concrete adapter.
    virtual void RestartInterstitialTimer() = 0;
    virtual bool RewardedResetsInterstitial() const = 0;

    std::uint64_t _pendingRequest = 0;
    std::uint64_t _interstitialRequest = 0;
    bool _successRewardedVideo = false;

private:
    struct Queued {
        CallbackTypes type = CallbackTypes::RewardedEnded;
        std::uint64_t request = 0;
        bool failedShow = false;
    };
    void Dispatch(const Queued& entry);
    void EndRewarded(bool rewarded);

    static inline Advertising* _instance = nullptr;
    std::function<void()> _actionCallback;
    std::function<void()> _failedCallback;
    std::string _interstitialPlaceId;
    std::uint64_t _nextRequest = 1;
    mutable std::mutex _queueLock;
    // Fixed ring: a request never queues more than a handful of entries.
    std::array<Queued, 32> _callbacksToDispatch{};
    std::size_t _queueHead = 0;
    std::size_t _queueCount = 0;
};

} // namespace Modules::Mediation
