// Whole-folder content loading and the rules that span several assets.
#include "economy/ContentLoader.h"

#include <cmath>
#include <fmt/format.h>

namespace {

constexpr Quavelo::PassageEntity PASSAGE_ENTITIES[] = {
    Quavelo::PassageEntity::MoneyReceived,   Quavelo::PassageEntity::BoosterMultiplier,
    Quavelo::PassageEntity::IncomePerSecond, Quavelo::PassageEntity::LightHouseUpgrade,
    Quavelo::PassageEntity::CrewUpgrade,     Quavelo::PassageEntity::TransportUpgrade};

template <class T>
std::shared_ptr<const T> TryLoad(platform::AssetLibrary& library, const char* path,
                                 std::vector<std::string>& errors) {
    try {
        return library.Load<T>(path);
    } catch (const platform::ContentError& e) {
        errors.emplace_back(e.what());
    }
    return nullptr;
}

void CheckBalance(const ContentSet& set, std::vector<std::string>& errors) {
    const auto& balance = *set.Balance;
    std::string file = set.Library->DisplayFile("Balance/BalanceSettings");
    for (const auto& [id, row] : balance.ContinentSettings())
        for (const auto& [entity, value] : row)
            if (!(std::isfinite(value) && value > 0))
                errors.push_back(
                    fmt::format("{}: continentSettings.{}.{}: expected number > 0, got {}", file,
                                id, platform::EnumName(entity), value));
    for (const auto& [id, row] : balance.PassageSettings())
        for (const auto& [entity, value] : row) {
            bool zeroOk = entity == Quavelo::PassageEntity::IncomePerSecond;
            if (!(std::isfinite(value) && (value > 0 || (zeroOk && value == 0))))
                errors.push_back(
                    fmt::format("{}: passageSettings.{}.{}: expected number {}, got {}", file, id,
                                platform::EnumName(entity), zeroOk ? ">= 0" : "> 0", value));
        }
    if (balance._minDynamicRewardCoef > balance._maxDynamicRewardCoef)
        errors.push_back(
            fmt::format("{}: minDynamicRewardCoef: expected number <= maxDynamicRewardCoef, got {}",
                        file, balance._minDynamicRewardCoef));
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
        for (auto entity : PASSAGE_ENTITIES)
            if (row == balance.PassageSettings().end() || !row->second.count(entity))
                errors.push_back(fmt::format("{}: passageSettings.{}: missing entry {}", file,
                                             passage->PassageId(), platform::EnumName(entity)));
    }
}

void CheckCurves(const ContentSet& set, std::vector<std::string>& errors,
                 std::vector<std::string>& warnings) {
    for (const auto* passage : set.Passages) {
        std::string file = set.Library->DisplayFile("Passages/" + passage->PassageId());
        const auto& lines = passage->PassageFerriesUpgradesSettings().FerriesUpgradesSettings();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            for (int l = 1; l <= line._maxLevel; ++l) {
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
        bool startsBought = !passage->BuyConditions();
        if (passage->BuyConditions())
            for (const auto& c : *passage->BuyConditions())
                startsBought =
                    startsBought || dynamic_cast<const PassageBuyFreeCondition*>(c.get());
        if (passage->Price() == 0 && !startsBought)
            warnings.push_back(fmt::format("{}: price: zero price", file));
        if (passage->LevelEndInclude() < ContinentLevelSettings::MAX_LEVEL ||
            passage->LevelStartInclude() > std::max(passage->LevelToUnlock(), 1))
            warnings.push_back(fmt::format(
                "{}: levelStartInclude: experience window [{}, {}] does not cover [{}, 48]", file,
                passage->LevelStartInclude(), passage->LevelEndInclude(),
                passage->LevelToUnlock()));
    }
}

} // namespace

namespace ContentLoader {

ContentLoadResult Load(const std::string& contentDir) {
    ContentLoadResult result;
    auto set = std::make_unique<ContentSet>();
    set->Library = std::make_unique<platform::AssetLibrary>(contentDir);
    auto& library = *set->Library;
    set->Balance =
        TryLoad<Quavelo::BalanceSettings>(library, "Balance/BalanceSettings", result.Errors);
    set->Global = TryLoad<GlobalSettings>(library, "Global/GlobalSettings", result.Errors);
    set->PassageExample =
        TryLoad<PassageSettings>(library, "Passages/passage_example", result.Errors);
    if (!result.Errors.empty()) return result;
    for (const auto& continent : set->Global->ContinentsSettings())
        for (const auto& passage : continent->PassegesInContinentSettings())
            set->Passages.push_back(passage.get());
    set->Passages.push_back(set->PassageExample.get());
    CheckBalance(*set, result.Errors);
    CheckCurves(*set, result.Errors, result.Warnings);
    if (result.Errors.empty()) result.Set = std::move(set);
    return result;
}

} // namespace ContentLoader
