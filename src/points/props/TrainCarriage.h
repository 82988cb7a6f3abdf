// One carriage of a transfer train: shows what is left of its load.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <vector>

namespace platform {
class GameObject;
}

class TrainCarriage : public platform::Component {
public:
    // Full again: every load object shown.
    void Initialize();
    // Takes `count` items off (never below empty).
    void Recieve(int count);
    int RemainCount() const { return _remainCount; }
    platform::Vector3 Center() const;

    std::vector<platform::GameObject*> _resourceObjects;

private:
    void Show();

    int _remainCount = 0;
};
