// The captain's tracks and paddle strokes.
#include "transport/FerryCaptain.h"

#include "platform/object.h"
#include "platform/skeleton_animation.h"

void FerryCaptain::Start() {
    // An animation assigned beforehand wins; the component lookup only fills an empty field.
    if (_skeletonAnimation == nullptr)
        _skeletonAnimation = GetComponent<platform::SkeletonAnimation>();
    // The flag keeps a repeated Start from adding the handler twice, which would report each
    // stroke twice, and tells OnDestroy whether there is a handler to take off.
    if (_skeletonAnimation != nullptr && !_listening) {
        _listening = true;
        _skeletonAnimation->Event.Add(this, &FerryCaptain::OnSkeletonEvent);
    }
}

void FerryCaptain::OnDestroy() {
    if (_listening && _skeletonAnimation != nullptr)
        _skeletonAnimation->Event.Remove(this, &FerryCaptain::OnSkeletonEvent);
    _listening = false;
}

void FerryCaptain::OnSkeletonEvent(platform::TrackEntry* const& entry,
                                   const std::string_view& name) {
    (void)entry;
    // Events with other names on the same skeleton are ignored.
    if (name == _paddleHit) OnPaddleHit.Raise();
}

void FerryCaptain::Move() {
    if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, _idleMovingName, true);
}

void FerryCaptain::Accelerate() {
    if (_skeletonAnimation == nullptr) return;
    // The pull plays once in place of the current track, with the rowing loop queued behind it, so
    // the figure goes back to rowing without another call.
    _skeletonAnimation->SetAnimation(0, _accelerationName, false);
    _skeletonAnimation->AddAnimation(0, _idleMovingName, true);
}

void FerryCaptain::Wait() {
    if (_skeletonAnimation) _skeletonAnimation->SetAnimation(0, _idleName, true);
}

void FerryCaptain::SetTimeScale(float scale) {
    if (_skeletonAnimation) _skeletonAnimation->TimeScale = scale;
}
