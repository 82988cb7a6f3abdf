// The game-facing advertising singleton. Screens call it with a place id; it forwards to the
// advertising module (`ApplovinAdapter` on its own object, over the SDK seam), applies the remote
// pacing values and raises the game's completion events. `SetOutcome` and the scripted "video"
// steps decide how the SDK stand-in answers.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "services/Advertising.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::ApplovinSDK {
class ApplovinAdapter;
struct ApplovinSettings;
} // namespace Modules::ApplovinSDK

namespace QuaveloAdvertising {

// How the stand-in answers the next requests.
enum class VideoOutcome { Grant, Fail, Unavailable, Closed };

class AdvertisingManager : public platform::Component {
public:
    // The first live manager; a later copy removes itself.
    static AdvertisingManager* Instance();

    // Overrides the outcome the scripted input chose ("video" steps); none = follow the script.
    static void SetOutcome(std::optional<VideoOutcome> outcome);
    static VideoOutcome Outcome();
    // How long a requested ad plays before it answers, in unscaled seconds: 0 (headless)
    // answers on the next frame; the window plays one second behind the overlay.
    static void SetVideoDuration(float seconds);
    static float VideoDuration();

    // Starts the SDK through the module's Init; once per run. (The module's availability and
    // close events are relayed from the manager's creation.)
    void Initialize();
    bool IsRewardedVideoAvailable() const;
    // `callback` runs only if the video grants its reward, on a later frame. `onFailed` runs
    // when the request ends without a reward: unavailable (at once), failed, closed early, or
    // replaced by a newer request.
    void ShowRewardedVideo(std::function<void()> callback, const std::string& placeId,
                           std::function<void()> onFailed = {});
    void ShowInterstitial(const std::string& placeId);
    // A rewarded video is on screen (requested and not yet ended).
    bool IsShowingVideo() const;
    // An interstitial is on screen.
    bool IsShowingInterstitial() const;
    // Any full-screen ad is on screen: game sound should be silent and input is swallowed.
    bool IsShowingAd() const { return IsShowingVideo() || IsShowingInterstitial(); }

    Modules::ApplovinSDK::ApplovinAdapter* Adapter() const { return _adapter; }
    // The adapter's authored settings; applied when the adapter is made (or at once).
    void ConfigureAdapter(const Modules::ApplovinSDK::ApplovinSettings& settings);
    bool IsInitialized() const { return _initialized; }
    bool IsInterstitialOn() const { return _isInterstitialOn; }
    int InterstitialTimer() const { return _interstitialTimer; }
    int InterstRewrd() const { return _interstRewrd; }
    // Sets both pauses (after an interstitial and after a rewarded video) and the running one;
    // fixtures that need back-to-back interstitials set 0.
    void SetInterstitialPause(int seconds);

    platform::Event<bool> OnRewardedVideoAvailabilityChanged;
    static inline platform::Event<std::string> OnRewardedComplete;
    static inline platform::Event<std::string> OnInterstitialComplete;
    // Raised with true when a full-screen ad (video or interstitial) comes on screen and with
    // false when it leaves: the cue for audio to go quiet and come back.
    static inline platform::Event<bool> OnAdShowingChanged;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRemoteConfigUpdated();
    void ApplyRemoteInt(const char* key, int& target, bool clampNegative);

    Modules::ApplovinSDK::ApplovinAdapter* _adapter = nullptr;
    std::shared_ptr<const Modules::ApplovinSDK::ApplovinSettings> _pendingSettings;
    std::string _rewardPlaceId;
    std::string _interstitialPlaceId;
    bool _isInterstitialOn = true;
    int _interstitialTimer = 60;
    int _interstRewrd = 120;
    bool _registered = false;
    bool _initialized = false;
    bool _started = false;
    bool _adShowing = false;
    bool _pauseSet = false;
};

} // namespace QuaveloAdvertising
