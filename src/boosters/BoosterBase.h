// Common saved state of every booster: which kind it is. The booster model builds on it.
#pragma once

#include "boosters/BoosterType.h"
#include "boosters/IBooster.h"

class BoosterBase : public IBooster {
public:
    ::BoosterType BoosterType = ::BoosterType::None;

protected:
    BoosterBase() = default;
    explicit BoosterBase(::BoosterType type) : BoosterType(type) {}
};
