// The sim's player: claims levels, buys what raises idle income fastest per coin, buys the next
// continent when nothing nearby pays back within an hour, resets stalled continents and spends
// the doubloons on the reset upgrade. Policy only: every price, income and reward comes from the
// game through its purchase functions and what-if reads of CalculateIncomePerSecond.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ContinentComponent;
class ContinentsController;
class PassageComponent;
class PassageTransportUpgradesData;
class TransportDataController;

namespace Sim {

class GreedyBot {
public:
    // One purchasable step and what it is worth to idle income.
    struct Candidate {
        enum class Kind { Passage, House, Vehicle, PassageWide };
        Kind kind = Kind::Passage;
        ContinentComponent* continent = nullptr;
        PassageComponent* passage = nullptr;
        std::string houseId;
        // The vehicle a house delivers or opens, or the vehicle upgraded.
        TransportDataController* vehicle = nullptr;
        PassageTransportUpgradesData* upgrade = nullptr;
        double price = 0.0;
        double gain = 0.0; // income/s added
        double Payback() const { return price / gain; }
        std::string Describe() const;
    };

    static constexpr double ACT_INTERVAL_SECONDS = 60.0;
    static constexpr double NEXT_CONTINENT_PAYBACK_SECONDS = 3600.0;
    static constexpr double STALL_SECONDS = 2.0 * 3600.0;
    static constexpr int MAX_LEVEL = 48;
    static constexpr int MIN_RESET_LEVEL = 10;

    GreedyBot(ContinentsController& controller, bool ads) : _controller(controller), _ads(ads) {}

    // Once per frame with the game time since the sim began.
    void Tick(double gameTime);
    // Everything the bot would consider buying now, in settings order (gain 0 left out).
    std::vector<Candidate> Candidates() const;
    // Buys one candidate through the purchase functions; false when the game refused it.
    bool Buy(const Candidate& c);

    std::int64_t Purchases() const { return _purchases; }
    std::int64_t Claims() const { return _claims; }
    std::int64_t Acts() const { return _acts; }

private:
    // The steps of one bought passage with what each would make its income, kept while the
    // passage's records and its continent's level stay as they were when they were measured:
    // the what-if incomes and the unlock checks are most of a candidate search, and a purchase
    // changes one passage. The shared price coefficient is applied fresh (every evolve step
    // moves it) and gains are taken from the kept income, so the candidates are exactly those
    // the full search makes. The key holds the crew's levels too: the mechanic prices the
    // passage-wide upgrades.
    struct PassageSteps {
        struct Step {
            Candidate::Kind kind = Candidate::Kind::House;
            const std::string* houseId = nullptr;
            TransportDataController* vehicle = nullptr;
            PassageTransportUpgradesData* upgrade = nullptr;
            double housePrice = 0.0;
            bool withVehiclePrice = false; // a house that only opens its vehicle's slot
            // The vehicle's step price before the shared coefficient (House with the vehicle's
            // price, Vehicle).
            double vehiclePrice = 0.0;
            bool withCoefficient = false;
            double upgradePrice = 0.0; // PassageWide
            double income = 0.0;       // income/s with the step taken
        };
        std::vector<std::uintptr_t> key;
        std::vector<Step> steps;
    };
    // Appends the candidates in settings order.
    void CollectCandidates(std::vector<Candidate>& out) const;
    const PassageSteps& StepsOf(const ContinentComponent& continent,
                                PassageComponent& passage) const;

    void Act(double gameTime);
    void ClaimLevels();
    // Buys while steps 3's rules allow; returns the best payback seen last (inf if none).
    double BuyLoop();
    void BuyNextContinent();
    void ResetStalled(double gameTime);
    void TrackLevels(double gameTime);
    double Money() const;

    ContinentsController& _controller;
    bool _ads;
    double _lastAct = -std::numeric_limits<double>::infinity();
    double _moneyTarget = std::numeric_limits<double>::infinity();
    double _doubloonTarget = std::numeric_limits<double>::infinity();
    struct LevelSeen {
        int level = 0;
        double since = 0.0;
    };
    std::map<std::string, LevelSeen> _levels;
    mutable std::unordered_map<const PassageComponent*, PassageSteps> _steps;
    mutable std::vector<std::uintptr_t> _key;
    std::vector<Candidate> _candidates;
    std::int64_t _purchases = 0;
    std::int64_t _claims = 0;
    std::int64_t _acts = 0;
};

} // namespace Sim
