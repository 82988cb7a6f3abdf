// One stop of a walking route: the marker whose position a passenger heads for, and how long
// the walk to it takes.
#pragma once

namespace platform {
class Transform;
}

struct Destination {
    platform::Transform* _targetTransform = nullptr;
    float _targetDuration = 0.0f;
};
