// Camera moves, scroll value and swipe recognition.
#include "ui/CameraController.h"

#include "core/Saves.h"
#include "core/SoundCues.h"
#include "economy/BalanceSettings.h"
#include "economy/hud/UnlockLocationPanel.h"
#include "economy/world_map/ComingSoonPanel.h"
#include "platform/audio/audio.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "transport/ICameraPassage.h"
#include "tutorial/TutorialID.h"
#include "ui/GameScreen.h"
#include "ui/UI.h"

#include <algorithm>
#include <cmath>

// Moves the rig from passage to passage and turns horizontal drags into such moves. Requests from
// callers, from a closed offer and from CheckSwipe end in StartMove, which runs MoveRoutine frame
// by frame. They share the _moving flag: while it is set, during a fade too, a plain move is
// refused and a move with an action waits in a single slot. The scroll value is recomputed when a
// move ends or the border passages change, not on the frames between.
platform::Event<platform::Vector3> CameraController::OnPositionChanged;

void CameraController::Awake() {
    try {
        const auto& balance = Balance::Settings();
        swipeThreshold = balance.SwipeThreshold();
        moveLocationTime = balance.MoveLocationTime();
        moveInitLocationTime = balance.MoveInitLocationTime();
    } catch (const platform::ContentError&) {
        // Logged by the asset library; the class defaults stay.
    }
}

void CameraController::OnEnable() {
    // Each handler is removed before it is added, so enabling twice in a row does not make it run
    // twice per event.
    GameScreen::OnScreenBeginDrag.Remove(this, &CameraController::OnBeginDrag);
    GameScreen::OnScreenDrag.Remove(this, &CameraController::OnDrag);
    GameScreen::OnScreenEndDrag.Remove(this, &CameraController::OnDrag);
    GameScreen::OnScreenBeginDrag.Add(this, &CameraController::OnBeginDrag);
    GameScreen::OnScreenDrag.Add(this, &CameraController::OnDrag);
    // The end of a drag goes through OnDrag too, so the finger's last position is also tested as a
    // swipe.
    GameScreen::OnScreenEndDrag.Add(this, &CameraController::OnDrag);
    UnlockLocationPanel::OnClosed.Remove(this, &CameraController::OnOfferClosed);
    ComingSoonPanel::OnClosed.Remove(this, &CameraController::OnOfferClosed);
    UnlockLocationPanel::OnClosed.Add(this, &CameraController::OnOfferClosed);
    ComingSoonPanel::OnClosed.Add(this, &CameraController::OnOfferClosed);
}

void CameraController::OnDisable() {
    GameScreen::OnScreenBeginDrag.Remove(this, &CameraController::OnBeginDrag);
    GameScreen::OnScreenDrag.Remove(this, &CameraController::OnDrag);
    GameScreen::OnScreenEndDrag.Remove(this, &CameraController::OnDrag);
    UnlockLocationPanel::OnClosed.Remove(this, &CameraController::OnOfferClosed);
    ComingSoonPanel::OnClosed.Remove(this, &CameraController::OnOfferClosed);
}

void CameraController::OnOfferClosed() {
    // Closing the offer of a passage not owned yet takes the player back to the one before it.
    ICameraPassage* previous =
        _currentPassage != nullptr ? _currentPassage->PreviousPassage() : nullptr;
    // The 0.5 has no effect, as MoveToPosition takes moveLocationTime. Without a previous passage
    // the camera stays put.
    if (previous != nullptr) MoveToPosition(previous->PassagePosition(), 0.5f, false);
}

platform::Vector3 CameraController::Position() const {
    return transform().position();
}

void CameraController::SetPositionProperty(platform::Vector3 position) {
    position.z = 0.0f;
    transform().SetPosition(position);
    OnPositionChanged.Raise(transform().position());
}

// Unlike SetPositionProperty, this keeps the given z and raises no OnPositionChanged.
void CameraController::SetPosition(platform::Vector3 position) {
    transform().SetPosition(position);
}

void CameraController::SetCurrentScrollValue(float value) {
    // NaN is caught first because std::clamp would hand it back unchanged, every comparison with
    // it being false.
    _currentScrollValue = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void CameraController::RecomputeScrollValue() {
    if (_lastPassage == nullptr) return;
    float lastX = _lastPassage->PassagePosition().x;
    // With the first passage at x 0 and the last at x 40, a camera at x 10 gives 1 - 30 / 40 =
    // 0.25.
    SetCurrentScrollValue(1.0f - std::fabs((lastX - Position().x) / _totalDistance));
}

void CameraController::SetBorderPassages(ICameraPassage* firstPassage,
                                         ICameraPassage* lastPassage) {
    _firstPassage = firstPassage;
    _lastPassage = lastPassage;
    if (firstPassage == nullptr || lastPassage == nullptr) return;
    // The lower bound keeps RecomputeScrollValue from dividing by zero when both passages share
    // one x.
    _totalDistance = std::max(MIN_TOTAL_DISTANCE, std::fabs(firstPassage->PassagePosition().x -
                                                            lastPassage->PassagePosition().x));
    RecomputeScrollValue();
}

void CameraController::MoveToPosition(platform::Vector3 targetPosition, float, bool withFade) {
    // A plain move asked for during another is dropped, not queued.
    if (_moving) return;
    // Passage moves always take the balance time, whatever the caller asked.
    float duration = moveLocationTime;
    auto* ui = Modules::UI::UI::Instance();
    if (!withFade || ui == nullptr) {
        StartMove(targetPosition, duration, {});
        return;
    }
    // Set before the fade begins, so no second move can start while it runs.
    _moving = true;
    ui->Fade(FADE_TIME, [this, targetPosition, duration] {
        // Must be cleared before StartQueuedMove, which returns at once while _moving is set.
        _moving = false;
        if (_hasQueuedMove) {
            // A queued move with an action outranks this plain one.
            StartQueuedMove();
            // The queued move ends with its own action, not an unfade, so the screen is unfaded
            // here; the target this fade was for is given up.
            if (auto* u = Modules::UI::UI::Instance()) u->UnFade(FADE_TIME, {});
            return;
        }
        StartMove(targetPosition, duration, [] {
            if (auto* u = Modules::UI::UI::Instance()) u->UnFade(FADE_TIME, {});
        });
    });
}

void CameraController::MoveToPositionWithAction(platform::Vector3 targetPosition,
                                                std::function<void()> action) {
    if (_moving) {
        // The latest request wins the slot; an earlier queued action still runs, at once.
        if (_hasQueuedMove && _queuedAction) {
            // Only the earlier action survives; its target is overwritten below and the camera
            // does not go there.
            std::function<void()> earlier = std::move(_queuedAction);
            earlier();
        }
        _hasQueuedMove = true;
        _queuedTarget = targetPosition;
        _queuedAction = std::move(action);
        return;
    }
    StartMove(targetPosition, moveInitLocationTime, std::move(action));
}

void CameraController::StartQueuedMove() {
    if (!_hasQueuedMove || _moving) return;
    _hasQueuedMove = false;
    std::function<void()> action = std::move(_queuedAction);
    _queuedAction = nullptr;
    StartMove(_queuedTarget, moveInitLocationTime, std::move(action));
}

void CameraController::StartMove(platform::Vector3 target, float duration,
                                 std::function<void()> onEnd) {
    _moving = true;
    platform::RoutineHandle h = StartRoutine(MoveRoutine(target, duration, std::move(onEnd)));
    // Without a routine nothing would clear the flag, and later moves would be refused or left
    // waiting.
    if (!h.IsValid()) _moving = false;
}

platform::Routine CameraController::MoveRoutine(platform::Vector3 target, float duration,
                                                std::function<void()> onEnd) {
    platform::Vector3 start = Position();
    float t = 0.0f;
    // Linear in time: from x 0 to x 10 over 1 second, t = 0.25 puts the rig at x 2.5. A duration
    // of 0 skips the loop and jumps straight to the target.
    while (t < duration) {
        SetPositionProperty(start + (target - start) * (t / duration));
        t += platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    // The loop ends without drawing t = duration, so this step lands exactly on the target.
    SetPositionProperty(target);
    RecomputeScrollValue();
    // Cleared before onEnd, so that the action may start a move of its own. If it does,
    // StartQueuedMove finds _moving set again and the queued move waits for that one to end.
    _moving = false;
    if (onEnd) onEnd();
    StartQueuedMove();
}

void CameraController::OnBeginDrag(const platform::ui::PointerEventData& data) {
    _canSwipe = true;
    _fingerDown = data.position;
    _fingerUp = data.position;
}

void CameraController::OnDrag(const platform::ui::PointerEventData& data) {
    _fingerUp = data.position;
    CheckSwipe(data);
}

void CameraController::CheckSwipe(const platform::ui::PointerEventData&) {
    if (!_canSwipe) return;
    if (!Modules::Saves::Saves::IsTutorialCompleted(TutorialID::TapToSpeedUp)) return;
    float h = std::fabs(_fingerDown.x - _fingerUp.x);
    float v = std::fabs(_fingerDown.y - _fingerUp.y);
    // With a threshold of 300, a finger going from x 800 to x 450 and 100 vertically gives h = 350
    // and v = 100, a swipe. Its d is -350, so the next passage is chosen.
    if (!(h > swipeThreshold && h > v)) return;
    float d = _fingerUp.x - _fingerDown.x;
    ICameraPassage* target = nullptr;
    if (_currentPassage != nullptr)
        target = d > 0.0f ? _currentPassage->PreviousPassage() : _currentPassage->NextPassage();
    if (target != nullptr && d != 0.0f) {
        MoveToPosition(target->PassagePosition(), 0.1f, false);
        platform::Audio::Play(SoundCues::Swipe);
        // One swipe per drag: only the next OnBeginDrag allows another.
        _canSwipe = false;
    }
    // With no neighbour on that side the drag goes on, measured afresh from here.
    _fingerDown = _fingerUp;
}
