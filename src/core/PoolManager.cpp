// Pool lookup and creation for PoolManager.
#include "core/PoolManager.h"

#include "platform/object.h"

#include <fmt/format.h>

// Templates are compared by address, so two with the same name get separate pools. Entries whose
// pool has been destroyed are skipped.
Pool* PoolManager::FindPool(const platform::Template* prefab) {
    for (auto& ref : pools) {
        Pool* pool = ref.Get();
        if (pool != nullptr && pool->OriginObject() == prefab) return pool;
    }
    return nullptr;
}

Pool& PoolManager::PoolFor(const platform::Template& prefab) {
    if (Pool* pool = FindPool(&prefab)) return *pool;
    platform::GameObject* holder =
        platform::GameObject::Create(fmt::format("Pool for {}", prefab.name()), transform());
    holder->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Pool* pool = holder->AddComponent<Pool>();
    // Records the template that FindPool compares with; without it the next request would miss
    // this pool and build another.
    pool->Initilize(&prefab);
    pools.emplace_back(pool);
    return *pool;
}

void PoolManager::ReturnPoolable(IPoolable* instance) {
    if (instance == nullptr) return;
    if (Pool* pool = FindPool(instance->OriginPrefab())) {
        pool->Push(instance);
        return;
    }
    // No pool is created on return: an instance whose template has none is destroyed instead.
    platform::GameObject::Destroy(&instance->PoolObject());
}
