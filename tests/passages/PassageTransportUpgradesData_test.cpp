// Passage-wide upgrade lines over their saved level against the reference table: value, next
// value, availability and price with no mechanic, an unhired one, the authored one and
// mechanics whose discount would pass 100% without the floor on the coefficient.
#include "passages/PassageTransportUpgradesData.h"

#include "economy/ReferenceCases.h"

#include <memory>

namespace rc = referencecases;

namespace {

// A mechanic at a fixed level, its role state initialised from the controller.
struct HiredMechanic {
    explicit HiredMechanic(const nlohmann::json& m) : record(CrewIds::MECHANIC, m["level"]) {
        settings._maxUpgradeLevel = 30;
        settings._basePriceReducePercent = static_cast<float>(rc::Num(m["base"]));
        settings._upgradePriceReducePercent = static_cast<float>(rc::Num(m["inc"]));
        settings._evolvePriceReducePercent = static_cast<float>(rc::Num(m["evo"]));
        settings._levelsToEvolve = m["k"];
        controller = std::make_unique<CrewMemberDataController>("p", record, settings, 1.0);
        mechanic.Initialize(*controller);
    }
    CrewMemberSettingsMechanic settings;
    CrewMember record;
    std::unique_ptr<CrewMemberDataController> controller;
    CrewMemberMechanic mechanic;
};

} // namespace

TEST(PassageTransportUpgradesData, MatchesReferenceTableWithAndWithoutMechanic) {
    const nlohmann::json table = rc::Load("passage_wide")["lines"];
    ASSERT_FALSE(table.empty());
    for (const auto& c : table) {
        FerriesUpgradeSettings line;
        line.Id = c["id"];
        line._maxLevel = c["maxLevel"];
        line._priceBase = rc::Num(c["priceBase"]);
        line._basePriceIncreaseMultiplier = rc::Num(c["mult"]);
        line._deltaPriceCoeff = rc::Num(c["delta"]);
        line._baseValue = rc::Num(c["baseValue"]);
        GeneralPassageTransportUpgrade record(line.Id, c["level"]);
        std::unique_ptr<HiredMechanic> hired;
        if (c.contains("mechanic")) hired = std::make_unique<HiredMechanic>(c["mechanic"]);
        PassageTransportUpgradesData data(record, line, hired ? &hired->mechanic : nullptr);

        std::string where = line.Id + " level " + std::to_string(record.Level);
        if (hired) {
            where += " mechanic " + c["mechanic"].dump();
            EXPECT_EQ(hired->mechanic.CurrentPriceCoeff(),
                      static_cast<float>(rc::Num(c["mechanic"]["coeff"])))
                << where;
        }
        EXPECT_EQ(data.Price(), rc::Num(c["price"])) << where;
        EXPECT_GT(data.Price(), 0.0) << where;
        EXPECT_EQ(data.Value(), rc::Num(c["value"])) << where;
        if (data.IsAvailable()) {
            EXPECT_EQ(data.ValueByLevel(record.Level + 1), rc::Num(c["next"])) << where;
        }
        EXPECT_EQ(data.IsAvailable(), c["isAvailable"].get<bool>()) << where;
    }
}
