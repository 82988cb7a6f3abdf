// The pearl: the click event's visual. It plays appear then idle when the event shows, a tap
// animation on every tap, and the disappear animation on hide, calling the hide back when that
// has played.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

#include <functional>
#include <string>

class PassageEventObjectClick;
namespace platform {
class MeshRenderer;
class SkeletonAnimation;
class TrackEntry;
class Transform;
} // namespace platform

class PearlObjectClick : public platform::Component {
public:
    PearlObjectClick(PassageEventObjectClick* clickObject, platform::SkeletonAnimation* skeleton,
                     platform::MeshRenderer* renderer, platform::Transform* view)
        : _passageEventObjectClick(clickObject),
          _skeletonAnimation(skeleton),
          _renderer(renderer),
          _view(view) {}

    platform::Event<> OnClicked;

    std::string _appearAnimationName = "appear";
    std::string _disAppearAnimationName = "disappear";
    std::string _idleAnimationName = "idle";
    std::string _tapAnimationName = "tap";
    platform::Vector3 _viewScale{1.0f};

    bool IsActive() const { return _isActive; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void OnShow(const std::function<void()>& onShown);
    void OnTapped();
    void OnHide(const std::function<void()>& onHidden);
    void OnComplete(platform::TrackEntry* const& entry);

    PassageEventObjectClick* _passageEventObjectClick;
    platform::SkeletonAnimation* _skeletonAnimation;
    platform::MeshRenderer* _renderer;
    platform::Transform* _view;
    std::function<void()> _onHide;
    int _revealIn = -1; // frames until the renderer shows
    bool _isActive = false;
    bool _listening = false;
};
