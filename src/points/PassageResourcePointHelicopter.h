// The helicopter passage's pair: a stock pile regrows while no helicopter loads and shrinks as
// one does; at the far pad the goods are set down in even steps while the pad's ground crew
// works at a pace that follows the player's tapping.
#pragma once

#include "points/PassageResourcePointBase.h"

#include <vector>

namespace platform {
class GameObject;
}

class PassageResourceRecievePointHelicopter : public PassageResourceRecievePointBase {
public:
    static constexpr float DURATION = 2.0f;

    int ShownCount() const { return _currentCount; }

    void Start() override;

    std::vector<platform::GameObject*> _resources;
    int _maxCount = 32;
    float _spawnDelay = 0.2f;

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;
    void Show(int count);

    bool _isSpawnAvailable = true;
    float _currentSpawnDelay = 0.0f;
    int _currentCount = 0;
    int _startRecieveCount = 0;
    int _recievedItemsCount = 0;

private:
    float _stepElapsed = 0.0f;
};

// The third passage's hangar and the ninth's (whose loader's wheels turn at the point's pace)
// stage their stock as the helicopter point does.
class PassageResourceRecievePointHangar_3 : public PassageResourceRecievePointHelicopter {};
class PassageResourceRecieveHangar_9 : public PassageResourceRecievePointHelicopter {
public:
    float WheelSpeed() const { return _currentTimeScale; }
};

class PassageResourceReleasePointHelicopter : public PassageResourceReleasePointBase {
public:
    static constexpr float MAX_TIME_SCALE = 3.0f;
    static constexpr float DURATION = 2.0f;

    // The ground crew's animation speed while unloading (1 between unloadings).
    float AnimatorSpeed() const { return _animatorSpeed; }

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;

private:
    float _animatorSpeed = 1.0f;
    float _stepElapsed = 0.0f;
};

class PassageResourceReleasePointHangar_3 : public PassageResourceReleasePointHelicopter {};
class PassageResourceReleasePointHangar_9 : public PassageResourceReleasePointHelicopter {};
