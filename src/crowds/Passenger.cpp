// Passenger walking, sitting and figure scatter.
#include "crowds/Passenger.h"

#include "crowds/PassengerInternal.h"
#include "platform/object.h"
#include "platform/random.h"

#include <cmath>

// Runs a passenger's move on one clock. MoveTo stores the endpoints, timings and callback, then
// repeated UpdatePassenger calls carry the clock through the delay, the walk and the arrival.
// Initialize has to come first, because sitting and standing loop over the figures it collects.
void Passenger::Initialize() {
    _passengerInternals = gameObject().GetComponentsInChildren<PassengerInternal>(true);
    for (PassengerInternal* figure : _passengerInternals) {
        const float r = RADIUS * std::sqrt(platform::Random::Value());
        const float a = platform::Random::Value() * 6.2831855f;
        figure->transform().SetLocalPosition({r * std::cos(a), 0.0f, r * std::sin(a)});
    }
    _isInitialized = true;
}

void Passenger::MoveTo(platform::Vector3 targetPosition, float duration,
                       PassengerCallback onComplete, float delay) {
    StandUp();
    _onComplete = std::move(onComplete);
    // A zero duration makes the update skip the walking branch and go straight to arrival, so the
    // division there never sees zero.
    _duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    _startPosition = transform().position();
    _targetPosition = targetPosition;
    _currentTime = 0.0f;
    _currentDelay = std::isfinite(delay) ? delay : 0.0f;
    _isActive = true;
}

void Passenger::UpdatePassenger(float deltaTime, float timeScale) {
    _timeScale = timeScale;
    if (!_isActive) return;
    if (_currentTime >= _currentDelay) {
        if (OnStartMove) {
            // The slot is emptied before the call so the callback can fill it again. The callback
            // may also stop the move, which is why the active flag is checked once more
            // afterwards.
            PassengerCallback started = std::move(OnStartMove);
            OnStartMove = nullptr;
            started(this);
            if (!_isActive) return;
        }
        if (_currentTime < _duration + _currentDelay) {
            // With a delay of 0.5 and a duration of 2, a clock of 1.0 gives 0.25, a quarter of the
            // way.
            const float s = (_currentTime - _currentDelay) / _duration;
            transform().SetPosition(_startPosition + (_targetPosition - _startPosition) * s);
            _currentTime += deltaTime * timeScale;
        } else {
            transform().SetPosition(_targetPosition);
            // The move is closed and its callback taken out before the call, so the callback can
            // start the next leg with MoveTo and nothing here overwrites it.
            _isActive = false;
            PassengerCallback done = std::move(_onComplete);
            _onComplete = nullptr;
            if (done) done(this);
        }
    } else {
        _currentTime += deltaTime * timeScale;
    }
}

void Passenger::SitDown() {
    _isSitting = true;
    for (PassengerInternal* figure : _passengerInternals) {
        figure->SetAnimated(false);
        figure->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        // World left.
        figure->transform().SetRotation(
            glm::angleAxis(-1.5707964f, platform::Vector3(0.0f, 1.0f, 0.0f)));
    }
}

void Passenger::StandUp() {
    _isSitting = false;
    for (PassengerInternal* figure : _passengerInternals) {
        figure->SetAnimated(true);
        figure->transform().SetLocalRotation(platform::QUATERNION_IDENTITY);
    }
}

// Both callbacks are dropped so that a reused passenger cannot call back into its former owner.
void Passenger::OnReturnToPool() {
    _isActive = false;
    _onComplete = nullptr;
    OnStartMove = nullptr;
    _state = State::Pooled;
}
