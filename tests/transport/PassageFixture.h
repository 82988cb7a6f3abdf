// A headless passage for simulation tests: engine at 60 fps, a content passage scene built
// from its template, the passage-wide upgrade lines over fresh records, vehicle slots, scripted
// income sources, a recording ledger and a time-scale provider the test drives.
#pragma once

#include "crowds/CrowdController.h"
#include "passages/PassageSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "passages/TransportDataController.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/IPassageTimeScale.h"
#include "transport/PassageTemplate.h"
#include "transport/TransportComponent.h"
#include "transport/TripIncomeSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace passagetest {

// Income factors that a test can set directly. The multipliers default to 1 and the added
// continent upgrade to 0, so a test sets only what it studies. The getters read the fields at each
// call, so a change counts from the next call on.
struct ScriptedSources : ITripIncomeSources {
    float start = 1.0f;
    double continentUpgrade = 0.0;
    double lighthouse = 1.0;
    // Not owned. When set, its current value is used, so raising the level of its record shows in
    // later prices; when null the factor is 1.
    PassageTransportUpgradesData* income = nullptr;
    double ferry = 1.0;
    float cashier = 1.0f;
    double booster = 1.0;
    double balanceMoney = 1.0;
    double balanceBooster = 1.0;
    float critChance = 0.0f;
    float critValue = 3.0f;
    // Draws in [0, 1), repeated from the start when used up; empty: never crit.
    std::vector<float> draws;
    std::size_t nextDraw = 0;

    float StartIncomeCoeff() const override { return start; }
    double ContinentIncomeUpgrade() const override { return continentUpgrade; }
    double LightHouseMultiplier() const override { return lighthouse; }
    double GlobalIncome() const override { return income ? income->Value() : 1.0; }
    // The vehicle's own slot data wins; `ferry` is used only for a vehicle without data.
    double FerryIncome(const ITransport& t) const override {
        return t.TransportData() ? t.TransportData()->IncomeCoeffValue() : ferry;
    }
    float CashierIncomeCoeff() const override { return cashier; }
    double BoosterMultiplier() const override { return booster; }
    double BalanceMoneyReceived() const override { return balanceMoney; }
    double BalanceBoosterMultiplier() const override { return balanceBooster; }
    bool IsCrit() override {
        // Also keeps the modulo below from dividing by zero.
        if (draws.empty()) return false;
        // Each call uses up one draw. With five draws the sixth call, at index 5, takes the first
        // again.
        const float d = draws[nextDraw++ % draws.size()];
        // The comparison is strict, so a chance of 0 never crits, even on a draw of 0.
        return d < critChance;
    }
    float CritValue() const override { return critValue; }
};

// Keeps the items in pricing order, which lets a test add the prices in that same order and
// compare sums closely. Pricing and crediting are separate events, so `priced` can run ahead of
// `credited`.
struct Ledger : ITripIncomeObserver {
    struct Item {
        std::string vehicle;
        int trip;
        double price;
        bool crit;
    };
    std::vector<Item> items;
    std::vector<CreditedLabel> labels;
    std::vector<int> labelItems;
    double priced = 0.0;
    double credited = 0.0;
    void OnItemPriced(const PricedItem& i) override {
        // The vehicle id is copied, so an item stays readable after the vehicle is gone. A null id
        // becomes an empty string.
        items.push_back({i.vehicle ? *i.vehicle : std::string(), i.trip, i.price, i.crit});
        priced += i.price;
    }
    void OnLabelCredited(const CreditedLabel& l) override {
        labels.push_back(l);
        credited += l.credit;
    }
};

// Registers without duplicates; tells consumers when it goes away.
struct TestTimeScaleProvider : IPassageTimeScaleProvider {
    std::vector<IPassageTimeScaleConsumer*> consumers;
    float factor = 0.0f;
    void OnRegistered(IPassageTimeScaleConsumer* c) override {
        if (std::find(consumers.begin(), consumers.end(), c) != consumers.end()) return;
        consumers.push_back(c);
        // A consumer that registers late gets the current factor at once, so a vehicle added after
        // SetFactor doesn't run without it until the next change.
        c->OnTimeScaleFactorUpdate(factor);
    }
    void OnRemoved(IPassageTimeScaleConsumer* c) override {
        consumers.erase(std::remove(consumers.begin(), consumers.end(), c), consumers.end());
    }
    void SetFactor(float f) {
        factor = f;
        // Iterates over a copy because a callback may register or remove a consumer, which would
        // invalidate iterators into the live list. The destructor copies the list for the same
        // reason.
        auto snapshot = consumers;
        for (auto* c : snapshot) c->OnTimeScaleFactorUpdate(f);
    }
    ~TestTimeScaleProvider() override {
        auto snapshot = consumers;
        for (auto* c : snapshot) c->OnProviderDestroyed(this);
    }
};

// Owns all that the scene borrows: upgrade lines, income sources, ledger and provider. The usual
// order is construct, SetDurationLine if needed, Activate, AddVehicle, then RunSeconds.
struct PassageFixture {
    explicit PassageFixture(std::string passageId = "passage_1", std::uint64_t seed = 7) {
        platform::Log::SetQuiet(true);
        platform::EngineConfig config;
        config.seed = seed;
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::Time::SetTargetFrameRate(60);
        RegisterPassageContentTypes();
        settings = platform::Assets::Load<PassageSettings>("Passages/" + passageId);
        const auto& lines = settings->PassageFerriesUpgradesSettings();
        capacityRecord.Level = 1;
        durationRecord.Level = 1;
        incomeRecord.Level = 1;
        // Each line reads its level from a record held by the fixture, so a test upgrades by
        // changing that record and raising OnUpgraded. The settings must contain all three lines,
        // since the result of Find is dereferenced unchecked.
        capacity = std::make_unique<PassageTransportUpgradesData>(
            capacityRecord, *lines.Find(FerryUpgradeIds::CAPACITY));
        duration = std::make_unique<PassageTransportUpgradesData>(
            durationRecord, *lines.Find(FerryUpgradeIds::DURATION));
        income = std::make_unique<PassageTransportUpgradesData>(
            incomeRecord, *lines.Find(FerryUpgradeIds::INCOME));
        sources.income = income.get();
        sources.start = static_cast<float>(settings->StartIncomeCoeff());
        build = PassageTemplate::Build("scenes/passages/" + passageId, {0.0f, 0.0f, 0.0f});
        EXPECT_TRUE(build.Ok()) << (build.Errors.empty() ? "" : build.Errors.front());
        passage = build.Passage;
        // A failed build has been reported by the expectation above; the links stay unset and
        // `passage` stays null.
        if (passage == nullptr) return;
        auto& links = passage->Links();
        // The links are plain pointers to members of this fixture, so the fixture must outlive the
        // scene and stay at the same address.
        links.Capacity = capacity.get();
        links.Duration = duration.get();
        links.Income = income.get();
        links.IncomeSources = &sources;
        links.IncomeObserver = &ledger;
        passage->SetTimeScaleProvider(&provider);
    }

    // The scene goes first: its components unsubscribe from the records below.
    ~PassageFixture() { engine.reset(); }

    // Lets the scene's objects wake, then starts the crowd.
    void Activate() {
        engine->RunFrames(1);
        passage->Activate();
    }

    CrowdController* Crowd() const {
        return passage->gameObject().GetComponentInChildren<CrowdController>(true);
    }

    // A vehicle for the slot at `slotIndex`, at `level`.
    // A vehicle for the slot at `slotIndex`, at `level`; `id` names an extra vehicle of that
    // slot's kind.
    TransportComponent* AddVehicle(std::size_t slotIndex, int level = 1, std::string id = {}) {
        // An index past the last slot throws std::out_of_range.
        const auto& info = settings->PassageTransportInfos().at(slotIndex);
        // The controller is given a reference to this record. A deque doesn't move its elements
        // when it grows at the end, so adding a vehicle leaves earlier references valid, and a
        // test can still change records.front() later.
        records.emplace_back(id.empty() ? info.Id : id, level);
        slots.push_back(std::make_unique<TransportDataController>(settings->PassageId(),
                                                                  records.back(), info, 1.0));
        const TransportType type = info.PassageTransportSettings->GetTransportType();
        // The slot's transport type picks the prefab, and a type that the template lacks throws.
        return passage->CreateTransport(*build.TransportPrefabs.at(type), slots.back().get());
    }

    // Replaces the trip-duration line by one whose level-1 value is `seconds` (before vehicles).
    void SetDurationLine(double seconds) {
        // Works on a copy held by the fixture, since the loaded settings are const and shared.
        durationSettings =
            *settings->PassageFerriesUpgradesSettings().Find(FerryUpgradeIds::DURATION);
        durationSettings._baseValue = seconds;
        // The assignment destroys the previous line, so the link, which still points to it, must
        // be set again right after.
        duration = std::make_unique<PassageTransportUpgradesData>(durationRecord, durationSettings);
        passage->Links().Duration = duration.get();
    }

    void RunSeconds(double seconds) {
        // Rounds to the nearest whole frame: 1.0 s gives 60, and a product that lands just under 6
        // still gives 6 instead of 5.
        engine->RunFrames(static_cast<std::int64_t>(seconds * 60.0 + 0.5));
    }

    // Members are destroyed in reverse order, which would take the engine down last, after the
    // records and lines its scene uses. The destructor therefore resets it first.
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<const PassageSettings> settings;
    GeneralPassageTransportUpgrade capacityRecord{FerryUpgradeIds::CAPACITY, 1};
    GeneralPassageTransportUpgrade durationRecord{FerryUpgradeIds::DURATION, 1};
    GeneralPassageTransportUpgrade incomeRecord{FerryUpgradeIds::INCOME, 1};
    std::unique_ptr<PassageTransportUpgradesData> capacity;
    std::unique_ptr<PassageTransportUpgradesData> duration;
    FerriesUpgradeSettings durationSettings;
    std::unique_ptr<PassageTransportUpgradesData> income;
    ScriptedSources sources;
    Ledger ledger;
    TestTimeScaleProvider provider;
    PassageBuildResult build;
    ActivePassageComponent* passage = nullptr;
    std::deque<Transport> records;
    std::vector<std::unique_ptr<TransportDataController>> slots;
};

// spawned = waiting + boarding + on board + leaving + retired, and each passenger is in
// exactly one place.
inline void ExpectConservation(const CrowdController& crowd, const Ledger& ledger,
                               const char* when) {
    // For example, 20 spawned as 5 waiting, 2 boarding, 6 on board, 3 leaving and 4 retired need 7
    // priced items and 11 taken passengers.
    const CrowdCounters c = crowd.Counters();
    EXPECT_EQ(c.spawned, c.waiting + c.boarding + c.onBoard + c.leaving + c.retired) << when;
    EXPECT_EQ(static_cast<long long>(ledger.items.size()), c.leaving + c.retired) << when;
    std::vector<const Passenger*> seen(crowd.Passengers().begin(), crowd.Passengers().end());
    seen.insert(seen.end(), crowd.TakenPassengers().begin(), crowd.TakenPassengers().end());
    // Sorting puts equal pointers side by side, so adjacent_find also catches a passenger listed
    // twice in the same list.
    std::sort(seen.begin(), seen.end());
    EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end())
        << when << ": a passenger is both waiting and taken";
    // Retired passengers are no longer in the taken list, and waiting ones aren't in it yet.
    EXPECT_EQ(static_cast<long long>(crowd.TakenPassengers().size()),
              c.boarding + c.onBoard + c.leaving)
        << when;
}

} // namespace passagetest
