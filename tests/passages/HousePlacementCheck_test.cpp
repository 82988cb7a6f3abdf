// The houses-on-land rule: the shipped passages pass it, and a house moved into open water or
// reaching over the shore is reported with its file and id.
#include "economy/ContentLoader.h"
#include "passages/HousePlacementCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string CONTENT = QUAVELO_SOURCE_CONTENT_DIR;

// One round island of radius 4 at the origin (its sand top reaches about 3.5 out).
const nlohmann::json DRESSING = nlohmann::json::parse(R"({"nodes": [
    {"name": "Backdrop", "position": [10, 0, 0], "children": [
        {"name": "Isle", "generator": "island", "seed": 3, "radius": 4.0, "position": [0, 0, 0]}
    ]}]})");

TEST(HousePlacementCheck, ShippedContentHasEveryHouseOnLand) {
    const ContentLoadResult result = ContentLoader::Load(CONTENT);
    for (const std::string& e : result.Errors) ADD_FAILURE() << e;
    ASSERT_NE(result.Set, nullptr);
}

TEST(HousePlacementCheck, HousesOffTheIslandAreReported) {
    const auto islands = HousePlacementCheck::IslandsOf(DRESSING);
    ASSERT_EQ(islands.size(), 1u);
    // The parent's offset moves the island to x = 10.
    EXPECT_TRUE(HousePlacementCheck::Inside(islands[0], {10.0f, 0.0f}));
    EXPECT_FALSE(HousePlacementCheck::Inside(islands[0], {0.0f, 0.0f}));
    struct Case {
        const char* what;
        float x, z;
        bool onLand;
    };
    for (const Case c :
         {Case{"in the middle", 0.0f, 0.0f, true}, Case{"in open water", -4.0f, 3.0f, false},
          Case{"centre on the beach, walls over the water", 2.9f, 0.0f, false},
          Case{"in the next slot", 14.0f, 0.0f, false}}) {
        SCOPED_TRACE(c.what);
        const nlohmann::json scene = {
            {"houseMarkers", {{{"id", "passage_house_pier"}, {"position", {c.x, 0.7f, c.z}}}}}};
        std::vector<std::string> errors;
        // The passage sits in slot 0 of a map whose island lies at x = 10: shift it there.
        HousePlacementCheck::CheckHouses(CONTENT, scene, "scenes/passages/p.json",
                                         {10.0f, 0.0f, 0.0f}, islands, errors);
        EXPECT_EQ(errors.empty(), c.onLand) << (errors.empty() ? "" : errors[0]);
        if (!errors.empty()) {
            EXPECT_NE(errors[0].find("scenes/passages/p.json"), std::string::npos);
            EXPECT_NE(errors[0].find("passage_house_pier"), std::string::npos);
        }
    }
}

TEST(HousePlacementCheck, FootprintIsTheModelsGroundPlan) {
    const auto house = HousePlacementCheck::FootprintHalf(CONTENT, "house", {9.0f, 9.0f});
    EXPECT_GT(house.x, 0.6f);
    EXPECT_LT(house.x, 1.2f);
    EXPECT_GT(house.y, 0.5f);
    const auto missing = HousePlacementCheck::FootprintHalf(CONTENT, "no_such_model", {9.0f, 9.0f});
    EXPECT_EQ(missing.x, 9.0f);
}

} // namespace
