// Switching other objects with a panel: on enable every object of `_objects` is set inactive
// (DisableObjectsOnEnable) or active (EnableObjectsOnEnable); on disable, with
// `_revertOnDisable`, they get the opposite state back.
#pragma once

#include "platform/component.h"

#include <vector>

namespace platform {
class GameObject;
}

namespace Rizuvev::UI {

class ObjectsOnEnable : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<platform::GameObject*> _objects;
    bool _revertOnDisable = true;

protected:
    explicit ObjectsOnEnable(bool activeOnEnable) : _activeOnEnable(activeOnEnable) {}

private:
    void SetAll(bool active);
    bool _activeOnEnable;
};

class DisableObjectsOnEnable : public ObjectsOnEnable {
public:
    DisableObjectsOnEnable() : ObjectsOnEnable(false) {}
};

class EnableObjectsOnEnable : public ObjectsOnEnable {
public:
    EnableObjectsOnEnable() : ObjectsOnEnable(true) {}
};

} // namespace Rizuvev::UI
