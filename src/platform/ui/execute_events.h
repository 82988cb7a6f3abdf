// Delivering one event to an object: to every enabled handler of that kind on it, or, bubbling,
// to the first object from a node upwards that has such a handler. Iteration is by index so a
// handler may add components or destroy objects while it runs.
#pragma once

#include "platform/object.h"
#include "platform/ui/event_handlers.h"

namespace platform::ui::ExecuteEvents {

template <class H>
bool HasHandler(const GameObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroyRequested()) return false;
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (dynamic_cast<H*>(c.get()) != nullptr) return true;
    }
    return false;
}

// Calls `fn` on every handler H of `o`; true if there was one.
template <class H, class F>
bool Execute(GameObject* o, F&& fn) {
    if (o == nullptr || !HasHandler<H>(*o)) return false;
    Ref<GameObject> guard(o);
    const auto& list = o->components();
    for (std::size_t i = 0; i < list.size() && guard; ++i) {
        Component* c = list[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) fn(*h);
    }
    return true;
}

// The first object from `start` up (itself included) with a handler H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr;) {
        if (HasHandler<H>(*o)) return o;
        Transform* p = o->transform().parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

// Bubbles from `start` to the first object with H and runs the handlers there.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
    GameObject* target = GetEventHandler<H>(start);
    if (target != nullptr) Execute<H>(target, fn);
    return target;
}

} // namespace platform::ui::ExecuteEvents
