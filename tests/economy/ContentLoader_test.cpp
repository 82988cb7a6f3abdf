// The authored content folder loads; each broken fixture gives its one expected message.
#include "economy/ContentLoader.h"

#include <gtest/gtest.h>

TEST(ContentLoader, AuthoredContentLoads) {
    auto result = ContentLoader::Load("content");
    for (const auto& e : result.Errors) ADD_FAILURE() << e;
    ASSERT_TRUE(result.Set);
    EXPECT_EQ(result.Set->Global->ContinentsSettings().size(), 3u);
    EXPECT_EQ(result.Set->Passages.size(), 10u);
}

TEST(ContentLoader, AbsentAndEmptyBuyListsLoadDifferently) {
    auto result = ContentLoader::Load("content");
    ASSERT_TRUE(result.Set);
    const auto* first = result.Set->Passages[0];
    const auto* second = result.Set->Passages[1];
    ASSERT_TRUE(second->BuyConditions().has_value());
    EXPECT_TRUE(second->BuyConditions()->empty());
    ASSERT_TRUE(first->BuyConditions().has_value());
    EXPECT_EQ(first->BuyConditions()->size(), 1u);
    // Display conditions: absent on passage_example (always shown), a list on passage_2.
    EXPECT_FALSE(result.Set->PassageExample->_displayConditions.has_value());
    EXPECT_TRUE(second->_displayConditions.has_value());
}

TEST(ContentLoader, BrokenFixturesNameFileAndField) {
    struct Case {
        const char* fixture;
        const char* message;
    } cases[] = {
        {"bad_reward_gap", "Continents/continent_1_levels.json: generalUpgradePriceSettings: no "
                           "range covers level 17"},
    };
    for (const auto& c : cases) {
        auto result =
            ContentLoader::Load(std::string(QUAVELO_TEST_DIR) + "/economy/fixtures/" + c.fixture);
        EXPECT_FALSE(result.Set) << c.fixture;
        bool found = false;
        for (const auto& e : result.Errors) found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.fixture << ": " << (result.Errors.empty() ? "" : result.Errors[0]);
    }
}
