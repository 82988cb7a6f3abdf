// Money, experience and level changes of a continent and their events.
#include "economy/ContinentDataController.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* TAG = "Continent";
}

// Keeps references to the settings, record and world, so all three must outlive the controller.
// The level is repaired before the experience because the experience repair looks up the level
// after it.
ContinentDataController::ContinentDataController(const ::ContinentSettings& continentSettings,
                                                 ::Continent& continent, Quavelo::World& world)
    : WorldInfo(world), Continent(continent), ContinentSettings(continentSettings) {
    const int maxLevel = ContinentLevelSettings::MAX_LEVEL;
    if (Continent.Level < 1 || Continent.Level > maxLevel) {
        // Clamps to the nearest valid level: 0 becomes 1, and anything above the maximum becomes
        // the maximum.
        int repaired = std::clamp(Continent.Level, 1, maxLevel);
        platform::Log::Warningf(TAG, "{}: Level {} out of 1..{}, using {}", Continent.Id,
                                Continent.Level, maxLevel, repaired);
        Continent.Level = repaired;
    }
    if (Continent.MaxResetLevel < 0 || Continent.MaxResetLevel > maxLevel) {
        int repaired = std::clamp(Continent.MaxResetLevel, 0, maxLevel);
        platform::Log::Warningf(TAG, "{}: MaxResetLevel {} out of 0..{}, using {}", Continent.Id,
                                Continent.MaxResetLevel, maxLevel, repaired);
        Continent.MaxResetLevel = repaired;
    }
    if (!std::isfinite(Continent.RemainingExp)) {
        double repaired = ExpToReach(Continent.Level + 1);
        platform::Log::Warningf(TAG, "{}: RemainingExp {} is not finite, using {}", Continent.Id,
                                Continent.RemainingExp, repaired);
        Continent.RemainingExp = repaired;
    }
    // Zeroing the record's money is what keeps the transfer from happening again on the next load.
    // No event is raised, as nothing can be subscribed during construction.
    if (Continent.Money > 0) {
        world.SetMoney(world.Money() + Continent.Money);
        Continent.Money = 0;
    }
}

double ContinentDataController::ExpToReach(int level) const {
    return ContinentSettings.ContinentLevelSettings()
        .GetContinentLevelInfoForLevel(level)
        ._expToAchieve;
}

// Listeners receive the balance read back from the world, first this continent's own, then the
// global ones.
void ContinentDataController::SetMoney(double value) {
    if (!std::isfinite(value)) {
        platform::Log::Errorf(TAG, "{}: refused money balance {} (keeping {})", Continent.Id, value,
                              WorldInfo.Money());
        return;
    }
    WorldInfo.SetMoney(value);
    OnMoneyAmountChanged.Raise(WorldInfo.Money());
    GlobalInfo::OnWorldMoneyChanged.Raise(WorldInfo.Money());
}

// The remainder counts down and may pass zero: 30 left minus 50 earned gives -20. No level is
// taken here; that is left to the caller of LvlUp.
void ContinentDataController::AddExp(double exp) {
    if (!std::isfinite(exp)) {
        platform::Log::Errorf(TAG, "{}: refused experience {} (keeping {})", Continent.Id, exp,
                              Continent.RemainingExp);
        return;
    }
    Continent.RemainingExp -= exp;
    OnExpChanged.Raise(Continent.RemainingExp);
}

// The remainder is set anew, not carried over: going from level 3 to 4 loads the full amount for
// level 5, even if it stood at -20. The record is complete before the first event, so each
// listener sees the new level and remainder together.
void ContinentDataController::LvlUp() {
    if (Continent.Level >= ContinentLevelSettings::MAX_LEVEL) return;
    Continent.Level += 1;
    Continent.RemainingExp = ExpToReach(Continent.Level + 1);
    Modules::Saves::Saves::TotalLvlUpsCount().Add(1);
    OnLevelUp.Raise(Continent.Level);
    OnExpChanged.Raise(Continent.RemainingExp);
    GameEvents::OnContinentLevelUp.Raise(Continent.Id, Continent.Level);
}

// Touches only the record passed in and raises nothing. The highest level is saved before the
// level drops: level 12 with a stored 9 gives 12, while a stored 20 stays.
void ContinentDataController::ResetRecord(::Continent& record) const {
    if (record.Level > record.MaxResetLevel) record.MaxResetLevel = record.Level;
    record.Boosters = MakeRecordList<IBooster>();
    record.Level = 1;
    record.Money = 0;
    record.Passages = MakeRecordList<Passage>();
    // Level 2 is the next level after the restart, matching the Level + 1 lookup in LvlUp.
    record.RemainingExp = ExpToReach(2);
    record.OfflineRewardTimeSpan = TimeSpan();
}

void ContinentDataController::Reset() {
    ResetRecord(Continent);
    // Listeners get the balance as it is: a reset does not touch the shared money.
    OnMoneyAmountChanged.Raise(WorldInfo.Money());
}
