// Saved booster state kept in a continent record, and the contract the continent's booster
// controller drives: create from settings, initialize (a restored timed booster re-activates),
// tick on game time, announce start and end.
#pragma once

#include "boosters/BoosterType.h"
#include "core/RecordList.h"
#include "platform/event.h"

class BoosterSettings;
class ContinentComponent;

class IBooster {
public:
    IBooster() = default;
    IBooster(const IBooster&) = delete;
    IBooster& operator=(const IBooster&) = delete;
    virtual ~IBooster() = default;

    virtual ::BoosterType GetBoosterType() const = 0;
    virtual void Create(const BoosterSettings& settings) = 0;
    virtual void Initialize(ContinentComponent& continent, const BoosterSettings& settings) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Activate() = 0;

    platform::Event<IBooster*> OnBoosterActivated;
    platform::Event<IBooster*> OnBoosterDiactivated;
};
