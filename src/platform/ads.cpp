// The advertising SDK seam and its stand-in: loads finish at the next frame's Update, a show
// plays for the set duration and then answers with the outcome its source names.
#include "platform/ads.h"

#include "platform/log.h"
#include "platform/time.h"

namespace platform {
namespace {
constexpr const char* TAG = "ads-sdk";
// Borrowed, not owned: nothing here deletes it, so an installed SDK must outlive its use or be
// replaced first.
AdsSdk* gSdk = nullptr;

const char* KindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}
} // namespace

void SetAdsSdk(AdsSdk* sdk) {
    gSdk = sdk;
}

AdsSdk& GetAdsSdk() {
    return gSdk != nullptr ? *gSdk : AdsStandIn::Instance();
}

AdsStandIn& AdsStandIn::Instance() {
    static AdsStandIn standIn;
    return standIn;
}

// The outcome source and the show duration are kept, so a test that changed them has to set them
// back itself.
void AdsStandIn::Reset() {
    _initialized = false;
    _initPending = false;
    for (int i = 0; i < 2; ++i) {
        _loadPending[i] = false;
        _loaded[i] = false;
        _loads[i] = 0;
    }
    _showing = false;
    _calls.clear();
    OnSdkInitialized.Clear();
    OnAdDisplayed.Clear();
    OnAdHidden.Clear();
    OnRewardReceived.Clear();
    OnAdLoaded.Clear();
    OnAdLoadFailed.Clear();
    OnAdDisplayFailed.Clear();
}

void AdsStandIn::Record(std::string call) {
    Log::Info(TAG, call);
    // A long run keeps its recent calls only.
    if (_calls.size() >= 4096) _calls.erase(_calls.begin(), _calls.begin() + 2048);
    // When 4096 entries are reached the oldest 2048 go first, so the record then holds 2049. Load
    // counts live in _loads and are not affected by the trimming.
    _calls.push_back(std::move(call));
}

void AdsStandIn::Initialize(const std::string& sdkKey) {
    Record(fmt::format("initialize (key of {} characters)", sdkKey.size()));
    _initPending = true;
}

void AdsStandIn::SetHasUserConsent(bool consent) {
    Record(fmt::format("user consent {}", consent));
}

void AdsStandIn::SetIsAgeRestrictedUser(bool restricted) {
    Record(fmt::format("age restricted {}", restricted));
}

void AdsStandIn::Load(AdKind kind, const std::string& adUnitId) {
    Record(fmt::format("load {} {}", KindName(kind), adUnitId));
    ++_loads[Index(kind)];
    // One flag per kind: two loads before the next Update count as two in _loads but get a single
    // answer.
    _loadPending[Index(kind)] = true;
}

bool AdsStandIn::IsReady(AdKind kind, const std::string&) const {
    // The unit id is ignored, as readiness is kept per kind. The outcome is asked again here so
    // that a switch to Unavailable hides a loaded ad even before Update expires it.
    return _loaded[Index(kind)] && Outcome() != AdsOutcome::Unavailable;
}

void AdsStandIn::Show(AdKind kind, const std::string& adUnitId) {
    Record(fmt::format("show {} {}", KindName(kind), adUnitId));
    if (_showing) {
        // One full-screen ad at a time, as the real SDK refuses a second.
        OnAdDisplayFailed.Raise(kind, -23);
        return;
    }
    if (!_loaded[Index(kind)]) {
        OnAdDisplayFailed.Raise(kind, -24);
        return;
    }
    // A show uses up its ad, so the next one of this kind needs another Load.
    _loaded[Index(kind)] = false;
    _showing = true;
    _showingKind = kind;
    _showFrame = Time::frameCount();
    _showTime = Time::unscaledTimeAsDouble();
}

void AdsStandIn::CreateBanner(const std::string& adUnitId, const std::string& position,
                              const std::string& background) {
    Record(fmt::format("banner create {} at {} on {}", adUnitId, position, background));
}

void AdsStandIn::ShowBanner(const std::string& adUnitId) {
    Record(fmt::format("banner show {}", adUnitId));
}

void AdsStandIn::DestroyBanner(const std::string& adUnitId) {
    Record(fmt::format("banner destroy {}", adUnitId));
}

void AdsStandIn::Update() {
    if (_initPending) {
        _initPending = false;
        _initialized = true;
        OnSdkInitialized.Raise();
    }
    // Read once, so loads and a show answered in the same Update get the same outcome. For a show,
    // the outcome at its end counts, not the one in force when it began.
    const AdsOutcome outcome = Outcome();
    for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
        const int i = Index(kind);
        // No fill: a loaded ad expires, as a real network's does when it has nothing to serve.
        if (outcome == AdsOutcome::Unavailable && _loaded[i] && !_loadPending[i]) {
            _loaded[i] = false;
            OnAdLoadFailed.Raise(kind, -1);
            continue;
        }
        if (!_loadPending[i]) continue;
        // Cleared before the events are raised, so a listener that asks for another load sets it
        // anew for a later Update.
        _loadPending[i] = false;
        if (outcome == AdsOutcome::Unavailable) {
            OnAdLoadFailed.Raise(kind, -1);
        } else {
            _loaded[i] = true;
            OnAdLoaded.Raise(kind);
        }
    }
    if (!_showing) return;
    // With a duration of 0 the time test passes at once; the frame test is what holds a show begun
    // in frame 10 until frame 11.
    const bool played = Time::frameCount() > _showFrame &&
                        Time::unscaledTimeAsDouble() - _showTime >= _showDuration;
    if (!played) return;
    // The state is released and the kind copied before any event, so a listener can start the next
    // show without being refused and without changing the kind reported below.
    _showing = false;
    const AdKind kind = _showingKind;
    switch (outcome) {
    case AdsOutcome::Grant:
        OnAdDisplayed.Raise(kind);
        // The reward is raised before the ad is reported hidden, so a listener that settles the
        // result on hiding already knows whether it was earned.
        if (kind == AdKind::Rewarded) OnRewardReceived.Raise();
        OnAdHidden.Raise(kind);
        break;
    case AdsOutcome::Closed:
        OnAdDisplayed.Raise(kind);
        OnAdHidden.Raise(kind);
        break;
    case AdsOutcome::Fail:
    case AdsOutcome::Unavailable:
        OnAdDisplayFailed.Raise(kind, -5);
        break;
    }
}

} // namespace platform
