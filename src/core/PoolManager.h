// The pools of every template, created on first use as children of the manager's object.
#pragma once

#include "core/IPoolable.h"
#include "core/Pool.h"
#include "core/SceneSingleton.h"
#include "platform/handle.h"
#include "platform/object_template.h"

#include <vector>

class PoolManager : public SceneSingleton<PoolManager> {
public:
    // An instance of `prefab` from its pool (made on first use), its OriginPrefab set.
    template <class T>
    T* GetObject(const platform::Template& prefab) {
        Pool& pool = PoolFor(prefab);
        T* instance = pool.Pop<T>();
        if (instance != nullptr) static_cast<IPoolable*>(instance)->SetOriginPrefab(&prefab);
        return instance;
    }

    // Back into its template's pool; an instance whose template has no pool is destroyed.
    template <class T>
    void ReturnToPool(T* instance) {
        ReturnPoolable(static_cast<IPoolable*>(instance));
    }

    // In creation order.
    std::vector<platform::Ref<Pool>> pools;

private:
    Pool& PoolFor(const platform::Template& prefab);
    Pool* FindPool(const platform::Template* prefab);
    void ReturnPoolable(IPoolable* instance);
};
