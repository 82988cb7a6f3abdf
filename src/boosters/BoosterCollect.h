// The instant-collect booster: pays some minutes of the continent's income and money-experience
// the moment it starts, then retires. Only its kind is saved.
#pragma once

#include "boosters/BoosterBase.h"

#include <functional>

class BoosterCollect : public BoosterBase {
public:
    BoosterCollect() : BoosterBase(::BoosterType::Collect1) {}

    void Initialize(ContinentComponent& continent, const BoosterSettings& settings) override;
    bool Fits(const BoosterSettings& settings) const override;
    // A collect booster never stays in a record; one found there was never paid out by this
    // game, so it is retired rather than paid.
    bool PrepareRestore(const BoosterSettings&) override { return false; }

    // The collect panel, once the booster screens exist: shows `income` and calls `credit` when
    // it finishes; returns false when it cannot be shown. Unset: the income is credited at once.
    using PanelOpener = bool (*)(double income, std::function<void()> credit);
    static inline PanelOpener OpenTimePanel = nullptr;
};
