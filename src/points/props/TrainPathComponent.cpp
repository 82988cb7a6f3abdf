// Train stops.
#include "points/props/TrainPathComponent.h"

#include <algorithm>

// Searches strictly beyond the distance, so a train standing exactly at a stop gets the next one.
float TrainPathComponent::GetNextTarget(float currentDistance) const {
    const auto it =
        std::upper_bound(_targetDistancies.begin(), _targetDistancies.end(), currentDistance);
    return it == _targetDistancies.end() ? _path.Length() : *it;
}
