// The income booster's saved state: whether it runs and the time it has left.
#pragma once

#include "boosters/BoosterBase.h"

class BoosterIncome : public BoosterBase {
public:
    BoosterIncome() : BoosterBase(::BoosterType::Income2X) {}

    bool IsActive = false;
    float RemainTime = 0.0f;
};
