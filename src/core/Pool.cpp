// Parking and handing out pooled instances.
#include "core/Pool.h"

#include "platform/log.h"

// Stores only the pointer, so the template must outlive the pool. The 16 saves early reallocations
// and is not a limit.
void Pool::Initilize(const platform::Template* originObject) {
    _originObject = originObject;
    _createdObjectsStack.reserve(16);
}

void Pool::Push(IPoolable* instance) {
    if (instance == nullptr) return;
    if (IsParked(instance)) {
        platform::Log::Errorf("pool", "'{}' is already parked in '{}'; return refused",
                              instance->PoolObject().name(), name());
        return;
    }
    platform::GameObject& object = instance->PoolObject();
    // Called while the object is still active and in its old place, so the instance can clean up
    // before it is switched off and moved under the pool.
    instance->OnReturnToPool();
    object.SetActive(false);
    object.transform().SetParent(&transform(), true);
    // The Ref is stored beside the raw pointer because it can tell later whether the object still
    // exists; the pointer cannot.
    _createdObjectsStack.push_back(Parked{instance, platform::Ref<platform::GameObject>(&object)});
}

IPoolable* Pool::PopParked() {
    // Takes from the back until a usable entry turns up. With A and B parked and B destroyed
    // since, B is dropped and A is returned.
    while (!_createdObjectsStack.empty()) {
        Parked top = _createdObjectsStack.back();
        _createdObjectsStack.pop_back();
        // Checked before top.instance is touched, since that pointer dangles once its object is
        // gone.
        platform::GameObject* object = top.object.Get();
        // Something else destroyed it while parked: skip it.
        if (object == nullptr || object->IsDestroyRequested()) continue;
        object->transform().SetParent(nullptr, true);
        object->SetActive(true);
        top.instance->OnCreatedFromPool();
        return top.instance;
    }
    // Null means nothing usable was parked, which makes Pop create a copy.
    return nullptr;
}

platform::GameObject* Pool::MakeCopy() {
    if (_originObject == nullptr) {
        platform::Log::Errorf("pool", "pool '{}' has no template", name());
        return nullptr;
    }
    return platform::Instantiate(*_originObject);
}

std::size_t Pool::ParkedCount() const {
    // Includes entries whose object was destroyed while parked; they stay counted until PopParked
    // reaches them.
    return _createdObjectsStack.size();
}

bool Pool::IsParked(const IPoolable* instance) const {
    for (const Parked& p : _createdObjectsStack) {
        // The object check matters when memory is reused: a new instance may get the address of a
        // destroyed one, and the stale entry must not block its return.
        if (p.instance == instance && p.object) return true;
    }
    return false;
}

void Pool::LogWrongType(IPoolable* parked) const {
    platform::Log::Errorf("pool", "parked '{}' in '{}' is not of the requested type",
                          parked->PoolObject().name(), name());
}

void Pool::LogMissingComponent(platform::GameObject& copy) const {
    platform::Log::Errorf("pool", "copy '{}' of template '{}' lacks the requested component",
                          copy.name(), _originObject ? _originObject->name() : "");
}
