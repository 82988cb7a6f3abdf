// The pearl's animations.
#include "events/objects/PearlObjectClick.h"

#include "events/objects/EventSkeletonPose.h"
#include "events/objects/PassageEventObjectClick.h"
#include "platform/mesh_renderer.h"
#include "platform/skeleton_animation.h"
#include "platform/transform.h"

// Animates the view of a click object that can be tapped repeatedly between its show and its hide.
// The click object comes through the constructor, and enabling subscribes to its events once,
// guarded by _listening. The show is answered immediately, whereas the hide callback is kept until
// the disappear animation completes. Between the two, _isActive lets taps through to the animation
// and to OnClicked.
void PearlObjectClick::OnEnable() {
    if (_renderer != nullptr) _renderer->SetEnabled(false);
    if (_listening || _passageEventObjectClick == nullptr) return;
    _listening = true;
    _passageEventObjectClick->AttachVisual();
    _passageEventObjectClick->OnShow.Add(this, &PearlObjectClick::OnShow);
    _passageEventObjectClick->OnTapped.Add(this, &PearlObjectClick::OnTapped);
    _passageEventObjectClick->OnHide.Add(this, &PearlObjectClick::OnHide);
    if (_skeletonAnimation != nullptr)
        _skeletonAnimation->Complete.Add(this, &PearlObjectClick::OnComplete);
}

void PearlObjectClick::OnDisable() {
    if (!_listening) return;
    _listening = false;
    // Either object may already be destroyed when this one is disabled, so both are checked before
    // unsubscribing.
    if (_passageEventObjectClick != nullptr && _passageEventObjectClick->IsAlive()) {
        _passageEventObjectClick->DetachVisual();
        _passageEventObjectClick->OnShow.Remove(this, &PearlObjectClick::OnShow);
        _passageEventObjectClick->OnTapped.Remove(this, &PearlObjectClick::OnTapped);
        _passageEventObjectClick->OnHide.Remove(this, &PearlObjectClick::OnHide);
    }
    if (_skeletonAnimation != nullptr && _skeletonAnimation->IsAlive())
        _skeletonAnimation->Complete.Remove(this, &PearlObjectClick::OnComplete);
}

void PearlObjectClick::OnShow(const std::function<void()>& onShown) {
    // Answered before the appear animation starts, so the show never waits for it.
    if (onShown) onShown();
    if (_skeletonAnimation != nullptr) {
        _skeletonAnimation->SetAnimation(0, _appearAnimationName, false);
        _skeletonAnimation->AddAnimation(0, _idleAnimationName, true);
    }
    // Counted down in LateUpdate, which enables the renderer and poses the view in the same call.
    _revealIn = 1;
    _isActive = true;
}

void PearlObjectClick::OnTapped() {
    if (!_isActive) return;
    if (_skeletonAnimation != nullptr) {
        // Replaces whatever plays on track 0, so a quick second tap restarts the tap animation;
        // idle is queued again behind it.
        _skeletonAnimation->SetAnimation(0, _tapAnimationName, false);
        _skeletonAnimation->AddAnimation(0, _idleAnimationName, true);
    }
    OnClicked.Raise();
}

void PearlObjectClick::OnHide(const std::function<void()>& onHidden) {
    // Cleared first: a tap during the exit would otherwise replace the disappear animation on
    // track 0, and the completion that OnComplete waits for could be lost.
    _isActive = false;
    _onHide = onHidden;
    // With no animation to wait for, the hide is answered at once.
    if (_skeletonAnimation == nullptr ||
        _skeletonAnimation->SetAnimation(0, _disAppearAnimationName, false) == nullptr) {
        std::function<void()> done = std::move(_onHide);
        _onHide = nullptr;
        if (done) done();
    }
}

void PearlObjectClick::OnComplete(platform::TrackEntry* const& entry) {
    // Appear, tap and idle completions arrive here too; only the disappear animation with a
    // callback still pending goes further.
    if (entry == nullptr || entry->AnimationName() != _disAppearAnimationName || !_onHide) return;
    // Moved out and cleared before the call, so a repeated completion finds nothing to run.
    std::function<void()> done = std::move(_onHide);
    _onHide = nullptr;
    done();
}

void PearlObjectClick::LateUpdate() {
    if (_revealIn > 0 && --_revealIn == 0 && _renderer != nullptr) _renderer->SetEnabled(true);
    if (_skeletonAnimation != nullptr && _view != nullptr)
        ApplyEventPose(*_skeletonAnimation, *_view,
                       {_appearAnimationName,
                        _idleAnimationName,
                        _tapAnimationName,
                        _disAppearAnimationName,
                        {}},
                       _viewScale);
}
