// The helicopter's animations, heading and tool-box answer.
#include "events/objects/PassageEventObjectHelicopter.h"

#include "platform/skeleton_animation.h"
#include "platform/transform.h"
#include "ui/ToolBoxScreen.h"

#include <cmath>

// Adds animations, a heading and the tool-box answer to the pass object, whose own enable and
// disable run first. InitializeInternal queues appear and then a looping idle, and UpdateInternal
// turns the object along its movement. OnHideDone sets _leaving and starts the leave animation,
// whose completion calls Finish.
void PassageEventObjectHelicopter::OnEnable() {
    PassageEventObjectPass::OnEnable();
    if (_helicopterListening) return;
    _helicopterListening = true;
    ToolBoxScreen::OnHide.Add(this, &PassageEventObjectHelicopter::OnToolBoxHidden);
    if (_skeletonAnimation != nullptr)
        _skeletonAnimation->Complete.Add(this, &PassageEventObjectHelicopter::OnAnimationComplete);
}

void PassageEventObjectHelicopter::OnDisable() {
    PassageEventObjectPass::OnDisable();
    if (!_helicopterListening) return;
    _helicopterListening = false;
    ToolBoxScreen::OnHide.Remove(this, &PassageEventObjectHelicopter::OnToolBoxHidden);
    if (_skeletonAnimation != nullptr && _skeletonAnimation->IsAlive())
        _skeletonAnimation->Complete.Remove(this,
                                            &PassageEventObjectHelicopter::OnAnimationComplete);
}

void PassageEventObjectHelicopter::InitializeInternal() {
    // Once it is leaving, appear would replace the leave animation on track 0, and the completion
    // that calls Finish would not come.
    if (_skeletonAnimation == nullptr || _leaving) return;
    _skeletonAnimation->SetAnimation(0, _appearAnimationName, false);
    _skeletonAnimation->AddAnimation(0, _idleAnimationName, true);
}

void PassageEventObjectHelicopter::UpdateInternal() {
    const platform::Vector3 d = MoveDirection();
    // Without movement atan2 would give 0 and swing it round to +z, so the last heading is kept. A
    // direction of (1, 0, 0) gives a quarter turn.
    if (d.x == 0.0f && d.z == 0.0f) return;
    const float yaw = std::atan2(d.x, d.z);
    transform().SetRotation(platform::Quaternion(platform::Vector3(0.0f, yaw, 0.0f)));
}

void PassageEventObjectHelicopter::OnHideDone() {
    if (_leaving) return;
    _leaving = true;
    // With no skeleton or no track entry there is no completion to wait for, so the object ends
    // now.
    if (_skeletonAnimation == nullptr ||
        _skeletonAnimation->SetAnimation(0, _disappearAnimationName, false) == nullptr)
        Finish();
}

void PassageEventObjectHelicopter::OnToolBoxHidden(const bool& stopUpdates) {
    if (stopUpdates)
        _updatesStopped = true;
    else
        Kill();
}

void PassageEventObjectHelicopter::OnAnimationComplete(platform::TrackEntry* const& entry) {
    // Appear and idle play on the same skeleton, so the name is checked as well as the flag.
    if (_leaving && entry != nullptr && entry->AnimationName() == _disappearAnimationName) Finish();
}
