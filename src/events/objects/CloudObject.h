// The tappable body of the rain cloud: it plays its own "Click" and tells the cloud event.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class TouchDetecter3D;
namespace platform {
class Animator;
}

class CloudObject : public platform::Component {
public:
    static constexpr const char* OBJECT_NAME = "CloudEvent";

    CloudObject(TouchDetecter3D* touchDetecter, platform::Animator* animator)
        : _touchDetecter(touchDetecter), _animator(animator) {}

    platform::Animator* Animator() const { return _animator; }
    void Click();

    platform::Event<> OnClicked;

    void OnEnable() override;
    void OnDisable() override;

private:
    TouchDetecter3D* _touchDetecter;
    platform::Animator* _animator;
    bool _listening = false;
};
