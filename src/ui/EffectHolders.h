// Holders without behaviour of their own: a pooled particle effect (the pool hooks only keep
// the template it came from) and a procedural mesh handed to a renderer.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"
#include "platform/mesh.h"
#include "platform/object.h"

#include <memory>

class PartycleSystemWrapper : public platform::Component, public IPoolable {
public:
    const platform::Template* OriginPrefab() const override { return _originPrefab; }
    void SetOriginPrefab(const platform::Template* prefab) override { _originPrefab = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override {}
    void OnCreatedFromPool() override {}

private:
    const platform::Template* _originPrefab = nullptr;
};

class MeshCreater : public platform::Component {
public:
    std::shared_ptr<const platform::Mesh> _mesh;
};
