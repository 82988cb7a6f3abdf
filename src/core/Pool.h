// A pool of one template: a LIFO stack of parked (inactive) instances under the pool's object.
// An empty pool makes a fresh copy, which does not get OnCreatedFromPool.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/object_template.h"

#include <vector>

class Pool : public platform::Component {
public:
    void Initilize(const platform::Template* originObject);
    const platform::Template* OriginObject() const { return _originObject; }

    // Parks the instance. Returning one that is already parked is refused and logged.
    void Push(IPoolable* instance);

    // The most recently parked instance (activated, at the scene root, OnCreatedFromPool), or a
    // new copy of the template. Null (logged) when the copy has no T.
    template <class T>
    T* Pop() {
        if (IPoolable* parked = PopParked()) {
            if (auto* t = dynamic_cast<T*>(parked)) return t;
            LogWrongType(parked);
            return nullptr;
        }
        platform::GameObject* copy = MakeCopy();
        if (copy == nullptr) return nullptr;
        if (T* t = copy->GetComponent<T>()) return t;
        LogMissingComponent(*copy);
        return nullptr;
    }

    std::size_t ParkedCount() const;
    bool IsParked(const IPoolable* instance) const;

private:
    IPoolable* PopParked();
    platform::GameObject* MakeCopy();
    void LogWrongType(IPoolable* parked) const;
    void LogMissingComponent(platform::GameObject& copy) const;

    struct Parked {
        IPoolable* instance = nullptr;
        platform::Ref<platform::GameObject> object;
    };
    std::vector<Parked> _createdObjectsStack;
    const platform::Template* _originObject = nullptr;
};
