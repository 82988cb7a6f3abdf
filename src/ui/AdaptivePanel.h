// AdaptivePanel: fits its rectangle to the device's safe area whenever it is enabled and the
// safe area changed since it last did.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class AdaptivePanel : public platform::Component {
public:
    void OnEnable() override;

private:
    platform::Rect _lastSafeArea{-1.0f, -1.0f, -1.0f, -1.0f};
};
