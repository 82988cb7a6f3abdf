// The game as the command line runs it, in-process for end-to-end tests: the real game scenes,
// layouts and content, a data folder packed from the loop save set (tests/fixtures/loop, as
// `quavelo save pack` makes it, plus any extra records), the continent map dressed with its
// camera as the game runner dresses it, and helpers that aim fingers at UI and scene objects.
#pragma once

#include "app/GameScenes.h"
#include "app/SaveSchema.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/time.h"
#include "support/ScratchFolder.h"
#include "support/UiDriver.h"
#include "ui/ScriptedInput.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace loopgame {

inline const std::string LOOP_FIXTURE = std::string(QUAVELO_TEST_DIR) + "/fixtures/loop";

// `quavelo save pack` of one JSON record into `dir`, named like the file.
inline void PackRecord(const std::string& json, const std::string& dir) {
    std::ifstream in(json);
    ASSERT_TRUE(in) << json;
    const std::string bytes = ::Saves::PackFromJson(::Saves::Json::parse(in));
    const std::string name = std::filesystem::path(json).stem().string() + ".dat";
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

inline bool SceneLoaded(const char* name) {
    return platform::SceneManager::GetSceneByName(name) != nullptr;
}

inline bool Shown(std::string_view path) {
    platform::GameObject* o = testsupport::Node(path);
    return o != nullptr && o->activeInHierarchy();
}

inline int CurrentPanel() {
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    return ui != nullptr ? ui->CurrentPanelId() : -1;
}

// A finger on a scene object, aimed through the game camera as `--script` aims "scene:" targets.
inline void TapScene(const std::string& path) {
    Quavelo::ScriptedInput::Target target;
    target.kind = Quavelo::ScriptedInput::Target::Kind::Scene;
    target.path = path;
    const auto at = Quavelo::ScriptedInput::Resolve(target);
    ASSERT_TRUE(at.has_value()) << path << " is not on screen";
    testsupport::PointerDown(at->x, at->y);
    testsupport::PointerUp(at->x, at->y);
}

class LoopGameTest : public ::testing::Test {
protected:
    // Records packed next to the loop set's (JSON files named like their save files).
    std::vector<std::string> extraRecords;

    void SetUp() override {
        platform::Log::SetQuiet(std::getenv("CORE_LOOP_LOG") == nullptr);
        dir = testsupport::MakeScratchFolder();
    }

    // Packs the data folder and plays the start-up up to the first built map.
    void Start() {
        for (const char* name : {"World", "Continent_continent_1"})
            PackRecord(LOOP_FIXTURE + "/" + name + ".json", dir);
        for (const std::string& json : extraRecords) PackRecord(json, dir);
        std::filesystem::copy_file(LOOP_FIXTURE + "/prefs.json", dir + "/prefs.json",
                                   std::filesystem::copy_options::overwrite_existing);
        platform::Application::SetPersistentDataPath(dir);
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        platform::Assets::SetContentRoot(std::string(QUAVELO_TEST_DIR) + "/../content");
        ContinentStores::SetCurrent(nullptr);
        Quavelo::RegisterGameScenes();
        platform::EngineConfig config;
        config.seed = 7;
        config.dataFolder = dir;
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::Time::SetTargetFrameRate(60);
        GameEvents::OnGameStarted.Add(this, "loop", [this] { started = true; });
        // The continent map's camera and scenery, as the game runner dresses it.
        platform::SceneManager::sceneLoaded.Add(this, "loop", [](platform::Scene* const& s) {
            if (s->name() == "ContinentMap") {
                EXPECT_TRUE(platform::BuildSceneDressing(*s, "scenes/ContinentMap"));
            }
        });
        ASSERT_TRUE(platform::SceneManager::LoadScene("Loading"));
        for (int i = 0; i < 600 && !started; ++i) engine->RunFrame();
        ASSERT_TRUE(started);
        // The first map is built on the frame after the start.
        engine->RunFrames(2);
        controller = ContinentsController::InstanceIfAlive();
        ASSERT_NE(controller, nullptr);
    }

    void TearDown() override {
        GameEvents::OnGameStarted.Remove(this, "loop");
        platform::SceneManager::sceneLoaded.Remove(this, "loop");
        engine.reset();
    }

    double Money() const { return controller->WorldInfo().Money(); }

    std::string dir;
    std::unique_ptr<platform::Engine> engine;
    ContinentsController* controller = nullptr;
    bool started = false;
};

} // namespace loopgame
