// The income booster: deliveries pay its multiplier while it runs. Saved: whether it runs (never
// changed by the game) and the time it has left.
#pragma once

#include "boosters/BoosterBase.h"
#include "boosters/ITimerTarget.h"

class BoosterIncomeSettings;

class BoosterIncome : public BoosterBase, public ITimerTarget {
public:
    BoosterIncome() : BoosterBase(::BoosterType::Income2X) {}

    bool IsActive = false;
    float RemainTime = 0.0f;

    void Create(const BoosterSettings& settings) override;
    void Initialize(ContinentComponent& continent, const BoosterSettings& settings) override;
    void Update(float deltaTime) override;
    bool Fits(const BoosterSettings& settings) const override;
    bool PrepareRestore(const BoosterSettings& settings) override;

    double IncomeMultiplier() const;
    float BaseTime() const override;
    float GetRemainTime() const override { return RemainTime; }

private:
    const BoosterIncomeSettings* _boosterIncomeSettings = nullptr;
};
