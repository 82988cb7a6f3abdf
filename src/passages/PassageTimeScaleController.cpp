// Taps, the slide back to normal speed and the consumer list of one passage scene.
#include "passages/PassageTimeScaleController.h"

#include "boosters/BoosterAutotap.h"
#include "boosters/ContinentBoostersController.h"
#include "core/GameEvents.h"
#include "events/GameEvent.h"
#include "passages/PassagesManager.h"
#include "platform/log.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "ui/GameScreen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Keeps a speed-up factor between 0 and 1 that taps raise and time lowers, and pushes each change
// to the registered consumers. Screen taps count only while this passage is the current one;
// autotap booster taps go straight to Tap. From there SetFactor clamps and stores the value and
// Notify spreads it, while Update carries the slide on frame by frame. Subscriptions come in two
// groups, one made by Initialize and one by OnEnable. OnDisable drops both, and OnEnable restores
// only its own.
constexpr const char* TAG = "timescale";

bool ApproximatelyEqual(float a, float b) {
    // The tolerance scales with the larger value: near 0.5 it is about 5e-7. The tiny floor
    // matters for two zeros, where the relative part is 0 and the strict < below would call them
    // different.
    const float bound = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < bound;
}

} // namespace

void PassageTimeScaleController::Initialize(ActivePassageComponent* passage,
                                            ContinentBoostersController* boosters) {
    // A repeated call must let go first, because the pointer to the previous boosters controller
    // is overwritten below and its handlers could no longer be removed.
    if (_initialized) DropInitializationSubscriptions();
    _passage = passage;
    // With a null passage the reference binds to an empty temporary, which it keeps alive until
    // the function ends.
    const std::string& id = passage ? passage->PassageId() : std::string();
    if (_tapsToMaxFactor <= 0) {
        platform::Log::Errorf(TAG, "passage '{}': _tapsToMaxFactor {} is not positive; 1 is used",
                              id, _tapsToMaxFactor);
        _tapsToMaxFactor = 1;
    }
    // Ten taps to the maximum give steps of 0.1, four give 0.25. The guard above rules out a
    // division by zero.
    _tapFactorIncrementation = 1.0f / static_cast<float>(_tapsToMaxFactor);
    // An infinite time would make every slide ratio 0, so the factor would never come down.
    if (!std::isfinite(_reduceToDefaultFactorTime)) {
        platform::Log::Errorf(
            TAG, "passage '{}': _reduceToDefaultFactorTime is not finite; 0 is used", id);
        _reduceToDefaultFactorTime = 0.0f;
    }
    // A running autotap booster taps every passage scene of the continent, current or not.
    _continentBoostersController = boosters;
    if (_continentBoostersController != nullptr) {
        // The activation event reports only later boosters, so one that is already running is
        // looked up here. A null result simply means nothing to follow.
        FollowAutotap(dynamic_cast<BoosterAutotap*>(
            _continentBoostersController->FindRunning(BoosterType::Autotap)));
        _continentBoostersController->OnBoosterActivated.Add(
            this, &PassageTimeScaleController::OnBoosterActivated);
        _continentBoostersController->OnBoosterDiactivated.Add(
            this, &PassageTimeScaleController::OnBoosterDiactivated);
    }
    PassagesManager::OnActivePassageChanged.Add(
        this, &PassageTimeScaleController::OnActivePassageChanged);
    GameScreen::OnTapButtonClicked.Add(this, &PassageTimeScaleController::OnTapButtonClicked);
    // The change event covers later switches only, so the present state is read once. The null
    // test keeps a missing passage from matching a missing current one.
    _isActive = passage != nullptr && PassagesManager::CurrentActivePassage() == passage;
    _initialized = true;
}

void PassageTimeScaleController::DropInitializationSubscriptions() {
    if (!_initialized) return;
    // Has to go through FollowAutotap so that Tap is also removed from the booster's own event.
    FollowAutotap(nullptr);
    if (_continentBoostersController != nullptr) {
        _continentBoostersController->OnBoosterActivated.Remove(
            this, &PassageTimeScaleController::OnBoosterActivated);
        _continentBoostersController->OnBoosterDiactivated.Remove(
            this, &PassageTimeScaleController::OnBoosterDiactivated);
    }
    PassagesManager::OnActivePassageChanged.Remove(
        this, &PassageTimeScaleController::OnActivePassageChanged);
    GameScreen::OnTapButtonClicked.Remove(this, &PassageTimeScaleController::OnTapButtonClicked);
    _continentBoostersController = nullptr;
    _initialized = false;
}

void PassageTimeScaleController::OnEnable() {
    // The flag keeps a second enable from adding the four handlers again.
    if (_enabledSubscribed) return;
    GameEvents::OnGamePaused.Add(this, &PassageTimeScaleController::OnGamePaused);
    GameEvents::OnGameResumed.Add(this, &PassageTimeScaleController::OnGameResumed);
    GameEvents::OnGameEventStarted.Add(this, &PassageTimeScaleController::OnGameEventStarted);
    GameEvents::OnGameEventEnded.Add(this, &PassageTimeScaleController::OnGameEventEnded);
    _enabledSubscribed = true;
}

void PassageTimeScaleController::OnDisable() {
    if (_enabledSubscribed) {
        GameEvents::OnGamePaused.Remove(this, &PassageTimeScaleController::OnGamePaused);
        GameEvents::OnGameResumed.Remove(this, &PassageTimeScaleController::OnGameResumed);
        GameEvents::OnGameEventStarted.Remove(this,
                                              &PassageTimeScaleController::OnGameEventStarted);
        GameEvents::OnGameEventEnded.Remove(this, &PassageTimeScaleController::OnGameEventEnded);
        _enabledSubscribed = false;
    }
    DropInitializationSubscriptions();
    // Ends the slide without a notification: the factor keeps its last value.
    _isReducing = false;
}

void PassageTimeScaleController::OnDestroy() {
    OnDisable();
    // Consumers forget this provider and never call into it afterwards.
    std::vector<IPassageTimeScaleConsumer*> consumers;
    // Emptying the member before the callbacks means a consumer that calls OnRemoved in response
    // can't disturb the list being walked.
    consumers.swap(_passageTimeScaleConsumers);
    for (IPassageTimeScaleConsumer* c : consumers) c->OnProviderDestroyed(this);
    // Clears the link only if it still points here, so a provider set in the meantime stays in
    // place.
    if (_passage != nullptr && _passage->TimeScaleProvider() == this)
        _passage->SetTimeScaleProvider(nullptr);
}

void PassageTimeScaleController::OnRegistered(IPassageTimeScaleConsumer* consumer) {
    if (consumer == nullptr) return;
    if (std::find(_passageTimeScaleConsumers.begin(), _passageTimeScaleConsumers.end(), consumer) !=
        _passageTimeScaleConsumers.end())
        return;
    _passageTimeScaleConsumers.push_back(consumer);
    // A late consumer would otherwise not learn the current factor until its next change. The
    // pause state is passed on for the same reason.
    consumer->OnTimeScaleFactorUpdate(_currentTimeScaleFactor);
    if (_isPause) consumer->Pause();
}

void PassageTimeScaleController::OnRemoved(IPassageTimeScaleConsumer* consumer) {
    std::erase(_passageTimeScaleConsumers, consumer);
}

// Raises the factor one step and starts the slide over at full length. With a 2 second slide, a
// tap from 0.3 to 0.4 is back at 0.2 after one second.
void PassageTimeScaleController::Tap() {
    SetFactor(_currentTimeScaleFactor + _tapFactorIncrementation);
    // The slide restarts from the new value; its first step leaves the factor where the tap
    // put it, the next ones run once per frame from the following frame on.
    _isReducing = true;
    // Taken after SetFactor, so it is the clamped value: a tap at 1.0 slides from 1.0, not from
    // 1.1.
    _reduceStart = _currentTimeScaleFactor;
    _reduceTime = 0.0f;
    // Lets Update skip the frame of the tap, whose step is already done below.
    _reduceStartFrame = platform::Time::frameCount();
    ReduceStep();
}

void PassageTimeScaleController::Update() {
    if (!_isReducing || platform::Time::frameCount() == _reduceStartFrame) return;
    ReduceStep();
}

void PassageTimeScaleController::ReduceStep() {
    // A slide time of 0 (or less) has no span to interpolate over: 0 from the next step on.
    if (_reduceToDefaultFactorTime > 0.0f && _reduceTime <= _reduceToDefaultFactorTime) {
        // Linear from the start value to 0: start 0.4, span 2 and elapsed 0.5 give 0.4 - 0.4 *
        // 0.25 = 0.3.
        SetFactor(_reduceStart +
                  (0.0f - _reduceStart) * (_reduceTime / _reduceToDefaultFactorTime));
        // Time advances after its use, so the first step runs at elapsed 0 and keeps the tapped
        // value.
        _reduceTime += platform::Time::deltaTime();
        return;
    }
    if (_reduceTime <= 0.0f && _reduceToDefaultFactorTime <= 0.0f) {
        // The routine's first step: the factor stays where the tap put it for this frame.
        _reduceTime += std::max(platform::Time::deltaTime(), FLT_MIN);
        return;
    }
    // Frames rarely land exactly on the end of the span, so the final 0 is set explicitly once the
    // time has run past it.
    SetFactor(0.0f);
    _isReducing = false;
}

void PassageTimeScaleController::SetFactor(float value) {
    // Must precede the clamp, which lets NaN through because its comparisons are false.
    if (!std::isfinite(value)) value = 0.0f;
    // Clamped before the comparison, so taps past the cap notify nobody.
    value = std::clamp(value, 0.0f, 1.0f);
    if (ApproximatelyEqual(value, _currentTimeScaleFactor)) return;
    // Stored before notifying, so a consumer that reads the factor in its callback sees the new
    // value.
    _currentTimeScaleFactor = value;
    Notify(_currentTimeScaleFactor);
}

void PassageTimeScaleController::Notify(float factor) {
    // A consumer may register or leave while hearing the change: walk a snapshot. The shared
    // buffer serves the outermost walk; a nested one copies.
    if (_notifyDepth == 0) {
        _notifySnapshot.assign(_passageTimeScaleConsumers.begin(),
                               _passageTimeScaleConsumers.end());
        // Raised only after the buffer is filled. A change made from inside a callback then takes
        // the copying path below and leaves the buffer being walked alone.
        ++_notifyDepth;
        for (IPassageTimeScaleConsumer* c : _notifySnapshot) {
            // A consumer removed earlier in this walk is still in the snapshot, so membership is
            // tested again before each call.
            if (std::find(_passageTimeScaleConsumers.begin(), _passageTimeScaleConsumers.end(),
                          c) != _passageTimeScaleConsumers.end())
                c->OnTimeScaleFactorUpdate(factor);
        }
        --_notifyDepth;
        return;
    }
    const std::vector<IPassageTimeScaleConsumer*> snapshot = _passageTimeScaleConsumers;
    for (IPassageTimeScaleConsumer* c : snapshot) c->OnTimeScaleFactorUpdate(factor);
}

void PassageTimeScaleController::OnTapButtonClicked() {
    if (!_isActive) return;
    Tap();
    platform::Log::Infof(TAG, "passage '{}': tap, speed-up factor {:.2f}",
                         _passage ? _passage->PassageId() : std::string(), _currentTimeScaleFactor);
}

void PassageTimeScaleController::OnActivePassageChanged(ActivePassageComponent* const& passage) {
    // Taps on the button count from the next click on; a slide already under way continues after
    // the passage is left.
    _isActive = passage != nullptr && passage == _passage;
}

void PassageTimeScaleController::FollowAutotap(BoosterAutotap* booster) {
    // Without this return, hearing of the same booster twice would remove and add the handler for
    // nothing.
    if (booster == _boosterAutotap) return;
    if (_boosterAutotap != nullptr)
        _boosterAutotap->OnAutoTap.Remove(this, &PassageTimeScaleController::Tap);
    _boosterAutotap = booster;
    if (_boosterAutotap != nullptr)
        _boosterAutotap->OnAutoTap.Add(this, &PassageTimeScaleController::Tap);
}

void PassageTimeScaleController::OnBoosterActivated(IBooster* const& booster) {
    // Other booster kinds fail the cast and are ignored. A different autotap replaces the one
    // followed before.
    if (auto* autotap = dynamic_cast<BoosterAutotap*>(booster)) FollowAutotap(autotap);
}

void PassageTimeScaleController::OnBoosterDiactivated(IBooster* const& booster) {
    // A finished booster is retired by its controller: stop listening before it goes.
    if (booster != nullptr && booster == _boosterAutotap) FollowAutotap(nullptr);
}

void PassageTimeScaleController::OnGamePaused() {
    // Set before the walk, so a consumer that registers during it is paused by OnRegistered
    // although the copied list lacks it.
    _isPause = true;
    for (IPassageTimeScaleConsumer* c : std::vector(_passageTimeScaleConsumers)) c->Pause();
}

void PassageTimeScaleController::OnGameResumed() {
    // Cleared first, so a consumer joining during the walk isn't paused by OnRegistered.
    _isPause = false;
    for (IPassageTimeScaleConsumer* c : std::vector(_passageTimeScaleConsumers)) c->Resume();
}

// A rain cloud marks taps as disabled; the flag is recorded, taps are not gated.
void PassageTimeScaleController::OnGameEventStarted(GameEvent* const& gameEvent) {
    if (gameEvent != nullptr && gameEvent->EventType() == PassageEventType::Cloud)
        _isTapDisable = true;
}

void PassageTimeScaleController::OnGameEventEnded(GameEvent* const& gameEvent) {
    // Other events that end while a cloud lasts leave the mark set.
    if (gameEvent != nullptr && gameEvent->EventType() == PassageEventType::Cloud)
        _isTapDisable = false;
}
