// Asks for a store rating when the level-up popup closes at the target continent level, after a
// short pause of game time; a new close within the pause starts the wait again.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

namespace Quavelo {

class RateUsComponent : public platform::Component {
public:
    int _targetLevel = 7;
    float _pause = 2.0f;

    // The current continent's level; tests replace it.
    static inline int (*CurrentLevel)() = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelUpPopupClosed();
    platform::Routine Request();
    platform::RoutineHandle _pending;
};

} // namespace Quavelo
