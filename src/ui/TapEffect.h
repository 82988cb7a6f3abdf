// TapEffect: the pooled feedback of a tap on a 3D object, an expanding ring with a few sparks
// that fades out over its lifetime. The renderer draws it from the values below.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"

class TapEffect : public platform::Component, public IPoolable {
public:
    static constexpr float LIFETIME = 2.0f;
    static constexpr int SPARK_COUNT = 6;
    static constexpr float MAX_RING_RADIUS = 1.2f;

    // 0 at the tap, 1 at the end of its life.
    float Progress() const { return _age / LIFETIME; }
    float RingRadius() const;
    float Alpha() const;

    void Update() override;

    const platform::Template* OriginPrefab() const override { return _origin; }
    void SetOriginPrefab(const platform::Template* prefab) override { _origin = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override { _age = 0.0f; }
    void OnCreatedFromPool() override { _age = 0.0f; }

private:
    const platform::Template* _origin = nullptr;
    float _age = 0.0f;
};
