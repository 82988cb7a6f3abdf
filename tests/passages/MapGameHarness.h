// The logical game with its continent map for passage-scene tests: a headless engine at 60 fps
// on the shipped content, the continents controller over an in-memory record store, the
// "ContinentMap" scene with its passages manager, and a recording income observer.
#pragma once

#include "core/DelayManager.h"
#include "core/Saves.h"
#include "crowds/CrowdController.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "passages/PassageBaseLogic.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/ScratchFolder.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportComponent.h"
#include "transport/TripIncomeSources.h"
#include "tutorial/TutorialID.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace maptest {

// Keeps what the income code reports so that a test can compare prices with credits after the
// fact. Strings are copied during the callback, so later reads don't depend on the reported
// pointers.
struct RecordingObserver : ITripIncomeObserver {
    struct Item {
        std::string passage;
        // Empty when the item was reported without a vehicle.
        std::string vehicle;
        double price;
        bool crit;
    };
    std::vector<Item> items;
    std::vector<CreditedLabel> labels;
    // Runs parallel to labels: entry i names the passage of labels[i]. Both are appended in
    // OnLabelCredited, and Credited relies on equal lengths, so clear or trim them together.
    std::vector<std::string> labelPassages;
    void OnItemPriced(const PricedItem& i) override {
        items.push_back({*i.passage, i.vehicle ? *i.vehicle : std::string(), i.price, i.crit});
    }
    void OnLabelCredited(const CreditedLabel& l) override {
        labels.push_back(l);
        labelPassages.push_back(*l.passage);
    }
    // Sums the credits of one passage; an unknown id gives 0. Compare with Priced, which sums the
    // same money at the moment items were priced, so the two can differ while a credit is
    // outstanding.
    double Credited(const std::string& passage) const {
        double sum = 0.0;
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labelPassages[i] == passage) sum += labels[i].credit;
        return sum;
    }
    double Priced(const std::string& passage) const {
        double sum = 0.0;
        for (const Item& i : items)
            if (i.passage == passage) sum += i.price;
        return sum;
    }
};

// SetUp prepares the global state but starts nothing; a test calls StartGame itself, and may call
// SkipTutorials before it. Until StartGame has run, engine and controller are null and the helpers
// using them can't be called.
class MapGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Logging is silent unless MAP_TEST_LOG is set in the environment, whatever its value.
        platform::Log::SetQuiet(std::getenv("MAP_TEST_LOG") == nullptr);
        scratch = testsupport::MakeScratchFolder();
        // The data path comes before the resets below, so that prefs and saves don't start over
        // against the folder of an earlier test.
        platform::Application::SetPersistentDataPath(scratch);
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        platform::Assets::SetContentRoot(std::string(QUAVELO_TEST_DIR) + "/../content");
        ContinentStores::SetCurrent(&store);
        // Registering stores the recipe; the objects are created when StartGame loads the scene.
        platform::SceneManager::Register("MapMain", [](platform::Scene& scene) {
            platform::GameObject::Create("DelayManager", scene)->AddComponent<DelayManager>();
            platform::GameObject::Create("ContinentsController", scene)
                ->AddComponent<ContinentsController>();
        });
        PassagesManager::RegisterContinentMapScene();
        ContinentsController::RegisterMapScenes();
        // Observer and store are handed over by address and belong to this fixture, so TearDown
        // has to withdraw them.
        PassagesManager::SetIncomeObserver(&observer);
        PassagesManager::OnActivePassageChanged.Add(
            this, "changes",
            [this](ActivePassageComponent* const& p) { currentChanges.push_back(p); });
    }

    void TearDown() override {
        // The engine goes first, while the observer, the store and the change listener are still
        // in place for anything that reports during shutdown. Clearing them afterwards leaves no
        // global pointer to a destroyed fixture.
        engine.reset();
        PassagesManager::OnActivePassageChanged.Remove(this, "changes");
        PassagesManager::SetIncomeObserver(nullptr);
        ContinentStores::SetCurrent(nullptr);
    }

    // Marks every tutorial completed, as --skip-tutorials does.
    static void SkipTutorials() {
        for (std::string_view name : TUTORIAL_ID_NAMES)
            Modules::Saves::Saves::SetTutorialCompleted(std::string(name));
    }

    // Starts the game up to the built continent map of continent_1.
    void StartGame() {
        // A failed ASSERT in here returns from StartGame alone, and the calling test carries on.
        platform::EngineConfig config;
        config.dataFolder = scratch;
        // A fixed seed keeps random choices the same from run to run.
        config.seed = 11;
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::Time::SetTargetFrameRate(60);
        platform::SceneManager::LoadScene("MapMain");
        // The controller is fetched after this frame, once the scene and its components exist.
        engine->RunFrame();
        controller = ContinentsController::InstanceIfAlive();
        ASSERT_NE(controller, nullptr);
        // Switched off before Initialize, so no autosave can fall into a test's simulated time.
        controller->SetAutosaveEnabled(false);
        controller->Initialize();
        engine->RunFrame();
    }

    void Seconds(double seconds) {
        // Turns seconds into whole frames, rounding to the nearest: 0.25 s is 15 frames, 0.1 s is
        // 6. The half also saves a product that lands just below a whole number from losing a
        // frame.
        engine->RunFrames(static_cast<std::int64_t>(seconds * 60.0 + 0.5));
    }

    void UnloadMap() {
        platform::SceneManager::UnloadScene(PassagesManager::CONTINENT_MAP_SCENE);
        engine->RunFrame();
    }

    void ReloadMap() {
        UnloadMap();
        platform::SceneManager::LoadScene(PassagesManager::CONTINENT_MAP_SCENE);
        engine->RunFrame();
    }

    ContinentComponent& Continent() const { return *controller->Current(); }
    PassageComponent& Runtime(const std::string& id) const {
        PassageComponent* p = Continent().FindPassage(id);
        EXPECT_NE(p, nullptr) << id;
        return *p;
    }
    // Null when the passage has no scene at the moment, so callers check the result.
    static ActivePassageComponent* Scene(const std::string& id) {
        for (ActivePassageComponent* s : PassagesManager::CreatedPassages())
            if (s->PassageId() == id) return s;
        return nullptr;
    }
    double Money() const { return controller->WorldInfo().Money(); }

    std::string scratch;
    MemoryContinentStore store;
    std::unique_ptr<platform::Engine> engine;
    ContinentsController* controller = nullptr;
    RecordingObserver observer;
    // Raw pointers in the order of the changes. Unloading the map can leave them stale, so compare
    // them rather than follow them.
    std::vector<ActivePassageComponent*> currentChanges;
};

} // namespace maptest
