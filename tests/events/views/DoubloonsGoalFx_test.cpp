// The collected chest's sparkles in the running game: they start at the chest, end over the
// doubloon counter of Main's top bar, and are gone once they have faded.
#include "economy/Purchases.h"
#include "events/DoubloonsGenerator.h"
#include "events/views/DoubloonsGoalFx.h"
#include "platform/camera.h"
#include "platform/particles.h"
#include "platform/ui/node_path.h"
#include "support/LoopGame.h"

#include <gtest/gtest.h>

namespace {

class DoubloonsGoalFxGame : public loopgame::LoopGameTest {
protected:
    void SetUp() override {
        LoopGameTest::SetUp();
        // The chests, as the game runner adds them to the continent map.
        platform::SceneManager::sceneLoaded.Add(this, "chests", [](platform::Scene* const& s) {
            if (s->name() == "ContinentMap") DoubloonsGenerator::AddTo(*s);
        });
    }
    void TearDown() override {
        platform::SceneManager::sceneLoaded.Remove(this, "chests");
        LoopGameTest::TearDown();
    }
};

TEST_F(DoubloonsGoalFxGame, ACollectedChestsSparklesFlyToTheDoubloonCounter) {
    Start();
    platform::GameObject* node = testsupport::Node("DoubloonsGenerator");
    ASSERT_NE(node, nullptr);
    auto* generator = node->GetComponent<DoubloonsGenerator>();
    for (int i = 0; i < 4000 && generator->ShownCount() == 0; ++i) engine->RunFrame();
    ASSERT_GT(generator->ShownCount(), 0);
    DoubloonsChest* chest = generator->_activeDoubloonsChests.front();
    const platform::Vector3 at = chest->transform().position();
    ASSERT_TRUE(Purchases::CollectChest(*chest));

    platform::GameObject* fx = platform::ui::FindNodeByPath("DoubloonsGoalFx");
    ASSERT_NE(fx, nullptr);
    EXPECT_LT(glm::length(fx->transform().position() - at), 0.01f);
    auto* sparkles = fx->GetComponent<platform::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    engine->RunFrames(6);
    EXPECT_TRUE(sparkles->IsPlaying());
    EXPECT_GT(sparkles->AliveCount(), 0u);

    // At the end of the flight the sparkles are over the counter's doubloon.
    auto* goal = fx->GetComponent<DoubloonsGoalFx>();
    while (!goal->Arrived()) engine->RunFrame();
    const platform::Vector3 screen =
        platform::Camera::main()->WorldToScreenPoint(fx->transform().position());
    const platform::Rect icon = testsupport::NodeScreenRect(DoubloonsGoalFx::TARGET_NODE);
    EXPECT_TRUE(icon.Contains({screen.x, screen.y}))
        << screen.x << "," << screen.y << " outside " << icon.x << "," << icon.y << " "
        << icon.width << "x" << icon.height;

    engine->RunFrames(60);
    EXPECT_EQ(platform::ui::FindNodeByPath("DoubloonsGoalFx"), nullptr);
}

} // namespace
