// One vehicle slot of a passage: level, stages, income coefficient and upgrade price, computed
// on demand from the saved record and the slot settings.
#pragma once

#include "passages/IUpgradebleController.h"
#include "passages/PassageRecords.h"
#include "platform/event.h"

class TransportDataController : public IUpgradebleController {
public:
    // `balanceMultiplier`: the passage's TransportUpgrade balance entry.
    TransportDataController(std::string passageId, ::Transport& transport,
                            const ::PassageTransportInfo& info, double balanceMultiplier);

    const std::string& ObjectID() const override { return Transport.Id; }
    // The current stage's icon; below the first stage, the first stage's (the vehicle offered).
    std::string CurrentIcon() const override;
    double Profit() const override { return IncomeCoeffValue(); }
    int ElolveLevel() const override;
    int CurrentLevel() const override { return Transport.Level; }
    int ContinentLevelToUnlock() const override;
    int MaxLevel() const override;
    const UpgradebleInfo* NextUpgradeInfo() const override;
    const UpgradebleInfo* CurrentUpgradeInfo() const override;
    bool IsEvolve() const override;
    double Price() const override;
    // Level + 1; caps and money are the caller's business.
    void Upgrade() override;

    double IncomeCoeffValue() const;
    bool UpgradeAvailable(double money, int continentLevel) const;

    platform::Event<TransportDataController*> OnUpgraded;
    std::string PassageId;
    ::Transport& Transport;
    const ::PassageTransportInfo& PassageTransportInfo;

private:
    const UpgradebleSettings& Stages() const;
    double _balanceMultiplier;
};
