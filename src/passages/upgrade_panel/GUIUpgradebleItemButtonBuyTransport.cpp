// Vehicle buy face: sprite, badge and lock.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuyTransport.h"

#include "platform/object.h"
#include "platform/ui/image.h"

namespace {
// Clears badge and lock on each binding, then lets the base class's affordability check set them
// and the sprite.
void Show(platform::GameObject* o, bool on) {
    if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}
} // namespace

void GUIUpgradebleItemButtonBuyTransport::InitializeVariant() {
    // Needed for a face that stays hidden: Initialize then returns before the affordability check,
    // and an earlier badge would remain set.
    Show(_newBadge, false);
    Show(_lock, false);
}

void GUIUpgradebleItemButtonBuyTransport::OnAvailabilityChanged(bool enabled) {
    const std::string& sprite = enabled ? _activeSprite : _inactiveSprite;
    if (_buttonImage != nullptr && _buttonImage->sprite != sprite) _buttonImage->sprite = sprite;
    const bool badge = gameObject().activeSelf() && enabled;
    Show(_newBadge, badge);
    Show(_lock, badge);
}
