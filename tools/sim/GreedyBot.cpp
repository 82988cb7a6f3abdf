// The greedy bot's policy.
#include "sim/GreedyBot.h"

#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentUpgrade.h"
#include "economy/ContinentsController.h"
#include "economy/Purchases.h"
#include "passages/PassageComponent.h"
#include "passages/PassageHouseSettings.h"
#include "platform/log.h"

#include <fmt/format.h>

#include <cmath>

namespace Sim {
namespace {

// Plays the idle game through its purchase functions, ranking steps by payback: price divided by
// the income/s gained. Tick runs every frame but acts only when the interval has passed or a
// balance has reached a target left by the previous act. An act claims levels, buys steps one at a
// time, may buy a continent, then looks at resets. Candidates are valued by writing a change into
// the live records, measuring and writing it back; the measurements are kept per passage until its
// key changes. BuyLoop collects the candidates afresh before each choice, as a purchase moves
// prices and incomes.
constexpr const char* TAG = "GreedyBot";
// A runaway guard: no frame buys more than this many steps.
constexpr int MAX_BUYS_PER_ACT = 100'000;
// The bot takes evolve steps as a player tapping the evolve face for money: the price with the
// coefficient, which then rises.
constexpr Purchases::ItemFace EVOLVE_FACE = Purchases::ItemFace::Evolve;

// Income/s of the passage with the change applied, the change undone afterwards; the records
// are written directly, so no event is raised.
template <class T, class F>
double WithTemporary(T& field, T value, F measure) {
    // The field belongs to a live game record, so the old value goes back before the caller reads
    // anything else.
    const T saved = field;
    field = value;
    const double result = measure();
    field = saved;
    return result;
}

double Doubloons() {
    return Modules::Saves::Saves::Doubloon().Value();
}

} // namespace

std::string GreedyBot::Candidate::Describe() const {
    const std::string& passageId = passage->PassageSettings().PassageId();
    switch (kind) {
    case Kind::Passage:
        return passageId;
    case Kind::House:
        return passageId + "/" + houseId;
    case Kind::Vehicle:
        return passageId + "/" + vehicle->ObjectID();
    case Kind::PassageWide:
        return passageId + "/" + upgrade->Upgrade.Id;
    }
    return passageId;
}

double GreedyBot::Money() const {
    return _controller.WorldInfo().Money();
}

std::vector<GreedyBot::Candidate> GreedyBot::Candidates() const {
    std::vector<Candidate> out;
    CollectCandidates(out);
    return out;
}

// The returned reference points into _steps and holds until a later call rebuilds the same
// passage's entry; adding other passages to the unordered_map does not move it. The key is built
// from the current records first, and the steps are measured again only if it differs.
const GreedyBot::PassageSteps& GreedyBot::StepsOf(const ContinentComponent& continent,
                                                  PassageComponent& passage) const {
    // Everything the steps and their what-if incomes read: which passage and records these
    // are, the levels and bought flags, and the continent's level.
    ::Passage& record = passage.Passage();
    std::vector<std::uintptr_t>& key = _key;
    key.clear();
    // Addresses go in beside the values because the steps keep raw pointers to vehicles and
    // upgrades: a replacement object at the same level still changes the key when its address
    // differs.
    key.push_back(reinterpret_cast<std::uintptr_t>(&passage.PassageSettings()));
    key.push_back(reinterpret_cast<std::uintptr_t>(&record));
    key.push_back(static_cast<std::uintptr_t>(record.IsBought));
    key.push_back(static_cast<std::uintptr_t>(continent.Record().Level));
    for (const auto& house : passage.PassageHouses()) {
        key.push_back(reinterpret_cast<std::uintptr_t>(house.Record.get()));
        key.push_back(static_cast<std::uintptr_t>(house.Record->IsBought));
    }
    for (const auto& vehicle : passage.TransportDataControllers()) {
        key.push_back(reinterpret_cast<std::uintptr_t>(vehicle.get()));
        key.push_back(static_cast<std::uintptr_t>(vehicle->Transport.Level));
    }
    for (const auto& upgrade : passage.GeneralUpgradesDatas()) {
        key.push_back(reinterpret_cast<std::uintptr_t>(upgrade.get()));
        key.push_back(static_cast<std::uintptr_t>(upgrade->Upgrade.Level));
    }
    // The mechanic's level prices the passage-wide upgrades.
    if (record.Crew)
        for (const auto& crew : *record.Crew) {
            key.push_back(reinterpret_cast<std::uintptr_t>(crew.get()));
            key.push_back(crew ? static_cast<std::uintptr_t>(crew->Level) : 0);
        }
    // A passage seen for the first time gets an empty entry here; its empty key cannot equal the
    // built one, which has at least four values, so the first call measures.
    PassageSteps& kept = _steps[&passage];
    if (kept.key == key) return kept;
    // Stored before the what-if writes below, which works because each of them restores its field:
    // the key matches the records again on return.
    kept.key = key;
    kept.steps.clear();

    const int level = continent.Record().Level;
    const auto income = [&passage] { return passage.CalculateIncomePerSecond(); };
    for (const auto& house : passage.PassageHouses()) {
        if (house.Record->IsBought || level < house.Settings->LevelToUnlock()) continue;
        PassageSteps::Step step;
        step.kind = Candidate::Kind::House;
        step.houseId = &house.Settings->Id();
        step.housePrice = house.Settings->BuyPrice();
        const auto* pier = dynamic_cast<const PassageHousePierSettings*>(house.Settings);
        // A house with no vehicle to deliver adds no income: never a candidate.
        if (pier == nullptr || pier->TransportIds().empty()) continue;
        TransportDataController* first = passage.GetTransportDataById(pier->TransportIds().front());
        if (first == nullptr || first->CurrentLevel() != 0) continue;
        step.vehicle = first;
        // For the hangar the price is the house's alone, yet its income is still measured with the
        // first vehicle at level 1.
        const bool delivers = house.Settings->Id() == PassageHouseIds::HOUSE_HANGAR;
        // A house that only opens the slot is worth its first vehicle's buy.
        if (!delivers) {
            if (level < first->ContinentLevelToUnlock()) continue;
            step.withVehiclePrice = true;
        }
        const Purchases::StepPriceParts price = Purchases::TransportUpgradePriceParts(*first);
        step.vehiclePrice = price.price;
        step.withCoefficient = price.withCoefficient;
        // Just the vehicle's level is changed for the measurement; the house's own IsBought stays
        // false.
        step.income = WithTemporary(first->Transport.Level, 1, income);
        kept.steps.push_back(step);
    }
    for (const auto& vehicle : passage.TransportDataControllers()) {
        if (vehicle->CurrentLevel() >= vehicle->MaxLevel()) continue;
        if (level < vehicle->ContinentLevelToUnlock()) continue;
        // A vehicle whose house is still unbought is left out, as the house has to come first; a
        // vehicle with no house passes.
        if (const auto* house = Purchases::HouseOfTransport(passage, vehicle->ObjectID()))
            if (!house->Record->IsBought) continue;
        PassageSteps::Step step;
        step.kind = Candidate::Kind::Vehicle;
        step.vehicle = vehicle.get();
        const Purchases::StepPriceParts price = Purchases::TransportUpgradePriceParts(*vehicle);
        step.vehiclePrice = price.price;
        step.withCoefficient = price.withCoefficient;
        step.income = WithTemporary(vehicle->Transport.Level, vehicle->CurrentLevel() + 1, income);
        kept.steps.push_back(step);
    }
    for (const auto& upgrade : passage.GeneralUpgradesDatas()) {
        if (!upgrade->IsAvailable()) continue;
        PassageSteps::Step step;
        step.kind = Candidate::Kind::PassageWide;
        step.upgrade = upgrade.get();
        step.upgradePrice = upgrade->Price();
        step.income = WithTemporary(upgrade->Upgrade.Level, upgrade->Upgrade.Level + 1, income);
        kept.steps.push_back(step);
    }
    return kept;
}

void GreedyBot::CollectCandidates(std::vector<Candidate>& out) const {
    out.clear();
    auto add = [&out](Candidate c) {
        // Requiring a positive gain keeps Payback from dividing by zero, and the comparison also
        // drops a NaN gain.
        if (c.gain > 0.0 && std::isfinite(c.price)) out.push_back(std::move(c));
    };
    for (ContinentComponent* continent : _controller.Continents()) {
        for (PassageComponent* passage : continent->ActivePassages()) {
            ::Passage& record = passage->Passage();
            // The kept figure: the records are as the purchase events left them.
            const double now = passage->IncomePerSecond();
            // An unbought passage offers only its own purchase; its houses, vehicles and upgrades
            // enter the search once IsBought is set. This what-if is measured on every search,
            // outside the kept steps.
            if (!record.IsBought) {
                if (passage->PassageSettings().CheckIsUnlock(continent->ConditionView())) {
                    Candidate c;
                    c.kind = Candidate::Kind::Passage;
                    c.continent = continent;
                    c.passage = passage;
                    c.price = passage->PassageSettings().Price();
                    c.gain =
                        WithTemporary(record.IsBought, true,
                                      [passage] { return passage->CalculateIncomePerSecond(); }) -
                        now;
                    add(std::move(c));
                }
                continue;
            }
            for (const PassageSteps::Step& step : StepsOf(*continent, *passage).steps) {
                Candidate c;
                c.kind = step.kind;
                c.continent = continent;
                c.passage = passage;
                switch (step.kind) {
                case Candidate::Kind::House:
                    c.houseId = *step.houseId;
                    c.price = step.housePrice;
                    c.vehicle = step.vehicle;
                    // A house at 500 that opens a slot for a vehicle totalling 200 is listed at
                    // 700; a hangar at 500 stays at 500.
                    if (step.withVehiclePrice)
                        c.price +=
                            Purchases::StepPriceParts{step.vehiclePrice, step.withCoefficient}
                                .Total();
                    break;
                case Candidate::Kind::Vehicle:
                    c.vehicle = step.vehicle;
                    c.price =
                        Purchases::StepPriceParts{step.vehiclePrice, step.withCoefficient}.Total();
                    break;
                case Candidate::Kind::PassageWide:
                    c.upgrade = step.upgrade;
                    c.price = step.upgradePrice;
                    break;
                case Candidate::Kind::Passage:
                    break;
                }
                c.gain = step.income - now;
                add(std::move(c));
            }
        }
    }
}

bool GreedyBot::Buy(const Candidate& c) {
    bool ok = false;
    switch (c.kind) {
    case Candidate::Kind::Passage:
        ok = Purchases::BuyPassage(*c.passage);
        break;
    case Candidate::Kind::House:
        // Success and the count rest on the house alone: the vehicle step that may follow neither
        // changes ok nor adds a second purchase.
        ok = Purchases::BuyHouse(*c.continent, *c.passage, c.houseId);
        // The slot it opens gets its first vehicle at once (priced together).
        if (ok && c.vehicle != nullptr && c.vehicle->CurrentLevel() == 0)
            Purchases::UpgradeTransport(*c.continent, *c.passage, *c.vehicle, EVOLVE_FACE);
        break;
    case Candidate::Kind::Vehicle:
        ok = Purchases::UpgradeTransport(*c.continent, *c.passage, *c.vehicle, EVOLVE_FACE);
        break;
    case Candidate::Kind::PassageWide:
        ok = Purchases::UpgradePassageWide(*c.continent, *c.upgrade);
        break;
    }
    if (ok)
        ++_purchases;
    else
        platform::Log::Warningf(TAG, "purchase of {} refused", c.Describe());
    return ok;
}

void GreedyBot::ClaimLevels() {
    for (ContinentComponent* c : _controller.Continents()) {
        // One claim can leave the next level due as well, hence the loop; the break on a refusal
        // keeps it from spinning on an unchanged record.
        while (c->Record().RemainingExp <= 0 && c->Record().Level < MAX_LEVEL) {
            if (!Purchases::ClaimLevel(*c, _ads)) break;
            ++_claims;
        }
    }
}

double GreedyBot::BuyLoop() {
    for (int n = 0; n < MAX_BUYS_PER_ACT; ++n) {
        CollectCandidates(_candidates);
        const std::vector<Candidate>& all = _candidates;
        if (all.empty()) {
            // With nothing to buy, no amount of money should wake Tick early, and the infinite
            // payback sends Act on to the next continent.
            _moneyTarget = std::numeric_limits<double>::infinity();
            return std::numeric_limits<double>::infinity();
        }
        // Ties keep the first in settings order.
        const Candidate* best = &all.front();
        for (const Candidate& c : all)
            if (c.Payback() < best->Payback()) best = &c;
        const double money = Money();
        const Candidate* pick = nullptr;
        if (best->price <= money) {
            pick = best;
        } else {
            // While saving for the best step, an affordable one is taken if it pays back within
            // twice the best's time. With 300 in hand and the best at 1000 for a gain of 10, the
            // limit is 200 seconds: a step at 240 gaining 1.5 takes 160 and qualifies, one at 250
            // gaining 1 takes 250 and does not.
            for (const Candidate& c : all)
                if (c.price <= money && c.Payback() <= 2.0 * best->Payback() &&
                    (pick == nullptr || c.Payback() < pick->Payback()))
                    pick = &c;
        }
        if (pick == nullptr || !Buy(*pick)) {
            _moneyTarget = best->price;
            return best->Payback();
        }
    }
    platform::Log::Warning(TAG, "buy limit of one frame reached");
    // A payback of zero keeps Act from buying a continent after a cut-off loop, and _moneyTarget
    // stays infinite, so buying goes on at the next interval.
    return 0.0;
}

void GreedyBot::BuyNextContinent() {
    for (const auto& settings : _controller.Settings().ContinentsSettings()) {
        // Settings order decides: the first buyable continent is the only one tried in an act,
        // whether or not its purchase goes through.
        if (!Purchases::IsContinentBuyable(_controller, *settings)) continue;
        bool ok = false;
        if (settings->Price() <= Money())
            ok = Purchases::BuyContinentForMoney(_controller, *settings);
        else
            ok = Purchases::BuyContinentForDoubloons(_controller, *settings);
        if (ok) {
            ++_purchases;
            platform::Log::Infof(TAG, "bought {}", settings->ContinentId());
        } else {
            // Taking the minimum keeps a nearer target set by BuyLoop: with a best step at 400 and
            // a continent at 900, _moneyTarget stays 400.
            _moneyTarget = std::min(_moneyTarget, settings->Price());
            _doubloonTarget = std::min(_doubloonTarget, settings->Price());
        }
        return;
    }
}

void GreedyBot::TrackLevels(double gameTime) {
    for (ContinentComponent* c : _controller.Continents()) {
        // An existing entry is left alone, so since keeps the time the level was first seen; a
        // change in either direction restarts it.
        auto [it, fresh] =
            _levels.try_emplace(c->Record().Id, LevelSeen{c->Record().Level, gameTime});
        if (!fresh && it->second.level != c->Record().Level)
            it->second = {c->Record().Level, gameTime};
    }
}

void GreedyBot::ResetStalled(double gameTime) {
    for (ContinentComponent* c : _controller.Continents()) {
        const Continent& record = c->Record();
        const LevelSeen& seen = _levels[record.Id];
        // Level 12 with MaxResetLevel 11, unchanged since 3600 seconds, counts as stalled from
        // 10800 on. At MAX_LEVEL the reset is tried without any wait.
        const bool stalled = record.Level > record.MaxResetLevel &&
                             record.Level >= MIN_RESET_LEVEL &&
                             gameTime - seen.since >= STALL_SECONDS;
        if (record.Level < MAX_LEVEL && !stalled) continue;
        const double reward = Purchases::ResetReward(*c, _ads);
        // Copied now because record refers to the live record and the log line comes after the
        // reset.
        const int level = record.Level;
        if (!Purchases::Reset(_controller, *c, reward)) continue;
        platform::Log::Infof(TAG, "reset {} at level {} for {} doubloons", record.Id, level,
                             reward);
        for (IContinentUpgrade* u : c->ContinentDataController().ContinentUpgrades) {
            if (u->Id() != ContinentUpgradesIds::UPGRADE_RESET) continue;
            while (Purchases::UpgradeContinent(*u)) ++_purchases;
        }
        TrackLevels(gameTime);
    }
}

void GreedyBot::Act(double gameTime) {
    ++_acts;
    _lastAct = gameTime;
    _moneyTarget = std::numeric_limits<double>::infinity();
    _doubloonTarget = std::numeric_limits<double>::infinity();
    // Claims come before buying because houses and vehicles unlock by level, and before
    // TrackLevels so that ResetStalled does not take a level just claimed for a stalled one.
    ClaimLevels();
    TrackLevels(gameTime);
    const double bestPayback = BuyLoop();
    // The negated test lets a NaN through as well as infinity; a payback of exactly 3600 seconds
    // still holds the continent back.
    if (!(bestPayback <= NEXT_CONTINENT_PAYBACK_SECONDS)) BuyNextContinent();
    ResetStalled(gameTime);
}

void GreedyBot::Tick(double gameTime) {
    TrackLevels(gameTime);
    // _lastAct begins at minus infinity, so the first tick acts; an infinite target is met by no
    // finite balance.
    const bool due = gameTime - _lastAct >= ACT_INTERVAL_SECONDS || Money() >= _moneyTarget ||
                     Doubloons() >= _doubloonTarget;
    if (due) Act(gameTime);
}

} // namespace Sim
