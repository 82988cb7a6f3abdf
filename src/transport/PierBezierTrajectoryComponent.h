// Where a pier lies on its passage's circular path, and the pier whose mark the leg to this one
// starts from.
#pragma once

#include "platform/component.h"

class Pier;

class PierBezierTrajectoryComponent : public platform::Component {
public:
    float TargetPathDistance() const { return _targetPathDistance; }
    Pier* NextPier() const { return _nextPier; }

    float _targetPathDistance = 0.0f;
    Pier* _nextPier = nullptr;
};
