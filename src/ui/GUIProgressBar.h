// Progress bars over a provider on the same object: the fill shows current / target, from 0
// until the provider first reports.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

namespace platform::ui {
class Image;
}

// Something with a current value and a target, announcing both on every change.
class IProgressTarget {
public:
    virtual ~IProgressTarget() = default;
    // (current, target)
    platform::Event<float, float> OnProgressChanged;
};

class IProgressTargetProvider {
public:
    virtual ~IProgressTargetProvider() = default;
    virtual IProgressTarget* GetProgressTarget() = 0;
};

class GUIProgressBar : public platform::Component {
public:
    explicit GUIProgressBar(platform::ui::Image* fill) : _fill(fill) {}

    void OnEnable() override;
    void OnDisable() override;

    // A target of 0 or less (or NaN) shows an empty bar rather than dividing by it.
    static float Fill(float current, float target);

private:
    platform::ui::Image* _fill;
    IProgressTarget* _target = nullptr;
};
