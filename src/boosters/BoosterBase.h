// Common part of every booster: the saved kind, the continent and settings it runs with, and
// the announcements of its start and end.
#pragma once

#include "boosters/BoosterType.h"
#include "boosters/IBooster.h"

class BoosterBase : public IBooster {
public:
    ::BoosterType BoosterType = ::BoosterType::None;

    ::BoosterType GetBoosterType() const override { return BoosterType; }
    void Create(const BoosterSettings& settings) override;
    void Initialize(ContinentComponent& continent, const BoosterSettings& settings) override;
    void Update(float) override {}
    void Activate() override;
    virtual void Diactivate();

    // True for settings of the class this booster runs with.
    virtual bool Fits(const BoosterSettings& settings) const = 0;
    // Restoring from a record: false when the saved state cannot run (the booster is then
    // retired without being announced); may also bring saved values into range.
    virtual bool PrepareRestore(const BoosterSettings& settings) = 0;
    // Between Initialize and Diactivate.
    bool IsRunning() const { return _isRunning; }

protected:
    BoosterBase() = default;
    explicit BoosterBase(::BoosterType type) : BoosterType(type) {}

    ContinentComponent* _continentComponent = nullptr;
    const BoosterSettings* _boosterSettings = nullptr;
    bool _isRunning = false;
};
