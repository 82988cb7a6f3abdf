// The one contract through which the upgrade UI offers every levelled object of a passage:
// vehicles, crew members and the lighthouse.
#pragma once

#include "passages/PassageTransportSettings.h"

#include <string>

class IUpgradebleController {
public:
    static constexpr double BASE_PRICE_MULTIPLIER = 2.0;
    static constexpr double EVOLVE_PRICE_MULTIPLIER = 3.0;
    static constexpr double BUY_PRICE_MULTIPLIER = 2.0;

    virtual ~IUpgradebleController() = default;
    virtual const std::string& ObjectID() const = 0;
    virtual std::string CurrentIcon() const = 0;
    virtual double Profit() const = 0;
    virtual int ElolveLevel() const = 0;
    virtual int CurrentLevel() const = 0;
    virtual int ContinentLevelToUnlock() const = 0;
    virtual int MaxLevel() const = 0;
    // Stage records; none where the object has no stages or is below the first.
    virtual const UpgradebleInfo* NextUpgradeInfo() const = 0;
    virtual const UpgradebleInfo* CurrentUpgradeInfo() const = 0;
    virtual bool IsEvolve() const = 0;
    virtual double Price() const = 0;
    virtual void Upgrade() = 0;
};
