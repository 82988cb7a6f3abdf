// The booster offer on a running game: kinds alternate, no offer while a booster runs and one
// a cooldown after it ends, a single kind is offered again, and a pending offer that was never
// on screen does not count as shown.
#include "boosters/BoosterSettings.h"
#include "boosters/ContinentBoosterProposal.h"
#include "boosters/ContinentBoostersController.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace idletest;

namespace {

class BoosterProposal : public IdleTest {
protected:
    void TearDown() override {
        ContinentBoostersController::OverrideSettings(nullptr);
        IdleTest::TearDown();
    }

    // The continent's proposal offering `types` (in that order), as content would list them.
    ContinentBoosterProposal& Offering(IdleGame& g, std::vector<BoosterType> types) {
        auto* p = g.Continent().gameObject().GetComponent<ContinentBoosterProposal>();
        EXPECT_NE(p, nullptr);
        const BoostersSettings* all = ContinentBoostersController::Settings();
        p->_availableBoostersSettings.clear();
        for (BoosterType t : types)
            p->_availableBoostersSettings.push_back(all->GetSettingsByType(t));
        p->_isContinentActive = true;
        return *p;
    }

    // Seconds (in 0.5 s frames) until a proposal is pending, or -1 within `limit`.
    static double SecondsUntilProposed(IdleGame& g, ContinentBoosterProposal& p, double limit) {
        for (double t = 0.0; t <= limit; t += 0.5) {
            if (p.ReadyToShowSettings() != nullptr) return t;
            g.Frames(1, 0.5);
        }
        return -1.0;
    }

    // What the HUD does with a proposal: shows it, then lets the ring run out.
    static BoosterType ShowAndFinish(ContinentBoosterProposal& p) {
        const BoosterType type = p.ReadyToShowSettings()->Type();
        p.MarkShown();
        p.ProposalFinished();
        return type;
    }
};

} // namespace

TEST_F(BoosterProposal, IncomeAndAutotapAlternate) {
    IdleGame& g = StartGame();
    ContinentBoosterProposal& p = Offering(g, {BoosterType::Income2X, BoosterType::Autotap});
    p.ProposalFinished(); // the timer from now
    std::vector<BoosterType> shown;
    for (int i = 0; i < 6; ++i) {
        ASSERT_NEAR(SecondsUntilProposed(g, p, 120.0), 60.0, 0.5) << i;
        shown.push_back(ShowAndFinish(p));
    }
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << i;
}

TEST_F(BoosterProposal, NoneWhileABoosterRunsAndOneACooldownAfterItEnds) {
    IdleGame& g = StartGame();
    ContinentBoosterProposal& p = Offering(g, {BoosterType::Income2X, BoosterType::Autotap});
    ASSERT_TRUE(g.Continent().BoostersController()->ActivateBooster(BoosterType::Income2X));
    // The income booster runs 300 s; the next offer comes 60 s after it ends.
    EXPECT_NEAR(SecondsUntilProposed(g, p, 600.0), 360.0, 1.0);

    // Accepting a collect booster retires it at once: the timer restarts from the cooldown.
    g.Continent().BoostersController()->ActivateBooster(BoosterType::Collect1);
    EXPECT_EQ(p.ReadyToShowSettings(), nullptr);
    EXPECT_NEAR(SecondsUntilProposed(g, p, 600.0), 60.0, 0.5);
}

TEST_F(BoosterProposal, ASingleKindIsOfferedAgainAndNoKindOffersNothing) {
    IdleGame& g = StartGame();
    ContinentBoosterProposal& p = Offering(g, {BoosterType::Autotap});
    p.ProposalFinished();
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(SecondsUntilProposed(g, p, 120.0), 0.0) << i;
        EXPECT_EQ(ShowAndFinish(p), BoosterType::Autotap);
    }
    Offering(g, {});
    p.ProposalFinished();
    EXPECT_LT(SecondsUntilProposed(g, p, 300.0), 0.0);
    EXPECT_FALSE(p._isReady);
}

TEST_F(BoosterProposal, APendingOfferNeverShownIsNotTheLastShownKind) {
    IdleGame& g = StartGame();
    ContinentBoosterProposal& p = Offering(g, {BoosterType::Income2X, BoosterType::Autotap});
    p.ProposalFinished();
    // No main panel here: the offer waits for the HUD.
    ASSERT_GE(SecondsUntilProposed(g, p, 120.0), 0.0);
    EXPECT_FALSE(p.PendingWasShown());
    EXPECT_EQ(p._lasShownBoosterType, BoosterType::None);
    const BoosterType type = p.ReadyToShowSettings()->Type();
    p.MarkShown();
    EXPECT_TRUE(p.PendingWasShown());
    EXPECT_EQ(p._lasShownBoosterType, type);

    // The development control proposes any kind at once, even while a booster runs.
    ASSERT_TRUE(g.Continent().BoostersController()->ActivateBooster(BoosterType::Income2X));
    p.ForceProposal(BoosterType::Collect1);
    ASSERT_NE(p.ReadyToShowSettings(), nullptr);
    EXPECT_EQ(p.ReadyToShowSettings()->Type(), BoosterType::Collect1);
}
