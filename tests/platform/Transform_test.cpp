// Parenting and world/local conversions of transforms.
#include "platform/transform.h"

#include "platform/EngineTestKit.h"
#include "platform/scene.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Checks how a transform's local and world placement follow from its parent, using small
// hierarchies whose expected positions can be worked out by hand. Each test makes its own engine
// first, then creates objects and reparents them. Near compares positions with a tolerance of 1e-4
// per axis, because scaling and rotation leave rounding errors that an exact comparison would
// reject.
bool Near(Vector3 a, Vector3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
} // namespace

TEST(Transform, SetParentKeepsWorldOrLocalPlacement) {
    auto engine = enginetest::MakeEngine();
    struct Case {
        bool keepWorld;
        Vector3 expectedWorld;
    };
    // The child starts at world x = 1 under no parent. Keeping the world placement leaves it at 1,
    // which is local (1 - 10) / 2 = -4.5; keeping the local one gives 10 + 2 * 1 = 12.
    for (Case c : {Case{true, {1.0f, 0.0f, 0.0f}}, Case{false, {12.0f, 0.0f, 0.0f}}}) {
        GameObject* parent = GameObject::Create("parent");
        parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
        parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        GameObject* child = GameObject::Create("child");
        child->transform().SetPosition({1.0f, 0.0f, 0.0f});
        child->transform().SetParent(&parent->transform(), c.keepWorld);
        EXPECT_TRUE(Near(child->transform().position(), c.expectedWorld)) << c.keepWorld;
        EXPECT_EQ(parent->transform().childCount(), 1u);
        // Detaching with the world placement kept must not move the child in either case, so the
        // same expected value is used again.
        child->transform().SetParent(nullptr, true);
        EXPECT_TRUE(Near(child->transform().position(), c.expectedWorld));
        EXPECT_EQ(parent->transform().childCount(), 0u);
    }
}

TEST(Transform, RotatedParentMapsPoints) {
    auto engine = enginetest::MakeEngine();
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // A turn of +90 degrees about Y takes +X to -Z, so local (1, 0, 0) lands at (0, 0, -1); the
    // inverse below must lead back.
    EXPECT_TRUE(Near(child->transform().position(), {0.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(Near(parent->transform().InverseTransformPoint(child->transform().position()),
                     {1.0f, 0.0f, 0.0f}));
}

TEST(Transform, CyclesAreRefused) {
    auto engine = enginetest::MakeEngine();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    LogCapture log;
    // b is already a child of a, so this would close a loop; the next call tries the shortest
    // loop, a under itself.
    a->transform().SetParent(&b->transform());
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    // One line for each refused call.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(Transform, ParentInAnotherSceneMovesTheChild) {
    auto engine = enginetest::MakeEngine();
    SceneManager::Register("Home", [](Scene&) {});
    SceneManager::Register("Other", [](Scene&) {});
    SceneManager::LoadScene("Home");
    SceneManager::LoadScene("Other");
    engine->RunFrame();
    GameObject* there = GameObject::Create("there", *SceneManager::GetSceneByName("Other"));
    GameObject* mover = GameObject::Create("mover", *SceneManager::GetActiveScene());
    GameObject* grandchild = GameObject::Create("gc", mover->transform());
    mover->transform().SetParent(&there->transform());
    EXPECT_EQ(mover->scene(), there->scene());
    // The grandchild is never reparented itself, so its scene can only change if the move carries
    // the whole subtree along.
    EXPECT_EQ(grandchild->scene(), there->scene());
}
