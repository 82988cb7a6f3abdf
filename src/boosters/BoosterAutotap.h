// The automatic-tap booster: taps the passage at the authored rate (at most once a frame) for its
// duration. Saved: the time it has left; the tap delay is run-time only.
#pragma once

#include "boosters/BoosterBase.h"
#include "boosters/ITimerTarget.h"

class BoosterAutoTapSettings;

class BoosterAutotap : public BoosterBase, public ITimerTarget {
public:
    BoosterAutotap() : BoosterBase(::BoosterType::Autotap) {}

    float RemainTime = 0.0f;

    void Create(const BoosterSettings& settings) override;
    void Initialize(ContinentComponent& continent, const BoosterSettings& settings) override;
    void Update(float deltaTime) override;
    bool Fits(const BoosterSettings& settings) const override;
    bool PrepareRestore(const BoosterSettings& settings) override;

    float BaseTime() const override;
    float GetRemainTime() const override { return RemainTime; }

    platform::Event<> OnAutoTap;

private:
    const BoosterAutoTapSettings* _boosterAutoTapSettings = nullptr;
    // Double, so the frame times summed against it do not drift past an exact tap frame.
    double _autotapDelay = 0.0;
};
