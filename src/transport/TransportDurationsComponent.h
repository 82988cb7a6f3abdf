// Per-vehicle multipliers set in the vehicle template: leg time, loading and income scale.
// A vehicle without one behaves as if every value were 1.
#pragma once

#include "platform/component.h"

class TransportDurationsComponent : public platform::Component {
public:
    float MoveDurationsCount() const { return _moveDurationsCount; }
    float ReleaseDurationsCount() const { return _releaseDurationsCount; }
    float RecieveDurationsCount() const { return _recieveDurationsCount; }
    double IncomeMultiplier() const { return _incomeMultiplier; }

    float _moveDurationsCount = 1.0f;
    float _releaseDurationsCount = 1.0f;
    float _recieveDurationsCount = 1.0f;
    double _incomeMultiplier = 1.0;
};
