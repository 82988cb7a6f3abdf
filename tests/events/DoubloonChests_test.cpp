// Doubloon chests on a running game: the delay, the saved count across restarts and kills,
// wall-clock jumps either way, and a chest paid exactly once.
#include "core/saves/Serializer.h"
#include "economy/Purchases.h"
#include "events/DoubloonsGenerator.h"
#include "events/DoubloonsGeneratorTraits.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace idletest;
using platform::DateTime;
using platform::TimeSpan;

namespace {

// Plays whole sessions of the game around one generator and its chests, and checks how many chests
// show, what they pay and what the saved state holds. A test starts the game, calls MakeChests to
// build the scene objects and load the state, then runs frames and counts; Restart ends the
// session. WriteState and ReadState use the generator's own STATE_NAME entry, so a test can plant
// a stamp before the state is loaded or inspect what a session left. Tests that depend on the wall
// clock set it through ManualClock.
class DoubloonChests : public IdleTest {
protected:
    // Four chests and their generator in the running scene, as the continent map holds them.
    struct Chests {
        // Raw pointers into the running scene: after a Restart, call MakeChests again before using
        // them.
        DoubloonsGenerator* generator = nullptr;
        std::vector<DoubloonsChest*> chests;
    };

    // A different rootName lets a second set stand beside the first in the same session.
    Chests MakeChests(const char* rootName = "Chests") {
        Chests out;
        auto* root = platform::GameObject::Create(rootName);
        for (int i = 1; i <= 4; ++i)
            platform::GameObject::Create("Chest_" + std::to_string(i), root->transform());
        out.generator =
            platform::GameObject::Create("DoubloonsGenerator")->AddComponent<DoubloonsGenerator>();
        out.generator->BindChests(root->transform());
        for (const auto& ref : out.generator->_doubloonsChests) out.chests.push_back(ref.Get());
        // The frame lasts zero seconds, so loading spends none of the delay that callers go on to
        // measure.
        game->Frames(1, 0.0); // Start: the state is loaded
        return out;
    }

    static int Shown(const Chests& c) { return c.generator->ShownCount(); }

    // Null when no chest shows; callers dereference the result, so they first wait until chests
    // are up.
    static DoubloonsChest* FirstShown(const Chests& c) {
        for (DoubloonsChest* chest : c.chests)
            if (chest->IsShown()) return chest;
        return nullptr;
    }

    static double Doubloons() { return Modules::Saves::Saves::Doubloon().Value(); }

    // Seconds of play until all `count` chests show (in 0.5 s frames), or -1 within `limit`.
    double SecondsUntilShown(const Chests& c, int count, double limit = 400.0) {
        // The count is checked before a frame runs, so chests already up give 0, and the result is
        // a multiple of 0.5, hence the 0.5 tolerance in the tests.
        for (double t = 0.0; t <= limit; t += 0.5) {
            // More chests than asked for also end the wait; a test that needs an exact number
            // checks Shown afterwards.
            if (Shown(c) >= count) return t;
            game->Frames(1, 0.5);
        }
        return -1.0;
    }

    static void WriteState(int count, DateTime stamp) {
        DoubloonsGenerator::State s;
        s._generatedCount = count;
        s._lastActiveDate = stamp;
        Modules::Saves::Serializer::Save(DoubloonsGenerator::STATE_NAME, s);
    }

    static std::shared_ptr<DoubloonsGenerator::State> ReadState() {
        return Modules::Saves::Serializer::Load<DoubloonsGenerator::State>(
            DoubloonsGenerator::STATE_NAME);
    }
};

} // namespace

TEST_F(DoubloonChests, FourShowOneDelayAfterTheFirstStart) {
    StartGame();
    Chests c = MakeChests();
    EXPECT_EQ(Shown(c), 0);
    // The count includes chests still waiting out the delay, so it is 4 while none show;
    // collecting is what lowers it.
    EXPECT_EQ(c.generator->GeneratedCount(), 4);
    const double t = SecondsUntilShown(c, 4);
    EXPECT_NEAR(t, 60.0, 0.5);
}

TEST_F(DoubloonChests, PendingChestsSurviveAQuitBeforeTheyShow) {
    StartGame();
    Chests c = MakeChests();
    game->Seconds(30.0);
    EXPECT_EQ(Shown(c), 0);
    Restart();
    ASSERT_EQ(ReadState()->_generatedCount, 4);

    StartGame();
    c = MakeChests();
    // The full 60 s run again: the quit leaves a fresh stamp, so the 30 s played before it do not
    // shorten the wait.
    EXPECT_NEAR(SecondsUntilShown(c, 4), 60.0, 0.5);

    // Two collected, then a quit before the other two show again: two come back.
    ASSERT_TRUE(Purchases::CollectChest(*FirstShown(c)));
    ASSERT_TRUE(Purchases::CollectChest(*FirstShown(c)));
    EXPECT_EQ(Doubloons(), 10.0);
    Restart();
    StartGame();
    c = MakeChests();
    game->Seconds(10.0);
    Restart();
    StartGame();
    c = MakeChests();
    EXPECT_NEAR(SecondsUntilShown(c, 2), 60.0, 0.5);
    // The wait above proves at least two; two more delays of play would bring out any extra chest.
    game->Seconds(120.0);
    EXPECT_EQ(Shown(c), 2);
    EXPECT_EQ(Doubloons(), 10.0);
}

TEST_F(DoubloonChests, ACollectionIsOnDiskInTheSameFrame) {
    StartGame();
    Chests c = MakeChests();
    ASSERT_GE(SecondsUntilShown(c, 4), 0.0);
    ASSERT_TRUE(Purchases::CollectChest(*FirstShown(c)));

    // Nothing disabled: what a killed process leaves behind.
    EXPECT_EQ(ReadState()->_generatedCount, 3);
    // The file itself is read, because a balance asked from the running game would not prove it
    // had reached the disk.
    std::ifstream prefs(scratch + "/prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find("\"DoubloonKey\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"5"), std::string::npos) << text.str();

    // A second generator in the same session has to take its count from the saved state, so it
    // starts at 3 although it has four chests bound.
    Chests fresh = MakeChests("Chests2");
    EXPECT_EQ(fresh.generator->GeneratedCount(), 3);
    EXPECT_GE(SecondsUntilShown(fresh, 3), 0.0);
    EXPECT_EQ(Shown(fresh), 3);
}

TEST_F(DoubloonChests, AChestPaysOnceEvenWhenTappedTwiceInOneFrame) {
    StartGame();
    Chests c = MakeChests();
    ASSERT_GE(SecondsUntilShown(c, 4), 0.0);
    DoubloonsChest* chest = FirstShown(c);
    chest->Collect();
    // No frame runs between the two calls, so the second must be refused by what the first one
    // changed at once.
    chest->Collect();
    EXPECT_EQ(Doubloons(), 5.0);
    EXPECT_EQ(c.generator->GeneratedCount(), 3);
    EXPECT_FALSE(Purchases::CollectChest(*chest));
    EXPECT_EQ(Doubloons(), 5.0);

    // Every chest collected twice over: the count stops at zero, and zero is what is saved.
    for (DoubloonsChest* each : c.chests) {
        each->Collect();
        each->Collect();
    }
    EXPECT_EQ(Doubloons(), 20.0);
    EXPECT_EQ(c.generator->GeneratedCount(), 0);
    EXPECT_EQ(ReadState()->_generatedCount, 0);
}

// A DST rule for the table: UTC+2 until 2030-10-27 01:00 UTC, UTC+1 after, so local 02:00-03:00
// that night comes twice.
TimeSpan FallBackZone(DateTime utc) {
    // The comparison is strict, so the change instant already has UTC+1: 00:59:59 UTC is 02:59:59
    // local, and one second later it is 02:00:00 again.
    static const DateTime change = Utc(2030, 10, 27, 1);
    return TimeSpan{(utc < change ? 2 : 1) * TimeSpan::TICKS_PER_HOUR};
}

TEST_F(DoubloonChests, SavedStampsFromAnyClockShowTheChestsOnce) {
    struct Case {
        const char* name;
        DateTime now;
        DateTime stamp;
        // Seconds from the start of the session. A stamp younger than the 60 s delay leaves the
        // rest of it (60 - 30 = 30); an older one, or one ahead of the clock, means a full 60, and
        // only the one ahead is logged as restamped.
        double showsAfter;
        bool restamped;
        bool zone = false;
    };
    const DateTime now = Utc(2030, 1, 1, 10);
    const DateTime dstNow = Utc(2030, 10, 27, 1, 30, 30);
    const Case cases[] = {
        {"now - 30 s", now, now.Add(TimeSpan::FromSeconds(-30)), 30.0, false},
        {"now - 2 h", now, now.Add(TimeSpan::FromSeconds(-7200)), 60.0, false},
        {"year 1", now, DateTime::MinValue(), 60.0, false},
        {"max ticks", now, DateTime::FromTicks(DateTime::MAX_TICKS, DateTimeKind::Local), 60.0,
         true},
        {"now + 1 year", now, Utc(2031, 1, 1, 10).ToLocalTime(), 60.0, true},
        // 02:30 local is 00:30 or 01:30 UTC; the later instant is 30 s ago.
        {"repeated DST hour", dstNow,
         *DateTime::FromCivil({2030, 10, 27, 2, 30, 0, 0}, DateTimeKind::Local), 30.0, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set for every row, so that no row depends on the zone left by the one before.
        platform::ManualClock::SetZoneRule(k.zone ? &FallBackZone : nullptr);
        platform::ManualClock::Set(k.now);
        WriteState(4, k.stamp);
        platform::LogCapture log;
        StartGame();
        // Real time, not the manual clock: loading must not take longer as the gap grows, as
        // stepping through the missed delays from year 1 would.
        const auto started = std::chrono::steady_clock::now();
        Chests c = MakeChests();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(log.Count("clock behind doubloon stamp; restamped"), k.restamped ? 1u : 0u);
        EXPECT_NEAR(SecondsUntilShown(c, 4), k.showsAfter, 0.5);
        game->Seconds(300.0, 0.5);
        EXPECT_EQ(log.Count("chests shown"), 1u);
        EXPECT_EQ(Shown(c), 4);
        Restart();
        Modules::Saves::Serializer::Delete(DoubloonsGenerator::STATE_NAME);
    }
}

TEST_F(DoubloonChests, TheClockMovedMidSession) {
    struct Case {
        const char* name;
        double jumpSeconds;
        // Measured from the jump, not from the start of the session.
        double showsAfterJump;
        bool restamped;
    };
    const Case cases[] = {
        {"one day back", -86400.0, 60.0, true},
        {"one day forward", 86400.0, 0.5, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        platform::ManualClock::Set(Utc(2030, 1, 1, 10));
        platform::LogCapture log;
        StartGame();
        Chests c = MakeChests();
        // Leaves 50 s of the delay, so the 60 expected after a jump back shows that the wait began
        // again. A day forward covers what was left, and the chests show on the next half-second
        // frame.
        game->Seconds(10.0, 0.5);
        platform::ManualClock::Set(DateTime::UtcNow().Add(TimeSpan::FromSeconds(k.jumpSeconds)));
        EXPECT_NEAR(SecondsUntilShown(c, 4), k.showsAfterJump, 0.5);
        EXPECT_EQ(log.Count("clock behind doubloon stamp; restamped"), k.restamped ? 1u : 0u);
        game->Seconds(300.0, 0.5);
        EXPECT_EQ(log.Count("chests shown"), 1u);
        Restart();
        // Must follow Restart, which saves the state again; without the delete the next case would
        // load this one's stamp instead of making a first start.
        Modules::Saves::Serializer::Delete(DoubloonsGenerator::STATE_NAME);
    }
}

TEST_F(DoubloonChests, TheStampIsWrittenAsLocalTimeAndReadInAnyKind) {
    StartGame();
    Chests c = MakeChests();
    Restart();
    auto state = ReadState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->_lastActiveDate.Kind(), DateTimeKind::Local);
    // Both sides are compared as UTC instants; they match exactly because no play time passes
    // between the save and this check.
    EXPECT_EQ(state->_lastActiveDate.ToUniversalTime(), DateTime::UtcNow());

    // A Utc-kind and an Unspecified-kind stamp of 30 s ago (UTC is the zone here).
    for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Unspecified}) {
        SCOPED_TRACE(static_cast<int>(kind));
        WriteState(4, DateTime::FromTicks(
                          DateTime::UtcNow().Ticks() - 30 * TimeSpan::TICKS_PER_SECOND, kind));
        StartGame();
        c = MakeChests();
        EXPECT_NEAR(SecondsUntilShown(c, 4), 30.0, 0.5);
        Restart();
    }
}

// A zone three hours east of UTC, as the game-written fixture's clock was.
TimeSpan PlusThreeHours(DateTime) {
    return TimeSpan{3 * TimeSpan::TICKS_PER_HOUR};
}

TEST_F(DoubloonChests, AGameWrittenLocalStampShowsOneDelayAfterItsInstant) {
    // The copy has to be in place before ReadState and StartGame, which both take the state from
    // the scratch directory.
    std::filesystem::copy_file(std::string(QUAVELO_TEST_DIR) +
                                   "/core/saves/fixtures/DoubloonsGeneratorState_game.dat",
                               scratch + "/DoubloonsGeneratorState.dat");
    const auto saved = ReadState();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->_lastActiveDate.Kind(), DateTimeKind::Local);
    // Local time three hours ahead: the instant is three hours before the written clock time.
    platform::ManualClock::SetZoneRule(&PlusThreeHours);
    const DateTime instant = DateTime::FromTicks(
        saved->_lastActiveDate.Ticks() - 3 * TimeSpan::TICKS_PER_HOUR, DateTimeKind::Utc);
    // The clock stands 20 s after the saved instant, leaving 60 - 20 = 40 s. Were the written time
    // taken as UTC, it would lie nearly three hours ahead and be restamped, with a wait of 60.
    platform::ManualClock::Set(instant.Add(TimeSpan::FromSeconds(20)));

    platform::LogCapture log;
    StartGame();
    Chests c = MakeChests();
    EXPECT_EQ(c.generator->GeneratedCount(), saved->_generatedCount);
    EXPECT_EQ(log.Count("clock behind doubloon stamp; restamped"), 0u);
    EXPECT_NEAR(SecondsUntilShown(c, saved->_generatedCount), 40.0, 0.5);
}
