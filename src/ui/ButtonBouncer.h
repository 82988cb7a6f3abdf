// Bounce feedback for buttons that ask for attention (an upgrade that became affordable): the
// button raises OnNeedBounce, the bouncer fires its trigger on the animator it was given.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "ui/UiAnimator.h"

#include <string>

class IBounceButton {
public:
    virtual ~IBounceButton() = default;
    platform::Event<> OnNeedBounce;
};

class ButtonBouncer : public platform::Component {
public:
    ButtonBouncer(UiAnimator* animator, std::string triggerName)
        : _animator(animator), _triggerName(std::move(triggerName)) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bounce();

    UiAnimator* _animator;
    std::string _triggerName;
    IBounceButton* _button = nullptr;
};
