// The locked sign of a house: shown while the house is not bought and the continent is below
// the level that unlocks it, reading "Level {0}" with that level.
#pragma once

#include "passages/house_screens/HouseObjectBase.h"

namespace platform {
class WorldLabel;
}

class HouseObjectLocked : public HouseObjectBase {
public:
    void Initialize(PassageHouseDataController& data) override;
    void OnContinentLevelChanged(int level) override;
    void OnHouseBought() override { Refresh(ContinentLevel()); }

    platform::WorldLabel* _label = nullptr;

private:
    void Refresh(int continentLevel);
};
