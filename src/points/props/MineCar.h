// A mine car of the ninth passage's pier: it rolls out of the mine with a load, is emptied item
// by item onto the belt and rolls back in. Which cars run depends on the lighthouse stage.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "transport/TransportContracts.h"

#include <vector>

namespace platform {
class GameObject;
}

class MineCar : public platform::Component {
public:
    // Seconds (at speed 1) the car takes to roll out or in.
    static constexpr float ROLL_TIME = 1.0f;

    int ElolveLevel() const { return _elolveLevel; }
    void In();
    // Shows `count` load objects and rolls out; `onComplete` once it stands outside.
    void Out(int count, TransportCallback onComplete);
    void OnItemRecieved();
    void OnTimeScaleChanged(float timeScale) { _speed = timeScale; }
    bool IsRolling() const { return _rolling; }
    bool IsOut() const { return _out && !_rolling; }
    int ShownCount() const { return _currentCount; }

    void Awake() override;
    void Update() override;

    int _elolveLevel = 0;
    std::vector<platform::GameObject*> _resources;
    // Where the car stands when out, from where it stands in.
    platform::Vector3 _outOffset{0.0f, 0.0f, -1.5f};

private:
    void Show(int count);

    TransportCallback _onOutComplete;
    int _currentCount = 0;
    float _speed = 1.0f;
    bool _out = false;
    bool _rolling = false;
    float _elapsed = 0.0f;
    platform::Vector3 _inPosition{0.0f};
};
