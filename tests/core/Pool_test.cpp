// Pools and the pool manager: the hand-out order, parking, and refusals.
#include "core/Pool.h"

#include "core/ExtentionsForPool.h"
#include "core/PoolManager.h"
#include "platform/EngineTestKit.h"
#include "platform/object_template.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A minimal poolable component that counts its two callbacks, so the tests can tell a fresh copy
// from a recycled one.
class Pooled : public Component, public IPoolable {
public:
    const Template* OriginPrefab() const override { return _origin; }
    void SetOriginPrefab(const Template* t) override { _origin = t; }
    GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override { ++returned; }
    void OnCreatedFromPool() override { ++createdFromPool; }
    int returned = 0;
    int createdFromPool = 0;

private:
    // Null until SetOriginPrefab is called, which is the state of an instance that did not come
    // from a template.
    const Template* _origin = nullptr;
};

// The static local registers the template once, on the first call, and later calls return the same
// object. Tests can therefore compare its address and reach the same pool.
const Template& Label() {
    static const Template& t =
        Template::Register("Label", [](GameObject& root) { root.AddComponent<Pooled>(); });
    return t;
}

} // namespace

TEST(PoolManager, FreshCopiesThenLastReturnedFirst) {
    auto engine = enginetest::MakeEngine();
    PoolManager* manager = PoolManager::Instance();
    Pooled* a = manager->GetObject<Pooled>(Label());
    Pooled* b = manager->GetObject<Pooled>(Label());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // A fresh copy gets no OnCreatedFromPool; that callback is kept for instances handed out
    // again.
    EXPECT_EQ(a->createdFromPool + b->createdFromPool, 0);
    EXPECT_EQ(a->OriginPrefab(), &Label());
    EXPECT_EQ(a->gameObject().transform().parent(), nullptr) << "copies start at the root";

    manager->ReturnToPool(a);
    // The helper must reach the same pool as the manager's own method, since b is expected back
    // from it below.
    ExtentionsForPool::ReturnToPool(b);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(a->returned, 1);

    // The pool works as a stack: a went in first and b second, so b comes out first and a after
    // it.
    Pooled* again = manager->GetObject<Pooled>(Label());
    EXPECT_EQ(again, b);
    EXPECT_EQ(b->createdFromPool, 1);
    EXPECT_TRUE(b->gameObject().activeInHierarchy());
    EXPECT_EQ(b->gameObject().transform().parent(), nullptr);
    EXPECT_EQ(manager->GetObject<Pooled>(Label()), a);
    EXPECT_EQ(manager->pools.size(), 1u);
}

TEST(PoolManager, PoolObjectSitsAtLocalZeroUnderTheManager) {
    auto engine = enginetest::MakeEngine();
    PoolManager* manager = PoolManager::Instance();
    // The manager is moved off the origin so that local zero and world zero differ; at the origin
    // the position check could not tell them apart.
    manager->transform().SetPosition({4.0f, 5.0f, 6.0f});
    Pooled* p = manager->GetObject<Pooled>(Label());
    manager->ReturnToPool(p);
    ASSERT_EQ(manager->pools.size(), 1u);
    Pool* pool = manager->pools[0].Get();
    EXPECT_EQ(pool->gameObject().name(), "Pool for Label");
    EXPECT_EQ(pool->transform().parent(), &manager->transform());
    EXPECT_EQ(pool->transform().localPosition(), Vector3(0.0f));
    EXPECT_EQ(p->transform().parent(), &pool->transform());
}

TEST(PoolManager, NeverPooledInstanceIsDestroyedOnReturn) {
    auto engine = enginetest::MakeEngine();
    GameObject* loose = GameObject::Create("loose");
    Pooled* p = loose->AddComponent<Pooled>();
    // The Ref turns false once the object is destroyed, whereas the raw pointer p keeps its value
    // and must not be followed afterwards. The frame is run to let the destruction take place.
    Ref<GameObject> ref(loose);
    PoolManager::Instance()->ReturnToPool(p);
    engine->RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(p == nullptr, false);
}

TEST(Pool, ReturningAParkedInstanceIsRefused) {
    auto engine = enginetest::MakeEngine();
    PoolManager* manager = PoolManager::Instance();
    Pooled* p = manager->GetObject<Pooled>(Label());
    manager->ReturnToPool(p);
    // Capture starts after the first, valid return, so the message found belongs to the refused
    // one.
    LogCapture log;
    manager->ReturnToPool(p);
    EXPECT_EQ(p->returned, 1);
    // A second entry for the same instance would later hand one object to two users at once.
    EXPECT_EQ(manager->pools[0]->ParkedCount(), 1u);
    EXPECT_TRUE(log.Contains("already parked"));
    // Only one hand-out of it follows, then a fresh copy.
    EXPECT_EQ(manager->GetObject<Pooled>(Label()), p);
    EXPECT_NE(manager->GetObject<Pooled>(Label()), p);
}

TEST(Pool, RecyclingAllocatesNothingOnceWarm) {
    auto engine = enginetest::MakeEngine();
    PoolManager* manager = PoolManager::Instance();
    Pooled* p = manager->GetObject<Pooled>(Label());
    manager->ReturnToPool(p);
    for (int i = 0; i < 100; ++i) {
        Pooled* again = manager->GetObject<Pooled>(Label());
        ASSERT_EQ(again, p);
        manager->ReturnToPool(again);
    }
    // The first hand-out was a fresh copy and does not count, so 100 rounds give exactly 100.
    // Getting p back in each round shows that no further copies were made.
    EXPECT_EQ(p->createdFromPool, 100);
}
