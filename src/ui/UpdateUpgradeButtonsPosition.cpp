// UpdateUpgradeButtonsPosition: insets as anchored position and size delta.
#include "ui/UpdateUpgradeButtonsPosition.h"

#include "platform/ui/rect_transform.h"

namespace Rizuvev::UI {

void UpdateUpgradeButtonsPosition::ApplyInsets(platform::ui::RectTransform& rect,
                                               const ButtonInsets& insets) {
    // Lower-left corner offset (left, bottom), upper-right (-right, -top) from the anchors.
    const platform::Vector2 offsetMin{insets.left, insets.bottom};
    const platform::Vector2 offsetMax{-insets.right, -insets.top};
    const platform::Vector2 size = offsetMax - offsetMin;
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offsetMin + size * rect.pivot());
}

void UpdateUpgradeButtonsPosition::Apply(const ButtonInsets& insets) {
    for (platform::ui::RectTransform* r : {_upgradeButton, _evolveButton}) {
        if (r != nullptr) ApplyInsets(*r, insets);
    }
}

void UpdateUpgradeButtonsPosition::OnEnable() {
    Apply(_settings.Changed);
}

void UpdateUpgradeButtonsPosition::OnDisable() {
    Apply(_settings.Default);
}

} // namespace Rizuvev::UI
