// RectTransformListener: announces when its node's rectangle changes size (checked after each
// frame's layout).
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

class RectTransformListener : public platform::Component {
public:
    platform::Event<> OnRectChanged;

    void LateUpdate() override;

private:
    platform::Vector2 _lastSize{-1.0f};
};
