// The one way game code reads and changes a continent's money, experience and level. Money is
// the world balance shared by all continents; experience and level live in the continent record.
#pragma once

#include "economy/ContinentRecords.h"
#include "economy/ContinentSettings.h"
#include "platform/event.h"

#include <vector>

class ContinentDataController {
public:
    // Repairs a damaged record (level outside 1..48, reset level outside 0..48, non-finite
    // remaining experience), logging each repair, and moves money an older record carried
    // into the world balance once.
    ContinentDataController(const ::ContinentSettings& continentSettings, ::Continent& continent,
                            Quavelo::World& world);
    ContinentDataController(const ContinentDataController&) = delete;
    ContinentDataController& operator=(const ContinentDataController&) = delete;

    double Money() const { return WorldInfo.Money(); }
    // Stores and announces the balance. A NaN or infinite amount is refused (logged, nothing
    // raised) so it cannot be saved; negative balances are allowed.
    void SetMoney(double value);
    // Lowers the remaining experience; NaN and infinities are refused like money.
    void AddExp(double exp);
    // Takes the next level (the caller decides when); ignored at the highest level.
    void LvlUp();
    // Back to level 1 for a reset; continent upgrades and the world balance stay.
    void Reset();
    // What Reset does to the record, on any record (a copy to be written before the live one
    // changes).
    void ResetRecord(::Continent& record) const;

    Quavelo::World& WorldInfo;
    mutable platform::Event<double> OnMoneyAmountChanged;
    mutable platform::Event<double> OnExpChanged;
    mutable platform::Event<int> OnLevelUp;
    ::Continent& Continent;
    const ::ContinentSettings& ContinentSettings;
    std::vector<IContinentUpgrade*> ContinentUpgrades;

private:
    double ExpToReach(int level) const;
};
