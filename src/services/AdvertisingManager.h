// The game-facing advertising singleton with a scripted stand-in for the mediation SDK: a
// rewarded request is answered by the scripted outcome on the next frame, and its callbacks reach
// the game one per frame, as the real adapter queues them. A new request replaces a pending one.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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

// How the stand-in answers the next requests.
enum class VideoOutcome { Grant, Fail, Unavailable };

class AdvertisingManager : public platform::Component {
public:
    // The first live manager; a later copy removes itself.
    static AdvertisingManager* Instance();

    // Overrides the outcome the scripted input chose ("video" steps); none = follow the script.
    static void SetOutcome(std::optional<VideoOutcome> outcome);
    static VideoOutcome Outcome();
    // How long a requested video plays before it answers, in unscaled seconds: 0 (headless)
    // answers on the next frame; the window plays one second behind the "VIDEO" overlay.
    static void SetVideoDuration(float seconds);
    static float VideoDuration();

    void Initialize();
    bool IsRewardedVideoAvailable() const;
    // `callback` runs only if the video grants its reward, on a later frame. `onFailed` runs
    // when the request ends without a reward: unavailable (at once), failed, closed early, or
    // replaced by a newer request.
    void ShowRewardedVideo(std::function<void()> callback, const std::string& placeId,
                           std::function<void()> onFailed = {});
    void ShowInterstitial(const std::string& placeId);
    // A video is on screen (requested and not yet closed); full-screen ads swallow input.
    bool IsShowingVideo() const { return _pendingRequest != 0; }
    // An interstitial is on screen (shown and its close not yet handled).
    bool IsShowingInterstitial() const { return _showingInterstitial; }

    platform::Event<bool> OnRewardedVideoAvailabilityChanged;
    static inline platform::Event<std::string> OnRewardedComplete;
    static inline platform::Event<std::string> OnInterstitialComplete;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Queued {
        CallbackTypes type;
        std::uint64_t request;
    };
    void Enqueue(CallbackTypes type, std::uint64_t request);
    void Dispatch(const Queued& entry);

    std::string _rewardPlaceId;
    std::string _interstitialPlaceId;
    std::function<void()> _actionCallback;
    std::function<void()> _failedCallback;
    // Fixed ring: the stand-in never queues more than a request's worth of entries.
    std::array<Queued, 16> _queue{};
    std::size_t _queueHead = 0;
    std::size_t _queueCount = 0;
    std::uint64_t _nextRequest = 1;
    std::uint64_t _pendingRequest = 0;
    std::int64_t _requestFrame = -1;
    double _requestTime = 0.0;
    VideoOutcome _requestOutcome = VideoOutcome::Grant;
    bool _answered = true;
    bool _successRewardedVideo = false;
    bool _isInterstitialOn = true;
    bool _showingInterstitial = false;
    bool _lastAvailable = true;
    bool _registered = false;
};

} // namespace QuaveloAdvertising
