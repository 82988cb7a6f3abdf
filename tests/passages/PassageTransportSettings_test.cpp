// Stage lookups of a vehicle model against the reference table: the stage in force, the next
// stage (the last once all are reached) and the stages reached, including below the first.
#include "passages/PassageTransportSettings.h"

#include "economy/ReferenceCases.h"

namespace rc = referencecases;

TEST(PassageTransportSettings, StageLookupsMatchReferenceTable) {
    const nlohmann::json table = rc::Load("vehicles")["stages"];
    ASSERT_FALSE(table.empty());
    for (const auto& c : table) {
        PassageTransportSettings model;
        for (int level : c["stages"])
            model._upgradebleSettings._upgradebleInfos.push_back({level, "", "", ""});
        const int level = c["level"];
        const auto* current = model.GetInfoByLevel(level);
        const auto* next = model.GetNextInfoSettings(level);
        const std::string where = c["stages"].dump() + " level " + std::to_string(level);
        EXPECT_EQ(current ? current->Level : -1, rc::LevelOrNone(c["current"])) << where;
        EXPECT_EQ(next ? next->Level : -1, rc::LevelOrNone(c["next"])) << where;
        EXPECT_EQ(model.GetUpgradebleSettings().StagesReached(level), c["reached"].get<int>())
            << where;
    }
}
