// Saved booster state kept in a continent record. The concrete boosters (income, autotap,
// collect) derive from it; the model that runs them extends these classes.
#pragma once

#include "core/RecordList.h"

class IBooster {
public:
    virtual ~IBooster() = default;
};
