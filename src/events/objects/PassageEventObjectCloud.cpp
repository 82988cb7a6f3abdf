// The cloud's flight, taps, box and end.
#include "events/objects/PassageEventObjectCloud.h"

#include "events/EventRandom.h"
#include "events/GameEvent.h"
#include "events/objects/CloudObject.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "ui/IEventRewardScreen.h"
#include "ui/UI.h"

#include <cmath>

namespace {
// Drives the cloud as a state machine on a flat plane, with positions kept as (x, 0, z) until
// Apply places them. Initialize sets the borders and starts a straight line in; Step follows that
// line, then roams, then takes a second line out when the life time is spent. Taps lower the
// event's own count, and the one that brings it to zero stops the movement and starts a routine
// that opens the box after a delay. A finished line out, a box that fails to open and a hidden box
// all meet in End.
constexpr const char* TAG = "events";
constexpr const char* WEATHER_NODE = "Weather";
const int CLOUD_BOX = Modules::UI::ToInt(Modules::UI::PanelIds::CloudBox);

platform::Vector3 Normalised(platform::Vector3 v) {
    const float length = glm::length(v);
    // A zero draw still needs a heading.
    return length > 0.0f ? v / length : platform::Vector3(1.0f, 0.0f, 0.0f);
}
} // namespace

int PassageEventObjectCloud::ClickCount() const {
    return _gameEventCloud != nullptr ? _gameEventCloud->_clickCount : 0;
}

// With size 9.5 and aspect 9/16 the default factors give z from -3.8 to 5.7 and x from -4.275 to
// 4.275.
void PassageEventObjectCloud::SetView(float orthographicSize, float aspect) {
    _size = orthographicSize;
    _zBorderTop = orthographicSize * _zTopBorderCoeff;
    _zBorderBottom = -orthographicSize * _zBottomBorderCoeff;
    _xBorder = orthographicSize * aspect * _xBorderCoeff;
}

// Both draws run from 0 to 1, so the heading points into the quarter where neither x nor z is
// negative; the cloud comes from there and leaves towards it.
platform::Vector3 PassageEventObjectCloud::RandomCorner() const {
    const float u = EventRandom::Range(0.0f, 1.0f);
    const float v = EventRandom::Range(0.0f, 1.0f);
    return Normalised({u, 0.0f, v});
}

void PassageEventObjectCloud::Initialize(GameEvent& gameEvent) {
    // Kept as a pointer: taps lower the count in the event and the routine reads its reward later,
    // so the event has to live as long as this object needs it.
    _gameEventCloud = dynamic_cast<GameEventCloud*>(&gameEvent);
    if (_gameEventCloud == nullptr) {
        platform::Log::Error(TAG, "cloud object given another kind of event; hidden");
        End();
        return;
    }
    _lifeLeft = _gameEventCloud->_lifeTime;
    if (platform::Camera* camera = platform::Camera::main()) {
        SetView(camera->orthographicSize, camera->aspect());
        transform().SetParent(&camera->transform(), false);
        transform().SetLocalPosition({0.0f, 0.0f, CAMERA_DEPTH});
        transform().SetLocalRotation(platform::QUATERNION_IDENTITY);
        if (platform::Transform* weather = camera->transform().Find(WEATHER_NODE))
            _animator = weather->gameObject().GetComponent<platform::Animator>();
        _hasCamera = true;
    } else if (_xBorder == 0.0f) {
        // Reached only while the border is still zero; a view given earlier through SetView is
        // kept.
        platform::Log::Warning(TAG, "no camera for the cloud; it roams the default view");
        SetView(9.5f, 9.0f / 16.0f);
    }
    if (_animator != nullptr) _animator->SetTrigger("RainOn");
    const platform::Vector3 d = RandomCorner();
    const platform::Vector3 target{EventRandom::Range(-_xBorder, _xBorder), 0.0f,
                                   EventRandom::Range(_zBorderBottom, _zBorderTop)};
    // StartLine takes _position as the start of the line, so it is set first, _size away from the
    // centre. _direction points back towards the centre and is first used when roaming begins, as
    // the line in follows its own target.
    _position = d * _size;
    _direction = -d;
    RaiseShow([] {});
    StartLine(target, State::Roaming);
    Apply();
}

// The duration is distance over speed: 20 units at 10 a second take 2 seconds. A speed of zero or
// less gives 0, which Step treats as having arrived. `next` is the state after arrival, and Done
// marks the line as the way out.
void PassageEventObjectCloud::StartLine(platform::Vector3 to, State next) {
    _lineFrom = _position;
    _lineTo = to;
    _lineTime = 0.0f;
    _lineDuration = _moveVelocity > 0.0f ? glm::length(to - _position) / _moveVelocity : 0.0f;
    _afterLine = next;
    _state = State::Entering;
    if (next == State::Done) _state = State::Leaving;
}

void PassageEventObjectCloud::Update() {
    Step(platform::Time::deltaTime());
}

void PassageEventObjectCloud::Step(float dt) {
    switch (_state) {
    case State::Entering:
    case State::Leaving: {
        _lineTime += dt;
        // Capped at 1, so a long frame lands on the target and not beyond it.
        const float t = _lineDuration > 0.0f ? std::min(_lineTime / _lineDuration, 1.0f) : 1.0f;
        _position = _lineFrom + (_lineTo - _lineFrom) * t;
        if (t >= 1.0f) {
            if (_afterLine == State::Done) {
                // End destroys the object, so Step returns without placing it again.
                End();
                return;
            }
            _state = _afterLine;
        }
        break;
    }
    case State::Roaming:
        Roam(dt);
        break;
    // The other states do not move: a cleared cloud keeps its place in the view while it waits for
    // the box.
    default:
        return;
    }
    Apply();
}

void PassageEventObjectCloud::Roam(float dt) {
    // Life time is spent only while roaming; the line in does not use it up.
    _lifeLeft -= dt;
    if (_lifeLeft <= 0.0f) {
        if (_animator != nullptr) _animator->SetTrigger("RainOff");
        StartLine(RandomCorner() * _size, State::Done);
        return;
    }
    // One border per frame, in this order.
    if (_position.z <= _zBorderBottom) {
        // Put back on the border first, then turned: a heading of (0.6, 0, -0.8) becomes (0.6, 0,
        // 0.8), with x unchanged.
        _position.z = _zBorderBottom;
        _direction = glm::reflect(_direction, platform::Vector3(0.0f, 0.0f, 1.0f));
    } else if (_position.z >= _zBorderTop) {
        _position.z = _zBorderTop;
        _direction = glm::reflect(_direction, platform::Vector3(0.0f, 0.0f, -1.0f));
    } else if (_position.x >= _xBorder) {
        _position.x = _xBorder;
        _direction = glm::reflect(_direction, platform::Vector3(-1.0f, 0.0f, 0.0f));
    } else if (_position.x <= -_xBorder) {
        _position.x = -_xBorder;
        _direction = glm::reflect(_direction, platform::Vector3(1.0f, 0.0f, 0.0f));
    }
    _direction = Normalised(_direction);
    _position += _direction * dt * _moveVelocity;
}

// The plane's (x, z) are the camera's across and up, so the cloud stays in view.
void PassageEventObjectCloud::Apply() {
    if (!_hasCamera) {
        transform().SetLocalPosition(_position);
        return;
    }
    transform().SetLocalPosition({_position.x, _position.z, CAMERA_DEPTH});
}

void PassageEventObjectCloud::OnCloudClicked() {
    // Cleared already, or not yet (or no longer) in the air: the tap does nothing.
    if (_gameEventCloud == nullptr || _gameEventCloud->_clickCount <= 0) return;
    if (_state != State::Entering && _state != State::Roaming && _state != State::Leaving) return;
    _gameEventCloud->_clickCount -= 1;
    if (_cloudObject != nullptr && _cloudObject->Animator() != nullptr)
        _cloudObject->Animator()->SetTrigger("Click");
    if (_gameEventCloud->_clickCount > 0) return;
    // Cleared is not a moving state, so neither the life time nor the end of a line out can finish
    // the object before the box opens, even when the last tap comes while it is leaving.
    _state = State::Cleared;
    if (_animator != nullptr) _animator->SetTrigger("RainOff");
    StartRoutine(ClearRoutine(this));
}

platform::Routine PassageEventObjectCloud::ClearRoutine(PassageEventObjectCloud* self) {
    co_await platform::WaitSeconds(self->_delayBeforeDestroy);
    if (self->_state != State::Cleared) co_return;
    if (self->_cloudObject != nullptr) self->_cloudObject->gameObject().SetActive(false);
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    // OnPanelHide acts only in BoxOpen, so the state is set before the box is asked for.
    self->_state = State::BoxOpen;
    if (ui == nullptr ||
        !IEventRewardScreen::OpenWithReward(*ui, CLOUD_BOX, self->_gameEventCloud->_reward)) {
        platform::Log::Error(TAG, "no cloud box; the cloud ends unpaid");
        self->End();
        co_return;
    }
    // OnEnable may have found no UI, or a different one. The listener moves to the UI that was
    // asked for the box, or the box's hide would go unheard and the object would not end.
    if (ui != self->_ui.Get()) {
        if (Modules::UI::UI* old = self->_ui.Get()) old->OnPanelHide.Remove(self, "cloud");
        self->_ui = ui;
        ui->OnPanelHide.Add(self, "cloud", [self](const int& id) { self->OnPanelHide(id); });
    }
}

void PassageEventObjectCloud::OnPanelHide(const int& panelId) {
    // The event reports panels by id, so both the id and the state have to match.
    if (panelId == CLOUD_BOX && _state == State::BoxOpen) End();
}

// Later calls return at the first test. The hide gets an empty callback, so Finish follows at once
// and does not wait for a visual.
void PassageEventObjectCloud::End() {
    if (_state == State::Done && IsHidden()) return;
    _state = State::Done;
    RaiseHide({});
    Finish();
}

void PassageEventObjectCloud::OnEnable() {
    if (!_listening && _cloudObject != nullptr) {
        _listening = true;
        _cloudObject->OnClicked.Add(this, &PassageEventObjectCloud::OnCloudClicked);
    }
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance(); ui != nullptr && !_ui) {
        _ui = ui;
        ui->OnPanelHide.Add(this, "cloud", [this](const int& id) { OnPanelHide(id); });
    }
}

void PassageEventObjectCloud::OnDisable() {
    if (_listening && _cloudObject != nullptr && _cloudObject->IsAlive())
        _cloudObject->OnClicked.Remove(this, &PassageEventObjectCloud::OnCloudClicked);
    _listening = false;
    if (Modules::UI::UI* ui = _ui.Get()) ui->OnPanelHide.Remove(this, "cloud");
    // OnEnable subscribes only when this handle is empty, so clearing it lets the object listen
    // again after being enabled once more.
    _ui.Reset();
}
