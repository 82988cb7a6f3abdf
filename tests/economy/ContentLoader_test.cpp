// The authored content folder loads; each broken fixture gives exactly its one expected
// message and never replaces a set loaded before; absent and [] condition lists differ.
#include "economy/ContentLoader.h"

#include "passages/PassageRecords.h"
#include "passages/PassageSettings.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Checks the content loader from both sides: good folders must yield a set, and each faulty one
// must yield one exact message. Fixture folders hold just their differences, which are merged over
// a minimal folder in scratch space and then loaded like real content. One table of faults serves
// two tests, the first comparing message text and the second proving that a failed reload leaves
// the current set in place. Warnings take the same path but still produce a set. Condition lists
// are tested apart, by rewriting one passage file and asking the loaded passage about its state.
const std::string FIXTURES = std::string(QUAVELO_TEST_DIR) + "/economy/fixtures";

// A broken fixture holds only what differs from fixtures/minimal: each of its .json files is a
// JSON merge patch (RFC 7386) over the minimal file of the same path, or a new file; a file that
// is not JSON replaces its counterpart as is. Builds the merged folder and returns its path.
std::string BuildFixture(const std::string& fixture, const std::string& scratch) {
    fs::path out = fs::path(scratch) / fixture;
    // Copying without an overwrite option fails on files that already exist, so a fixture can be
    // built once per scratch folder. Tests that build the same fixtures therefore make a scratch
    // folder of their own.
    fs::copy(FIXTURES + "/minimal", out, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(FIXTURES + "/" + fixture)) {
        if (!entry.is_regular_file()) continue;
        // The path relative to the fixture folder is what pairs a patch with its minimal file, so
        // a misplaced patch becomes a new file instead of changing the intended one.
        fs::path target = out / fs::relative(entry.path(), FIXTURES + "/" + fixture);
        // A fixture may add a file in a folder that minimal lacks, and the streams below don't
        // create folders.
        fs::create_directories(target.parent_path());
        std::ifstream in(entry.path());
        // With exceptions turned off, text that can't be parsed comes back as a discarded value,
        // which is how deliberately malformed files are told from patches.
        auto patch = nlohmann::json::parse(in, nullptr, false);
        if (patch.is_discarded()) {
            // Overwriting is needed here because the minimal counterpart was copied to this path
            // already.
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
            continue;
        }
        // Starts as null; for a new file, merging an object patch into null gives an object with
        // the patch's non-null members.
        nlohmann::json merged;
        if (fs::exists(target)) merged = nlohmann::json::parse(std::ifstream(target));
        // Merge patch rules apply: a null member removes the key, objects merge member by member,
        // and an array replaces the old array whole. A fixture that changes one list element must
        // therefore spell out the full list.
        merged.merge_patch(patch);
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk before the loader reads it.
        std::ofstream(target) << merged.dump(2);
    }
    return out.string();
}

// One expected message, for an error or a warning alike. The file part is left out because it
// depends on where the merged folder lies; the tests put it in front at run time.
struct BrokenFixture {
    // Folder name below the fixtures folder, reused as the name of the merged folder in scratch.
    const char* fixture;
    const char* resource; // the asset the message names
    const char* message;  // what follows "<file>: "
};

// The tests compare the full error list, so a fixture must cause its one fault and no follow-up
// message, and a reworded loader message needs its row changed too. Bounds are probed just outside
// where possible: level 49 against 0..48, 0 against 1..1000. In the mechanic and captain rows the
// value after "got" is the authored base, such as 0.95 for a crit chance limit of 1, while the
// level named is where the limit is passed.
const BrokenFixture BROKEN_FIXTURES[] = {
    // Balance rows and scalars.
    {"balance_missing_offline_reward", "Balance/BalanceSettings",
     "continentSettings.continent_1: missing entry OfflineReward"},
    {"balance_missing_passage_row", "Balance/BalanceSettings",
     "passageSettings: missing row \"passage_example\""},
    {"balance_missing_passage_entity", "Balance/BalanceSettings",
     "passageSettings.passage_1: missing entry CrewUpgrade"},
    {"balance_zero_multiplier", "Balance/BalanceSettings",
     "passageSettings.passage_1.MoneyReceived: expected number > 0, got 0"},
    {"balance_negative_income_per_second", "Balance/BalanceSettings",
     "passageSettings.passage_example.IncomePerSecond: expected number >= 0, got -1"},
    {"balance_zero_reward_multiplier", "Balance/BalanceSettings",
     "continentSettings.continent_1.RewardForLevel: expected number > 0, got 0"},
    {"balance_unknown_entity", "Balance/BalanceSettings",
     "passageSettings.passage_1.MoneyRecieved: unknown key"},
    {"dynamic_reward_range", "Balance/BalanceSettings",
     "minDynamicRewardCoef: expected number <= maxDynamicRewardCoef, got 3"},
    // Experience and reward curves.
    {"base_experience_zero", "Continents/continent_1_levels",
     "baseExperienceValue: expected number > 0, got 0"},
    {"cycle_empty", "Continents/continent_1_levels",
     "cycleExpirienceCoeffs: expected non-empty list, got array"},
    {"cycle_entry_not_positive", "Continents/continent_1_levels",
     "cycleExpirienceCoeffs[1]: expected number > 0, got -1.5"},
    {"experience_coef_zero", "Continents/continent_1_levels",
     "expirienceCoef: expected number > 0, got 0"},
    {"experience_infinite", "Continents/continent_1_levels",
     "cycleExpirienceCoeffs: expected finite experience up to level 49, got inf at level 3"},
    // Passage events: no taps would split a reward by zero, a zero denominator pay without
    // bound; every continent needs an event timer; an event's template must be there.
    {"event_click_count_zero", "Passages/passage_1",
     "passageEvents[0].minClickCount: expected integer >= 1, got 0"},
    {"event_denominator_zero", "Passages/passage_1",
     "passageEvents[0].denominatorSoftCurrency: expected number > 0, got 0"},
    {"event_timer_missing", "Events/EventTimeSettings",
     "eventTimeSettings: missing entry for \"continent_1\""},
    {"event_prefab_dangling", "Passages/passage_1",
     "passageEvents[0].eventPrefab: dangling resource path \"prefabs/events/cloud\""},
    // The old content's booster names are no booster kinds.
    {"booster_type_unknown", "Continents/continent_1",
     "availableBoosterTypes[0]: expected known enumerator name, got \"Income\""},
    {"bad_reward_gap", "Continents/continent_1_levels",
     "generalUpgradePriceSettings: no range covers level 17"},
    {"reward_uncovered_level", "Continents/continent_1_levels",
     "generalUpgradePriceSettings: no range covers level 21"},
    {"reward_start_index_negative", "Continents/continent_1_levels",
     "generalUpgradePriceSettings[0].startLevelCoeffIndex: expected integer >= 0, got -1"},
    {"reward_infinite", "Continents/continent_1_levels",
     "generalUpgradePriceSettings: expected finite rewards up to level 48, got inf at level 3"},
    // Level caps, steps and reachable prices.
    {"ferry_max_level", "Passages/passage_1",
     "passageFerriesUpgradesSettings.ferriesUpgradesSettings[1].maxLevel: expected integer in "
     "1..1000, "
     "got -3"},
    {"ferry_price_infinite", "Passages/passage_1",
     "passageFerriesUpgradesSettings.ferriesUpgradesSettings[0]: expected finite price and value "
     "up to level 10, got inf at level 3"},
    {"vehicle_max_level", "Passages/passage_1",
     "passageTransportInfos[0].TransportUpgradeInfo.maxLevel: expected integer in 1..1000, got "
     "0"},
    {"vehicle_level_step", "Passages/passage_1",
     "passageTransportInfos[1].TransportUpgradeInfo.generalUpgradePriceSettings.levelStep: "
     "expected integer >= 1, got 0"},
    {"vehicle_price_infinite", "Passages/passage_1",
     "passageTransportInfos[1].TransportUpgradeInfo: expected finite prices up to level 10, got "
     "inf at level 2"},
    {"lighthouse_price_infinite", "Passages/passage_example",
     "passageHouseSettings[3].upgradebleInfo: expected finite prices up to level 5, got inf at "
     "level 2"},
    {"continent_upgrade_max_level", "Continents/continent_1_upgrades",
     "upgradesSettings[0].maxLevel: expected integer in 1..1000, got 0"},
    {"crew_max_level", "Passages/passage_example",
     "crewMemberSettings[2].maxUpgradeLevel: expected integer in 1..1000, got 0"},
    {"crew_levels_to_evolve", "Passages/passage_example",
     "crewMemberSettings[0].levelsToEvolve: expected integer >= 0, got -1"},
    // Level bounds and the experience window.
    {"target_level_above_max", "Passages/passage_1",
     "unlockConditions[0].TargetLevel: expected integer in 0..48, got 49"},
    {"vehicle_unlock_level_negative", "Passages/passage_1",
     "passageTransportInfos[1].TransportUpgradeInfo.levelToUnlock: expected integer in 0..48, got "
     "-1"},
    {"house_unlock_level_above_max", "Passages/passage_1",
     "passageHouseSettings[1].levelToUnlock: expected integer in 0..48, got 50"},
    {"window_end_above_max", "Passages/passage_1",
     "levelEndInclude: expected integer in 0..48, got 49"},
    {"window_reversed", "Passages/passage_example",
     "levelEndInclude: expected integer >= levelStartInclude, got 5"},
    // Vehicle stages.
    {"vehicle_no_stage", "Transports/ferry",
     "upgradebleSettings.upgradebleInfos: expected at least one stage, got array"},
    {"vehicle_stages_not_ascending", "Transports/ferry",
     "upgradebleSettings.upgradebleInfos[2].Level: expected level above the previous stage's, got "
     "5"},
    // Houses and vehicle slots.
    {"house_twice", "Passages/passage_1",
     "passageHouseSettings[2].passageHouseIds: expected a house id not used before, got "
     "\"passage_house_crew\""},
    {"house_missing", "Passages/passage_1",
     "passageHouseSettings: expected each of the four houses once, got array"},
    {"house_unknown_id", "Passages/passage_1",
     "passageHouseSettings[3].passageHouseIds: expected a house id, got \"passage_house_shop\""},
    {"pier_unknown_slot", "Passages/passage_1",
     "passageHouseSettings[0].transportIds[1]: expected a vehicle slot id, got \"ferry_9\""},
    // Crew roles.
    {"crew_unknown_id", "Passages/passage_example",
     "crewMemberSettings[0].crewMemberId: expected \"crew_captain_id\", got \"crew_cook_id\""},
    {"mechanic_discount_above_limit", "Passages/passage_example",
     "crewMemberSettings[2].basePriceReducePercent: expected discount <= 0.9 at level 10, got "
     "0.85"},
    {"cashier_coefficient_not_positive", "Passages/passage_example",
     "crewMemberSettings[1].baseIncomeRiseCoeff: expected income coefficient > 0 at level 1, got "
     "0"},
    {"captain_chance_above_one", "Passages/passage_example",
     "crewMemberSettings[0].baseCritChance: expected crit chance <= 1 at level 7, got 0.95"},
    // Reading faults.
    {"missing_required_field", "Passages/passage_1", "missing required field \"price\""},
    {"wrong_json_type", "Passages/passage_1", "price: expected number, got \"100\""},
    {"unknown_key", "Continents/continent_1", "offlineRewardCoef: unknown key"},
    {"unknown_type", "Continents/continent_1_upgrades",
     "upgradesSettings[0].$type: expected registered type, got "
     "\"ContinentUpgradeSpeedSettings\""},
    {"dangling_resource_path", "Continents/continent_1",
     "passegesInContinentSettings[1]: dangling resource path \"Passages/passage_7\""},
    {"reference_cycle", "Continents/continent_1",
     "continentLevelSettings: reference cycle: Global/GlobalSettings -> Continents/continent_1 -> "
     "Continents/continent_1"},
    {"malformed_json", "Prices/curve", "basePriceCoeff: malformed JSON at byte 40"},
    {"number_out_of_range", "Prices/curve",
     "basePriceCoeff: number overflow parsing '1e400' at byte 40"},
    {"json_too_deep", "Prices/curve", "JSON nested deeper than 64 levels"},
    // What the game would otherwise start on and fail at later (or never notice).
    {"truncated_loading_sequence", "Loading/LoadingSequence",
     "sequences[1]: malformed JSON at byte 68"},
    {"continent_no_passages", "Continents/continent_1",
     "passegesInContinentSettings: expected at least one passage, got array"},
    {"previous_continent_self", "Global/GlobalSettings",
     "continentsSettings[0]: previousContinentId: expected a continent listed before this one, "
     "got \"continent_1\""},
    {"ferry_price_multiplier_zero", "Passages/passage_1",
     "passageFerriesUpgradesSettings.ferriesUpgradesSettings[1].basePriceIncreaseMultiplier: "
     "expected number > 0, got 0"},
    {"offline_coeff_huge", "Continents/continent_1",
     "offlineRewardCoeff: expected number in [0, 100], got 1e+308"},
    // A level cap no walk can finish: refused before any check iterates it.
    {"ferry_max_level_huge", "Passages/passage_1",
     "passageFerriesUpgradesSettings.ferriesUpgradesSettings[1].maxLevel: expected integer in "
     "1..1000, got 2147483647"},
    // Duplicate ids.
    {"duplicate_continent", "Global/GlobalSettings",
     "continentsSettings[1]: expected a continent not listed before, got "
     "\"Continents/continent_1\""},
    {"duplicate_passage_in_continent", "Continents/continent_1",
     "passegesInContinentSettings[1]: expected a passage not listed before, got "
     "\"Passages/passage_1\""},
    {"duplicate_passage_id", "Passages/passage_example",
     "passageId: expected an id not used by Passages/passage_1, got \"passage_1\""},
    {"duplicate_upgrade_line", "Passages/passage_1",
     "passageFerriesUpgradesSettings.ferriesUpgradesSettings[2].Id: expected unique id, got "
     "\"upgrade_capacity\""},
    {"duplicate_continent_upgrade", "Continents/continent_1_upgrades",
     "upgradesSettings[1].id: expected an id not used before, got \"upgrade_income\""},
    {"crew_twice", "Passages/passage_example",
     "crewMemberSettings[2].crewMemberId: expected a crew id not used before, got "
     "\"crew_cashier_id\""},
    {"duplicate_slot", "Passages/passage_1",
     "passageTransportInfos[2].Id: expected a slot id not used before, got \"ferry_2\""},
};

// Smallest continent that conditions can be asked against: level 1, no money and no passages. It
// makes a level 3 condition and a price of 5 both unmet, so the expected results depend on the
// lists alone.
struct ConditionView : IContinentConditionView {
    int level = 1;
    int Level() const override { return level; }
    // No passage is ever found, so this view can't serve a condition that needs another passage's
    // state.
    const Passage* FindPassage(const std::string&) const override { return nullptr; }
    double Money() const override { return 0; }
    // Discards the amount, so a condition that tried to pay would leave the view the same for the
    // next row.
    void SetMoney(double) override {}
};

} // namespace

// The path is relative, unlike the fixtures' path, so the test must run from the folder that
// contains "content".
TEST(ContentLoader, AuthoredContentLoads) {
    auto result = ContentLoader::Load("content");
    // Reports each loader message before the assert below ends the test, otherwise a failure would
    // show no more than a missing set.
    for (const auto& e : result.Errors) ADD_FAILURE() << e;
    ASSERT_TRUE(result.Set);
    // These two counts follow the authored files and must be changed together with them when a
    // continent or passage is added.
    EXPECT_EQ(result.Set->Global->ContinentsSettings().size(), 3u);
    EXPECT_EQ(result.Set->Passages.size(), 10u);
}

TEST(ContentLoader, MinimalFixtureLoadsCleanly) {
    // Every broken fixture is this folder plus one fault, so it must hold none of its own.
    auto result = ContentLoader::Load(FIXTURES + "/minimal");
    for (const auto& e : result.Errors) ADD_FAILURE() << e;
    // Warnings fail here as well: one in the minimal folder would appear in every fixture built on
    // it and break the exact lists compared below.
    for (const auto& w : result.Warnings) ADD_FAILURE() << w;
    ASSERT_TRUE(result.Set);
    EXPECT_EQ(result.Set->Passages.size(), 2u);
}

TEST(ContentLoader, WarningFixtureLoadsWithExactlyItsWarning) {
    // Same shape as the broken table, but these faults are tolerated. In the last row the window
    // [3, 40] leaves levels 1, 2 and 41 to 48 uncovered, which is reported without refusing the
    // content.
    const BrokenFixture cases[] = {
        {"warn_curve_clamped", "Passages/passage_1",
         "passageTransportInfos[1].TransportUpgradeInfo: price step factor of Prices/falling "
         "falls below 1 at curve level 35"},
        {"warn_zero_price", "Passages/passage_example", "price: zero price"},
        {"warn_zero_line_price", "Passages/passage_example", "crewMemberSettings[1]: zero price"},
        {"warn_window_short", "Passages/passage_1",
         "levelStartInclude: experience window [3, 40] does not cover [1, 48]"},
    };
    const std::string scratch = testsupport::MakeScratchFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::string dir = BuildFixture(c.fixture, scratch);
        auto result = ContentLoader::Load(dir);
        // This is what separates a warning from an error: the set is there and the error list is
        // empty.
        EXPECT_TRUE(result.Set);
        EXPECT_TRUE(result.Errors.empty());
        // The library on the merged folder turns the resource name into the file name as messages
        // show it, so the expected text holds wherever the scratch folder lies.
        std::string expected =
            platform::AssetLibrary(dir).DisplayFile(c.resource) + ": " + c.message;
        // Comparing the whole list also catches an extra or repeated warning, which a search for
        // the text would miss.
        EXPECT_EQ(result.Warnings, std::vector<std::string>{expected});
    }
}

TEST(ContentLoader, AbsentAndEmptyBuyListsLoadDifferently) {
    auto result = ContentLoader::Load("content");
    ASSERT_TRUE(result.Set);
    // The indexes rely on the set keeping the passages in authored order, with passage_1 first and
    // passage_2 second.
    const auto* first = result.Set->Passages[0];
    const auto* second = result.Set->Passages[1];
    // Asserted rather than expected, because the next line reads the optional's content. A list
    // that is present but empty must stay distinct from no list.
    ASSERT_TRUE(second->BuyConditions().has_value());
    EXPECT_TRUE(second->BuyConditions()->empty());
    ASSERT_TRUE(first->BuyConditions().has_value());
    EXPECT_EQ(first->BuyConditions()->size(), 1u);
    // Display conditions: absent on passage_example (always shown), a list on passage_2.
    EXPECT_FALSE(result.Set->PassageExample->_displayConditions.has_value());
    EXPECT_TRUE(second->_displayConditions.has_value());
}

TEST(ContentLoader, ConditionListsAbsentNullAndEmptyReadAsAuthored) {
    // Absent or null: satisfied / starts bought. []: unlocked but not bought at start.
    struct Case {
        // Merge patch laid over the minimal passage_1 file, so a row states just the condition
        // lists it is about.
        const char* patch;
        // Whether a buy list is present after loading, which is true for [] as well.
        bool hasBuyList;
        // Expected CheckIsOpen answer for a continent without money: no list or a free condition
        // gives true, an empty list or a price of 5 gives false.
        bool open;
        // Expected CheckIsUnlock answer at level 1; the buy list has no influence on it, as the
        // rows with different buy lists show.
        bool unlocked;
    } cases[] = {
        {R"({})", false, true, true},
        {R"({"buyConditions": null, "unlockConditions": null})", false, true, true},
        {R"({"buyConditions": [], "unlockConditions": []})", true, false, true},
        {R"({"buyConditions": [{"$type": "PassageBuyFreeCondition"}]})", true, true, true},
        {R"({"buyConditions": [{"$type": "PassageBuyConditionSoftCurrency", "Price": 5}]})", true,
         false, true},
        {R"({"unlockConditions": [{"$type": "PassageUnlockConditionContinentLevel",
              "TargetLevel": 3}]})",
         false, true, false},
    };
    // The added "/set" names a folder that doesn't exist yet, which the copy below creates.
    const std::string scratch = testsupport::MakeScratchFolder() + "/set";
    fs::copy(FIXTURES + "/minimal", scratch, fs::copy_options::recursive);
    // Read from the fixture and not from the scratch copy, because each row overwrites the scratch
    // file.
    const auto base =
        nlohmann::json::parse(std::ifstream(FIXTURES + "/minimal/Passages/passage_1.json"));
    ConditionView continent;
    for (const auto& c : cases) {
        // Each row patches a fresh copy of the base, so the lists of one row don't carry over into
        // the next.
        auto json = base;
        // merge_patch drops null members, so write nulls after patching.
        const auto patch = nlohmann::json::parse(c.patch);
        json.merge_patch(patch);
        for (const auto& [key, value] : patch.items())
            if (value.is_null()) json[key] = nullptr;
        std::ofstream(scratch + "/Passages/passage_1.json") << json.dump();
        // A new library for each row reads the file just written; one library kept across rows
        // could answer with a passage it had loaded before.
        platform::AssetLibrary library(scratch);
        // Loads the one passage straight from the library, since the row is about how its lists
        // are read and not about the checks ContentLoader makes over a whole set.
        auto passage = library.Load<PassageSettings>("Passages/passage_1");
        EXPECT_EQ(passage->BuyConditions().has_value(), c.hasBuyList) << c.patch;
        EXPECT_EQ(passage->CheckIsOpen(continent), c.open) << c.patch;
        EXPECT_EQ(passage->CheckIsUnlock(continent), c.unlocked) << c.patch;
    }
}

TEST(ContentLoader, BrokenFixtureGivesExactlyItsMessage) {
    const std::string scratch = testsupport::MakeScratchFolder();
    for (const auto& c : BROKEN_FIXTURES) {
        SCOPED_TRACE(c.fixture);
        std::string dir = BuildFixture(c.fixture, scratch);
        auto result = ContentLoader::Load(dir);
        // Even a single error must withhold the set, so a caller can't start with partly checked
        // content.
        EXPECT_FALSE(result.Set);
        // Built as in the warning test: display name of the file, a colon and the row's message.
        std::string expected =
            platform::AssetLibrary(dir).DisplayFile(c.resource) + ": " + c.message;
        // A second message fails the row too, so the loader must not report consequences of a
        // fault it has already named.
        EXPECT_EQ(result.Errors, std::vector<std::string>{expected});
    }
}

TEST(ContentLoader, FailedReloadKeepsThePreviousSet) {
    const std::string scratch = testsupport::MakeScratchFolder();
    std::unique_ptr<ContentSet> current;
    // Reload starts from an empty pointer here, so it serves the first load as well as later ones.
    auto first = ContentLoader::Reload("content", current);
    ASSERT_TRUE(first.Errors.empty());
    ASSERT_TRUE(current);
    // Address, root and generation are noted before the failing reloads. The address shows that
    // the set object wasn't swapped, the other two that nothing around it moved either.
    const ContentSet* before = current.get();
    const std::string root = current->Library->Root();
    const unsigned generation = platform::Assets::Generation();
    for (const auto& c : BROKEN_FIXTURES) {
        SCOPED_TRACE(c.fixture);
        auto result = ContentLoader::Reload(BuildFixture(c.fixture, scratch), current);
        // Any message will do here, as the exact texts are compared in the test above.
        EXPECT_FALSE(result.Errors.empty());
        // Stops at the first replaced set, since the rows after it and the checks below would all
        // be about a different object.
        ASSERT_EQ(current.get(), before);
    }
    // Still the authored set, whole and usable.
    EXPECT_EQ(current->Library->Root(), root);
    ASSERT_EQ(current->Passages.size(), 10u);
    EXPECT_EQ(current->Passages[0]->PassageId(), "passage_1");
    // Reads a value through the balance as well, so the old set is shown to answer lookups and not
    // merely to exist.
    EXPECT_EQ(current->Balance->Passage("passage_3", Quavelo::PassageEntity::CrewUpgrade), 1500);
    // A failed load must not advance the generation, though each attempt opened a library of its
    // own.
    EXPECT_EQ(platform::Assets::Generation(), generation);
    // A good folder does replace it.
    auto good = ContentLoader::Reload(FIXTURES + "/minimal", current);
    EXPECT_TRUE(good.Errors.empty());
    // Two passages instead of ten show that the minimal set took the authored one's place.
    EXPECT_EQ(current->Passages.size(), 2u);
}
