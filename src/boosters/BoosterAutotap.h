// The automatic-tap booster's saved state: the time it has left. Its tap delay is run-time only.
#pragma once

#include "boosters/BoosterBase.h"

class BoosterAutotap : public BoosterBase {
public:
    BoosterAutotap() : BoosterBase(::BoosterType::Autotap) {}

    float RemainTime = 0.0f;
};
