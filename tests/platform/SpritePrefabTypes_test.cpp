// World sprites and masks on scenery nodes: the fields land on the components, nested nodes
// get theirs, and a faulty field is logged with the file, the node index and the field while
// the other nodes are still built.
#include "platform/sprite_prefab_types.h"

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/sprite_mask.h"
#include "platform/sprite_renderer.h"
#include "platform/transform.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using platform::SpriteMaskInteraction;
using platform::SpriteRenderer;

// Drives BuildSceneDressing end to end on a JSON scene that the test writes itself. SetUp points
// the static content root at a scratch folder, Write puts scenes/Dock.json there, and the tests
// build it into the active scene. The results are read back through the static lists
// SpriteMask::All() and SpriteRenderer::All(), so the counts cover whatever is registered at that
// moment. Write has to come before the build; the engine member already exists when SetUp runs.
class SpriteSceneryTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        root = testsupport::MakeScratchFolder();
        std::filesystem::create_directories(root + "/scenes");
        platform::Assets::SetContentRoot(root);
    }
    // The content root is static state, so it is pointed back at the source content; otherwise a
    // later test in the same process would look in the scratch folder.
    void TearDown() override { platform::Assets::SetContentRoot(QUAVELO_SOURCE_CONTENT_DIR); }
    // The temporary stream dies at the end of the statement, which flushes and closes the file
    // before the build reads it.
    void Write(const char* json) { std::ofstream(root + "/scenes/Dock.json") << json; }

    std::string root;
    platform::Engine engine;
};

TEST_F(SpriteSceneryTest, NodesCarryTheirSpritesAndMasks) {
    Write(R"({"nodes": [
        {"name": "Window", "position": [1, 0, 2], "spriteMask": {"size": [4, 3]}},
        {"name": "Pier", "children": [
            {"name": "Marker", "sprite": {"sprite": "ring", "color": [1, 0.5, 0],
                "size": [2, 1], "maskInteraction": "VisibleInsideMask", "faceCamera": true,
                "sortingOrder": -2}}]}
    ]})");
    platform::Scene& scene = platform::SceneManager::EnsureActiveScene();
    ASSERT_TRUE(platform::BuildSceneDressing(scene, "scenes/Dock").ok());

    ASSERT_EQ(platform::SpriteMask::All().size(), 1u);
    const platform::SpriteMask* mask = platform::SpriteMask::All()[0];
    EXPECT_EQ(mask->name(), "Window");
    EXPECT_EQ(mask->size, platform::Vector2(4.0f, 3.0f));
    EXPECT_EQ(mask->transform().position(), platform::Vector3(1.0f, 0.0f, 2.0f));
    ASSERT_EQ(SpriteRenderer::All().size(), 1u);
    const SpriteRenderer* marker = SpriteRenderer::All()[0];
    EXPECT_EQ(marker->name(), "Marker");
    // Pier has no sprite of its own, so this shows that the build descends into children and keeps
    // the parent link.
    EXPECT_EQ(marker->transform().parent()->gameObject().name(), "Pier");
    EXPECT_EQ(marker->sprite, "ring");
    EXPECT_EQ(marker->color.g, 0.5f);
    EXPECT_EQ(marker->size, platform::Vector2(2.0f, 1.0f));
    EXPECT_EQ(marker->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_TRUE(marker->faceCamera);
    EXPECT_EQ(marker->sortingOrder, -2);
}

TEST_F(SpriteSceneryTest, FaultyFieldIsLoggedWithFileNodeAndFieldAndOthersStillBuild) {
    Write(R"({"nodes": [
        {"name": "Bad", "sprite": {"size": [1, 2, 3]}},
        {"name": "Typo", "spriteMask": {"sizes": [1, 1]}},
        {"name": "Good", "sprite": {"maskInteraction": 2}}
    ]})");
    platform::LogCapture capture;
    platform::Scene& scene = platform::SceneManager::EnsureActiveScene();
    // A faulty field does not fail the build as a whole: the result is still ok and the faults
    // show in the log.
    ASSERT_TRUE(platform::BuildSceneDressing(scene, "scenes/Dock").ok());
    EXPECT_TRUE(capture.Contains("Dock.json: nodes[0]: sprite.size")) << capture.Lines().front();
    EXPECT_TRUE(capture.Contains("Dock.json: nodes[1]: spriteMask.sizes"));
    // Only the good node draws: a broken one shows no plain white stand-in.
    ASSERT_EQ(SpriteRenderer::All().size(), 1u);
    EXPECT_EQ(SpriteRenderer::All()[0]->name(), "Good");
    // The JSON gives the number 2 where the other test gives a name, so both forms must be read; 2
    // is VisibleOutsideMask.
    EXPECT_EQ(SpriteRenderer::All()[0]->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_TRUE(platform::SpriteMask::All().empty());
}

} // namespace
