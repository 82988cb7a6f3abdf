// The booster model on a running game: restore rules for saved boosters, the once-per-frame
// tick, the three kinds' behaviour, the reset and a restart.
#include "boosters/BoosterAutotap.h"
#include "boosters/BoosterCollect.h"
#include "boosters/BoosterIncome.h"
#include "boosters/BoosterSettings.h"
#include "boosters/ContinentBoostersController.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace idletest;

namespace {

// Drives a continent's booster controller inside a headless game and checks what it announces,
// what stays in the saved list and how much time is left. Tests either write boosters straight
// into the continent's record and call Reset, which makes the controller restore them as after a
// load, or start them with ActivateBooster. Frames then advances time by a chosen step, so the
// expected remaining times can be worked out by hand. Recorder collects the activation and
// deactivation events in order.
class Boosters : public IdleTest {
protected:
    // The settings override and the time scale are global, so a test that changes them would
    // otherwise affect the tests after it. Both are restored before the base class takes the game
    // down.
    void TearDown() override {
        ContinentBoostersController::OverrideSettings(nullptr);
        platform::Time::SetTimeScale(1.0f);
        IdleTest::TearDown();
    }

    // Records what a controller announces.
    struct Recorder {
        std::vector<BoosterType> activated;
        std::vector<BoosterType> deactivated;
        // Subscribes under the pair of this and "rec"; removing the handlers later takes the same
        // pair.
        void Attach(ContinentBoostersController& c) {
            c.OnBoosterActivated.Add(this, "rec", [this](IBooster* const& b) {
                activated.push_back(b->GetBoosterType());
            });
            c.OnBoosterDiactivated.Add(this, "rec", [this](IBooster* const& b) {
                deactivated.push_back(b->GetBoosterType());
            });
        }
    };

    // Builds a booster as a save would hold it: it has a remaining time but has not been activated
    // by a controller.
    static std::shared_ptr<BoosterIncome> SavedIncome(float remain) {
        auto b = std::make_shared<BoosterIncome>();
        b->RemainTime = remain;
        return b;
    }
    static std::shared_ptr<BoosterAutotap> SavedAutotap(float remain) {
        auto b = std::make_shared<BoosterAutotap>();
        b->RemainTime = remain;
        return b;
    }
    static ContinentBoostersController& Controller(ContinentComponent& c) {
        return *c.BoostersController();
    }
};

} // namespace

TEST_F(Boosters, RestoreRetiresUnrunnableTimesAndClampsLongOnes) {
    struct Case {
        const char* name;
        float saved;
        // Says whether the booster survives the restore. remainAfterRestore is compared only when
        // this is true.
        bool kept;
        float remainAfterRestore;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The last two rows mark the border: 1e9 is finite, so it is cut to the 300 s duration, while
    // infinity is retired like NaN, zero and negative times.
    const Case cases[] = {
        {"10 s left", 10.0f, true, 10.0f},
        {"zero", 0.0f, false, 0.0f},
        {"negative", -5.0f, false, 0.0f},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), false, 0.0f},
        {"+inf", inf, false, 0.0f},
        {"above the duration", 1e9f, true, 300.0f},
    };
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A booster kept by the previous case is still in the list and would spoil the size and
        // event checks.
        c.Record().Boosters->clear();
        auto saved = SavedIncome(k.saved);
        c.Record().Boosters->push_back(saved);
        Recorder rec;
        rec.Attach(Controller(c));
        Controller(c).Reset();
        // A retired booster vanishes silently: it never ran, so neither event may fire for it.
        if (!k.kept) {
            EXPECT_TRUE(c.Record().Boosters->empty());
            EXPECT_TRUE(rec.activated.empty());
            EXPECT_TRUE(rec.deactivated.empty());
        } else {
            ASSERT_EQ(c.Record().Boosters->size(), 1u);
            EXPECT_EQ(rec.activated, std::vector<BoosterType>{BoosterType::Income2X});
            EXPECT_FLOAT_EQ(saved->RemainTime, k.remainAfterRestore);
            // One frame of 1 s takes 10 to 9 and 300 to 299, which shows that the restored booster
            // is running and not merely listed.
            g.Frames(1, 1.0);
            EXPECT_FLOAT_EQ(saved->RemainTime, k.remainAfterRestore - 1.0f);
        }
        // The controller outlives this pass of the loop but the Recorder does not, so its handlers
        // have to go before it is destroyed.
        Controller(c).OnBoosterActivated.Remove(&rec, "rec");
        Controller(c).OnBoosterDiactivated.Remove(&rec, "rec");
    }
}

TEST_F(Boosters, UnknownTypeStaysUntouchedAndIsLogged) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    auto unknown = SavedIncome(50.0f);
    unknown->BoosterType = static_cast<BoosterType>(7);
    auto none = SavedAutotap(50.0f);
    none->BoosterType = BoosterType::None;
    auto known = SavedIncome(50.0f);
    // The order fixes the indices expected in the log: the type 7 booster is 0 and the None
    // booster is 1. The valid one comes last to show that the entries before it do not stop the
    // restore.
    c.Record().Boosters->assign({unknown, none, known});
    // Has to exist before Reset, which is the call that writes the expected messages.
    platform::LogCapture log;
    Recorder rec;
    rec.Attach(Controller(c));
    Controller(c).Reset();
    EXPECT_TRUE(log.Contains("booster 0 of type 7 has no settings"));
    EXPECT_TRUE(log.Contains("booster 1 of type None has no settings"));
    EXPECT_EQ(rec.activated, std::vector<BoosterType>{BoosterType::Income2X});
    // Ten seconds take the known booster from 50 to 40, while the other two keep their time and
    // their place in the list.
    g.Frames(10, 1.0);
    ASSERT_EQ(c.Record().Boosters->size(), 3u);
    EXPECT_FLOAT_EQ(unknown->RemainTime, 50.0f);
    EXPECT_FLOAT_EQ(none->RemainTime, 50.0f);
    EXPECT_FLOAT_EQ(known->RemainTime, 40.0f);
    // A reset does not announce what never ran.
    Controller(c).DeactivateAll();
    EXPECT_EQ(rec.deactivated, std::vector<BoosterType>{BoosterType::Income2X});
}

TEST_F(Boosters, EachBoosterTicksOncePerFrameWhenOneEnds) {
    struct Case {
        const char* name;
        std::vector<float> remain;
        std::vector<float> expected; // left in the list, in order
    };
    // Each case runs a single frame of 0.5 s. Removing an ended booster must not disturb its
    // neighbours: in the first case the 100 s booster has to end at 99.5, where a skipped tick
    // would leave 100 and a double tick 99.
    const Case cases[] = {
        {"first ends", {0.25f, 100.0f}, {99.5f}},
        {"last ends", {100.0f, 0.25f}, {99.5f}},
        {"middle ends", {100.0f, 0.25f, 50.0f}, {99.5f, 49.5f}},
        {"all end", {0.25f, 0.5f, 0.1f}, {}},
    };
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.Record().Boosters->clear();
        for (float r : k.remain) c.Record().Boosters->push_back(SavedIncome(r));
        Controller(c).Reset();
        g.Frames(1, 0.5);
        // Exact comparison works because the surviving values, 99.5 and 49.5, have exact float
        // representations.
        std::vector<float> left;
        for (const auto& b : *c.Record().Boosters)
            left.push_back(static_cast<BoosterIncome&>(*b).RemainTime);
        EXPECT_EQ(left, k.expected);
    }
}

TEST_F(Boosters, IncomeBoosterRunsItsDurationThenEndsAnnounced) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    Recorder rec;
    rec.Attach(Controller(c));
    ASSERT_TRUE(Controller(c).ActivateBooster(BoosterType::Income2X));
    // FindRunning is asked by type, and the cast gives access to the members specific to the
    // income booster.
    auto* income = dynamic_cast<BoosterIncome*>(Controller(c).FindRunning(BoosterType::Income2X));
    ASSERT_NE(income, nullptr);
    EXPECT_DOUBLE_EQ(income->IncomeMultiplier(), 2.0);
    EXPECT_FLOAT_EQ(income->BaseTime(), 300.0f);
    int completed = 0;
    std::vector<float> ticks;
    income->OnTimerComplete.Add(this, "t", [&] { ++completed; });
    income->OnRemainActiveTimeChanged.Add(this, "t", [&](const float& full, const float& left) {
        EXPECT_FLOAT_EQ(full, 300.0f);
        ticks.push_back(left);
    });
    // Stops one step short of the end: 300 - 299 leaves 1 s, with a tick for each frame and no end
    // announced yet.
    g.Frames(299, 1.0);
    EXPECT_EQ(ticks.size(), 299u);
    EXPECT_FLOAT_EQ(ticks.back(), 1.0f);
    EXPECT_TRUE(rec.deactivated.empty());
    EXPECT_EQ(completed, 0);
    // The 300th second brings the time to zero, which announces the deactivation, completes the
    // timer and empties the list within the same frame.
    g.Frames(1, 1.0);
    EXPECT_EQ(rec.deactivated, std::vector<BoosterType>{BoosterType::Income2X});
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(c.Record().Boosters->empty());
    // Further frames must not reach the ended booster. The total of 300 ticks also shows that the
    // final frame reported its remaining time before the booster went.
    g.Frames(5, 1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ticks.size(), 300u);
}

TEST_F(Boosters, AutotapTapsOnItsDelayAndNeverTwiceInAFrame) {
    BoostersSettings settings;
    auto autotap = std::make_unique<BoosterAutoTapSettings>();
    autotap->_type = BoosterType::Autotap;
    // Two taps a second give a delay of 0.5 s, which is 15 frames at 30 frames a second.
    autotap->_tapCountsInSecond = 2.0f;
    autotap->_activeTimeDurationSeconds = 10.0f;
    settings._boosterSettings.push_back(std::move(autotap));
    // Set before StartGame so that the controller meets these settings from the start. The object
    // is a local of the test, so it has to live as long as the game is stepped.
    ContinentBoostersController::OverrideSettings(&settings);
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    ASSERT_TRUE(Controller(c).ActivateBooster(BoosterType::Autotap));
    auto* booster = dynamic_cast<BoosterAutotap*>(Controller(c).FindRunning(BoosterType::Autotap));
    ASSERT_NE(booster, nullptr);
    std::vector<int> tapFrames;
    // Declared outside the loop because the tap handler captures it by reference to note the frame
    // in which a tap came.
    int frame = 0;
    booster->OnAutoTap.Add(this, "tap", [&] { tapFrames.push_back(frame); });
    for (frame = 1; frame <= 60; ++frame) g.Frames(1, 1.0 / 30.0);
    EXPECT_EQ(tapFrames, (std::vector<int>{15, 30, 45, 60}));
    // A frame longer than several delays taps once.
    tapFrames.clear();
    // Two seconds span four delays of 0.5 s, yet only one tap is expected; missed taps are not
    // made up within the frame.
    g.Frames(1, 2.0);
    EXPECT_EQ(tapFrames.size(), 1u);
    // 10 s less the 2 s of short frames and the 2 s long one. The tolerance absorbs the rounding
    // of sixty steps of 1/30.
    EXPECT_NEAR(booster->RemainTime, 6.0f, 1e-4);
}

TEST_F(Boosters, CollectPaysForwardIncomeAtOnceWithoutThePanel) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    // Pins the income that the 1200 below is worked out from, so a change in the test save fails
    // here first.
    ASSERT_DOUBLE_EQ(c.CalculateIncomePerSecond(), 2.0);
    Recorder rec;
    rec.Attach(Controller(c));
    const double money = g.Money();
    const double exp = c.Record().RemainingExp;
    ASSERT_TRUE(Controller(c).ActivateBooster(BoosterType::Collect1));
    // 2/s × 10 min
    EXPECT_DOUBLE_EQ(g.Money() - money, 1200.0);
    // Collected income also counts as experience: the remaining amount falls by as much as the
    // money rises.
    EXPECT_DOUBLE_EQ(exp - c.Record().RemainingExp, 1200.0);
    EXPECT_EQ(rec.activated, std::vector<BoosterType>{BoosterType::Collect1});
    // No frame has run, so the booster was activated, paid and deactivated inside the
    // ActivateBooster call.
    EXPECT_EQ(rec.deactivated, std::vector<BoosterType>{BoosterType::Collect1});
    EXPECT_TRUE(c.Record().Boosters->empty());
}

TEST_F(Boosters, SavedCollectIsRetiredWithoutPaying) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    // A Collect booster pays on activation, so restoring one from a save as if it were new would
    // pay its income again.
    c.Record().Boosters->push_back(std::make_shared<BoosterCollect>());
    const double money = g.Money();
    Controller(c).Reset();
    EXPECT_EQ(g.Money(), money);
    EXPECT_TRUE(c.Record().Boosters->empty());
}

TEST_F(Boosters, TickOnScaledGameTimeShownOrNot) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    ASSERT_TRUE(c.IsActive());
    ASSERT_TRUE(Controller(c).ActivateBooster(BoosterType::Income2X));
    auto* income = dynamic_cast<BoosterIncome*>(Controller(c).FindRunning(BoosterType::Income2X));
    ASSERT_NE(income, nullptr);
    g.Frames(10, 1.0);
    EXPECT_FLOAT_EQ(income->RemainTime, 290.0f);
    g.controller->OpenWorldMap();
    // A frame of zero length lets the switch to the world map take effect without using up booster
    // time.
    g.Frames(1, 0.0);
    ASSERT_FALSE(c.IsActive());
    g.Frames(10, 1.0);
    // The continent is no longer active, and the booster still loses the full 10 s.
    EXPECT_FLOAT_EQ(income->RemainTime, 280.0f);
    platform::Time::SetTimeScale(2.0f);
    // At double scale ten frames of 1 s count as 20 s, taking 280 to 260.
    g.Frames(10, 1.0);
    EXPECT_FLOAT_EQ(income->RemainTime, 260.0f);
}

TEST_F(Boosters, ResetDeactivatesRunningBoostersBeforeTheListIsReplaced) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    ASSERT_TRUE(Controller(c).ActivateBooster(BoosterType::Income2X));
    ASSERT_TRUE(Controller(c).ActivateBooster(BoosterType::Autotap));
    // Serves to tell the old list from the new one: the record must still match it during each
    // announcement and differ from it after the reset.
    const RecordList<IBooster> before = c.Record().Boosters;
    int announced = 0;
    Controller(c).OnBoosterDiactivated.Add(this, "reset", [&](IBooster* const&) {
        ++announced;
        EXPECT_EQ(c.Record().Boosters, before) << "list replaced before the announcement";
    });
    c.ResetProgress();
    EXPECT_EQ(announced, 2);
    EXPECT_NE(c.Record().Boosters, before);
    EXPECT_TRUE(c.Record().Boosters->empty());
    // The controller has to point at the replaced list too, or boosters activated later would
    // never reach the record.
    EXPECT_EQ(Controller(c).ActiveBoosters(), c.Record().Boosters);
    // The controller follows the new list.
    ASSERT_TRUE(Controller(c).ActivateBooster(BoosterType::Income2X));
    EXPECT_EQ(c.Record().Boosters->size(), 1u);
    g.Frames(3, 1.0);
    // 300 - 3 = 297, read through the record, shows that the controller ticks the very booster
    // stored in the new list.
    EXPECT_FLOAT_EQ(static_cast<BoosterIncome&>(*c.Record().Boosters->at(0)).RemainTime, 297.0f);
}

TEST_F(Boosters, SurvivesRestart) {
    {
        // The inner scope keeps references to the first game from being used after Restart.
        IdleGame& g = StartGame();
        ContinentComponent& c = g.Continent();
        ASSERT_TRUE(Controller(c).ActivateBooster(BoosterType::Income2X));
        // Uses up 100 of the 300 s, so the save should hold 200.
        g.Seconds(100.0);
        g.Quit();
    }
    Restart();
    // Closed time is not deducted.
    platform::ManualClock::Advance(platform::TimeSpan::FromSeconds(24 * 3600.0));
    // Created before StartGame because the restore, and the message it logs, happens while the
    // game starts.
    platform::LogCapture log;
    IdleGame& g = StartGame();
    EXPECT_TRUE(log.Contains("continent_1: Income2X booster activated, 200.0 s left"));
    ContinentComponent& c = g.Continent();
    auto* income = dynamic_cast<BoosterIncome*>(Controller(c).FindRunning(BoosterType::Income2X));
    ASSERT_NE(income, nullptr);
    EXPECT_NEAR(income->RemainTime, 200.0f, 0.1f);
    // The restored booster has to go on counting down, from 200 to 100, and not just show its
    // saved time.
    g.Seconds(100.0);
    EXPECT_NEAR(income->RemainTime, 100.0f, 0.1f);
}
