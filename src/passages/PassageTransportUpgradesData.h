// One passage-wide vehicle upgrade line (capacity, duration or income) over its saved record,
// discounted by the passage's mechanic when there is one.
#pragma once

#include "passages/CrewMemberDataController.h"
#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageRecords.h"
#include "platform/event.h"

class PassageTransportUpgradesData {
public:
    PassageTransportUpgradesData(GeneralPassageTransportUpgrade& upgrade,
                                 const FerriesUpgradeSettings& settings,
                                 const CrewMemberMechanic* crewMemberMechanic = nullptr);

    double Value() const { return Settings.GetUpgradeValueByLevel(Upgrade.Level); }
    double ValueByLevel(int level) const { return Settings.GetUpgradeValueByLevel(level); }
    // The step from the current level, times the mechanic's coefficient.
    double Price() const;
    bool IsAvailable() const { return Upgrade.Level < Settings._maxLevel; }
    void LvlUp();

    platform::Event<PassageTransportUpgradesData*> OnUpgraded;
    GeneralPassageTransportUpgrade& Upgrade;
    const FerriesUpgradeSettings& Settings;

private:
    const CrewMemberMechanic* _crewMemberMechanic;
};
