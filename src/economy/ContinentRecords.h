// Saved records of the economy: one Continent per continent file and the World record with the
// money balance all continents share. Field names and order are part of the save format.
#pragma once

#include "boosters/IBooster.h"
#include "core/DateTime.h"
#include "core/RecordList.h"
#include "core/RecordString.h"
#include "economy/ContinentUpgrade.h"
#include "passages/PassageRecords.h"

#include <functional>
#include <string>

class Continent {
public:
    // A new record: level 1, empty lists, everything else zero.
    Continent()
        : Passages(MakeRecordList<Passage>()),
          Boosters(MakeRecordList<IBooster>()),
          Ugrades(MakeRecordList<IContinentUpgrade>()) {}

    RecordString Id;
    int Level = 1;
    int MaxResetLevel = 0;
    double RemainingExp = 0.0;
    double Money = 0.0;
    RecordList<Passage> Passages;
    RecordList<IBooster> Boosters;
    RecordList<IContinentUpgrade> Ugrades;
    DateTime EnterBackgroundDate;
    TimeSpan OfflineRewardTimeSpan;
};

namespace Quavelo {

class World {
public:
    // Never set by the game; saved as an empty delegate.
    std::function<void(double)> OnChanged;

    double Money() const { return _money; }
    void SetMoney(double value) {
        _money = value;
        if (OnChanged) OnChanged(value);
    }

private:
    friend struct RecordTraits<World>;
    double _money = 0.0;
};

} // namespace Quavelo
