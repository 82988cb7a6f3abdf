// The safe: the pass event's visual, a child of the pass object. It appears and idles while the
// object crosses, opens when tapped, and leaves opened or closed, calling the show and the hide
// back when their animations have played.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <functional>
#include <string>

class PassageEventObjectPass;
namespace platform {
class MeshRenderer;
class SkeletonAnimation;
class TrackEntry;
class Transform;
} // namespace platform

class PassageEventObjectPassSafe : public platform::Component {
public:
    PassageEventObjectPassSafe(platform::SkeletonAnimation* skeleton,
                               platform::MeshRenderer* renderer, platform::Transform* view)
        : _skeletonAnimation(skeleton), _meshRenderer(renderer), _view(view) {}

    std::string _appearAnimationName = "appear";
    std::string _idleAnimationName = "idle";
    std::string _openAnimationName = "open";
    std::string _disappearOpendAnimationName = "disappear_opened";
    std::string _disappearClosedAnimationName = "disappear_closed";
    platform::Vector3 _viewScale{1.0f};

    bool IsOpened() const { return _isOpened; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void OnShow(const std::function<void()>& onShown);
    void OnTapped();
    void OnHide(const std::function<void()>& onHidden);
    void OnComplete(platform::TrackEntry* const& entry);
    static void Call(std::function<void()>& callback);

    platform::SkeletonAnimation* _skeletonAnimation;
    platform::MeshRenderer* _meshRenderer;
    platform::Transform* _view;
    PassageEventObjectPass* _passageEventObjectPass = nullptr;
    std::function<void()> _onShow;
    std::function<void()> _onHide;
    int _revealIn = -1;
    bool _isOpened = false;
    bool _listening = false;
};
