// ButtonBouncer: listens to its object's bounce button while enabled.
#include "ui/ButtonBouncer.h"

#include "platform/log.h"
#include "platform/object.h"

// Looks the bounce button up again on each enable. Without one the component stays idle, and
// OnDisable has nothing to undo.
void ButtonBouncer::OnEnable() {
    _button = gameObject().GetComponent<IBounceButton>();
    if (_button == nullptr) {
        platform::Log::Warningf("ButtonBouncer", "{}: no bounce button on the object",
                                gameObject().name());
        return;
    }
    // Removing the "bounce" entry first keeps a repeated enable from firing the trigger twice per
    // event.
    _button->OnNeedBounce.Remove(this, "bounce");
    _button->OnNeedBounce.Add(this, "bounce", [this] { Bounce(); });
}

void ButtonBouncer::OnDisable() {
    if (_button != nullptr) _button->OnNeedBounce.Remove(this, "bounce");
    _button = nullptr;
}

void ButtonBouncer::Bounce() {
    if (_animator != nullptr) _animator->SetTrigger(_triggerName);
}
