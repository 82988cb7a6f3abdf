// Show, hide and end of an event object, each hide raised once.
#include "events/objects/PassageEventObject.h"

#include "platform/object.h"

void PassageEventObject::RaiseShow(Callback onShown) {
    OnShow.Raise(onShown);
    if (_visuals <= 0 && onShown) onShown();
}

bool PassageEventObject::RaiseHide(Callback onHidden) {
    if (_hideRaised) return false;
    _hideRaised = true;
    OnHide.Raise(onHidden);
    if (_visuals <= 0 && onHidden) onHidden();
    return true;
}

void PassageEventObject::Finish() {
    if (_finished || !IsAlive()) return;
    _finished = true;
    OnEventEnded.Raise(this);
    platform::GameObject::Destroy(&gameObject());
}
