// Resizer: keeps its rectangle the size of a target rectangle plus an offset, again on enable
// and whenever the target changes size.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace platform::ui {
class RectTransform;
}
class RectTransformListener;

class Resizer : public platform::Component {
public:
    Resizer(platform::ui::RectTransform* targetRect, platform::Vector2 offset);

    void Apply();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<platform::ui::RectTransform> _targetRect;
    platform::Vector2 _offsetVector;
    platform::Ref<RectTransformListener> _listener;
};
