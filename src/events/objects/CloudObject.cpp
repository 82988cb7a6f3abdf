// The cloud body's tap.
#include "events/objects/CloudObject.h"

#include "platform/animator.h"
#include "ui/TouchDetecter3D.h"

// Passes a tap on the touch detector on to the listeners of OnClicked, after firing the body's own
// animator trigger; enable and disable add and remove that one subscription, with _listening
// keeping it from being added twice.
void CloudObject::Click() {
    if (_animator != nullptr) _animator->SetTrigger("Click");
    OnClicked.Raise();
}

void CloudObject::OnEnable() {
    if (_listening || _touchDetecter == nullptr) return;
    _listening = true;
    _touchDetecter->OnClick.Add(this, "cloud",
                                [this](const platform::ui::PointerEventData&) { Click(); });
}

void CloudObject::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (_touchDetecter != nullptr && _touchDetecter->IsAlive())
        _touchDetecter->OnClick.Remove(this, "cloud");
}
