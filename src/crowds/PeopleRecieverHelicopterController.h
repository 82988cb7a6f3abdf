// A helicopter unloads facing the exit: it turns about on the pad, lets its passengers out, turns
// back to where it faced and lifts off a moment later.
#pragma once

#include "crowds/PeopleRecieverController.h"
#include "platform/math.h"

class ITransportMovement;

class PeopleRecieverHelicopterController : public PeopleRecieverController {
public:
    static constexpr float LIFT_OFF_DELAY = 0.2f;
    enum class ReleaseState { Idle, TurningOut, Releasing, TurningBack, LiftingOff };

    void Release(TransportCallback onComplete) override;
    ReleaseState CurrentReleaseState() const { return _state; }

    void Update() override;

    float _duration = 0.5f;

private:
    void OnTurnedOut();
    void OnReleased();
    void OnTurnedBack();

    ITransportMovement* _movement = nullptr;
    TransportCallback _onReleaseComplete;
    platform::Vector3 _savedEuler{0.0f};
    float _liftOffLeft = 0.0f;
    ReleaseState _state = ReleaseState::Idle;
};
