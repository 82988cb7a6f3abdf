// The info bar's parts follow the game start, the map build and the map scenes.
#include "core/GameEvents.h"
#include "platform/scene.h"
#include "support/UiDriver.h"
#include "ui/GameWorld.h"
#include "ui/InfoBarPanel.h"

using InfoBarPanelTest = uitest::GameWorld;

// Runs one panel through a single sequence: attaching it, the game start, the event before the map
// build, three scene loads, and a last load while the bar is switched off. Each stage starts from
// the state the one before it left, so the blocks can't be reordered freely.
TEST_F(InfoBarPanelTest, PartsFollowStartMapBuildAndSceneLoads) {
    // The scenes get empty builders, so a load adds no objects and only the scene's name tells the
    // cases apart.
    for (const char* s : {"ContinentMap", "WorldMap", "Other"})
        platform::SceneManager::Register(s, [](platform::Scene&) {});
    auto* bar = platform::GameObject::Create("InfoBar");
    auto* root = platform::GameObject::Create("Root", bar->transform());
    auto* continent = platform::GameObject::Create("Continent", bar->transform());
    auto* world = platform::GameObject::Create("World", bar->transform());
    auto* fade = platform::GameObject::Create("Fade", bar->transform());
    root->SetActive(false);
    fade->SetActive(false);
    bar->AddComponent<InfoBarPanel>(InfoBarPanel::Parts{root, continent, world, fade});
    // Continent was created active, so this shows that attaching the panel already switches it
    // off.
    EXPECT_FALSE(continent->activeSelf());
    GameEvents::OnGameStarted.Raise();
    EXPECT_TRUE(root->activeSelf());
    GameEvents::OnBeforeCreateContinentMap.Raise();
    EXPECT_TRUE(fade->activeSelf());

    struct Case {
        const char* scene;
        bool continentOn, worldOn, fadeOn;
    };
    const Case cases[] = {{"ContinentMap", true, false, false},
                          {"WorldMap", false, true, false},
                          {"Other", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Fade is forced on before each load: off afterwards means the load cleared it, and on for
        // "Other" means it was left alone.
        fade->SetActive(true);
        platform::SceneManager::LoadScene(c.scene);
        engine->RunFrame();
        EXPECT_EQ(continent->activeSelf(), c.continentOn);
        EXPECT_EQ(world->activeSelf(), c.worldOn);
        EXPECT_EQ(fade->activeSelf(), c.fadeOn);
    }
    // Disabled, it stops following.
    bar->SetActive(false);
    // The last case left Continent off, and this scene turned it on earlier, so a panel that still
    // listened would be caught here.
    platform::SceneManager::LoadScene("ContinentMap");
    engine->RunFrame();
    EXPECT_FALSE(continent->activeSelf());
}
