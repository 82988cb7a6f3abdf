// Contract of objects recycled by pools: the template they came from, their scene object, and
// the two notifications of going back into a pool and coming out of it again.
#pragma once

namespace platform {
class GameObject;
class Template;
} // namespace platform

class IPoolable {
public:
    virtual ~IPoolable() = default;

    virtual const platform::Template* OriginPrefab() const = 0;
    virtual void SetOriginPrefab(const platform::Template* prefab) = 0;
    // The scene object this instance lives on.
    virtual platform::GameObject& PoolObject() = 0;
    virtual void OnReturnToPool() = 0;
    virtual void OnCreatedFromPool() = 0;
};
