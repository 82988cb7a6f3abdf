// Price, experience, reward, passage-wide and crew curves against the reference tables of
// tools/econ_oracle.py (bit-exact), plus the content rules that reject broken curves.
#include "economy/ContinentLevelSettings.h"
#include "passages/CrewMemberSettings.h"
#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassagePriceSettings.h"
#include "platform/assets.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Loads one JSON file of reference curves and checks each settings class against its own section.
// Most tests fill a fresh settings object from a row, call the curve and compare exactly, while
// the reward test loads the authored asset instead. Others use hand-picked values to pin the price
// plateau, the errors for incomplete data and the description texts.
nlohmann::json Cases() {
    std::ifstream in(std::string(QUAVELO_TEST_DIR) + "/economy/cases/curves.json");
    // ASSERT cannot be used in a function that returns a value, so this only records the failure;
    // parse then throws on the stream that did not open.
    EXPECT_TRUE(in.good());
    return nlohmann::json::parse(in);
}

double Num(const nlohmann::json& j) {
    // The table holds its numbers as strings, so strtod alone decides the double. A bare JSON
    // number would make get<std::string> throw.
    return std::strtod(j.get<std::string>().c_str(), nullptr);
}

} // namespace

TEST(PassagePriceSettings, CurveMatchesReferenceTable) {
    const nlohmann::json table = Cases()["prices"];
    for (const auto& c : table) {
        // A new object for each row, so no field keeps a value from the row before.
        PassagePriceSettings s;
        s._basePrice = Num(c["basePrice"]);
        s._basePriceCoeff = Num(c["coeff"]);
        s._deltaPriceCoeff = Num(c["delta"]);
        EXPECT_EQ(s.GetUpgradePriceInternal(c["level"]), Num(c["price"]))
            << c["curve"] << " level " << c["level"];
    }
}

TEST(PassagePriceSettings, DefaultCurveNeverFallsAfterTheFactorReachesOne) {
    PassagePriceSettings s;
    s._basePrice = 25;
    EXPECT_EQ(s.GetUpgradePriceInternal(0), 0);
    EXPECT_EQ(s.GetUpgradePriceInternal(2), 50);
    // 3.9375 is exact in binary, and so is the product 98.4375, which is why an exact comparison
    // works here.
    EXPECT_EQ(s.GetUpgradePriceInternal(3), 3.9375 * 25);
    for (int l = 33; l < 70; ++l)
        EXPECT_LE(s.GetUpgradePriceInternal(l), s.GetUpgradePriceInternal(l + 1));
    // The loop has shown that the price does not fall from 33 to 70, so equal prices at 34 and 70
    // mean it is flat between them. FirstClampedLevel gives 35, the first level that only repeats
    // the price before it.
    EXPECT_EQ(s.GetUpgradePriceInternal(70), s.GetUpgradePriceInternal(34));
    EXPECT_GT(s.GetUpgradePriceInternal(70), 0);
    EXPECT_EQ(s.FirstClampedLevel(70), 35);
}

TEST(ContinentLevelSettings, ExperienceMatchesReferenceTable) {
    const nlohmann::json table = Cases()["experience"];
    for (const auto& c : table) {
        ContinentLevelSettings s;
        s._baseExperienceValue = Num(c["base"]);
        // The coefficients are appended, so reusing one settings object would make the cycle
        // longer with every row.
        for (const auto& x : c["cycle"]) s._cycleExpirienceCoeffs.push_back(Num(x));
        EXPECT_EQ(s.GetContinentLevelInfoForLevel(c["level"])._expToAchieve, Num(c["exp"]))
            << "level " << c["level"];
    }
}

TEST(ContinentLevelSettings, AuthoredRewardMatchesReferenceTable) {
    auto levels = platform::Assets::Load<ContinentLevelSettings>("Continents/continent_1_levels");
    const nlohmann::json table = Cases()["rewards"];
    for (const auto& c : table)
        EXPECT_EQ(levels->CalculateRewardForLevel(c["level"]), Num(c["reward"]))
            << "level " << c["level"];
}

TEST(ContinentLevelSettings, UnvalidatedDataReportsContentErrors) {
    ContinentLevelSettings s;
    // Only the base experience is set; the cycle list stays empty and no rewards are given. Both
    // calls must then throw ContentError instead of returning a number.
    s._baseExperienceValue = 5;
    EXPECT_THROW(s.CalculateExperienceForLevel(3), platform::ContentError);
    EXPECT_THROW(s.CalculateRewardForLevel(2), platform::ContentError);
}

TEST(FerriesUpgradeSettings, PriceAndValueMatchReferenceTable) {
    const nlohmann::json table = Cases()["ferries"];
    for (const auto& c : table) {
        FerriesUpgradeSettings s;
        s.Id = c["id"];
        s._priceBase = Num(c["priceBase"]);
        s._basePriceIncreaseMultiplier = Num(c["mult"]);
        s._deltaPriceCoeff = Num(c["delta"]);
        s._baseValue = Num(c["baseValue"]);
        int level = c["level"];
        EXPECT_EQ(s.GetUpgradePrice(level), Num(c["price"])) << s.Id << " " << level;
        // Rows below level 1 check the price alone.
        if (level >= 1) {
            EXPECT_EQ(s.GetUpgradeValueByLevel(level), Num(c["value"])) << s.Id << " " << level;
        }
    }
}

TEST(CrewMemberSettings, RoleValuesMatchReferenceTableInSinglePrecision) {
    const nlohmann::json table = Cases()["crew"];
    for (const auto& c : table) {
        std::string role = c["role"];
        int level = c["level"], k = c["k"];
        // Inputs and expected results are narrowed to float, the precision the class computes in.
        // Compared as doubles they would differ, since 0.1f is not equal to 0.1.
        float base = static_cast<float>(Num(c["base"])), inc = static_cast<float>(Num(c["inc"])),
              evo = static_cast<float>(Num(c["evo"]));
        float value = 0;
        // The three role objects are declared outside the branches because this pointer is used
        // after them; an object local to a branch would already be destroyed.
        const CrewMemberSettings* settings = nullptr;
        CrewMemberSettingsCaptain captain;
        CrewMemberSettingsCashier cashier;
        CrewMemberSettingsMechanic mechanic;
        if (role == "captain") {
            captain._baseCritChance = base, captain._critChanceIncrementValue = inc,
            captain._critChanceEvolveIncrementValue = evo, captain._levelsToEvolve = k;
            value = captain.GetCritChance(level), settings = &captain;
        } else if (role == "cashier") {
            cashier._baseIncomeRiseCoeff = base, cashier._incIncomeRiseCoeffByLevel = inc,
            cashier._incIncomeCoeffByEvolve = evo, cashier._levelsToEvolve = k;
            value = cashier.GetIncomeRiseCoeff(level), settings = &cashier;
        } else {
            mechanic._basePriceReducePercent = base, mechanic._upgradePriceReducePercent = inc,
            mechanic._evolvePriceReducePercent = evo, mechanic._levelsToEvolve = k;
            value = mechanic.PriceReducePercent(level), settings = &mechanic;
            EXPECT_EQ(mechanic.PriceCoeff(level), static_cast<float>(Num(c["priceCoeff"])))
                << role << " " << level;
            // The discount may come close to the full price but must leave a coefficient above
            // zero at every level in the table.
            EXPECT_GT(mechanic.PriceCoeff(level), 0.0f);
        }
        EXPECT_EQ(value, static_cast<float>(Num(c["value"]))) << role << " " << level;
        EXPECT_EQ(settings->GetIsEvolve(level), c["isEvolve"].get<bool>()) << role << " " << level;
        EXPECT_EQ(settings->Evolves(level), c["evolves"].get<int>()) << role << " " << level;
    }
}

TEST(CrewMemberSettings, DescriptionsShowTheClampedDiscountAndNeutralCashier) {
    CrewMemberSettingsMechanic mechanic;
    mechanic._basePriceReducePercent = 0.5f;
    mechanic._upgradePriceReducePercent = 0.1f;
    // A base of 0.5 with 0.1 more per level would be well over 200% at level 20, so the text must
    // show the 90% cap. With the cap reached, a further level adds nothing, hence "+0%".
    EXPECT_EQ(mechanic.GetValueDescription(20), "90%");
    EXPECT_EQ(mechanic.GetProfitDescription(20), "+0%");
    CrewMemberSettingsCashier cashier;
    EXPECT_EQ(cashier.GetValueDescription(0), "0%");
}
