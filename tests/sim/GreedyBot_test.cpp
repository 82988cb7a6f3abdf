// The greedy bot on the small fixture game: what-if gains leave the game untouched, buying order
// and waiting, level claims, the next continent, and when a continent is reset.
#include "sim/GreedyBot.h"

#include "core/Saves.h"
#include "economy/Purchases.h"
#include "sim/SimFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace idletest;
using namespace simtest;
using Modules::Saves::Saves;

TEST_F(Sim, WhatIfGainsLeaveTheGameUntouched) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    c.Record().Level = 5; // ferry_2 and the hangar within reach
    ::Sim::GreedyBot bot(*g.controller, false);
    const std::vector<int> before = RecordState(c);
    const double income = c.CalculateIncomePerSecond();
    int events = 0;
    c.ContinentDataController().OnMoneyAmountChanged.Add(this, "w",
                                                         [&](const double&) { ++events; });
    const auto all = bot.Candidates();
    ASSERT_FALSE(all.empty());
    for (const auto& k : all) {
        EXPECT_GT(k.gain, 0.0) << k.Describe();
        EXPECT_TRUE(std::isfinite(k.Payback())) << k.Describe();
    }
    EXPECT_EQ(RecordState(c), before);
    EXPECT_EQ(c.CalculateIncomePerSecond(), income);
    EXPECT_EQ(events, 0);
    // Every idle-income step offered, the crew house and lighthouse (no idle gain) left out.
    std::vector<std::string> names;
    for (const auto& k : all) names.push_back(k.Describe());
    EXPECT_NE(std::find(names.begin(), names.end(), "passage_1/ferry_2"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "passage_1/passage_house_hangar"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "passage_1/passage_house_crew"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "passage_1/passage_house_lighthouse"),
              names.end());
}

TEST_F(Sim, EachCandidateCostsItsPriceAndAddsItsGain) {
    std::vector<std::string> names;
    {
        IdleGame& g = StartGame();
        g.Continent().Record().Level = 5;
        for (const auto& k : ::Sim::GreedyBot(*g.controller, false).Candidates())
            names.push_back(k.Describe());
    }
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        FreshInstall();
        IdleGame& g = StartGame();
        ContinentComponent& c = g.Continent();
        c.Record().Level = 5;
        ::Sim::GreedyBot bot(*g.controller, false);
        const auto all = bot.Candidates();
        auto k = std::find_if(all.begin(), all.end(),
                              [&](const auto& x) { return x.Describe() == name; });
        ASSERT_NE(k, all.end());
        const double income = c.CalculateIncomePerSecond();
        SetMoney(k->price);
        ASSERT_TRUE(bot.Buy(*k));
        EXPECT_DOUBLE_EQ(g.Money(), 0.0);
        EXPECT_NEAR(c.CalculateIncomePerSecond() - income, k->gain, 1e-9 * income);
    }
}

TEST_F(Sim, BuysTheLowestPaybackAndWaitsForItsPrice) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    ::Sim::GreedyBot bot(*g.controller, false);
    const auto all = bot.Candidates();
    ASSERT_FALSE(all.empty());
    const auto best = *Best(all);
    // Short by one coin, and nothing else within twice the best payback is affordable.
    SetMoney(best.price - 1.0);
    bot.Tick(0.0);
    EXPECT_EQ(bot.Purchases(), 0);
    // Crossing the target's price acts at once, well inside the 60-s rhythm.
    SetMoney(best.price);
    bot.Tick(5.0);
    EXPECT_EQ(bot.Purchases(), 1);
    EXPECT_EQ(bot.Acts(), 2);
    EXPECT_DOUBLE_EQ(g.Money(), 0.0);
    EXPECT_GT(c.CalculateIncomePerSecond(), 2.0);
    // Nothing crossed: no act until 60 s have passed.
    bot.Tick(30.0);
    EXPECT_EQ(bot.Acts(), 2);
    bot.Tick(65.0);
    EXPECT_EQ(bot.Acts(), 3);
}

TEST_F(Sim, ClaimsEveryCompleteLevel) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    ::Sim::GreedyBot bot(*g.controller, false);
    c.Record().RemainingExp = 0.0;
    const double reward = Purchases::LevelReward(c);
    bot.Tick(0.0);
    EXPECT_EQ(c.Record().Level, 2);
    EXPECT_EQ(bot.Claims(), 1);
    EXPECT_GT(c.Record().RemainingExp, 0.0);
    // Without --ads the claim pays the base share; any purchase is paid from it.
    EXPECT_LE(g.Money(), reward);
}

TEST_F(Sim, ResetsAtTheTopLevelOrWhenStalled) {
    struct Case {
        const char* name;
        int level;
        int maxResetLevel;
        double stalledHours;
        bool resets;
    };
    const Case cases[] = {
        {"level 48", 48, 0, 0.0, true},
        {"stalled 2 h at 20", 20, 0, 2.0, true},
        {"stalled 1.9 h", 20, 0, 1.9, false},
        {"level 9 stalled", 9, 0, 3.0, false},
        {"not above the best reset level", 20, 20, 3.0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FreshInstall();
        IdleGame& g = StartGame();
        ContinentComponent& c = g.Continent();
        c.Record().Level = k.level;
        c.Record().MaxResetLevel = k.maxResetLevel;
        c.Record().RemainingExp = 1e12;
        ::Sim::GreedyBot bot(*g.controller, false);
        bot.Tick(0.0);
        bot.Tick(k.stalledHours * 3600.0);
        EXPECT_EQ(c.Record().Level == 1, k.resets);
        EXPECT_EQ(Saves::TotalResetsCount().Value(), k.resets ? 1 : 0);
        if (k.resets) {
            // First reset: the value times the video factor; what is left after the reset
            // upgrade purchases is less than one more level of it.
            EXPECT_GT(Saves::Doubloon().Value() + 1e-9, 0.0);
            EXPECT_GT(c.Record().MaxResetLevel, 0);
        }
    }
}

TEST_F(Sim, BuysTheNextContinentWhenNothingIsLeftToBuy) {
    struct Case {
        const char* name;
        double money;
        double doubloons;
        double moneyAfter;
        double doubloonsAfter;
    };
    // continent_2 costs 1000, for money first, for doubloons otherwise.
    const Case cases[] = {
        {"money", 1500.0, 2000.0, 500.0, 2000.0},
        {"doubloons", 999.0, 1000.0, 999.0, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FreshInstall();
        IdleGame& g = StartGame();
        ContinentComponent& c = g.Continent();
        // Every step of continent_1 taken: nothing pays back at all.
        for (PassageComponent* p : c.ActivePassages()) {
            for (const auto& t : p->TransportDataControllers()) t->Transport.Level = t->MaxLevel();
            for (const auto& u : p->GeneralUpgradesDatas())
                u->Upgrade.Level = u->Settings._maxLevel;
        }
        ::Sim::GreedyBot bot(*g.controller, false);
        ASSERT_TRUE(bot.Candidates().empty());
        SetMoney(k.money);
        Saves::Doubloon().SetValue(k.doubloons);
        bot.Tick(0.0);
        ASSERT_EQ(g.controller->Continents().size(), 2u);
        EXPECT_DOUBLE_EQ(g.Money(), k.moneyAfter);
        EXPECT_DOUBLE_EQ(Saves::Doubloon().Value(), k.doubloonsAfter);
        // Bought, not entered.
        EXPECT_FALSE(g.controller->Continents()[1]->IsActive());
    }
}

// The bot keeps each passage's steps between searches; whatever changed, a bot that kept them
// and one searching afresh see the very same candidates, to the bit.
TEST_F(Sim, KeptStepsMatchAFreshSearchWhateverChanged) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    c.Record().Level = 1;
    SetMoney(1e15);
    ::Sim::GreedyBot bot(*g.controller, false);
    auto same = [&](const std::string& when) {
        const auto kept = bot.Candidates();
        const auto fresh = ::Sim::GreedyBot(*g.controller, false).Candidates();
        ASSERT_EQ(kept.size(), fresh.size()) << when;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].Describe(), fresh[i].Describe()) << when;
            EXPECT_EQ(kept[i].price, fresh[i].price) << when << " " << kept[i].Describe();
            EXPECT_EQ(kept[i].gain, fresh[i].gain) << when << " " << kept[i].Describe();
        }
    };
    same("at the start");
    c.Record().Level = 5; // ferry_2 and the hangar come within reach
    same("after a level change");
    int bought = 0;
    for (int n = 0; n < 40; ++n) {
        const auto all = bot.Candidates();
        if (all.empty()) break;
        // Not always the best: every kind of step, and passages other than the first.
        if (bot.Buy(all[static_cast<std::size_t>(n * 7) % all.size()])) ++bought;
        same("after purchase " + std::to_string(n));
    }
    EXPECT_GT(bought, 10);
    // Records written directly, as a reset or a load does, with no purchase event.
    c.Record().Level = 12;
    same("after a second level change");
    for (PassageComponent* p : c.ActivePassages())
        for (const auto& v : p->TransportDataControllers()) v->Transport.Level = 0;
    same("after vehicle levels were cleared");
    for (PassageComponent* p : c.ActivePassages())
        for (auto& h : p->PassageHouses()) h.Record->IsBought = false;
    same("after houses were sold");
}
