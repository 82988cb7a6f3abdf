// ShadowUpdater: placement after movement.
#include "ui/ShadowUpdater.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/transform.h"

// Places the shadow in LateUpdate, at whatever transform the virtual Followed() returns, so a
// subclass changes the target without touching the placement. A missing shadow switches the
// component off, with a warning only from Start.
void ShadowUpdater::Start() {
    if (_shadow == nullptr) {
        platform::Log::Warningf("ShadowUpdater", "{}: no shadow set; updater disabled",
                                gameObject().name());
        SetEnabled(false);
    }
}

const platform::Transform* ShadowUpdater::Followed() const {
    return transform().parent();
}

void ShadowUpdater::LateUpdate() {
    if (_shadow == nullptr) {
        SetEnabled(false);
        return;
    }
    if (const platform::Transform* followed = Followed()) {
        _shadow->SetPosition(ShadowPosition(followed->position(), _lightDirection, _maxOffset));
    }
}
