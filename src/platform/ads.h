// The advertising mediation SDK seam: initialise with a key, consent flags, load / is-ready /
// show of rewarded and interstitial ads by ad unit id, a banner, and the SDK's callbacks. A port
// installs its own AdsSdk (SetAdsSdk) from a sibling file; the default is the local stand-in,
// which answers every show with the outcome its source names and records its calls.
#pragma once

#include "platform/event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class AdKind : std::uint8_t { Rewarded, Interstitial };

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // The key is a secret of the publisher's account: implementations never log it.
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;

    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void Show(AdKind kind, const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, const std::string& position,
                              const std::string& background) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    // Called once per frame on the frame thread; an SDK that delivers on its own does nothing.
    virtual void Update() {}

    // Callbacks. A real SDK may raise them from any thread; listeners must only queue work.
    Event<> OnSdkInitialized;
    Event<AdKind> OnAdDisplayed;
    Event<AdKind> OnAdHidden;
    Event<> OnRewardReceived;
    Event<AdKind> OnAdLoaded;
    Event<AdKind, int> OnAdLoadFailed;
    Event<AdKind, int> OnAdDisplayFailed;
};

// The process-wide SDK; null restores the stand-in.
void SetAdsSdk(AdsSdk* sdk);
AdsSdk& GetAdsSdk();

// How the stand-in answers a show (and, for Unavailable, every load).
enum class AdsOutcome : std::uint8_t { Grant, Fail, Unavailable, Closed };

class AdsStandIn : public AdsSdk {
public:
    using OutcomeSource = AdsOutcome (*)();

    static AdsStandIn& Instance();

    // Where the answer comes from (the game's scripted outcome); null answers Grant.
    void SetOutcomeSource(OutcomeSource source) { _source = source; }
    AdsOutcome Outcome() const { return _source != nullptr ? _source() : AdsOutcome::Grant; }
    // Unscaled seconds a show plays before it answers; 0 answers on the next frame.
    void SetShowDuration(float seconds) { _showDuration = seconds > 0.0f ? seconds : 0.0f; }
    float ShowDuration() const { return _showDuration; }
    // An ad on screen (shown and not yet answered).
    bool IsShowing() const { return _showing; }
    AdKind ShowingKind() const { return _showingKind; }

    // Forgets loads, the show in progress, the record and the listeners (tests).
    void Reset();

    // Every call, in order ("load rewarded unit", "show interstitial unit", ...).
    const std::vector<std::string>& Calls() const { return _calls; }
    int LoadCount(AdKind kind) const { return _loads[Index(kind)]; }

    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return _initialized; }
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void Show(AdKind kind, const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, const std::string& position,
                      const std::string& background) override;
    void ShowBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void Update() override;

private:
    static int Index(AdKind kind) { return kind == AdKind::Rewarded ? 0 : 1; }
    void Record(std::string call);

    OutcomeSource _source = nullptr;
    float _showDuration = 0.0f;
    bool _initialized = false;
    bool _initPending = false;
    bool _loadPending[2] = {false, false};
    bool _loaded[2] = {false, false};
    int _loads[2] = {0, 0};
    bool _showing = false;
    AdKind _showingKind = AdKind::Rewarded;
    std::int64_t _showFrame = 0;
    double _showTime = 0.0;
    std::vector<std::string> _calls;
};

} // namespace platform
