// The instant-collect booster: only its kind is saved.
#pragma once

#include "boosters/BoosterBase.h"

class BoosterCollect : public BoosterBase {
public:
    BoosterCollect() : BoosterBase(::BoosterType::Collect1) {}
};
