// The pass event's route, tap and reward box.
#include "events/objects/PassageEventObjectPass.h"

#include "events/GameEvent.h"
#include "events/PassageEventHelpers.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "ui/SoftBoxScreen.h"
#include "ui/TouchDetecter3D.h"

#include <algorithm>
#include <cmath>

namespace {
// Runs a tappable object along a list of points and hands out a reward box when it is tapped on
// the way. Setup turns the route into a queue of targets and a speed, and after a short delay
// Update steps towards the current target, pulling the next one as each is reached. The _isActive
// flag gates both movement and taps, so a tap counts only while the object is travelling. A
// finished route, a failed popup and a hidden box all end in Kill, which waits for the hide before
// finishing.
constexpr const char* TAG = "events";

float FlatDistance(platform::Vector3 a, platform::Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

void PassageEventObjectPass::Initialize(GameEvent& gameEvent) {
    _gameEventPass = dynamic_cast<GameEventPass*>(&gameEvent);
    // The routines use _gameEventPass unchecked, so the cast must succeed before any of them
    // starts.
    if (_gameEventPass == nullptr) {
        platform::Log::Error(TAG, "pass object given another kind of event; hidden");
        Kill();
        return;
    }
    StartRoutine(SetupRoutine(this));
    InitializeInternal();
}

platform::Routine PassageEventObjectPass::SetupRoutine(PassageEventObjectPass* self) {
    std::vector<platform::Vector3> points = self->_routeOverride;
    if (points.empty())
        if (platform::Transform* parent = self->transform().parent())
            if (auto* helper = parent->gameObject().GetComponent<PassageEventHelperPassEvent>())
                points = helper->GetPassEventPoints();
    if (points.size() < 2) {
        platform::Log::Error(TAG, "pass event without a route of two points; hidden");
        self->Kill();
        co_return;
    }
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += glm::length(points[i] - points[i - 1]);
    // The first point is only the starting position. With two points or more, the queue still
    // holds a target after the pop, which the AimAt below relies on.
    self->_targetPoints.assign(points.begin(), points.end());
    self->transform().SetPosition(self->_targetPoints.front());
    self->_targetPoints.pop_front();
    const float life = self->_gameEventPass->LifeTime;
    // One constant speed for the whole route: 30 units in a LifeTime of 15 seconds gives 2 units
    // per second.
    self->_moveVelocity = life > 0.0f ? length / life : 0.0f;
    self->RaiseShow([] {});
    // Gives MoveDirection a heading during the delay; the point stays queued until NextPoint takes
    // it.
    self->AimAt(self->_targetPoints.front());
    co_await platform::WaitSeconds(self->_delayBeforeMove);
    self->StartMoving();
}

void PassageEventObjectPass::StartMoving() {
    // Kill may have run during the delay, and setting _isActive then would move a hidden object.
    if (_isTapped || IsHidden()) return;
    _isActive = true;
    NextPoint();
}

void PassageEventObjectPass::NextPoint() {
    if (_targetPoints.empty()) {
        _isActive = false;
        Kill();
        return;
    }
    _targetPoint = _targetPoints.front();
    _targetPoints.pop_front();
    AimAt(_targetPoint);
}

void PassageEventObjectPass::AimAt(platform::Vector3 target) {
    const platform::Vector3 delta = target - transform().position();
    const float length = glm::length(delta);
    // Repeated points give a zero length; the zero heading avoids dividing by it, and Update then
    // moves straight on to the next point.
    _moveDirection = length > 0.0f ? delta / length : platform::Vector3(0.0f);
}

void PassageEventObjectPass::OnEnable() {
    if (_listening) return;
    _listening = true;
    if (_touchDetecter3D != nullptr)
        _touchDetecter3D->OnClick.Add(this, "pass",
                                      [this](const platform::ui::PointerEventData&) { Tap(); });
    SoftBoxScreen::OnHide.Add(this, &PassageEventObjectPass::OnSoftBoxHidden);
}

void PassageEventObjectPass::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (_touchDetecter3D != nullptr && _touchDetecter3D->IsAlive())
        _touchDetecter3D->OnClick.Remove(this, "pass");
    SoftBoxScreen::OnHide.Remove(this, &PassageEventObjectPass::OnSoftBoxHidden);
}

void PassageEventObjectPass::Update() {
    if (_updatesStopped || !_isActive) return;
    // Never past the target, however long the frame: an overshoot would circle for ever.
    const platform::Vector3 position = transform().position();
    const float remaining = glm::length(_targetPoint - position);
    const float step = std::min(_moveVelocity * platform::Time::deltaTime(), remaining);
    transform().SetPosition(position + _moveDirection * step);
    UpdateInternal();
    // The last point is reached, not neared, so the route takes the whole life time.
    const float arrive = _targetPoints.empty() ? 1e-3f : ARRIVE_DISTANCE;
    if (FlatDistance(transform().position(), _targetPoint) < arrive) NextPoint();
}

void PassageEventObjectPass::Tap() {
    if (!_isActive || _isTapped) return;
    _isTapped = true;
    // Raised while _isActive is still set, so listeners see IsMoving() as true; _isTapped already
    // blocks a nested Tap.
    OnTapped.Raise();
    _isActive = false;
    StartRoutine(OpenCoroutine(this));
}

platform::Routine PassageEventObjectPass::OpenCoroutine(PassageEventObjectPass* self) {
    co_await platform::WaitSeconds(self->_delayBeforeShowPopup);
    if (self->IsHidden() || self->_popupShown) co_return;
    self->_popupShown = true;
    // With no box opened there is no box hide to wait for, so the object has to end itself here.
    if (!self->_gameEventPass->ShowPopup()) self->Kill();
}

void PassageEventObjectPass::OnSoftBoxHidden() {
    Kill();
}

void PassageEventObjectPass::Kill() {
    _isActive = false;
    // The hide can finish after this object is gone, so the callback holds a Ref and checks it
    // instead of capturing a bare pointer.
    platform::Ref<PassageEventObjectPass> self(this);
    RaiseHide([self] {
        if (PassageEventObjectPass* object = self.Get()) object->OnHideDone();
    });
}
