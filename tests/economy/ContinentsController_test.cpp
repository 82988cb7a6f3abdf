// The continents controller: what a first start creates and shows, the map choice, the save
// cycle surviving failed writes, the final save on quit, migrated values from the older
// version, and long runs that must keep time exactly.
#include "core/GameEvents.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

using namespace idletest;
using Modules::Saves::Saves;

// The suite carries the class's name; inside this namespace it hides the class, which the
// bodies reach as ::ContinentsController.
namespace suite {
// Drives the whole game frame by frame through the harness and checks the controller from outside:
// the current continent, the open scene, the autosave count and what reached the store. A test
// that needs earlier saves or preferences writes them before StartGame, because they are read
// while the game starts. Passive income runs once the world map is open, so tests that need money
// open it first.
class ContinentsController : public IdleTest {};

TEST_F(ContinentsController, FirstStartCreatesTheFreeContinentAndShowsItsMap) {
    IdleGame& g = StartGame();
    ASSERT_EQ(g.controller->Continents().size(), 1u);
    EXPECT_EQ(g.Continent().Record().Id, "continent_1");
    EXPECT_TRUE(g.controller->IsContinentsCreated());
    // The new record is saved at once, before any autosave.
    EXPECT_TRUE(store.Has("Continent_continent_1"));
    EXPECT_EQ(g.controller->AutosaveCount(), 0);
    EXPECT_EQ(::ContinentsController::CurrentContinent(), &g.Continent());
    EXPECT_TRUE(platform::SceneManager::GetSceneByName("ContinentMap"));
    EXPECT_FALSE(platform::SceneManager::GetSceneByName("WorldMap"));
    EXPECT_TRUE(g.Continent().IsActive());
    EXPECT_EQ(g.Continent().Record().RemainingExp, 100.0);
    EXPECT_EQ(g.Continent().Record().OfflineRewardTimeSpan, platform::TimeSpan{});
}

TEST_F(ContinentsController, MapChoiceNeverFollowsLastLocation) {
    struct Case {
        const char* name;
        int worldMapAvailable;
        bool secondContinentOwned;
        bool expectWorldMap;
    };
    const Case cases[] = {
        {"world map locked, one continent", 0, false, false},
        {"world map available, one continent", 1, false, false},
        {"world map locked, two continents", 0, true, false},
        {"world map available, two continents", 1, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Wipes what the previous case left, since an owned second continent or an unlocked map
        // would otherwise carry over.
        FreshInstall();
        Saves::IsWorldMapAvailable().SetValue(k.worldMapAvailable);
        // Set to the second continent in every case, even when it is not owned, so a controller
        // that followed the last location would fail.
        Saves::LastLocation().SetValue("continent_2");
        if (k.secondContinentOwned) {
            Continent record;
            record.Id = "continent_2";
            record.RemainingExp = 100;
            // Must be stored before StartGame, which builds one component for each owned
            // continent.
            store.SaveContinent("Continent_continent_2", record);
        }
        IdleGame& g = StartGame();
        EXPECT_EQ(g.controller->Continents().size(), k.secondContinentOwned ? 2u : 1u);
        EXPECT_EQ(static_cast<bool>(platform::SceneManager::GetSceneByName("WorldMap")),
                  k.expectWorldMap);
        EXPECT_EQ(static_cast<bool>(platform::SceneManager::GetSceneByName("ContinentMap")),
                  !k.expectWorldMap);
        // On the world map nothing is current, so the loop below expects every continent inactive;
        // otherwise only the first may be active.
        ContinentComponent* expected = k.expectWorldMap ? nullptr : &g.Continent(0);
        EXPECT_EQ(::ContinentsController::CurrentContinent(), expected);
        for (ContinentComponent* c : g.controller->Continents())
            EXPECT_EQ(c->IsActive(), c == expected);
    }
}

TEST_F(ContinentsController, WorldMapButtonHidesEveryContinent) {
    IdleGame& g = StartGame();
    g.controller->OpenWorldMap();
    g.Frames(1);
    EXPECT_EQ(::ContinentsController::CurrentContinent(), nullptr);
    EXPECT_FALSE(g.Continent().IsActive());
    EXPECT_FALSE(platform::SceneManager::GetSceneByName("ContinentMap"));
    // Passive income now: 2/s.
    const double before = g.Money();
    g.Frames(2, 5.0);
    EXPECT_GT(g.Money(), before);
}

TEST_F(ContinentsController, FailedWritesNeverStopTheSaveCycle) {
    IdleGame& g = StartGame();
    // Opening the world map starts passive income, without which the check that the saved money is
    // above 0 would fail.
    g.controller->OpenWorldMap();
    g.Frames(1);
    const int filesPerSave = 2; // one continent, then World
    // Six failures cover exactly three autosaves of two files, so the fourth autosave is the first
    // that can succeed.
    store.FailNextWrites(3 * filesPerSave);
    platform::LogCapture log;
    g.Seconds(3 * ::ContinentsController::AUTOSAVE_STEP_SECONDS, 1.0);
    EXPECT_EQ(g.controller->AutosaveCount(), 3);
    EXPECT_EQ(store.FailedWriteCount(), 3 * filesPerSave);
    EXPECT_FALSE(g.controller->LastSaveAllSucceeded());
    // Each failure names its file.
    EXPECT_EQ(log.Count("save of Continent_continent_1 failed"), 3u);
    EXPECT_EQ(log.Count("save of World failed"), 3u);
    const int writes = store.WriteCount();
    // One more interval with no failures left: the cycle must still be running, and it writes each
    // file once without catching up on the failed ones.
    g.Seconds(::ContinentsController::AUTOSAVE_STEP_SECONDS, 1.0);
    EXPECT_EQ(g.controller->AutosaveCount(), 4);
    EXPECT_TRUE(g.controller->LastSaveAllSucceeded());
    EXPECT_EQ(store.WriteCount(), writes + filesPerSave);
    // The save ran in this frame; a passive payment of the same frame may follow it.
    const double saved = store.StoredWorld("World")->Money();
    EXPECT_GT(saved, 0.0);
    EXPECT_LE(g.Money() - saved, 10.0);
}

TEST_F(ContinentsController, AutosaveSurvivesSwitchingMaps) {
    IdleGame& g = StartGame();
    for (int i = 0; i < 3; ++i) {
        g.controller->OpenWorldMap();
        // Neither stretch of 10 s fills an autosave interval of 20 s. If a map switch restarted
        // the timer no autosave would ever come; carried across, 3 rounds of 20 s give 3.
        g.Seconds(10, 1.0);
        GameEvents::OnSelectedContinentChanged.Raise("continent_1");
        g.Seconds(10, 1.0);
    }
    EXPECT_EQ(g.controller->AutosaveCount(), 3);
}

TEST_F(ContinentsController, QuitSavesTheMoneyOfTheLastFrame) {
    IdleGame& g = StartGame();
    g.controller->OpenWorldMap();
    // 590 s is 29 autosaves of 20 s and half an interval more, so the newest autosave is out of
    // date at the quit and only a final save can match the money.
    g.Seconds(590, 1.0);
    const double money = g.Money();
    ASSERT_GT(money, 0.0);
    const int autosaves = g.controller->AutosaveCount();
    g.Quit();
    EXPECT_EQ(store.StoredWorld("World")->Money(), money);
    EXPECT_EQ(autosaves, 29);
}

TEST_F(ContinentsController, MigratedValuesAreCheckedBeforeUse) {
    struct Case {
        const char* levelKey; // int value as text, or null
        const char* moneyKey; // string value, or null
        int level;
        double money;
    };
    // Levels are held to 1 through 48: 0 and -3 become 1, and 99 becomes 48. Money may use a
    // decimal comma, so "12,5" is 12.5; text that is not a number, negative, infinite or too large
    // for a double, such as 1e400, becomes 0.
    const Case cases[] = {
        {"7", "12.5", 7, 12.5},      {nullptr, "12,5", 1, 12.5}, {"0", "NaN", 1, 0.0},
        {"99", "Infinity", 48, 0.0}, {"-3", "-5", 1, 0.0},       {nullptr, "1e400", 1, 0.0},
        {nullptr, "abc", 1, 0.0},    {nullptr, "", 1, 0.0},      {"48", "0", 48, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.levelKey ? k.levelKey : "-") << " / "
                                          << (k.moneyKey ? k.moneyKey : "-"));
        FreshInstall();
        auto& prefs = platform::PrefsStore::Instance();
        // A null entry leaves its key unwritten, so a missing old value is covered as well as a
        // bad one.
        if (k.levelKey) prefs.SetInt(Saves::CurrentAccountLevelKey, std::atoi(k.levelKey));
        if (k.moneyKey) prefs.SetString(Saves::MoneyCountKey, k.moneyKey);
        IdleGame& g = StartGame();
        EXPECT_EQ(g.Continent().Record().Level, k.level);
        EXPECT_EQ(g.Money(), k.money);
        EXPECT_TRUE(std::isfinite(g.Money()));
        // Both keys must be gone after the start, also when their value was rejected or corrected.
        EXPECT_FALSE(prefs.HasKey(Saves::CurrentAccountLevelKey));
        EXPECT_FALSE(prefs.HasKey(Saves::MoneyCountKey));
    }
}

TEST_F(ContinentsController, LateWaitsStillEndOnTime) {
    IdleGame& g = StartGame(false);
    // One huge frame takes game time to 1e7 s, where neighbouring single-precision values are 1 s
    // apart. A deadline kept in a float could not hold the extra 0.5 s.
    g.Frames(1, 1e7);
    bool fired = false;
    DelayManager::Instance()->CallAfterDelay(0.5f, [&fired] { fired = true; });
    // 29 frames of 1/60 s make about 0.483 s, still short of the delay; the 30th frame reaches 0.5
    // s.
    g.Frames(29, 1.0 / 60.0);
    EXPECT_FALSE(fired);
    g.Frames(1, 1.0 / 60.0);
    EXPECT_TRUE(fired);
}

TEST_F(ContinentsController, ThousandHoursKeepExactTime) {
    IdleGame& g = StartGame();
    g.controller->OpenWorldMap();
    g.Frames(1, 5.0); // the passive routines start with the world map; settle them
    const int autosavesBefore = g.controller->AutosaveCount();
    const double before = g.Money();
    const double income = g.Continent().CalculateIncomePerSecond();
    // 1000 h is 3,600,000 s, or 720,000 frames of 5 s. At one autosave every 20 s that makes the
    // 180,000 expected below, with no drift allowed.
    const std::int64_t frames = 1000 * 3600 / 5;
    g.Frames(frames, 5.0);
    EXPECT_EQ(g.controller->AutosaveCount() - autosavesBefore, 180000);
    const double expected = income * 5.0 * static_cast<double>(frames);
    // The tolerance is relative, to allow for rounding in 720,000 frames of additions. At 2 per
    // second the gain is 7,200,000 and the allowed error 0.0072, far less than one lost payment.
    EXPECT_NEAR(g.Money() - before, expected, expected * 1e-9);
}

} // namespace suite
