// The game scene's owner of every created continent: loads or creates each continent's
// record, builds its runtime, chooses the map the player sees, keeps the current continent,
// does the offline-time bookkeeping on focus changes, saves on a 20-second cycle, on focus
// loss and on quit, and offers the offline reward shortly after the start.
#pragma once

#include "core/SceneSingleton.h"
#include "economy/ContinentRecords.h"
#include "economy/ContinentSettings.h"
#include "platform/routine.h"

#include <memory>
#include <string>
#include <vector>

class ContinentComponent;
class IContinentStore;

namespace platform {
class Scene;
}

class ContinentsController : public SceneSingleton<ContinentsController> {
public:
    static constexpr float AUTOSAVE_STEP_SECONDS = 20.0f;
    static constexpr const char* SAVE_CONTINENT_PREFIX = "Continent_";
    static constexpr const char* WORLD_SAVE_NAME = "World";
    static constexpr const char* CONTINENT_MAP_SCENE = "ContinentMap";
    static constexpr const char* WORLD_MAP_SCENE = "WorldMap";

    // Before the component is enabled: the continents to offer (default: the content's global
    // settings) and the record store (default: ContinentStores::Current()).
    void Configure(std::shared_ptr<const GlobalSettings> settings,
                   IContinentStore* store = nullptr);
    // Off for the sim, which saves once at the end.
    void SetAutosaveEnabled(bool enabled) { _autosaveEnabled = enabled; }

    void Initialize();
    void CreateContinents();
    ContinentComponent* CreateContinent(const ContinentSettings& continentSettings);
    void CreateContinentMap(const std::string& continentId);
    // The world-map button of the continent map.
    void OpenWorldMap();

    std::shared_ptr<Continent> LoadOrCreateState(const ContinentSettings& continentSettings);
    // The record a continent starts with (level 1, empty lists, background date now); not saved.
    std::shared_ptr<Continent> NewRecord(const ContinentSettings& continentSettings) const;
    std::shared_ptr<Continent> LoadContinent(const ContinentSettings& continentSettings);
    // Failures are logged with the file name and reported, never thrown.
    bool SaveContinent(const Continent& continent);
    // Tries every file (continents in order, then World); false when any failed.
    bool SaveAll();
    void CheckApplicationVersionUpgrade(Continent& continent, const ContinentSettings& settings);

    // Focus bookkeeping: a gain books the absence since each stamp once; a loss stamps and
    // saves.
    void ApplyFocus(bool focus);
    // EnterBackgroundDate = now on every continent.
    void StampAll();

    const std::vector<ContinentComponent*>& Continents() const { return _activeContinents; }
    ContinentComponent* Current() const { return _currentContinent; }
    ContinentComponent* Find(const std::string& continentId) const;
    bool IsContinentsCreated() const { return _isContinentsCreated; }
    bool IsContinentsInitialized() const { return _isContinentsInitialized; }
    Quavelo::World& WorldInfo() { return *_world; }
    const GlobalSettings& Settings() const { return *_globalSettings; }
    int AutosaveCount() const { return _autosaveCount; }
    bool LastSaveAllSucceeded() const { return _lastSaveAllOk; }

    // Read statically by other code, answered by the live controller (empty / null without
    // one), so a second game in one process starts clean.
    static const std::vector<ContinentComponent*>& ActiveContinents();
    static ContinentComponent* CurrentContinent();

    // Registers empty "ContinentMap" and "WorldMap" scenes unless a builder exists already.
    static void RegisterMapScenes();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void ArmAutosave();
    void AutosaveTick();
    static platform::Routine OfflineRewardRoutine(ContinentsController* self);
    void OnSceneLoaded(platform::Scene* const& scene);
    void OnSelectedContinentChanged(const std::string& continentId);
    void OnContinentBought(const std::string& continentId);
    void OnOfflineReward(const double& amount);

    std::shared_ptr<const GlobalSettings> _globalSettings;
    IContinentStore* _store = nullptr;
    std::shared_ptr<Quavelo::World> _world;
    std::vector<ContinentComponent*> _activeContinents;
    ContinentComponent* _currentContinent = nullptr;
    bool _isContinentsCreated = false;
    bool _isContinentsInitialized = false;
    bool _initialized = false;
    bool _listening = false;
    bool _autosaveEnabled = true;
    bool _autosaveArmed = false;
    bool _savedOnQuit = false;
    bool _lastSaveAllOk = true;
    int _autosaveCount = 0;
};
