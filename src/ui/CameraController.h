// CameraController: the camera rig that looks at one passage at a time. It moves sideways
// between passages (one move at a time), recognises horizontal swipes on the game screen as
// requests for the neighbouring passage, reports every position change, and tracks a scroll
// value from 0 (first passage) to 1 (last passage). Closing the offer of a passage not yet owned
// (the location unlock or coming-soon notice) moves it back to the passage before.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ui/pointer_event_data.h"

#include <functional>

class ICameraPassage;

class CameraController : public platform::Component {
public:
    static constexpr float MIN_TOTAL_DISTANCE = 0.0001f;
    static constexpr float FADE_TIME = 0.2f;

    static platform::Event<platform::Vector3> OnPositionChanged;

    explicit CameraController(platform::GameObject* gameCamera = nullptr)
        : _gameCamera(gameCamera) {}

    void MoveToPosition(platform::Vector3 targetPosition, float duration, bool withFade);
    void MoveToPositionWithAction(platform::Vector3 targetPosition, std::function<void()> action);
    void SetPosition(platform::Vector3 position);
    void SetBorderPassages(ICameraPassage* firstPassage, ICameraPassage* lastPassage);

    platform::Vector3 Position() const;
    // Writes the rig's position with z forced to 0 and announces it.
    void SetPositionProperty(platform::Vector3 position);
    float CurrentScrollValue() const { return _currentScrollValue; }
    void SetCurrentScrollValue(float value);
    platform::GameObject* GameCamera() const { return _gameCamera; }
    bool IsMoving() const { return _moving; }

    // Follows the active passage (the passages manager's active-passage event calls this).
    void SetCurrentPassage(ICameraPassage* passage) { _currentPassage = passage; }
    ICameraPassage* CurrentPassage() const { return _currentPassage; }

    // Balance values; read from the balance asset when the rig wakes.
    float swipeThreshold = 300.0f;
    float moveLocationTime = 1.0f;
    float moveInitLocationTime = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RecomputeScrollValue();
    void StartMove(platform::Vector3 target, float duration, std::function<void()> onEnd);
    platform::Routine MoveRoutine(platform::Vector3 target, float duration,
                                  std::function<void()> onEnd);
    void OnBeginDrag(const platform::ui::PointerEventData& data);
    void OnDrag(const platform::ui::PointerEventData& data);
    void CheckSwipe(const platform::ui::PointerEventData& data);
    void OnOfferClosed();

    platform::GameObject* _gameCamera;
    ICameraPassage* _firstPassage = nullptr;
    ICameraPassage* _lastPassage = nullptr;
    ICameraPassage* _currentPassage = nullptr;
    float _currentScrollValue = 0.0f;
    float _totalDistance = MIN_TOTAL_DISTANCE;
    bool _moving = false;
    // A move with an action asked for during another move: it runs when that one ends, so its
    // action (a tutorial's completion, say) is never dropped.
    bool _hasQueuedMove = false;
    platform::Vector3 _queuedTarget{0.0f};
    std::function<void()> _queuedAction;
    void StartQueuedMove();
    platform::Vector2 _fingerDown{0.0f};
    platform::Vector2 _fingerUp{0.0f};
    bool _canSwipe = false;
};
