// Disable/EnableObjectsOnEnable.
#include "ui/ObjectsOnEnable.h"

#include "platform/object.h"

namespace Rizuvev::UI {

// Applies one active state to the listed objects, skipping null entries; enable and disable both
// go through it.
void ObjectsOnEnable::SetAll(bool active) {
    for (platform::GameObject* o : _objects) {
        if (o != nullptr) o->SetActive(active);
    }
}

void ObjectsOnEnable::OnEnable() {
    SetAll(_activeOnEnable);
}

void ObjectsOnEnable::OnDisable() {
    // Prior states are not remembered, so an object that was already inactive ends up active here.
    if (_revertOnDisable) SetAll(!_activeOnEnable);
}

} // namespace Rizuvev::UI
