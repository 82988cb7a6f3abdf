// The boat's tracks.
#include "transport/TransportBoatAnimations.h"

#include "platform/object.h"
#include "platform/skeleton_animation.h"
#include "platform/time.h"
#include "transport/FerryCaptain.h"
#include "transport/TransportBody.h"

#include <algorithm>
#include <cmath>

// Turns the boat's events into skeleton clips: track 0 carries the idle loops and one-shot clips,
// track 1 the upgrade. _isStarted decides which idle follows a boarding clip and whether a new
// time scale applies now or waits for StartMove. Skeleton and Captain look up their component on
// first use and try again while it is null.
platform::SkeletonAnimation* TransportBoatAnimations::Skeleton() {
    if (_skeletonAnimation == nullptr)
        _skeletonAnimation = GetComponent<platform::SkeletonAnimation>();
    return _skeletonAnimation;
}

FerryCaptain* TransportBoatAnimations::Captain() {
    if (_ferryCaptain == nullptr) {
        if (auto* boat = GetComponent<BoatBody>()) _ferryCaptain = boat->_ferryCaptain;
    }
    return _ferryCaptain;
}

void TransportBoatAnimations::Appear() {
    if (auto* s = Skeleton()) {
        s->SetAnimation(0, _appearName, false);
        s->AddAnimation(0, _waitingIdleName, true);
    }
}

void TransportBoatAnimations::StartMove() {
    _isStarted = true;
    if (auto* s = Skeleton()) {
        s->SetAnimation(0, _movingIdleName, true);
        s->TimeScale = _timeScale;
    }
    if (auto* c = Captain()) {
        c->SetTimeScale(_timeScale);
        c->Move();
    }
}

void TransportBoatAnimations::StopMove() {
    _isStarted = false;
    if (auto* s = Skeleton()) {
        s->ClearTrack(1);
        // Only the playback speed returns to 1; _timeScale keeps its value for the next StartMove.
        s->TimeScale = 1.0f;
        s->SetAnimation(0, _waitingIdleName, true);
    }
    if (auto* c = Captain()) {
        c->SetTimeScale(1.0f);
        c->Wait();
    }
}

void TransportBoatAnimations::RecievePassenger() {
    const float now = platform::Time::realtimeSinceStartup();
    // Measured from the last clip played, not the last passenger: arrivals at 0, 0.1 and 0.25 s
    // play the first and third.
    if (now - _lastEnter < RECIEVE_DELAY) return;
    _lastEnter = now;
    ++_enterAnimations;
    if (auto* s = Skeleton()) {
        s->SetAnimation(0, _passengerEnterName, false);
        s->AddAnimation(0, _isStarted ? _movingIdleName : _waitingIdleName, true);
    }
}

void TransportBoatAnimations::OnTimeScaleChanged(float currentTimeScale) {
    // NaN would pass through the clamp below, so the last good scale is kept instead.
    if (!std::isfinite(currentTimeScale)) return;
    _timeScale = std::clamp(currentTimeScale, 0.0f, MAX_TIME_SCALE);
    if (!_isStarted) return;
    if (auto* s = Skeleton()) s->TimeScale = _timeScale;
    if (auto* c = Captain()) c->SetTimeScale(_timeScale);
}

void TransportBoatAnimations::Upgrade() {
    if (auto* s = Skeleton()) s->SetAnimation(1, _upgradeName, false);
}
