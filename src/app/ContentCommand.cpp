// `quavelo content check [DIR]`: loads a content folder with every rule and prints either the
// faults (exit 1) or a summary of what the economy gives (exit 0).
#include "app/Commands.h"
#include "core/DoubleConverter.h"
#include "economy/ContentLoader.h"
#include "passages/CrewMemberDataController.h"
#include "passages/PassageSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "passages/PassagesManager.h"
#include "passages/TransportDataController.h"
#include "platform/audio/cue_recipe.h"
#include "platform/file_io.h"
#include "tutorial/TutorialDataCheck.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace {

// Income per second with every passage-wide upgrade and vehicle at the given state; no crew
// or lighthouse.
double IncomePerSecond(const PassageSettings& p, double moneyReceived, bool atMax) {
    const auto& lines = p.PassageFerriesUpgradesSettings();
    auto value = [&](const char* id) {
        // A passage without this line counts as 0. For income or capacity that makes the whole
        // result 0; for duration it leaves the divisor at (0 + 2) * 2 = 4.
        const auto* line = lines.Find(id);
        if (!line) return 0.0;
        return line->GetUpgradeValueByLevel(atMax ? line->_maxLevel : 1);
    };
    double vehicles = 0;
    for (const auto& slot : p.PassageTransportInfos()) {
        // Level 0 means not owned and adds nothing. An owned vehicle counts 1 at level 1 plus the
        // rise for each further level: with a rise of 0.5, level 10 adds 1 + 0.5 * 9 = 5.5.
        int level = atMax ? slot.TransportUpgradeInfo.MaxLevel() : (slot.IsBought ? 1 : 0);
        if (level > 0) vehicles += 1 + slot.TransportUpgradeInfo.LeveUPIncomeRise() * (level - 1);
    }
    double duration = value(FerryUpgradeIds::DURATION);
    // The divisor is rounded to float before the division, so making it a double can change the
    // last digits. A duration of 3 gives (3 + 2) * 2 = 10.
    float divisor = static_cast<float>((duration + 2.0) * 2.0);
    return value(FerryUpgradeIds::INCOME) * p.StartIncomeCoeff() *
           value(FerryUpgradeIds::CAPACITY) * vehicles * moneyReceived / divisor;
}

// Money to take every passage-wide line, every vehicle (bought or not) and every crew member
// from where a new passage starts to its max level, at the controllers' prices without the
// mechanic's discount.
double CostToMax(const PassageSettings& p, const Quavelo::BalanceSettings& balance) {
    double total = 0;
    for (const auto& line : p.PassageFerriesUpgradesSettings().FerriesUpgradesSettings()) {
        // Works on a temporary record at level 1, so pricing the steps changes no saved progress.
        // Each price is added before its level is taken.
        GeneralPassageTransportUpgrade record(line.Id, 1);
        PassageTransportUpgradesData data(record, line);
        for (; data.IsAvailable(); data.LvlUp()) total += data.Price();
    }
    double transportMultiplier =
        balance.Passage(p.PassageId(), Quavelo::PassageEntity::TransportUpgrade);
    for (const auto& slot : p.PassageTransportInfos()) {
        // A vehicle that is not yet bought starts at 0, so its first step is in the sum too. With
        // a max level of 5 that makes five prices, against four for one already bought.
        Transport record(slot.Id, slot.IsBought ? 1 : 0);
        TransportDataController vehicle(p.PassageId(), record, slot, transportMultiplier);
        // The loop ends only because Upgrade raises Level in the same record the condition reads,
        // so the controller has to work on this record and not on a copy.
        for (; record.Level < vehicle.MaxLevel(); vehicle.Upgrade()) total += vehicle.Price();
    }
    double crewMultiplier = balance.Passage(p.PassageId(), Quavelo::PassageEntity::CrewUpgrade);
    for (const auto& settings : p.CrewMemberSettings()) {
        // Crew members start at 0, so each step from 0 up to the max level is paid for.
        CrewMember record(settings->CrewMemberId(), 0);
        CrewMemberDataController crew(p.PassageId(), record, *settings, crewMultiplier);
        for (; record.Level < crew.MaxLevel(); crew.Upgrade()) total += crew.Price();
    }
    return total;
}

std::string Money(double v) {
    return DoubleConverter::FormatDouble(v, 100);
}

int Check(const std::string& dir) {
    auto result = ContentLoader::Load(dir);
    Quavelo::TutorialCheckInput tutorial;
    tutorial.contentDir = dir;
    tutorial.swipeTargetLevel = PassagesManager::SWIPE_TARGET_LEVEL;
    // Without a loaded set, or without a passage_2 in it, the second-passage fields keep their
    // defaults and the tutorial check still runs.
    if (result.Set) {
        for (const PassageSettings* p : result.Set->Passages) {
            if (p->PassageId() != "passage_2") continue;
            tutorial.secondPassageLevel = p->LevelToUnlock();
            const std::string path = result.Set->Library->PathOf(p);
            tutorial.secondPassageFile =
                path.empty() ? dir : result.Set->Library->DisplayFile(path);
            break;
        }
    }
    // The tutorial check appends to the same error list, so its own result is read from the
    // growth: 2 errors before and 3 after mean it failed. Warnings do not affect the exit code.
    const std::size_t economyErrors = result.Errors.size();
    Quavelo::CheckTutorialContent(tutorial, result.Errors, result.Warnings);
    const bool tutorialOk = result.Errors.size() == economyErrors;
    for (const auto& e : result.Errors)
        fmt::print(stderr, "error: {}\n", platform::EscapeForLog(e));
    for (const auto& w : result.Warnings)
        fmt::print(stderr, "warning: {}\n", platform::EscapeForLog(w));
    // Called on its own line and not inside the condition below, where a missing set would skip
    // it. One run thus reports economy, tutorial and cue faults together.
    const bool cuesOk = Quavelo::CheckCueBook(dir);
    if (!result.Set || !cuesOk || !tutorialOk) return 1;
    const auto& set = *result.Set;
    fmt::print("{:<12} {:<16} {:>6} {:>10} {:>10} {:>10} {:>10} {:>10} {:>7}\n", "continent",
               "passage", "unlock", "price", "income/s", "max/s", "upgrade", "to max", "window");
    // The received-money factor is looked up once and used for both income columns. A passage
    // without an income line shows an upgrade price of 0.
    auto row = [&](const std::string& continent, const PassageSettings& p) {
        double mr = set.Balance->Passage(p.PassageId(), Quavelo::PassageEntity::MoneyReceived);
        const auto* income = p.PassageFerriesUpgradesSettings().Find(FerryUpgradeIds::INCOME);
        fmt::print("{:<12} {:<16} {:>6} {:>10} {:>10} {:>10} {:>10} {:>10} {:>3}..{:<3}\n",
                   continent, p.PassageId(), p.LevelToUnlock(), Money(p.Price()),
                   Money(IncomePerSecond(p, mr, false)), Money(IncomePerSecond(p, mr, true)),
                   Money(income ? income->GetUpgradePrice(1) : 0),
                   Money(CostToMax(p, *set.Balance)), p.LevelStartInclude(), p.LevelEndInclude());
    };
    for (const auto& c : set.Global->ContinentsSettings())
        for (const auto& p : c->PassegesInContinentSettings()) row(c->ContinentId(), *p);
    // The example passage belongs to no continent, so it gets a dash and comes after the real
    // ones.
    row("-", *set.PassageExample);
    fmt::print("\n{:<12} {:>9} {:>9} {:>9} {:>9} {:>11} {:>9} {:>9} {:>9} {:>9} {:>9}\n",
               "continent", "exp 2", "exp 16", "exp 32", "exp 48", "total to 48", "reward 2",
               "reward 16", "reward 32", "reward 48", "price");
    for (const auto& c : set.Global->ContinentsSettings()) {
        const auto& levels = c->ContinentLevelSettings();
        double total = 0;
        // Adds up the experience for each level from 2 to MAX_LEVEL, so steps of 10, 20 and 30
        // total 60. The headings spell out 48, so they must change along with MAX_LEVEL.
        for (int l = 2; l <= ContinentLevelSettings::MAX_LEVEL; ++l)
            total += levels.GetContinentLevelInfoForLevel(l)._expToAchieve;
        auto exp = [&](int l) {
            return Money(levels.GetContinentLevelInfoForLevel(l)._expToAchieve);
        };
        // The continent's balance factor scales the rewards only; experience and price are printed
        // as authored.
        double k =
            set.Balance->Continent(c->ContinentId(), Quavelo::ContinentEntity::RewardForLevel);
        auto reward = [&](int l) { return Money(levels.CalculateRewardForLevel(l) * k); };
        fmt::print("{:<12} {:>9} {:>9} {:>9} {:>9} {:>11} {:>9} {:>9} {:>9} {:>9} {:>9}\n",
                   c->ContinentId(), exp(2), exp(16), exp(32), exp(48), Money(total), reward(2),
                   reward(16), reward(32), reward(48), Money(c->Price()));
    }
    fmt::print("\nmax/s: every passage-wide upgrade and vehicle at max, no crew or lighthouse. "
               "to max: every passage-wide line, vehicle and crew member from the start to max.\n");
    return 0;
}

} // namespace

namespace Quavelo {
// The sound cue book, when the folder has one (an economy-only fixture need not).
bool CheckCueBook(const std::string& dir) {
    const std::string path = dir + "/audio/cues.json";
    if (!platform::FileExists(path)) return true;
    platform::audio::CueBook book;
    // The loaded book is dropped on return; only whether it loads matters here.
    if (platform::Result r = platform::audio::LoadCueBook(path, book); !r) {
        fmt::print(stderr, "error: {}\n", r.error());
        return false;
    }
    return true;
}

void AddContentCommands(CLI::App& app, int& exitCode) {
    auto* content = app.add_subcommand("content", "Authored content tools");
    auto* check = content->add_subcommand("check", "Load a content folder and check every rule");
    // Shared with the callback because parsing fills it after this function has returned. It stays
    // empty when no folder is given, and the content root is then looked up as the command runs.
    auto dir = std::make_shared<std::string>();
    check->add_option("dir", *dir, "Content folder (default: the one in use)");
    check->callback([dir, &exitCode] {
        exitCode = Check(dir->empty() ? platform::Assets::ContentRoot() : *dir);
    });
    content->require_subcommand(1);
}
} // namespace Quavelo
