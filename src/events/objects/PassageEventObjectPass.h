// The pass event's object (a safe): it crosses the passage along a route drawn from the
// passage's pass helper in exactly the event's life time; a tap stops it and opens the soft
// reward box a moment later, and the box's hide ends it. A route run to its end pays nothing.
#pragma once

#include "events/objects/PassageEventObject.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/routine.h"

#include <deque>
#include <vector>

class ActivePassageEventController;
class GameEventPass;
class TouchDetecter3D;

class PassageEventObjectPass : public PassageEventObject {
public:
    static constexpr const char* OBJECT_NAME = "PassEvent";
    // A target closer than this (heights ignored) counts as reached.
    static constexpr float ARRIVE_DISTANCE = 0.5f;

    PassageEventObjectPass() : PassageEventObject(PassageEventType::Pass) {}

    void Initialize(GameEvent& gameEvent) override;
    void Tap();

    bool IsMoving() const { return _isActive; }
    float MoveVelocity() const { return _moveVelocity; }
    bool IsTapped() const { return _isTapped; }

    // The route itself (tests); otherwise drawn from the helper beside the controller.
    void OverrideRoute(std::vector<platform::Vector3> points) {
        _routeOverride = std::move(points);
    }

    TouchDetecter3D* _touchDetecter3D = nullptr;
    float _delayBeforeShowPopup = 1.0f;
    float _delayBeforeMove = 0.3f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

protected:
    virtual void InitializeInternal() {}
    virtual void UpdateInternal() {}
    virtual void Kill();
    virtual void OnSoftBoxHidden();
    // The hide has played.
    virtual void OnHideDone() { Finish(); }
    // The heading the object moves along now.
    platform::Vector3 MoveDirection() const { return _moveDirection; }
    bool _updatesStopped = false;

private:
    static platform::Routine SetupRoutine(PassageEventObjectPass* self);
    static platform::Routine OpenCoroutine(PassageEventObjectPass* self);
    void StartMoving();
    void NextPoint();
    void AimAt(platform::Vector3 target);

    GameEventPass* _gameEventPass = nullptr;
    std::deque<platform::Vector3> _targetPoints;
    std::vector<platform::Vector3> _routeOverride;
    float _moveVelocity = 0.0f;
    platform::Vector3 _moveDirection{0.0f};
    platform::Vector3 _targetPoint{0.0f};
    bool _isActive = false;
    bool _isTapped = false;
    bool _popupShown = false;
    bool _listening = false;
};
