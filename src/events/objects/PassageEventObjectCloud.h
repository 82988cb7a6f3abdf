// The cloud event's object: a rain cloud that rides with the camera, drifts in, roams inside the
// view for its life time and drifts out, or is tapped away and opens the cloud reward box, whose
// hide ends it. Its clear stops the life time and any later tap, so it pays and ends once.
#pragma once

#include "events/objects/PassageEventObject.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/routine.h"

class CloudObject;
class GameEventCloud;
namespace platform {
class Animator;
class Camera;
} // namespace platform
namespace Modules::UI {
class UI;
}

class PassageEventObjectCloud : public PassageEventObject {
public:
    enum class State { None, Entering, Roaming, Leaving, Cleared, BoxOpen, Done };
    // The plane the cloud moves in lies this far in front of the camera.
    static constexpr float CAMERA_DEPTH = 12.0f;

    PassageEventObjectCloud() : PassageEventObject(PassageEventType::Cloud) {}

    void Initialize(GameEvent& gameEvent) override;
    void OnCloudClicked();

    State CurrentState() const { return _state; }
    int ClickCount() const;
    // (x, 0, z) in the camera's plane.
    platform::Vector3 PlanePosition() const { return _position; }
    float XBorder() const { return _xBorder; }
    float ZBorderTop() const { return _zBorderTop; }
    float ZBorderBottom() const { return _zBorderBottom; }

    // Borders and movement without a camera (tests and benchmarks): size s and aspect a.
    void SetView(float orthographicSize, float aspect);
    // One frame of movement of `dt` seconds.
    void Step(float dt);

    CloudObject* _cloudObject = nullptr;
    float _delayBeforeDestroy = 1.0f;
    float _moveVelocity = 10.0f;
    float _zTopBorderCoeff = 0.6f;
    float _zBottomBorderCoeff = 0.4f;
    float _xBorderCoeff = 0.8f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartLine(platform::Vector3 to, State next);
    void Roam(float dt);
    static platform::Routine ClearRoutine(PassageEventObjectCloud* self);
    void OnPanelHide(const int& panelId);
    void End();
    void Apply();
    platform::Vector3 RandomCorner() const;

    GameEventCloud* _gameEventCloud = nullptr;
    platform::Animator* _animator = nullptr;
    platform::Ref<Modules::UI::UI> _ui;
    State _state = State::None;
    float _xBorder = 0.0f;
    float _zBorderTop = 0.0f;
    float _zBorderBottom = 0.0f;
    float _size = 9.5f;
    platform::Vector3 _direction{0.0f};
    platform::Vector3 _position{0.0f};
    platform::Vector3 _lineFrom{0.0f};
    platform::Vector3 _lineTo{0.0f};
    float _lineTime = 0.0f;
    float _lineDuration = 0.0f;
    State _afterLine = State::None;
    float _lifeLeft = 0.0f;
    bool _hasCamera = false;
    bool _listening = false;
};
