// Continent creation, map choice, offline bookkeeping, the save cycle and the offline offer.
#include "economy/ContinentsController.h"

#include "tutorial/TutorialEvents.h"

#include "core/DelayManager.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/BalanceSettings.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/OfflineReward.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "ui/DataProvider.h"
#include "ui/UI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

using Modules::Saves::Saves;

namespace {
// Runs the continents from game start to quit. The game-start event leads to Initialize, which
// creates a component for each free or already saved continent, picks the map, books the offline
// time and starts the offer routine and the autosave. Later events switch the map, add bought
// continents and pay the offline reward. The continents share one World object, and the autosave,
// focus loss, quit and disable all write through SaveAll. OnEnable has to come first, because it
// supplies the store, the settings and the world and subscribes the handlers.
constexpr const char* TAG = "Continents";

// ActiveContinents returns a reference, so the empty answer needs an object that outlives the
// call.
const std::vector<ContinentComponent*> NO_CONTINENTS;

// Money text from the older version: a finite amount >= 0, '.' or ',' as decimal separator.
std::optional<double> ParseMigratedMoney(std::string text) {
    // Only the separator is unified: "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5", where
    // parsing stops before the end and the text is refused.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    // from_chars accepts "inf" and "nan" as numbers, so they are excluded here.
    if (!std::isfinite(value) || value < 0.0) return std::nullopt;
    return value;
}
} // namespace

void ContinentsController::Configure(std::shared_ptr<const GlobalSettings> settings,
                                     IContinentStore* store) {
    _globalSettings = std::move(settings);
    _store = store;
}

const std::vector<ContinentComponent*>& ContinentsController::ActiveContinents() {
    ContinentsController* live = InstanceIfAlive();
    return live ? live->_activeContinents : NO_CONTINENTS;
}

ContinentComponent* ContinentsController::CurrentContinent() {
    ContinentsController* live = InstanceIfAlive();
    return live ? live->_currentContinent : nullptr;
}

void ContinentsController::RegisterMapScenes() {
    for (const char* name : {CONTINENT_MAP_SCENE, WORLD_MAP_SCENE})
        if (!platform::SceneManager::IsRegistered(name))
            platform::SceneManager::Register(name, [](platform::Scene&) {});
}

ContinentComponent* ContinentsController::Find(const std::string& continentId) const {
    for (ContinentComponent* c : _activeContinents)
        if (c->Settings().ContinentId() == continentId) return c;
    return nullptr;
}

void ContinentsController::OnEnable() {
    // Whatever Configure supplied is kept; the defaults fill only what is still unset.
    if (!_store) _store = &ContinentStores::Current();
    if (!_globalSettings)
        _globalSettings = platform::Assets::Load<GlobalSettings>("Global/GlobalSettings");
    // Loaded once, so enabling the component again keeps the balance in memory.
    if (!_world) {
        _world = _store->LoadWorld(WORLD_SAVE_NAME);
        if (!_world) {
            platform::Log::Info(TAG, "no readable World record; starting a balance of 0");
            _world = std::make_shared<Quavelo::World>();
        }
    }
    // Keeps repeated enables from subscribing again; OnDisable clears the flag.
    if (_listening) return;
    GameEvents::OnOfflineReward.Add(this, &ContinentsController::OnOfflineReward);
    GameEvents::OnSelectedContinentChanged.Add(this,
                                               &ContinentsController::OnSelectedContinentChanged);
    GameEvents::OnGameStarted.Add(this, &ContinentsController::Initialize);
    GameEvents::OnContinentBought.Add(this, &ContinentsController::OnContinentBought);
    platform::SceneManager::sceneLoaded.Add(this, &ContinentsController::OnSceneLoaded);
    _listening = true;
}

void ContinentsController::OnDisable() {
    if (_listening) {
        GameEvents::OnOfflineReward.Remove(this, &ContinentsController::OnOfflineReward);
        GameEvents::OnSelectedContinentChanged.Remove(
            this, &ContinentsController::OnSelectedContinentChanged);
        GameEvents::OnGameStarted.Remove(this, &ContinentsController::Initialize);
        GameEvents::OnContinentBought.Remove(this, &ContinentsController::OnContinentBought);
        platform::SceneManager::sceneLoaded.Remove(this, &ContinentsController::OnSceneLoaded);
        _listening = false;
    }
    // A quit has saved everything already; a plain disable keeps the progress too, money
    // included.
    if (_isContinentsCreated && !_savedOnQuit) SaveAll();
}

void ContinentsController::Initialize() {
    if (_initialized) {
        platform::Log::Warning(TAG, "Initialize called twice; ignored");
        return;
    }
    _initialized = true;
    // Must come first: the map choice below counts the continents created here, and ApplyFocus
    // does nothing until they exist.
    CreateContinents();
    // The world map opens only with a saved flag above 0 and at least two continents; otherwise
    // the first continent's map opens directly.
    if (Saves::IsWorldMapAvailable().Value() <= 0 || _activeContinents.size() < 2) {
        CreateContinentMap(ContinentIds::CONTINENT_1);
    } else {
        platform::SceneManager::LoadScene(WORLD_MAP_SCENE);
    }
    // The start counts as a focus gain, so the absence since the loaded stamps is booked before
    // the offer routine adds up the rewards.
    ApplyFocus(true);
    // Set first: listeners enabled later poll it instead of waiting for this one-off event.
    _isContinentsInitialized = true;
    GameEvents::OnContinentsInitialized.Raise();
    StartRoutine(OfflineRewardRoutine(this));
    if (_autosaveEnabled) ArmAutosave();
}

void ContinentsController::CreateContinents() {
    for (const auto& settings : _globalSettings->ContinentsSettings()) {
        // For a continent that is not free, a loadable record is the proof of ownership. That
        // record is read here only as a test and loaded again by LoadOrCreateState.
        if (settings->IsFree() || LoadContinent(*settings)) CreateContinent(*settings);
    }
    // From here on focus changes, quit and disable may stamp and save; before this they return
    // without writing.
    _isContinentsCreated = true;
    Quavelo::TutorialEvents::OnContinentsCreated.Raise();
}

ContinentComponent*
ContinentsController::CreateContinent(const ContinentSettings& continentSettings) {
    // Keeps one component per id, so a repeated purchase event gets the existing one back.
    if (ContinentComponent* existing = Find(continentSettings.ContinentId())) {
        platform::Log::Warningf(TAG, "{} exists already", continentSettings.ContinentId());
        return existing;
    }
    std::shared_ptr<Continent> record = LoadOrCreateState(continentSettings);
    platform::GameObject* object = platform::GameObject::Create(record->Id, transform());
    auto* continent = object->AddComponent<ContinentComponent>();
    continent->Initialize(record, _world, continentSettings);
    _activeContinents.push_back(continent);
    return continent;
}

std::shared_ptr<Continent>
ContinentsController::LoadOrCreateState(const ContinentSettings& continentSettings) {
    if (auto loaded = LoadContinent(continentSettings)) return loaded;
    auto record = NewRecord(continentSettings);
    // Migration applies to fresh records only. The record is saved right after it, because the
    // migration deletes the prefs keys it has read.
    CheckApplicationVersionUpgrade(*record, continentSettings);
    SaveContinent(*record);
    return record;
}

std::shared_ptr<Continent>
ContinentsController::NewRecord(const ContinentSettings& continentSettings) const {
    auto record = std::make_shared<Continent>();
    record->Id = continentSettings.ContinentId();
    record->Level = 1;
    // The experience counts towards the next level, hence the entry for level 2 while the record
    // stands at level 1.
    record->RemainingExp =
        continentSettings.ContinentLevelSettings().GetContinentLevelInfoForLevel(2)._expToAchieve;
    // Stamped now, so a new continent starts without any absence to be rewarded.
    record->EnterBackgroundDate = platform::DateTime::Now();
    return record;
}

std::shared_ptr<Continent>
ContinentsController::LoadContinent(const ContinentSettings& continentSettings) {
    return _store->LoadContinent(SAVE_CONTINENT_PREFIX + continentSettings.ContinentId());
}

bool ContinentsController::SaveContinent(const Continent& continent) {
    const std::string name = SAVE_CONTINENT_PREFIX + continent.Id;
    // Exceptions end here, so SaveAll can go on to the next record after one has failed.
    try {
        _store->SaveContinent(name, continent);
        return true;
    } catch (const std::exception& e) {
        platform::Log::Errorf(TAG, "save of {} failed: {}", name, e.what());
    }
    return false;
}

bool ContinentsController::SaveAll() {
    bool ok = true;
    // One folder sync for the whole set rather than one per file.
    _store->BeginGroup();
    // The save stands to the left of &&, so it runs even when ok is already false. With the
    // operands swapped, the first failure would skip all the continents after it.
    for (ContinentComponent* c : _activeContinents) ok = SaveContinent(c->Record()) && ok;
    try {
        _store->SaveWorld(WORLD_SAVE_NAME, *_world);
    } catch (const std::exception& e) {
        platform::Log::Errorf(TAG, "save of {} failed: {}", WORLD_SAVE_NAME, e.what());
        ok = false;
    }
    // The group is closed even after a failed write, so that the files that were written still get
    // their sync. A failure here makes the whole result false.
    try {
        _store->EndGroup();
    } catch (const std::exception& e) {
        platform::Log::Errorf(TAG, "saves not made durable: {}", e.what());
        ok = false;
    }
    _lastSaveAllOk = ok;
    return ok;
}

void ContinentsController::CheckApplicationVersionUpgrade(Continent& continent,
                                                          const ContinentSettings& settings) {
    // The old keys hold a single level and a single amount, so they go to this one continent and
    // the others keep their fresh values.
    if (continent.Id != ContinentIds::CONTINENT_1) return;
    auto& store = platform::PrefsStore::Instance();
    if (store.HasKey(Saves::CurrentAccountLevelKey)) {
        const int stored = store.GetInt(Saves::CurrentAccountLevelKey);
        // Pulled to the nearer bound, so a stored 0 becomes level 1.
        const int level = std::clamp(stored, 1, ContinentLevelSettings::MAX_LEVEL);
        if (level != stored)
            platform::Log::Warningf(TAG, "migrated {} = {} out of 1..{}, using {}",
                                    Saves::CurrentAccountLevelKey, stored,
                                    ContinentLevelSettings::MAX_LEVEL, level);
        continent.Level = level;
        continent.RemainingExp = settings.ContinentLevelSettings()
                                     .GetContinentLevelInfoForLevel(level + 1)
                                     ._expToAchieve;
        // Deleted once applied, so a later fresh record does not take the old level again.
        store.DeleteKey(Saves::CurrentAccountLevelKey);
    }
    if (store.HasKey(Saves::MoneyCountKey)) {
        std::string text;
        // The amount may be stored as text, float or int; all three are turned into text to pass
        // the same check. Another type leaves the text empty, which the parser refuses.
        switch (store.TypeOf(Saves::MoneyCountKey)) {
        case platform::PrefsStore::EntryType::String:
            text = store.GetString(Saves::MoneyCountKey);
            break;
        case platform::PrefsStore::EntryType::Float:
            text = fmt::format("{}", store.GetFloat(Saves::MoneyCountKey));
            break;
        case platform::PrefsStore::EntryType::Int:
            text = std::to_string(store.GetInt(Saves::MoneyCountKey));
            break;
        default:
            break;
        }
        if (auto money = ParseMigratedMoney(text)) {
            continent.Money = *money;
        } else {
            platform::Log::Warningf(TAG, "migrated {} \"{}\" is not a finite amount >= 0; ignored",
                                    Saves::MoneyCountKey, text);
        }
        // Deleted even when the amount was refused, so the same entry is not tried again.
        store.DeleteKey(Saves::MoneyCountKey);
    }
}

void ContinentsController::CreateContinentMap(const std::string& continentId) {
    // An unknown id gives null: every continent is then switched off and the listeners below
    // receive null.
    _currentContinent = Find(continentId);
    for (ContinentComponent* c : _activeContinents) c->SetActive(c == _currentContinent);
    // Raised after the current continent is set but before any scene is loaded or unloaded, so
    // listeners can already read the new choice.
    GameEvents::OnBeforeCreateContinentMap.Raise();
    if (platform::SceneManager::GetSceneByName(WORLD_MAP_SCENE))
        platform::SceneManager::UnloadScene(WORLD_MAP_SCENE);
    // One scene serves all continents, so switching between two of them keeps it loaded and relies
    // on the event below.
    if (!platform::SceneManager::GetSceneByName(CONTINENT_MAP_SCENE))
        platform::SceneManager::LoadScene(CONTINENT_MAP_SCENE);
    GameEvents::OnActiveContinentChanged.Raise(_currentContinent);
}

void ContinentsController::OpenWorldMap() {
    if (platform::SceneManager::GetSceneByName(CONTINENT_MAP_SCENE))
        platform::SceneManager::UnloadSceneAsync(CONTINENT_MAP_SCENE);
    // The current continent is left as it is here; OnSceneLoaded clears it once the world map has
    // loaded.
    platform::SceneManager::LoadScene(WORLD_MAP_SCENE);
}

void ContinentsController::OnSceneLoaded(platform::Scene* const& scene) {
    if (scene == nullptr) return;
    if (scene->name() == WORLD_MAP_SCENE) {
        // Cleared before the event goes out, so a listener that asks for the current continent
        // gets the same null that the event carries.
        _currentContinent = nullptr;
        for (ContinentComponent* c : _activeContinents) c->SetActive(false);
        GameEvents::OnActiveContinentChanged.Raise(nullptr);
        // The world map has no game screen: hidden whichever way the map was reached (the
        // world-map button hides it itself, a start on the world map does not).
        Modules::UI::UI* ui = Modules::UI::UI::Instance();
        if (ui != nullptr &&
            ui->CurrentPanelId() == Modules::UI::ToInt(Modules::UI::PanelIds::Main))
            ui->HideActive();
    } else if (scene->name() == CONTINENT_MAP_SCENE) {
        platform::Log::Info(TAG, "continent map loaded; panel Main");
        // Back from the world map the game screen was hidden; at start-up it is open already.
        Modules::UI::UI* ui = Modules::UI::UI::Instance();
        if (ui != nullptr &&
            ui->CurrentPanelId() != Modules::UI::ToInt(Modules::UI::PanelIds::Main))
            ui->Open(Modules::UI::PanelIds::Main);
    }
}

void ContinentsController::OnSelectedContinentChanged(const std::string& continentId) {
    Saves::LastLocation().SetValue(continentId);
    CreateContinentMap(continentId);
}

void ContinentsController::OnContinentBought(const std::string& continentId) {
    const ContinentSettings* settings = _globalSettings->Find(continentId);
    if (settings == nullptr) {
        platform::Log::Errorf(TAG, "bought continent {} has no settings", continentId);
        return;
    }
    // A continent bought for the first time gets its record written during this call, and that
    // file is what brings it back at the next start.
    CreateContinent(*settings);
}

void ContinentsController::OnOfflineReward(const double& amount) {
    if (_activeContinents.empty()) return;
    // The reward is summed over all continents but credited to the first one created.
    ContinentDataController& data = _activeContinents.front()->ContinentDataController();
    data.SetMoney(data.Money() + amount);
    // Every continent's span is cleared, not only that of the one credited, because the offer
    // covered them all.
    for (ContinentComponent* c : _activeContinents) c->Record().OfflineRewardTimeSpan = TimeSpan();
}

void ContinentsController::StampAll() {
    // The clock is read once, so all continents carry the same stamp.
    const DateTime now = platform::DateTime::Now();
    for (ContinentComponent* c : _activeContinents) c->Record().EnterBackgroundDate = now;
}

void ContinentsController::ApplyFocus(bool focus) {
    if (!_isContinentsCreated) return;
    if (!focus) {
        // Stamping comes before saving, so the file holds the moment of leaving and the absence
        // can still be measured if the process ends in the background.
        StampAll();
        SaveAll();
        return;
    }
    const auto& balance = Balance::Settings();
    // The stamps are written with Now, but the gain is measured between UTC instants, so a change
    // of time zone does not count as absence.
    const DateTime now = platform::DateTime::UtcNow();
    bool behindLogged = false;
    for (ContinentComponent* c : _activeContinents) {
        const auto result =
            OfflineReward::ApplyFocusGain(c->Record(), now, balance.MinTimeOfflineRewardMinutes(),
                                          balance.MaxTimeOfflineRewardHours());
        // Logs one warning per focus gain, however many continents have a stamp ahead of the
        // clock.
        if (result == OfflineReward::GainResult::ClockBehind && !behindLogged) {
            platform::Log::Warning(TAG, "clock behind last stamp; no offline time");
            behindLogged = true;
        }
    }
}

void ContinentsController::OnApplicationFocus(bool focused) {
    ApplyFocus(focused);
}

void ContinentsController::OnApplicationQuit() {
    if (!_isContinentsCreated || _savedOnQuit) return;
    // Without focus, the stamp from the focus loss stays; a new one would drop the time already
    // spent in the background.
    if (platform::Application::isFocused()) StampAll();
    SaveAll();
    // Keeps a second quit call and the OnDisable that follows from saving again.
    _savedOnQuit = true;
}

void ContinentsController::ArmAutosave() {
    DelayManager* delays = DelayManager::Instance();
    platform::Ref<ContinentsController> self(this);
    // Each call fires once and AutosaveTick arms the next. The reference is resolved when the
    // delay ends, so a controller that has gone by then is skipped.
    delays->CallAfterDelay(AUTOSAVE_STEP_SECONDS, [self] {
        if (ContinentsController* live = self.Get()) live->AutosaveTick();
    });
    _autosaveArmed = true;
}

void ContinentsController::AutosaveTick() {
    // Re-armed first: a failing save must not end the cycle.
    ArmAutosave();
    ++_autosaveCount;
    // Stamping on every tick means that after a sudden end the absence counts from the last tick,
    // not from an older focus loss.
    StampAll();
    SaveAll();
}

platform::Routine ContinentsController::OfflineRewardRoutine(ContinentsController* self) {
    const float pause = Balance::Settings().PauseBetweenShowOfflineReward();
    platform::WaitSeconds wait(pause);
    // Nothing is read from the continents until the pause is over, so the sum reflects their state
    // at that time.
    co_await wait;
    double sum = 0.0;
    TimeSpan span;
    for (ContinentComponent* c : self->_activeContinents) {
        sum += c->OfflineReward();
        // Rewards add up, but the absences overlap, so the longest one is taken: 2 hours and 3
        // hours give 3, not 5.
        span = std::max(span, c->Record().OfflineRewardTimeSpan);
    }
    if (sum > 0) {
        const auto offer =
            OfflineReward::MakeOffer(sum, Balance::Settings().OfflineRewardAdsMultiplier());
        platform::Log::Infof(TAG, "offline offer: span={} base={} video={}",
                             OfflineReward::FormatSpan(span), offer.Base, offer.Video);
        if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) {
            // The panel gets the unrounded sum; the rounded amounts of the offer are used here
            // only for the log.
            const Modules::UI::DataProvider data(sum);
            ui->CreateSinglePanel(Modules::UI::PanelIds::OfflineReward, &data);
        }
    }
}
