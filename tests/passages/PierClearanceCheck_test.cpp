// The clear-of-the-pier rule: the shipped passages pass it, a deck across a boat's legs is
// reported with its file, and a boat moored alongside a deck is not.
#include "passages/PierClearanceCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string CONTENT = QUAVELO_SOURCE_CONTENT_DIR;

using PierClearanceCheck::Footprint;

TEST(PierClearanceCheck, ShippedVehiclesKeepClearOfTheirPiers) {
    std::vector<std::string> errors;
    PierClearanceCheck::CheckAll(CONTENT, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST(PierClearanceCheck, RectanglesOverlapOnlyWhenNoAxisSeparatesThem) {
    const Footprint deck{{0.0f, 0.0f}, {0.0f, 1.0f}, 0.5f, 2.0f};
    struct Case {
        const char* what;
        Footprint body;
        bool overlap;
    };
    const float d = 0.70710678f;
    for (const Case& c : {
             Case{"on top", {{0.0f, 0.0f}, {0.0f, 1.0f}, 0.4f, 0.9f}, true},
             Case{"alongside with a gap", {{1.0f, 0.0f}, {0.0f, 1.0f}, 0.45f, 0.9f}, false},
             Case{"alongside touching the side", {{0.9f, 0.0f}, {0.0f, 1.0f}, 0.45f, 0.9f}, true},
             Case{"past the tip", {{0.0f, 3.0f}, {0.0f, 1.0f}, 0.45f, 0.9f}, false},
             // Turned 45 degrees beside the deck's corner: the box's own axes part them.
             Case{"turned near the corner", {{1.2f, 2.6f}, {d, d}, 0.2f, 0.5f}, false},
             Case{"turned across the corner", {{0.7f, 2.2f}, {d, d}, 0.2f, 0.5f}, true},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PierClearanceCheck::Overlap(c.body, deck), c.overlap);
        EXPECT_EQ(PierClearanceCheck::Overlap(deck, c.body), c.overlap);
    }
}

TEST(PierClearanceCheck, DecksAreTurnedAsTheDressingTurnsThem) {
    const auto decks = PierClearanceCheck::DecksOf(nlohmann::json::parse(R"({"nodes": [
        {"name": "A", "generator": "pier", "length": 3.2, "width": 1.2, "position": [-0.4, 0, 5.6],
         "rotation": [0, 180, 0]},
        {"name": "B", "generator": "pier", "length": 2, "width": 1, "position": [1, 0, 0],
         "rotation": [0, 90, 0]},
        {"name": "Isle", "generator": "island"}]})"));
    ASSERT_EQ(decks.size(), 2u);
    EXPECT_NEAR(decks[0].centre.x, -0.4f, 1e-4f);
    EXPECT_NEAR(decks[0].centre.y, 4.0f, 1e-4f) << "turned round, the plank runs toward -z";
    EXPECT_NEAR(decks[1].centre.x, 2.0f, 1e-4f) << "a quarter turn runs it along +x";
    EXPECT_NEAR(decks[1].centre.y, 0.0f, 1e-4f);
}

TEST(PierClearanceCheck, ALegThroughADeckIsReportedAndOneAlongsideIsNot) {
    // The shipped boat and dressing of the straight-leg passages, with the piers moved.
    auto scene = [](float x, float z) {
        return nlohmann::json{
            {"piers",
             {{{"name", "PierRecieve"},
               {"position", {x, 0, z}},
               {"targetArea", {{"min", {x, 0, 0.5}}, {"max", {x, 0, 1.0}}}}},
              {{"name", "PierRelease"},
               {"position", {-x, 0, -z}},
               {"targetArea", {{"min", {-x, 0, -1.0}}, {"max", {-x, 0, -0.5}}}}}}},
            {"piersInfos",
             {{{"transportType", "PierPassengers"}, {"piers", {"PierRecieve", "PierRelease"}}}}},
            {"transports", {{"PierPassengers", "prefabs/transport/boat"}}},
            {"dressing", "scenes/dressing/passage_2"}};
    };
    std::vector<std::string> errors;
    // Moored on each deck's own line, the boat sails along the planks.
    PierClearanceCheck::CheckPassage(CONTENT, scene(-1.95f, 5.0f), "through.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("through.json: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("run through a pier deck"), std::string::npos) << errors[0];
    errors.clear();
    // Out to the sides, across the open water between the deck tips, nothing is in the way.
    PierClearanceCheck::CheckPassage(CONTENT, scene(6.0f, 1.0f), "aside.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
