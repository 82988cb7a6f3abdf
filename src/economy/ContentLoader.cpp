// Whole-folder content loading and the rules that span several assets.
#include "economy/ContentLoader.h"

#include "events/EventTimeSettings.h"
#include "passages/HousePlacementCheck.h"
#include "passages/PierClearanceCheck.h"

#include "passages/PassageHouseSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace {

// Loads a content folder into a ContentSet and checks rules that no single asset can check alone,
// collecting problems as text instead of stopping at the first. Load reads the root assets,
// returns early if one fails because the checks dereference them, then gathers the passages into
// one list that the per-passage checks walk. Errors and warnings go into two shared lists: a
// warning is only reported, while a single error withholds the set. Reload replaces the caller's
// set only when the new folder passed.
constexpr Quavelo::PassageEntity PASSAGE_ENTITIES[] = {
    Quavelo::PassageEntity::MoneyReceived,   Quavelo::PassageEntity::BoosterMultiplier,
    Quavelo::PassageEntity::IncomePerSecond, Quavelo::PassageEntity::LightHouseUpgrade,
    Quavelo::PassageEntity::CrewUpgrade,     Quavelo::PassageEntity::TransportUpgrade};

// Turns a ContentError into a line in `errors` and a null result, so the caller can go on to other
// assets. Exceptions of other types pass through.
template <class T>
std::shared_ptr<const T> TryLoad(platform::AssetLibrary& library, const char* path,
                                 std::vector<std::string>& errors) {
    try {
        return library.Load<T>(path);
    } catch (const platform::ContentError& e) {
        // A broken asset shared by several roots is reported once.
        if (std::find(errors.begin(), errors.end(), e.what()) == errors.end())
            errors.emplace_back(e.what());
    }
    return nullptr;
}

// Holds references to the caller's lists, so additions land directly in the load result; it must
// not outlive them.
struct Findings {
    std::vector<std::string>& errors;
    std::vector<std::string>& warnings;
};

// The file an asset was read from; an asset written inside another one is named by its owner.
std::string FileOf(const ContentSet& set, const void* object, const void* owner) {
    // Falls back in three steps: the object's own path, its owner's path, then the library root,
    // so a message always has some location to start with.
    std::string path = set.Library->PathOf(object);
    if (path.empty() && owner) path = set.Library->PathOf(owner);
    if (path.empty()) return set.Library->Root();
    return set.Library->DisplayFile(path);
}

void CheckBalance(const ContentSet& set, std::vector<std::string>& errors) {
    const auto& balance = *set.Balance;
    std::string file = set.Library->DisplayFile("Balance/BalanceSettings");
    // Checks the values that are present; entries that are absent are looked for further down. The
    // condition is a negated "finite and above zero", which makes NaN fail along with infinity,
    // zero and negatives.
    for (const auto& [id, row] : balance.ContinentSettings())
        for (const auto& [entity, value] : row)
            if (!(std::isfinite(value) && value > 0))
                errors.push_back(
                    fmt::format("{}: continentSettings.{}.{}: expected number > 0, got {}", file,
                                id, platform::EnumName(entity), value));
    for (const auto& [id, row] : balance.PassageSettings())
        for (const auto& [entity, value] : row) {
            // Income per second may be zero, the other multipliers may not: 0 passes for
            // IncomePerSecond and fails for CrewUpgrade, while -1 fails for both.
            bool zeroOk = entity == Quavelo::PassageEntity::IncomePerSecond;
            if (!(std::isfinite(value) && (value > 0 || (zeroOk && value == 0))))
                errors.push_back(
                    fmt::format("{}: passageSettings.{}.{}: expected number {}, got {}", file, id,
                                platform::EnumName(entity), zeroOk ? ">= 0" : "> 0", value));
        }
    // Equal limits are accepted; a minimum of 3 with a maximum of 1 is reported.
    if (balance._minDynamicRewardCoef > balance._maxDynamicRewardCoef)
        errors.push_back(
            fmt::format("{}: minDynamicRewardCoef: expected number <= maxDynamicRewardCoef, got {}",
                        file, balance._minDynamicRewardCoef));
    // Now the other direction: each continent in the global settings needs both entries, since
    // Continent() throws on a gap. A continent with no row at all yields two messages, one per
    // entity.
    for (const auto& continent : set.Global->ContinentsSettings()) {
        auto row = balance.ContinentSettings().find(continent->ContinentId());
        for (auto entity :
             {Quavelo::ContinentEntity::RewardForLevel, Quavelo::ContinentEntity::OfflineReward}) {
            if (row == balance.ContinentSettings().end() || !row->second.count(entity))
                errors.push_back(fmt::format("{}: continentSettings.{}: missing entry {}", file,
                                             continent->ContinentId(), platform::EnumName(entity)));
        }
    }
    for (const auto* passage : set.Passages) {
        auto row = balance.PassageSettings().find(passage->PassageId());
        if (row == balance.PassageSettings().end()) {
            errors.push_back(
                fmt::format("{}: passageSettings: missing row \"{}\"", file, passage->PassageId()));
            // Without a row there is nothing to search, and `row` must not be dereferenced below.
            // Unlike for continents, one message covers the whole missing row.
            continue;
        }
        // Only entities listed in PASSAGE_ENTITIES are demanded, so a new enumerator has to be
        // added to that array as well.
        for (auto entity : PASSAGE_ENTITIES)
            if (!row->second.count(entity))
                errors.push_back(fmt::format("{}: passageSettings.{}: missing entry {}", file,
                                             passage->PassageId(), platform::EnumName(entity)));
    }
}

// Passages are told apart by id everywhere (balance rows, saves), so two files may not share one.
void CheckPassageIds(const ContentSet& set, std::vector<std::string>& errors) {
    // Compares each passage with the earlier ones. The pointer test comes first so that one
    // passage object listed twice does not clash with itself.
    for (std::size_t i = 0; i < set.Passages.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (set.Passages[i] != set.Passages[j] &&
                set.Passages[i]->PassageId() == set.Passages[j]->PassageId()) {
                errors.push_back(fmt::format(
                    "{}: passageId: expected an id not used by {}, got \"{}\"",
                    FileOf(set, set.Passages[i], nullptr), set.Library->PathOf(set.Passages[j]),
                    set.Passages[i]->PassageId()));
                // One clash per passage is enough: three files sharing an id give two errors, for
                // the second and the third.
                break;
            }
}

// A line priced by a GeneralUpgradePriceSettings, upgrade levels 1..maxLevel: every price
// finite (error); warnings for a zero price and a curve whose step factor is held at 1.
void CheckPriceRule(const ContentSet& set, const GeneralUpgradePriceSettings& rule, int maxLevel,
                    const std::string& file, const std::string& path, Findings& findings) {
    // Stops at the first price that is not finite, since later levels would likely repeat the
    // fault; the return also skips the warnings below.
    for (int l = 1; l <= maxLevel; ++l) {
        double price = rule.GetUpgradePrice(l);
        if (!std::isfinite(price)) {
            findings.errors.push_back(
                fmt::format("{}: {}: expected finite prices up to level {}, got {} at level {}",
                            file, path, maxLevel, price, l));
            return;
        }
    }
    // The level test keeps a line without upgrades from being asked for a price it does not have.
    if (maxLevel >= 1 && rule.GetUpgradePrice(1) == 0)
        findings.warnings.push_back(fmt::format("{}: {}: zero price", file, path));
    const auto* curve = rule._passagePriceSettings.get();
    // `l` is the first curve level held at 1, and zero means there is none or no curve is set.
    // CurveIndex converts the line's last level into the curve's own numbering, so only the
    // stretch this line uses is examined.
    if (int l = curve ? curve->FirstClampedLevel(rule.CurveIndex(maxLevel)) : 0)
        findings.warnings.push_back(
            fmt::format("{}: {}: price step factor of {} falls below 1 at curve level {}", file,
                        path, set.Library->PathOf(curve), l));
}

// Runs transport, lighthouse and crew lines through the same price rule; the path passed along
// tells the messages apart.
void CheckPassageLines(const ContentSet& set, const PassageSettings& passage, Findings& findings) {
    std::string file = FileOf(set, &passage, nullptr);
    const auto& slots = passage.PassageTransportInfos();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& info = slots[i].TransportUpgradeInfo;
        CheckPriceRule(set, info.GeneralUpgradePriceSettings(), info.MaxLevel(), file,
                       fmt::format("passageTransportInfos[{}].TransportUpgradeInfo", i), findings);
    }
    const auto& houses = passage.PassageHouseSettings();
    // The cast gives null for other kinds of house, which are skipped. The index still counts
    // them, so it matches the position in the asset's list.
    for (std::size_t i = 0; i < houses.size(); ++i)
        if (auto* lighthouse = dynamic_cast<const PassageHouseLighthouseSettings*>(houses[i].get()))
            CheckPriceRule(set, lighthouse->UpgradebleInfo().GeneralUpgradePriceSettings(),
                           lighthouse->UpgradebleInfo().MaxLevel(), file,
                           fmt::format("passageHouseSettings[{}].upgradebleInfo", i), findings);
    const auto& crew = passage.CrewMemberSettings();
    for (std::size_t i = 0; i < crew.size(); ++i)
        CheckPriceRule(set, crew[i]->_generalUpgradePriceSettings, crew[i]->MaxUpgradeLevel(), file,
                       fmt::format("crewMemberSettings[{}]", i), findings);
}

void CheckContinentCurves(const ContentSet& set, std::vector<std::string>& errors,
                          std::vector<std::string>& warnings) {
    for (const auto& continent : set.Global->ContinentsSettings()) {
        const auto& levels = continent->ContinentLevelSettings();
        // Level settings may be written inside the continent asset, so the continent is passed as
        // the owner to name the file.
        std::string file = FileOf(set, &levels, continent.get());
        // LvlUp at 48 reads the requirement of level 49.
        for (int l = 2; l <= ContinentLevelSettings::MAX_LEVEL + 1; ++l) {
            double exp = levels.GetContinentLevelInfoForLevel(l)._expToAchieve;
            if (!std::isfinite(exp)) {
                errors.push_back(fmt::format(
                    "{}: cycleExpirienceCoeffs: expected finite experience up to level {}, got {} "
                    "at level {}",
                    file, ContinentLevelSettings::MAX_LEVEL + 1, exp, l));
                // Leaves only the experience loop; the price ranges and rewards of this continent
                // are still checked.
                break;
            }
        }
        const auto& ranges = levels._generalUpgradePriceSettings;
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const auto* curve = ranges[i]._passagePriceSettings.get();
            // Both ends of the range count: levels 5 to 10 make 10 - 5 + 1 = 6 steps, and
            // CurveIndex turns the sixth into a curve level.
            int last = ranges[i].CurveIndex(ranges[i].LevelTo() - ranges[i].LevelFrom() + 1);
            if (int l = curve ? curve->FirstClampedLevel(last) : 0)
                warnings.push_back(fmt::format(
                    "{}: generalUpgradePriceSettings[{}]: price step factor of {} falls below 1 "
                    "at curve level {}",
                    file, i, set.Library->PathOf(curve), l));
        }
        // Rewards are needed only up to MAX_LEVEL, one level fewer than the experience loop
        // covers.
        for (int l = 2; l <= ContinentLevelSettings::MAX_LEVEL; ++l) {
            double reward = levels.CalculateRewardForLevel(l);
            if (!std::isfinite(reward)) {
                errors.push_back(fmt::format("{}: generalUpgradePriceSettings: expected finite "
                                             "rewards up to level {}, got {} at level {}",
                                             file, ContinentLevelSettings::MAX_LEVEL, reward, l));
                break;
            }
        }
    }
}

void CheckCurves(const ContentSet& set, std::vector<std::string>& errors,
                 std::vector<std::string>& warnings) {
    for (const auto* passage : set.Passages) {
        std::string file = FileOf(set, passage, nullptr);
        const auto& lines = passage->PassageFerriesUpgradesSettings().FerriesUpgradesSettings();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            for (int l = 1; l <= line._maxLevel; ++l) {
                // Price and value are tested together; the message prints the one that is not
                // finite, preferring the price when both fail.
                double price = line.GetUpgradePrice(l), value = line.GetUpgradeValueByLevel(l);
                if (!std::isfinite(price) || !std::isfinite(value)) {
                    errors.push_back(fmt::format(
                        "{}: passageFerriesUpgradesSettings.ferriesUpgradesSettings[{}]: expected "
                        "finite price and value up to level {}, got {} at level {}",
                        file, i, line._maxLevel, std::isfinite(price) ? value : price, l));
                    break;
                }
            }
            if (int l = line.FirstClampedLevel())
                warnings.push_back(fmt::format(
                    "{}: passageFerriesUpgradesSettings.ferriesUpgradesSettings[{}]: price step "
                    "factor falls below 1 at level {}",
                    file, i, l));
        }
        // A passage with no buy conditions counts as bought from the start, and one free condition
        // among several is enough too. Either case silences the zero price warning below.
        bool startsBought = !passage->BuyConditions();
        if (passage->BuyConditions())
            for (const auto& c : *passage->BuyConditions())
                startsBought =
                    startsBought || dynamic_cast<const PassageBuyFreeCondition*>(c.get());
        if (passage->Price() == 0 && !startsBought)
            warnings.push_back(fmt::format("{}: price: zero price", file));
        // With an unlock level of 5, a window starting at 5 or lower passes and one starting at 6
        // warns. An unlock level of 0 is treated as 1.
        if (passage->LevelEndInclude() < ContinentLevelSettings::MAX_LEVEL ||
            passage->LevelStartInclude() > std::max(passage->LevelToUnlock(), 1))
            warnings.push_back(fmt::format(
                "{}: levelStartInclude: experience window [{}, {}] does not cover [{}, 48]", file,
                passage->LevelStartInclude(), passage->LevelEndInclude(),
                std::max(passage->LevelToUnlock(), 1)));
    }
}

// Assets the game reads outside the settings graph; each must be there and well formed.
constexpr const char* RUNTIME_ASSETS[] = {"Loading/LoadingSequence", "render/palette",
                                          "scenes/ContinentMap"};

// Every JSON file of the folder, read or not by the checks above, must be well formed and
// shallow: the game reads many of them only when a scene or screen first needs one.
void CheckEveryJsonFile(const ContentSet& set, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    // The error code overloads report a failed listing through `ec` instead of throwing. The loop
    // then ends, and the files found so far are still checked.
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(set.Library->Root(), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) errors.push_back(fmt::format("{}: cannot list: {}", set.Library->Root(), ec.message()));
    // Directory order is unspecified, so sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Makes a resource path from a file path: scenes/ContinentMap.json under the root becomes
        // scenes/ContinentMap, with forward slashes on every platform.
        std::string resource =
            fs::relative(file, set.Library->Root(), ec).replace_extension().generic_string();
        if (!platform::IsValidResourcePath(resource)) continue; // never loadable by the game
        try {
            (void)set.Library->LoadJson(resource);
        } catch (const platform::ContentError& e) {
            // A file that already failed as a typed asset can raise the same text again, which is
            // not repeated.
            if (std::find(errors.begin(), errors.end(), e.what()) == errors.end())
                errors.emplace_back(e.what());
        }
    }
}

// Every continent needs its event timer entry; a folder without the asset runs no events.
void CheckEventTimers(const ContentSet& set, std::vector<std::string>& errors,
                      std::vector<std::string>& warnings) {
    // Passed on as a plain C string, so RESOURCE_PATH has to stay null-terminated.
    const char* path = EventTimeSettingsAsset::RESOURCE_PATH.data();
    const std::string file = set.Library->DisplayFile(path);
    if (!set.Library->Exists(path)) {
        warnings.push_back(fmt::format("{}: missing asset; no passage events", file));
        return;
    }
    std::shared_ptr<const EventTimeSettingsAsset> timers =
        TryLoad<EventTimeSettingsAsset>(*set.Library, path, errors);
    // The asset exists but failed to load; TryLoad has recorded the error, so there are no entries
    // to compare.
    if (!timers) return;
    for (const auto& continent : set.Global->ContinentsSettings())
        if (timers->Find(continent->ContinentId()) == nullptr)
            errors.push_back(fmt::format("{}: eventTimeSettings: missing entry for \"{}\"", file,
                                         continent->ContinentId()));
}

// An event whose template is not there would never show.
void CheckEventPrefabs(const ContentSet& set, std::vector<std::string>& errors) {
    // Tests only that the template exists; the example passage is held to this too.
    for (const auto* passage : set.Passages) {
        const auto& events = passage->PassageEvents();
        for (std::size_t i = 0; i < events.size(); ++i)
            if (!set.Library->Exists(events[i]->EventPrefab()))
                errors.push_back(
                    fmt::format("{}: passageEvents[{}].eventPrefab: dangling resource path \"{}\"",
                                FileOf(set, passage, nullptr), i, events[i]->EventPrefab()));
    }
}

// Covers presence only; the content of those that are JSON files is parsed by CheckEveryJsonFile.
void CheckRuntimeAssets(const ContentSet& set, std::vector<std::string>& errors) {
    for (const char* path : RUNTIME_ASSETS)
        if (!set.Library->Exists(path))
            errors.push_back(fmt::format("{}: missing asset", set.Library->DisplayFile(path)));
}

} // namespace

namespace ContentLoader {

ContentLoadResult Load(const std::string& contentDir) {
    ContentLoadResult result;
    // Stays local until every check has passed, so an early return frees whatever was loaded.
    auto set = std::make_unique<ContentSet>();
    set->Library = std::make_unique<platform::AssetLibrary>(contentDir);
    auto& library = *set->Library;
    set->Balance =
        TryLoad<Quavelo::BalanceSettings>(library, "Balance/BalanceSettings", result.Errors);
    set->Global = TryLoad<GlobalSettings>(library, "Global/GlobalSettings", result.Errors);
    set->PassageExample =
        TryLoad<PassageSettings>(library, "Passages/passage_example", result.Errors);
    // The three roots are all tried before this test, so one run can report faults in each. Past
    // this point none of them is null.
    if (!result.Errors.empty()) return result;
    // These are plain pointers into objects kept alive by Global and PassageExample, so they are
    // valid only as long as the set.
    for (const auto& continent : set->Global->ContinentsSettings())
        for (const auto& passage : continent->PassegesInContinentSettings())
            set->Passages.push_back(passage.get());
    // Comes last, so an id it shares with a continent's passage is reported against the example.
    // It also needs its own balance row.
    set->Passages.push_back(set->PassageExample.get());
    CheckPassageIds(*set, result.Errors);
    CheckBalance(*set, result.Errors);
    CheckCurves(*set, result.Errors, result.Warnings);
    CheckContinentCurves(*set, result.Errors, result.Warnings);
    // One list of passage ids per continent, in the continents' order. The example belongs to no
    // continent and is left out.
    std::vector<std::vector<std::string>> routes;
    for (const auto& continent : set->Global->ContinentsSettings()) {
        auto& route = routes.emplace_back();
        for (const auto& passage : continent->PassegesInContinentSettings())
            route.push_back(passage->PassageId());
    }
    HousePlacementCheck::CheckAll(contentDir, routes, result.Errors);
    PierClearanceCheck::CheckAll(contentDir, result.Errors);
    Findings findings{result.Errors, result.Warnings};
    for (const auto* passage : set->Passages) CheckPassageLines(*set, *passage, findings);
    CheckRuntimeAssets(*set, result.Errors);
    CheckEventTimers(*set, result.Errors, result.Warnings);
    CheckEventPrefabs(*set, result.Errors);
    // Runs last so that it can compare its messages with those of all earlier checks.
    CheckEveryJsonFile(*set, result.Errors);
    // With any error the result carries a null set; warnings alone do not hold it back.
    if (result.Errors.empty()) result.Set = std::move(set);
    return result;
}

// The new folder is loaded and checked in full while the current set stays in place, so a failed
// reload leaves the caller's set untouched.
ContentLoadResult Reload(const std::string& contentDir, std::unique_ptr<ContentSet>& current) {
    ContentLoadResult result = Load(contentDir);
    // Destroys the old set, so pointers taken from it dangle afterwards. The returned result's own
    // Set is empty after success too; judge the outcome by Errors.
    if (result.Set) current = std::move(result.Set);
    return result;
}

} // namespace ContentLoader
