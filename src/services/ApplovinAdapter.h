// The advertising module on the mediation SDK seam (`platform::AdsSdk`): loads both ad kinds at
// Init, retries failed loads with a capped exponential back-off (one load in flight and one
// retry pending per kind, however often the game asks), paces interstitials by unscaled time,
// and reloads after every hidden or failed ad.
#pragma once

#include "platform/ads.h"
#include "platform/content_json.h"
#include "services/Advertising.h"

#include <string>

namespace Modules::ApplovinSDK {

// Editor fields (content/Services/Advertising.json; keys without the underscore).
struct ApplovinSettings {
    std::string MaxSdkKey;
    std::string RewardedAdUnitIdiOS;
    std::string InterstitialAdUnitIdiOS;
    std::string BannerAdUnitIdiOS;
    std::string RewardedAdUnitIdAndroid;
    std::string InterstitialAdUnitIdAndroid;
    std::string BannerAdUnitIdAndroid;
    std::string _bannerPosition = "BottomCenter";
    std::string _bannerBackground = "#000000";
    bool _enableBanner = false;
    bool _loadBannerAtStart = false;
    int _interstitialTimer = 60;
    bool _rewardedResetsInterstitial = true;
    // A bare adapter (no authored settings, as in tests) starts by itself.
    bool _autoInitialize = true;
};

void ReadContent(const platform::ContentReader& r, ApplovinSettings& out);

class ApplovinAdapter : public Modules::Mediation::Advertising {
public:
    static constexpr const char* SETTINGS_ASSET = "Services/Advertising";
    // Longest wait between load attempts: 2^6 s.
    static constexpr int MAX_BACKOFF_EXPONENT = 6;

    void Configure(const ApplovinSettings& settings);
    const ApplovinSettings& Settings() const { return _settings; }

    void Init() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::function<void()> callback, const std::string& placement,
                           std::function<void()> onFailed) override;
    Modules::Mediation::ShowResult ShowInterstitial(const std::string& placeId) override;
    void LoadBanner() override;
    void SetInterstitialTimer(int seconds) override { _settings._interstitialTimer = seconds; }
    int GetInterstitialTimer() const override { return _settings._interstitialTimer; }
    void SetIsAgeRestrictedUser(bool restricted);
    void DestroyBanner();

    bool IsInitialized() const { return _initCalled; }
    // Unscaled seconds since start-up before which no interstitial shows.
    double TimeNextInterstitialAllowed() const { return _timeNextInterstitialAllowed; }
    int RetryAttempt(platform::AdKind kind) const { return _state[Index(kind)].attempts; }
    // Restarts the pause: now + seconds.
    void RestartInterstitialTimer(int seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void RestartInterstitialTimer() override { RestartInterstitialTimer(GetInterstitialTimer()); }
    bool RewardedResetsInterstitial() const override {
        return _settings._rewardedResetsInterstitial;
    }

private:
    struct LoadState {
        bool inFlight = false;
        double retryAt = -1.0;
        int attempts = 0;
    };
    static int Index(platform::AdKind kind) { return kind == platform::AdKind::Rewarded ? 0 : 1; }
    const std::string& UnitId(platform::AdKind kind) const;
    void Subscribe();
    void Unsubscribe();
    void Load(platform::AdKind kind);
    void OnSdkInitialized();
    void OnLoaded(platform::AdKind kind);
    void OnLoadFailed(platform::AdKind kind, int code);
    void OnDisplayed(platform::AdKind kind);
    void OnHidden(platform::AdKind kind);
    void OnDisplayFailed(platform::AdKind kind, int code);

    ApplovinSettings _settings;
    std::string _rewardedAdUnitId;
    std::string _interstitialAdUnitId;
    std::string _bannerAdUnitId;
    LoadState _state[2];
    double _timeNextInterstitialAllowed = -1.0;
    std::uint64_t _showingRewarded = 0;
    std::uint64_t _showingInterstitial = 0;
    platform::AdsSdk* _subscribed = nullptr;
    bool _initCalled = false;
    bool _sdkReady = false;
    bool _started = false;
};

} // namespace Modules::ApplovinSDK
