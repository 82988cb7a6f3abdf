// The safe's animations.
#include "events/objects/PassageEventObjectPassSafe.h"

#include "events/objects/EventSkeletonPose.h"
#include "events/objects/PassageEventObjectPass.h"
#include "platform/mesh_renderer.h"
#include "platform/skeleton_animation.h"
#include "platform/transform.h"
#include "transport/ActivePassageComponent.h"

// Drives a skeleton from the show, tap and hide events of the pass object found above it, and
// reports back when the animations end. OnShow and OnHide each store the callback they are given,
// and OnComplete matches the finished animation's name to decide which one to run. Call empties
// the stored callback before running it, so it runs at most once and may itself lead to a new one
// being stored. LateUpdate turns the renderer on and keeps the view posed.
void PassageEventObjectPassSafe::Call(std::function<void()>& callback) {
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    if (done) done();
}

void PassageEventObjectPassSafe::OnEnable() {
    _isOpened = false;
    // Stays invisible until OnShow starts the reveal count.
    if (_meshRenderer != nullptr) _meshRenderer->SetEnabled(false);
    if (_listening) return;
    _passageEventObjectPass =
        ActivePassageComponent::FindAbove<PassageEventObjectPass>(transform());
    // Without a pass object nothing is subscribed, and _listening stays false so that a later
    // enable searches again.
    if (_passageEventObjectPass == nullptr) return;
    _listening = true;
    _passageEventObjectPass->AttachVisual();
    _passageEventObjectPass->OnShow.Add(this, &PassageEventObjectPassSafe::OnShow);
    _passageEventObjectPass->OnTapped.Add(this, &PassageEventObjectPassSafe::OnTapped);
    _passageEventObjectPass->OnHide.Add(this, &PassageEventObjectPassSafe::OnHide);
    if (_skeletonAnimation != nullptr)
        _skeletonAnimation->Complete.Add(this, &PassageEventObjectPassSafe::OnComplete);
}

void PassageEventObjectPassSafe::OnDisable() {
    if (!_listening) return;
    _listening = false;
    // The pass object and the skeleton may be destroyed before this component, so each is checked
    // before its events are touched.
    if (_passageEventObjectPass != nullptr && _passageEventObjectPass->IsAlive()) {
        _passageEventObjectPass->DetachVisual();
        _passageEventObjectPass->OnShow.Remove(this, &PassageEventObjectPassSafe::OnShow);
        _passageEventObjectPass->OnTapped.Remove(this, &PassageEventObjectPassSafe::OnTapped);
        _passageEventObjectPass->OnHide.Remove(this, &PassageEventObjectPassSafe::OnHide);
    }
    if (_skeletonAnimation != nullptr && _skeletonAnimation->IsAlive())
        _skeletonAnimation->Complete.Remove(this, &PassageEventObjectPassSafe::OnComplete);
}

void PassageEventObjectPassSafe::OnShow(const std::function<void()>& onShown) {
    _onShow = onShown;
    // The next LateUpdate counts this from 1 to 0, enables the renderer and applies the pose in
    // the same call.
    _revealIn = 1;
    // If the appear animation can't start, its completion will never arrive, so the show is
    // answered at once.
    if (_skeletonAnimation == nullptr ||
        _skeletonAnimation->SetAnimation(0, _appearAnimationName, false) == nullptr) {
        Call(_onShow);
        return;
    }
    _skeletonAnimation->AddAnimation(0, _idleAnimationName, true);
}

void PassageEventObjectPassSafe::OnTapped() {
    _isOpened = true;
    if (_skeletonAnimation != nullptr)
        _skeletonAnimation->SetAnimation(0, _openAnimationName, false);
}

void PassageEventObjectPassSafe::OnHide(const std::function<void()>& onHidden) {
    _onHide = onHidden;
    // The tap decides the exit: after OnTapped this is "disappear_opened" by default, otherwise
    // "disappear_closed".
    const std::string& name =
        _isOpened ? _disappearOpendAnimationName : _disappearClosedAnimationName;
    if (_skeletonAnimation == nullptr ||
        _skeletonAnimation->SetAnimation(0, name, false) == nullptr)
        Call(_onHide);
}

// Completions of the idle and open animations match neither test and are ignored.
void PassageEventObjectPassSafe::OnComplete(platform::TrackEntry* const& entry) {
    if (entry == nullptr) return;
    const std::string& name = entry->AnimationName();
    if (name == _appearAnimationName) Call(_onShow);
    if (name == _disappearOpendAnimationName || name == _disappearClosedAnimationName)
        Call(_onHide);
}

void PassageEventObjectPassSafe::LateUpdate() {
    // At 0 or -1 the count is idle, so the renderer is enabled once per show.
    if (_revealIn > 0 && --_revealIn == 0 && _meshRenderer != nullptr)
        _meshRenderer->SetEnabled(true);
    if (_skeletonAnimation != nullptr && _view != nullptr)
        ApplyEventPose(*_skeletonAnimation, *_view,
                       {_appearAnimationName, _idleAnimationName, _openAnimationName,
                        _disappearOpendAnimationName, _disappearClosedAnimationName},
                       _viewScale);
}
