// A small car that shuttles items between a point and a vehicle: it drives in a straight line,
// shows boxes for what it carries and, when collecting, picks up the pile items it passes.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "transport/TransportContracts.h"

#include <vector>

namespace platform {
class GameObject;
}

class PassageLoaderCar : public platform::Component {
public:
    int LoadedCount() const { return _loadedCount; }
    void SetLoadedCount(int count);
    void SetActiveBoxes(bool active);
    void InitializeTargetResources(const std::vector<platform::GameObject*>& resources);
    // Replaces a move under way (its callback is dropped).
    void MoveToPoint(platform::Vector3 target, float duration, bool collect,
                     TransportCallback onComplete);
    void OnTimeScaleChanged(float timeScale) { _currentTimeScale = timeScale; }
    bool IsMoving() const { return _moving; }

    void Update() override;

    std::vector<platform::GameObject*> _boxObjects;
    int _targetCount = 0;
    float _currentTimeScale = 1.0f;

private:
    void TryCollect();
    void Collect();
    void ShowBoxes(int shown);

    int _loadedCount = 0;
    std::vector<platform::GameObject*> _resourcesToCollect;
    bool _moving = false;
    bool _collect = false;
    float _elapsed = 0.0f;
    float _duration = 0.0f;
    platform::Vector3 _start{0.0f};
    platform::Vector3 _target{0.0f};
    TransportCallback _onComplete;
};
