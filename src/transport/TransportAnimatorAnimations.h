// Animation sets that drive an animator on the body: bounces when passengers board or leave
// (helicopter, UFO, funicular, a boat's animator), a helicopter's take-off and landing along its
// circular path, a balloon's lift and landing, and a boat's paddle wheels.
#pragma once

#include "transport/ITransportAnimations.h"

#include <string>
#include <vector>

namespace platform {
// Turns passenger and movement calls on a vehicle into triggers on one animator. The boat and UFO
// sets send a single trigger through Fire for both boarding and leaving, while the helicopter set
// passes both through Bounce, which the plane set inherits and extends with flight state. The
// plane and balloon sets also keep a pointer to a movement controller, take distance or progress
// reports and have their own Update, so their private flags carry the state from StartMove and
// StopMove to the later calls.
class Animator;
class GameObject;
} // namespace platform
class TransportBezierCircleMovementController;
class EllipseMovementBalloonController;

class TransportAnimatorAnimations : public TransportBaseAnimations {
public:
    platform::Animator* _animator = nullptr;

protected:
    platform::Animator* AnimatorOf();
    void Fire(const char* trigger);
};

class TransportBoatUnityAnimations : public TransportAnimatorAnimations {
public:
    void RecievePassenger() override { Fire("Bounce"); }
    void Release() override { Fire("Bounce"); }
};

// The trigger is looked up by its text, so the spelling "Recieve" has to stay the same here and in
// the animator asset.
class TransportUFOAnimations : public TransportAnimatorAnimations {
public:
    void RecievePassenger() override { Fire("Recieve"); }
    void Release() override { Fire("Recieve"); }
};

class TransportFunicularAnimations : public TransportAnimatorAnimations {
public:
    void RecievePassenger() override;
    void Release() override;
    void StartMove() override;

    // Both names are per-object fields, not literals as in the boat and UFO sets, so one funicular
    // can use other trigger names without a new class.
    std::string _bounceTriggerName = "Bounce";
    std::string _stopBounceTriggerName = "StopBounce";
};

class TransportHelicopterAnimations : public TransportAnimatorAnimations {
public:
    static constexpr float BOUNCE_DELAY = 0.2f;
    void RecievePassenger() override { Bounce(); }
    void Release() override { Bounce(); }

protected:
    // "Recieve" at most once per BOUNCE_DELAY of real time.
    void Bounce();
    // Starts far in the past so that the first bounce is not held back by BOUNCE_DELAY.
    float _lastBounce = -1e9f;
};

class TransportPlaneAnimations : public TransportHelicopterAnimations {
public:
    static constexpr float DISTANCE_TO_RISE = 2.5f;
    static constexpr float DISTANCE_TO_LAND = 10.0f;

    void StartMove() override;
    void StopMove() override;
    void OnTimeScaleChanged(float currentTimeScale) override;
    // A remaining-distance report of the circular path.
    void OnRemainDistance(const float& remaining);

    bool IsLanded() const { return _isLanded; }
    bool HasRisen() const { return _hasRisen; }

    void Update() override;
    void OnDestroy() override;

private:
    TransportBezierCircleMovementController* Movement();

    TransportBezierCircleMovementController* _movement = nullptr;
    float _storedScale = 0.5f;
    bool _isStarted = false;
    bool _hasRisen = false;
    // A new plane counts as landed and not risen. The two flags are stored separately, so don't
    // derive one from the other.
    bool _isLanded = true;
};

class TransportBalloonAnimations : public TransportAnimatorAnimations {
public:
    static constexpr float LANDING_BORDER = 0.4f;

    void StartMove() override;
    // Only records the request; the descent itself is left to later calls, so the balloon is not
    // yet down when this returns.
    void StopMove() override { _isLanding = true; }
    void RecievePassenger() override;
    void Release() override;
    void OnTimeScaleChanged(float currentTimeScale) override;
    void OnRemainPath(const float& progress);

    void Update() override;
    void OnDestroy() override;

    // Shown while passengers are aboard; optional.
    platform::GameObject* _crowdFigure = nullptr;

private:
    EllipseMovementBalloonController* Movement();

    EllipseMovementBalloonController* _movement = nullptr;
    bool _isLanding = false;
    bool _passengersAboard = false;
    bool _startPending = false;
};

class TransportWheelBoatAnimations : public TransportAnimatorAnimations {
public:
    static constexpr float MAX_VELOCITY_TIME_SCALE = 10.0f;
    static constexpr float MAX_ANIMATION_TIME_SCALE = 3.0f;
    void StartMove() override;
    void StopMove() override;
    void OnTimeScaleChanged(float currentTimeScale) override;

    std::vector<platform::Animator*> _wheelAnimators;
};
