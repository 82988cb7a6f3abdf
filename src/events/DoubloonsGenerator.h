// The doubloon generator's saved state: how many doubloons it has produced and when it was last
// active. The generator's behaviour joins this class later; the nested State is what is saved.
#pragma once

#include "core/DateTime.h"
#include "core/RecordList.h"

class DoubloonsGenerator {
public:
    class State {
    public:
        int _generatedCount = 0;
        DateTime _lastActiveDate;
    };
};
