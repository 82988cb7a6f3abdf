// The lighthouse of a passage offered through the upgrade contract: its level, visual stages,
// price and the income multiplier every delivery of the passage is scaled by.
#pragma once

#include "passages/IUpgradebleController.h"
#include "passages/PassageHouseDataController.h"
#include "platform/event.h"

class PassageLightHouseDataController : public PassageHouseDataController,
                                        public IUpgradebleController {
public:
    // `balanceMultiplier`: the passage's LightHouseUpgrade balance entry.
    PassageLightHouseDataController(std::string passageId,
                                    const PassageHouseLighthouseSettings& settings,
                                    PassageLighthouse& lighthouse, double balanceMultiplier);

    // 1 up to level 1, then the rise per level above it.
    static double GetProfit(const PassageHouseLighthouseSettings& settings, int level);

    const std::string& ObjectID() const override { return _passageLighthouse.Id; }
    std::string CurrentIcon() const override { return {}; }
    double Profit() const override { return GetProfit(_lighthouseSettings, CurrentLevel()); }
    int ElolveLevel() const override;
    int CurrentLevel() const override { return _passageLighthouse.Level; }
    int ContinentLevelToUnlock() const override { return _lighthouseSettings.LevelToUnlock(); }
    int MaxLevel() const override { return _lighthouseSettings.UpgradebleInfo().MaxLevel(); }
    const UpgradebleInfo* NextUpgradeInfo() const override;
    const UpgradebleInfo* CurrentUpgradeInfo() const override;
    bool IsEvolve() const override;
    double Price() const override;
    // Level + 1 and OnUpgraded; caps and money are the caller's business.
    void Upgrade() override;

    // The level at which the next stage starts; -1 when no stage lies above the current level.
    int NextEvolveLevel() const;
    bool UpgradeAvailable(double money, int continentLevel) const;

    const PassageHouseLighthouseSettings& LighthouseSettings() const { return _lighthouseSettings; }

    platform::Event<PassageLightHouseDataController*> OnUpgraded;

private:
    const PassageHouseLighthouseSettings& _lighthouseSettings;
    PassageLighthouse& _passageLighthouse;
    double _balanceMultiplier;
};
