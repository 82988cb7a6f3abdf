// Continent upgrade price, value and description texts of both kinds against the reference
// table: authored lines, class defaults, and values that land on exact halves.
#include "economy/ContinentUpgradesSettings.h"

#include "economy/ReferenceCases.h"

#include <memory>

namespace rc = referencecases;

namespace {

// Turns each row of a JSON table into an upgrade settings object and compares its price, value and
// two texts with the row's expected ones. SettingsOf picks the concrete kind and fills the two
// fields that differ by kind, then the shared ones through the base pointer, so the table test
// needs only the base interface. The second test calls FormatWithPlaceholders directly.
std::unique_ptr<ContinentUpgradeSettings> SettingsOf(const nlohmann::json& c) {
    std::unique_ptr<ContinentUpgradeSettings> out;
    if (c["kind"] == "income") {
        auto income = std::make_unique<ContinentUpgradeIncomeSettings>();
        income->_id = ContinentUpgradesIds::UPGRADE_INCOME;
        income->_baseCoeff = rc::Num(c["base"]);
        income->_levelIncremention = rc::Num(c["inc"]);
        out = std::move(income);
    } else {
        auto reset = std::make_unique<ContinentUpgradeResetSettings>();
        reset->_id = ContinentUpgradesIds::UPGRADE_RESET;
        reset->_baseValue = rc::Num(c["base"]);
        reset->_levelValueIncremention = rc::Num(c["inc"]);
        out = std::move(reset);
    }
    out->_maxLevel = c["maxLevel"];
    out->_priceBase = rc::Num(c["priceBase"]);
    out->_priceIncremention = rc::Num(c["priceIncremention"]);
    out->_description = c["description"];
    return out;
}

} // namespace

TEST(ContinentUpgradeSettings, PriceValueAndTextsMatchReferenceTable) {
    const nlohmann::json table = rc::Load("continent_upgrades")["upgrades"];
    // With an empty table the loop would run no checks and the test would still pass.
    ASSERT_FALSE(table.empty());
    for (const auto& c : table) {
        auto s = SettingsOf(c);
        const int level = c["level"];
        const std::string where = c["kind"].get<std::string>() + "/" +
                                  c["name"].get<std::string>() + " level " + std::to_string(level);
        // EXPECT_EQ on doubles is exact, so regrouping the arithmetic in the settings can fail
        // here by a single last bit.
        EXPECT_EQ(s->GetPriceByLevel(level), rc::Num(c["price"])) << where;
        EXPECT_EQ(s->GetValueByLevel(level), rc::Num(c["value"])) << where;
        EXPECT_EQ(s->GetDescriptionForLevel(level), c["descriptionText"].get<std::string>())
            << where;
        EXPECT_EQ(s->GetValuesDescription(level, c["valuesFormat"]),
                  c["valuesText"].get<std::string>())
            << where;
    }
}

// Both kinds keep the base rule for the texts with no placeholder and for a literal brace.
TEST(ContinentUpgradeSettings, FormatTextsWithoutPlaceholders) {
    struct Case {
        const char* format;
        double first, second;
        const char* text;
    } cases[] = {
        {"no number", 12.5, 0, "no number"},
        {"{2} stays", 1, 2, "{2} stays"},
        {"{0:F0}", 2.5, 0, "3"},
        {"{0:F0}", -2.5, 0, "-3"},
        {"{0:F2}", 0.125, 0, "0.13"},
        {"{0:F0}", 0.49999999999999994, 0, "0"},
        {"{1:F1}/{0:F}", 1, 0.25, "0.3/1.00"},
        {"{0", 1, 0, "{0"},
    };
    // Exact halves round away from zero: 2.5 gives 3, -2.5 gives -3, 0.125 gives 0.13.
    // 0.49999999999999994 is the largest double below one half; adding 0.5 to it and truncating
    // would wrongly give 1.
    for (const auto& c : cases)
        EXPECT_EQ(FormatWithPlaceholders(c.format, c.first, c.second), c.text) << c.format;
}
