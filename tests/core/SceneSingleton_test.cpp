// The latest created instance wins; Instance() makes one on demand.
#include "core/SceneSingleton.h"

#include "platform/EngineTestKit.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
class Manager : public SceneSingleton<Manager> {};
} // namespace

TEST(SceneSingleton, LatestCreatedInstanceWins) {
    auto engine = enginetest::MakeEngine();
    auto* a = GameObject::Create("a")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), a);
    auto* b = GameObject::Create("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), b);
    Destroy(&b->gameObject());
    engine->RunFrame();
    // The registration is not handed back to the older one: a fresh one is made.
    Manager* c = Manager::Instance();
    EXPECT_NE(c, a);
    EXPECT_EQ(c->gameObject().name(), "Manager");
    EXPECT_EQ(Manager::Instance(), c);
}

TEST(SceneSingleton, InstanceCreatesOneWhenNoneExists) {
    auto engine = enginetest::MakeEngine();
    EXPECT_EQ(Manager::InstanceIfAlive(), nullptr);
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(Manager::Instance(), m);
}
