// The fixture every Sim test shares (one suite, one fixture class): the small idle game of the
// economy fixtures, plus what the bot tests read off it.
#pragma once

#include "sim/GreedyBot.h"
#include "support/IdleGameHarness.h"

#include <string>
#include <vector>

// Named so it can share its name with the sim's namespace.
namespace simtest {

class Sim : public idletest::IdleTest {
protected:
    void SetMoney(double money) { game->Continent().ContinentDataController().SetMoney(money); }

    static const ::Sim::GreedyBot::Candidate*
    Best(const std::vector<::Sim::GreedyBot::Candidate>& all) {
        const ::Sim::GreedyBot::Candidate* best = nullptr;
        for (const auto& c : all)
            if (best == nullptr || c.Payback() < best->Payback()) best = &c;
        return best;
    }

    // Every saved level and flag of the continent's passages, for before/after comparisons.
    static std::vector<int> RecordState(const ContinentComponent& c) {
        std::vector<int> s;
        for (const auto& p : *c.Record().Passages) {
            s.push_back(p->IsBought);
            for (const auto& h : *p->Houses) s.push_back(h->IsBought);
            for (const auto& t : *p->Transports) s.push_back(t->Level);
            for (const auto& u : *p->FerriesUpgrades) s.push_back(u->Level);
        }
        return s;
    }
};

} // namespace simtest
