// RayCastRouter forwarding.
#include "ui/RayCastRouter.h"

#include "tutorial/TutorialEvents.h"
#include "ui/RaycastForwarder.h"

// Listeners and the forwarder receive the same event data, one after the other. With no forwarder
// registered the announcements are still raised and only the hand-over to the scene is skipped.
void RayCastRouter::OnPointerDown(platform::ui::PointerEventData& data) {
    PointerDown.Raise(data);
    if (auto* f = RaycastForwarder::Instance()) f->notifyPointerDown(data);
}

void RayCastRouter::OnPointerUp(platform::ui::PointerEventData& data) {
    PointerUp.Raise(data);
    if (auto* f = RaycastForwarder::Instance()) f->notifyPointerUp(data);
}

void RayCastRouter::OnDrag(platform::ui::PointerEventData& data) {
    if (auto* f = RaycastForwarder::Instance()) f->notifyPointerDrag(data);
    Quavelo::TutorialEvents::OnScreenDragged.Raise(data);
}
